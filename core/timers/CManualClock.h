// A host clock that stands still until it is told to move, for tests that drive time by hand.
#pragma once

#include "core/timers/IHostClock.h"

#include <atomic>

namespace Zindel::System
{

// Any thread may read and move it. It counts its reads, so a test can tell that nobody
// looked at the time (an idle loop waiting without a time-out).
class CManualClock : public virtual IHostClock
{
public:
    // Ticks are nanoseconds unless another ratio is given.
    explicit CManualClock(uint32_t numerator = 1, uint32_t denominator = 1);

    uint64_t GetAbsoluteTime() const override;
    void GetTimebase(uint32_t& numerator, uint32_t& denominator) const override;
    ~CManualClock() override = default;

    void SetTicks(uint64_t ticks);
    void AdvanceTicks(uint64_t ticks);
    // Moves by the ticks closest to the given milliseconds under this clock's ratio.
    void AdvanceMilliseconds(double ms);
    long GetReadCount() const;

private:
    const uint32_t m_numerator;
    const uint32_t m_denominator;
    std::atomic<uint64_t> m_ticks{0};
    mutable std::atomic<long> m_reads{0};
};

} // namespace Zindel::System
