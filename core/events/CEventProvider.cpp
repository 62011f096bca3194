// The event provider: listener commands run in connection order on the notifying thread.
#include "core/events/CEventProvider.h"

namespace Zindel::Core
{

void CEventProvider::Connect(ICommand& command)
{
    m_listeners.Append(command);
}

void CEventProvider::Connect(ICommand* command)
{
    if (command != nullptr)
    {
        Connect(*command);
    }
}

void CEventProvider::DisconnectAndDestroy(ICommand*& command, bool destroy)
{
    if (command == nullptr)
    {
        return;
    }
    m_listeners.Remove(*command);
    if (destroy)
    {
        delete command;
        command = nullptr;
    }
}

void CEventProvider::Disconnect(ICommand& command)
{
    m_listeners.Remove(command);
}

void CEventProvider::Notify() const
{
    m_listeners.Walk([](ICommand& command) { command.Execute(); });
}

} // namespace Zindel::Core
