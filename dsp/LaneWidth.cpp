// The run-time choice between two-lane and four-lane batched arithmetic.
#include "dsp/LaneWidth.h"

#include <atomic>

namespace Zindel::Audio::DSP
{

namespace
{

bool DetectFourLanes() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    // The check includes the system's support for saving the wide registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

// Read on every batch: computed while the library loads, so the audio thread never runs the detection.
const bool kCpuHasFourLanes = DetectFourLanes();
std::atomic<bool> gForcedTwoLanes{false};

} // namespace

bool CpuHasFourLanes() noexcept
{
    return kCpuHasFourLanes;
}

bool UsesFourLanes() noexcept
{
    return kCpuHasFourLanes && !gForcedTwoLanes.load(std::memory_order_relaxed);
}

void ForceTwoLanes(bool force) noexcept
{
    gForcedTwoLanes.store(force, std::memory_order_relaxed);
}

} // namespace Zindel::Audio::DSP
