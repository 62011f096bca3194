// Many periodic commands run from one base timer whose period divides all of theirs.
#include "core/timers/CTimerSerializer.h"

#include "core/ownership/TOwnership.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>

namespace Zindel::System
{

namespace
{

constexpr int minimumPeriod = 10;
// The largest multiple of 10 that an int holds.
constexpr int maximumPeriod = INT_MAX / 10 * 10;

int RoundPeriod(int periodMs)
{
    if (periodMs < minimumPeriod)
    {
        return minimumPeriod;
    }
    // Rounds up to a multiple of 10 in 64 bits, so values near INT_MAX do not overflow: 15 gives
    // 20, 10 stays 10, INT_MAX gives 2147483650 and is capped to 2147483640.
    const int64_t rounded = (static_cast<int64_t>(periodMs) + 9) / 10 * 10;
    return static_cast<int>(std::min<int64_t>(rounded, maximumPeriod));
}

} // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* base) : m_base(base) {}

CTimerSerializer::~CTimerSerializer()
{
    Unregister();
}

void CTimerSerializer::Execute()
{
    ++m_executing;
    // Entries added by the commands of this tick are appended and start with the next one.
    const size_t count = m_entries.size();
    auto it = m_entries.begin();
    // The list keeps this iterator valid while commands append entries, and entries removed
    // meanwhile are only nulled, so none is erased under it.
    for (size_t i = 0; i < count; ++i, ++it)
    {
        if (it->command == nullptr)
        {
            continue;
        }
        // Summed in 64 bits before comparing; with tick 10 and period 30 the entry goes 10, 20,
        // then fires on the third tick and restarts at 0.
        const int64_t elapsed = static_cast<int64_t>(it->elapsed) + m_tick;
        if (elapsed >= it->period)
        {
            it->elapsed = 0;
            it->command->Execute();
        }
        else
        {
            it->elapsed = static_cast<int>(elapsed);
        }
    }
    // Only the outermost of nested Execute calls erases the nulled entries.
    if (--m_executing == 0)
    {
        m_entries.remove_if([](const SEntry& entry) { return entry.command == nullptr; });
    }
}

bool CTimerSerializer::AddTimer(int periodMs, Core::ICommand* command)
{
    if (command == nullptr)
    {
        return false;
    }
    m_entries.push_back(SEntry{command, 0, RoundPeriod(periodMs)});
    UpdateTick();
    return true;
}

void CTimerSerializer::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    if (command == nullptr)
    {
        return;
    }
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [command](const SEntry& entry) { return entry.command == command; });
    if (found != m_entries.end() && m_executing > 0)
    {
        // A tick is walking the list: the entry is erased once the walk ends.
        found->command = nullptr;
    }
    else if (found != m_entries.end())
    {
        m_entries.erase(found);
    }
    // A command without a timer is still the caller's to have destroyed.
    if (destroy)
    {
        Core::TOwnership<Core::ICommand> destroyed(command, 1);
        command = nullptr;
    }
    // Recomputed after every removal; the last entry going away unregisters the base timer.
    UpdateTick();
}

void CTimerSerializer::UpdateTick()
{
    int tick = 0;
    for (const SEntry& entry : m_entries)
    {
        if (entry.command != nullptr)
        {
            // Removed entries are left out. Periods 20 and 30 give gcd(0, 20) = 20, then gcd(20,
            // 30) = 10.
            tick = std::gcd(tick, entry.period);
        }
    }
    if (tick == 0)
    {
        Unregister();
        m_tick = -1;
        return;
    }
    tick = std::max(tick, minimumPeriod);
    if (tick == m_tick)
    {
        return;
    }
    m_tick = tick;
    // The base period changes only by unregistering and registering again; this toggle also
    // registers the first time an entry is added, since m_enabled starts true, and raises the
    // changed event twice.
    if (m_enabled)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CTimerSerializer::Register()
{
    // Removing first keeps the serializer added to its base at most once.
    Unregister();
    if (m_base != nullptr && m_tick != -1)
    {
        // m_registered follows the provider's answer, so a refused add is not removed later.
        m_registered = m_base->AddTimer(m_tick, this);
    }
}

void CTimerSerializer::Unregister()
{
    if (m_registered && m_base != nullptr)
    {
        Core::ICommand* self = this;
        m_base->RemoveTimer(self, false);
    }
    m_registered = false;
}

void CTimerSerializer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    if (enabled && m_tick != -1)
    {
        Register();
    }
    else
    {
        Unregister();
    }
    m_enabledChanged.Notify();
}

bool CTimerSerializer::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CTimerSerializer::GetEnabledChangedEvent()
{
    return m_enabledChanged;
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* base)
{
    // Disabling before the pointer changes removes the base timer from the old provider, not the
    // new one.
    SetEnabled(false);
    m_base = base;
    SetEnabled(true);
}

void CTimerSerializer::ResetElapsedTimes()
{
    for (SEntry& entry : m_entries)
    {
        entry.elapsed = 0;
    }
}

} // namespace Zindel::System
