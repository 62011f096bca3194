// The run-time choice between two-, four- and eight-lane batched arithmetic.
#include "dsp/LaneWidth.h"

#include <atomic>

namespace Zindel::Audio::DSP
{

namespace
{

int DetectLanes() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    // The checks include the system's support for saving the wide registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512dq") != 0)
    {
        return 8;
    }
    return __builtin_cpu_supports("avx2") != 0 ? 4 : 2;
#else
    return 2;
#endif
}

// Read on every batch: computed while the library loads, so the audio thread never runs the detection.
const int kCpuLanes = DetectLanes();
std::atomic<int> gForcedLanes{0};

int Lanes() noexcept
{
    const int forced = gForcedLanes.load(std::memory_order_relaxed);
    return forced != 0 && forced < kCpuLanes ? forced : kCpuLanes;
}

} // namespace

int CpuLanes() noexcept
{
    return kCpuLanes;
}

bool UsesFourLanes() noexcept
{
    return Lanes() >= 4;
}

bool UsesEightLanes() noexcept
{
    return Lanes() >= 8;
}

void ForceLanes(int lanes) noexcept
{
    gForcedLanes.store(lanes, std::memory_order_relaxed);
}

} // namespace Zindel::Audio::DSP
