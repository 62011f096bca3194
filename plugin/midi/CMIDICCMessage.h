// The record of the last MIDI control change received.
#pragma once

#include "core/events/CMTEventProvider.h"
#include "plugin/midi/IMIDICCMessage.h"

#include <atomic>

namespace Zindel::Audio::Plugin
{

// Written and notified on the thread that delivers MIDI (the render thread), read live by the GUI's
// proxies: the values are relaxed atomics, and the event is thread-safe because proxies connect and
// disconnect on the GUI thread while MIDI may be arriving.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    CMIDICCMessage() = default;
    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;

    int GetChannel() const override;
    int GetController() const override;
    int GetValue() const override;
    Core::IEventProvider& GetChangedEvent() override;
    ~CMIDICCMessage() override = default;
    void SetChannel(int channel) override;
    void SetController(int controller) override;
    void SetValue(int value) override;
    void Update(const IConstMIDICCMessage& source, bool force) override;

private:
    std::atomic<int> m_channel{0};
    std::atomic<int> m_controller{0};
    std::atomic<int> m_value{0};
    System::CMTEventProvider m_changedEvent;
};

} // namespace Zindel::Audio::Plugin
