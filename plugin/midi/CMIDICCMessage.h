// The record of the last MIDI control change received.
#pragma once

#include "core/events/CMTEventProvider.h"
#include "plugin/midi/IMIDICCMessage.h"

#include <atomic>
#include <cstdint>

namespace Zindel::Audio::Plugin
{

// Written and notified on the thread that delivers MIDI (the render thread), read live by the GUI's
// proxies. Channel, controller and value share one atomic word, so a message is published in one store
// and a reader that takes the word (Load) never sees fields of two messages; the event is thread-safe
// because proxies connect and disconnect on the GUI thread while MIDI may be arriving.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    // The three fields as they stood at one moment.
    struct CFields
    {
        int channel;
        int controller;
        int value;
    };

    CMIDICCMessage() = default;
    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;

    int GetChannel() const override;
    int GetController() const override;
    int GetValue() const override;
    Core::IEventProvider& GetChangedEvent() override;
    ~CMIDICCMessage() override = default;
    // Each field holds -32768 to 32767 (MIDI needs 0 to 127); a number beyond saturates.
    void SetChannel(int channel) override;
    void SetController(int controller) override;
    void SetValue(int value) override;
    // Stores the source's three fields in one store (read in one load when the source is a message).
    void Update(const IConstMIDICCMessage& source, bool force) override;

    // All three fields from one load of the word; lock-free, for the render thread as for readers.
    CFields Load() const;

private:
    // Replaces the 16 bits at shift with the number; true when the word changed.
    bool StoreField(int shift, int number);

    std::atomic<std::uint64_t> m_word{0};
    System::CMTEventProvider m_changedEvent;
};

} // namespace Zindel::Audio::Plugin
