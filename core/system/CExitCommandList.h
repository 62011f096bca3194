// The commands a module runs and destroys at its exit, before its run-time classes are disposed of.
#pragma once

#include "core/events/ICommand.h"
#include "core/system/CCriticalSection.h"

#include <deque>

namespace Zindel::System
{

class CExitCommandList
{
public:
    CExitCommandList() = default;
    CExitCommandList(const CExitCommandList&) = delete;
    CExitCommandList& operator=(const CExitCommandList&) = delete;
    // Runs and destroys the commands still listed.
    virtual ~CExitCommandList();

    // The module's list, made on first use and destroyed with the module's static objects.
    static CExitCommandList& GetInstance();

    // Takes ownership; a command may be listed more than once. Null is ignored.
    void Add(Core::ICommand* command);
    // Removes every entry of the command, which is neither run nor destroyed: the caller owns it again.
    void Remove(Core::ICommand* command);
    // Runs each command in order and destroys it, until the list is empty. A command removed while the
    // list runs (by an earlier command) is not run; one added is run in turn. Every entry of a command
    // listed twice is taken at its first run, so it runs and is destroyed once.
    void RunAll();

private:
    CCriticalSection m_lock;
    std::deque<Core::ICommand*> m_commands;
};

} // namespace Zindel::System
