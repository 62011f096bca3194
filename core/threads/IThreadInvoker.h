// Running a command on another thread, waiting for it or not.
#pragma once

#include "core/events/ICommand.h"

namespace Zindel::System
{

// With destroyAfter true the invoker owns the command from the call on: it deletes it after
// running it, and also when it refuses the call (a false result), so the caller never has
// to clean up. A null command is refused.
class IThreadInvoker
{
public:
    // Returns once the command has run; false when it was not run.
    virtual bool Invoke(Core::ICommand* command, bool destroyAfter) = 0;
    // Queues the command and returns at once; false when it was refused.
    virtual bool InvokeAsync(Core::ICommand* command, bool destroyAfter) = 0;
    virtual ~IThreadInvoker() = default;
};

} // namespace Zindel::System
