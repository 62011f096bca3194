// The plain enabled flag with its change event.
#include "core/events/CEnable.h"

namespace Zindel::Core
{

CEnable::CEnable(bool enabled) : m_enabled(enabled) {}

bool CEnable::IsEnabled() const
{
    return m_enabled;
}

IEventProvider& CEnable::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

void CEnable::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    m_enabledChangedEvent.Notify();
}

} // namespace Zindel::Core
