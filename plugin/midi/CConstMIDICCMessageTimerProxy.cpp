// The GUI's view of the last MIDI message, delivered on the ticks of a timer.
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"

namespace Zindel::Audio::Plugin
{

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(IConstMIDICCMessage& source,
                                                             System::ITimerProvider& timers)
    : CTimerProxyBase(timers), m_source(source)
{
    Start(source.GetChangedEvent(), m_noCaptureEvent, m_noCaptureEvent, false);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    // Before the members go: no tick may reach the proxy, and the source forgets its listener.
    Stop();
}

int CConstMIDICCMessageTimerProxy::GetChannel() const
{
    return m_source.GetChannel();
}

int CConstMIDICCMessageTimerProxy::GetController() const
{
    return m_source.GetController();
}

int CConstMIDICCMessageTimerProxy::GetValue() const
{
    return m_source.GetValue();
}

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetChangedEvent()
{
    return GetValueChangedEvent();
}

} // namespace Zindel::Audio::Plugin
