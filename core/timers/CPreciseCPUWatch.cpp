// A stopwatch over the host clock, counting in the clock's ticks.
#include "core/timers/CPreciseCPUWatch.h"

#include "core/timers/CHostClock.h"

#include <cmath>

namespace Zindel::System
{

CPreciseCPUWatch::CPreciseCPUWatch(const IHostClock& clock) : m_clock(&clock)
{
    uint32_t numerator = 1;
    uint32_t denominator = 1;
    clock.GetTimebase(numerator, denominator);
    if (numerator != 0 && denominator != 0)
    {
        m_numerator = numerator;
        m_denominator = denominator;
    }
}

const IHostClock& CPreciseCPUWatch::DefaultClock()
{
    return CHostClock::GetInstance();
}

void CPreciseCPUWatch::Start()
{
    m_start = m_clock->GetAbsoluteTime();
    m_running = true;
}

void CPreciseCPUWatch::Stop()
{
    m_stop = m_clock->GetAbsoluteTime();
    m_running = false;
}

void CPreciseCPUWatch::Reset()
{
    m_start = m_clock->GetAbsoluteTime();
    m_stop = m_start;
    m_running = false;
}

uint64_t CPreciseCPUWatch::GetElapsedTicks() const
{
    const uint64_t end = m_running ? m_clock->GetAbsoluteTime() : m_stop;
    return end - m_start;
}

double CPreciseCPUWatch::GetElapsedMilliseconds() const
{
    return TicksToMilliseconds(GetElapsedTicks());
}

double CPreciseCPUWatch::TicksToMilliseconds(uint64_t ticks) const
{
    return static_cast<double>(ticks) * m_numerator / (static_cast<double>(m_denominator) * 1e6);
}

uint64_t CPreciseCPUWatch::MillisecondsToTicks(double ms) const
{
    // Rounded, so that a ratio that is inexact in binary does not lose a tick.
    const double ticks = std::floor(static_cast<double>(m_denominator) / m_numerator * 1e6 * ms + 0.5);
    // Not written as ticks <= 0, so that NaN also gives 0.
    if (!(ticks > 0.0))
    {
        return 0;
    }
    // 2^64 is exact in double; anything at or above it would not convert.
    if (ticks >= 18446744073709551616.0)
    {
        return UINT64_MAX;
    }
    return static_cast<uint64_t>(ticks);
}

} // namespace Zindel::System
