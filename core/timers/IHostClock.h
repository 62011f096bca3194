// The clock that stopwatches and timers read: monotonic ticks and their ratio to nanoseconds.
#pragma once

#include <cstdint>

namespace Zindel::System
{

// Stopwatches and message loops take a clock so that tests can drive time by hand.
class IHostClock
{
public:
    // Ticks since an arbitrary moment; never goes backwards.
    virtual uint64_t GetAbsoluteTime() const = 0;
    // nanoseconds = ticks x numerator / denominator.
    virtual void GetTimebase(uint32_t& numerator, uint32_t& denominator) const = 0;
    virtual ~IHostClock() = default;
};

} // namespace Zindel::System
