// A timer provider with its own message-loop thread whose timers run on a target thread.
#include "core/timers/CThreadedTimer.h"

namespace Zindel::System
{

CThreadedTimer::CThreadedTimer(IThreadInvoker* target, bool enabled)
    : m_synchronization(&m_loop, target), m_enabled(enabled)
{
    if (enabled)
    {
        m_loop.Start();
    }
}

CThreadedTimer::~CThreadedTimer()
{
    m_loop.Stop();
}

bool CThreadedTimer::AddTimer(int periodMs, Core::ICommand* command)
{
    return m_synchronization.AddTimer(periodMs, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    m_synchronization.RemoveTimer(command, destroy);
}

void CThreadedTimer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        // Returning on no change avoids a second Start of the loop and a changed event for
        // nothing.
        return;
    }
    m_enabled = enabled;
    if (enabled)
    {
        m_loop.Start();
    }
    else
    {
        m_loop.Stop();
    }
    // Notified after the loop has started or stopped, so listeners see the new state.
    m_enabledChanged.Notify();
}

bool CThreadedTimer::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CThreadedTimer::GetEnabledChangedEvent()
{
    return m_enabledChanged;
}

} // namespace Zindel::System
