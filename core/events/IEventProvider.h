// The interfaces of an event: connecting listener commands, and notifying them.
#pragma once

#include "core/events/ICommand.h"

namespace Zindel::Core
{

class IEventProvider
{
public:
    // A command may be connected more than once; it then runs once per connection.
    virtual void Connect(ICommand& command) = 0;
    virtual void Connect(ICommand* command) = 0;
    // Removes every connection of the command; with destroy, deletes it and nulls the pointer.
    virtual void DisconnectAndDestroy(ICommand*& command, bool destroy) = 0;
    // Removes every connection of the command, which stays alive.
    virtual void Disconnect(ICommand& command) = 0;
    virtual ~IEventProvider() = default;
};

// Notifying leaves the provider's connections as they are, so it is a const operation and
// a const command (`TConstCommand<INotify>`) can chain one event into another.
class INotify
{
public:
    virtual void Notify() const = 0;
    virtual ~INotify() = default;
};

} // namespace Zindel::Core
