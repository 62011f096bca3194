// The standard action: a command held or owned, run only while the action is enabled.
#include "datamodel/actions/CAction.h"

namespace Zindel::DataModel::Objects
{

CAction::CAction(Core::ICommand* command, int owned) : m_command(command, owned) {}

bool CAction::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CAction::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

const IConstActionInfo& CAction::GetInfo() const
{
    return m_info;
}

void CAction::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    m_enabledChangedEvent.Notify();
}

void CAction::Execute()
{
    if (m_enabled && m_command.Get() != nullptr)
    {
        m_command.Get()->Execute();
    }
}

CActionInfo& CAction::GetActionInfo()
{
    return m_info;
}

} // namespace Zindel::DataModel::Objects
