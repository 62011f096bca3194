// A timer provider whose timers fire only when a test says so.
#include "core/timers/CManualTimerProvider.h"

#include "core/ownership/TOwnership.h"

#include <algorithm>

namespace Zindel::System
{

bool CManualTimerProvider::AddTimer(int periodMs, Core::ICommand* command)
{
    // Negative periods and null commands are refused; a period of 0 is accepted.
    if (command == nullptr || periodMs < 0)
    {
        return false;
    }
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [command](const STimer& timer) { return timer.command == command; });
    // A command already added keeps its place and serial, so only its period changes and its
    // firing order stays the same.
    if (found != m_timers.end())
    {
        found->periodMs = periodMs;
        return true;
    }
    // Serials grow with each new timer, so they also give the order of adding: adding again after
    // a removal puts the command last.
    m_timers.push_back(STimer{command, periodMs, m_nextSerial++});
    return true;
}

void CManualTimerProvider::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    if (command == nullptr)
    {
        return;
    }
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [command](const STimer& timer) { return timer.command == command; });
    if (found != m_timers.end())
    {
        m_timers.erase(found);
    }
    // A command without a timer is still the caller's to have destroyed.
    if (destroy)
    {
        Core::TOwnership<Core::ICommand> destroyed(command, 1);
        command = nullptr;
    }
}

int CManualTimerProvider::Fire()
{
    // Serial numbers, not pointers: a command deleted meanwhile may leave its address to a
    // new one.
    std::vector<uint64_t> serials;
    // Timers added during the loop below have serials missing from this snapshot, and removed ones
    // are no longer found, so each listed serial runs at most once.
    serials.reserve(m_timers.size());
    for (const STimer& timer : m_timers)
    {
        serials.push_back(timer.serial);
    }
    int fired = 0;
    for (const uint64_t serial : serials)
    {
        const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                        [serial](const STimer& timer) { return timer.serial == serial; });
        if (found != m_timers.end())
        {
            // The pointer is taken out before running because the command may add or erase timers,
            // which can move the vector's elements and leave found dangling.
            Core::ICommand* command = found->command;
            command->Execute();
            ++fired;
        }
    }
    return fired;
}

int CManualTimerProvider::GetTimerCount() const
{
    return static_cast<int>(m_timers.size());
}

int CManualTimerProvider::GetPeriod(const Core::ICommand* command) const
{
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [command](const STimer& timer) { return timer.command == command; });
    return found == m_timers.end() ? -1 : found->periodMs;
}

} // namespace Zindel::System
