// A thread that runs one command.
#pragma once

#include "core/events/ICommand.h"
#include "core/ownership/TOwnership.h"
#include "core/threads/CThread.h"

namespace Zindel::System
{

class CCommandThread : public CThread
{
public:
    // With owned, the command is deleted with this object (after the thread was joined).
    CCommandThread(Core::ICommand* command, bool owned, bool startNow);
    ~CCommandThread() override = default;

private:
    static void RunCommand(void* self);

    Core::TOwnership<Core::ICommand> m_command;
};

} // namespace Zindel::System
