// The last MIDI control change received: its read-only view and its writable form.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::Audio::Plugin
{

// The channel is 1 to 16 once a message was received; all three values are 0 before.
class IConstMIDICCMessage
{
public:
    virtual int GetChannel() const = 0;
    virtual int GetController() const = 0;
    virtual int GetValue() const = 0;
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~IConstMIDICCMessage() = default;
};

// Setters notify only on a change.
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    virtual void SetChannel(int channel) = 0;
    virtual void SetController(int controller) = 0;
    virtual void SetValue(int value) = 0;
    // Takes the source's three values and notifies once when any differs, or always with force.
    virtual void Update(const IConstMIDICCMessage& source, bool force) = 0;
    ~IMIDICCMessage() override = default;
};

} // namespace Zindel::Audio::Plugin
