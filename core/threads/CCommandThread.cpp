// A thread that runs one command.
#include "core/threads/CCommandThread.h"

namespace Zindel::System
{

// The base is built not started: the thread must not run before the command is held.
CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool startNow)
    : CThread(&CCommandThread::RunCommand, this, false), m_command(command, owned ? 1 : 0)
{
    if (startNow)
    {
        Start();
    }
}

void CCommandThread::RunCommand(void* self)
{
    Core::ICommand* command = static_cast<CCommandThread*>(self)->m_command.Get();
    if (command != nullptr)
    {
        command->Execute();
    }
}

} // namespace Zindel::System
