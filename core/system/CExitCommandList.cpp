// The commands a module runs and destroys at its exit.
#include "core/system/CExitCommandList.h"

#include "core/system/CAutoLock.h"

#include <algorithm>

namespace Zindel::System
{

CExitCommandList::~CExitCommandList()
{
    RunAll();
}

CExitCommandList& CExitCommandList::GetInstance()
{
    static CExitCommandList list;
    return list;
}

void CExitCommandList::Add(Core::ICommand* command)
{
    if (command == nullptr)
    {
        return;
    }
    Core::CAutoLock guard(m_lock);
    m_commands.push_back(command);
}

void CExitCommandList::Remove(Core::ICommand* command)
{
    Core::CAutoLock guard(m_lock);
    m_commands.erase(std::remove(m_commands.begin(), m_commands.end(), command), m_commands.end());
}

void CExitCommandList::RunAll()
{
    Core::CAutoLock guard(m_lock);
    // Entries are taken off before their command runs, so a command may change the list (the lock is
    // recursive) without invalidating this walk.
    while (!m_commands.empty())
    {
        Core::ICommand* command = m_commands.front();
        Remove(command);
        command->Execute();
        delete command;
    }
}

} // namespace Zindel::System
