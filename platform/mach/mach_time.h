// The platform's host clock: a monotonic tick counter and the ratio of its ticks to nanoseconds.
#pragma once

#include <cstdint>

using kern_return_t = int;

constexpr kern_return_t KERN_SUCCESS = 0;
constexpr kern_return_t KERN_INVALID_ARGUMENT = 4;

// nanoseconds = ticks x numer / denom.
struct mach_timebase_info_data_t
{
    uint32_t numer;
    uint32_t denom;
};

using mach_timebase_info_t = mach_timebase_info_data_t*;

// Fills the ratio; a null pointer gives KERN_INVALID_ARGUMENT.
extern "C" kern_return_t mach_timebase_info(mach_timebase_info_t info);

// Ticks since an arbitrary moment; never goes backwards.
extern "C" uint64_t mach_absolute_time(void);
