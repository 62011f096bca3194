// Periodic commands: a command added with a period runs again and again until it is removed.
#pragma once

#include "core/events/ICommand.h"

namespace Zindel::System
{

// The provider never owns the commands. Removing a command that has no timer changes
// nothing.
class ITimerProvider
{
public:
    virtual bool AddTimer(int periodMs, Core::ICommand* command) = 0;
    // With destroy, deletes the command and nulls the caller's pointer, also when it had no timer.
    virtual void RemoveTimer(Core::ICommand*& command, bool destroy) = 0;
    virtual ~ITimerProvider() = default;
};

} // namespace Zindel::System
