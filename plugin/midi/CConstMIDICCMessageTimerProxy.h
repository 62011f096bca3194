// The GUI's view of the last MIDI message: it follows the message on the ticks of a timer.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/timers/ITimerProvider.h"
#include "datamodel/proxies/CTimerProxyBase.h"
#include "plugin/midi/IMIDICCMessage.h"

namespace Zindel::Audio::Plugin
{

// The message changes on the thread that delivers MIDI; the proxy's listener there only raises a
// flag, and the proxy's changed event is notified by its timer on the timer provider's thread, once
// for any number of changes between two ticks. Values are read live from the source. The source and
// the timer provider must outlive the proxy. A message has no edit gestures, so the capture events
// of the timer-proxy base never fire.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public DataModel::CTimerProxyBase
{
public:
    // Follows the source and registers a 50 ms timer with the provider.
    CConstMIDICCMessageTimerProxy(IConstMIDICCMessage& source, System::ITimerProvider& timers);
    ~CConstMIDICCMessageTimerProxy() override;

    int GetChannel() const override;
    int GetController() const override;
    int GetValue() const override;
    // The value-changed event of the timer-proxy base.
    Core::IEventProvider& GetChangedEvent() override;

private:
    IConstMIDICCMessage& m_source;
    // Stands in for the gesture events that a message does not have.
    Core::CEventProvider m_noCaptureEvent;
};

} // namespace Zindel::Audio::Plugin
