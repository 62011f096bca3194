// The four-lane run of sines and cosines, compiled for AVX2 and called only on CPUs that have it.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "dsp/SineCosine.h"

// Only what follows is compiled for the wider registers.
#define ZINDEL_FOUR_LANES
#include "dsp/VectorTargetAvx2.h"

#include "dsp/SineCosineLanes.h"

namespace Zindel::Audio::DSP
{

int SinCosFourLanes(const double* x, double* s, double* c, int count) noexcept
{
    return SinCosRun<__m256d, CFourWords>(x, s, c, count);
}

} // namespace Zindel::Audio::DSP

#include "dsp/VectorTargetEnd.h"
