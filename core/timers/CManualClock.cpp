// A host clock that stands still until it is told to move, for tests that drive time by hand.
#include "core/timers/CManualClock.h"

#include <cmath>

namespace Zindel::System
{

CManualClock::CManualClock(uint32_t numerator, uint32_t denominator)
    : m_numerator(numerator == 0 ? 1 : numerator), m_denominator(denominator == 0 ? 1 : denominator)
{
}

uint64_t CManualClock::GetAbsoluteTime() const
{
    m_reads.fetch_add(1, std::memory_order_relaxed);
    return m_ticks.load();
}

void CManualClock::GetTimebase(uint32_t& numerator, uint32_t& denominator) const
{
    numerator = m_numerator;
    denominator = m_denominator;
}

void CManualClock::SetTicks(uint64_t ticks)
{
    m_ticks.store(ticks);
}

void CManualClock::AdvanceTicks(uint64_t ticks)
{
    m_ticks.fetch_add(ticks);
}

void CManualClock::AdvanceMilliseconds(double ms)
{
    const double ticks = ms * 1e6 * m_denominator / m_numerator;
    AdvanceTicks(ticks > 0.0 ? static_cast<uint64_t>(std::llround(ticks)) : 0);
}

long CManualClock::GetReadCount() const
{
    return m_reads.load(std::memory_order_relaxed);
}

} // namespace Zindel::System
