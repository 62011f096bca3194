// The platform's host clock, shared by the whole process.
#include "core/timers/CHostClock.h"

#include "platform/mach/mach_time.h"

namespace Zindel::System
{

CHostClock::CHostClock()
{
    mach_timebase_info_data_t timebase{};
    // A failed or degenerate answer keeps the ratio 1 / 1 rather than dividing by zero later.
    if (mach_timebase_info(&timebase) == KERN_SUCCESS && timebase.numer != 0 && timebase.denom != 0)
    {
        m_numerator = timebase.numer;
        m_denominator = timebase.denom;
    }
}

const CHostClock& CHostClock::GetInstance()
{
    static const CHostClock instance;
    return instance;
}

uint64_t CHostClock::GetAbsoluteTime() const
{
    return mach_absolute_time();
}

void CHostClock::GetTimebase(uint32_t& numerator, uint32_t& denominator) const
{
    numerator = m_numerator;
    denominator = m_denominator;
}

} // namespace Zindel::System
