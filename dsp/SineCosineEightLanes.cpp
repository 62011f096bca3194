// The eight-lane run of sines and cosines, compiled for AVX-512 and called only on CPUs that have it.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "dsp/SineCosine.h"

// Only what follows is compiled for the wider registers.
#define ZINDEL_EIGHT_LANES
#include "dsp/VectorTargetAvx512.h"

#include "dsp/SineCosineLanes.h"

namespace Zindel::Audio::DSP
{

int SinCosEightLanes(const double* x, double* s, double* c, int count) noexcept
{
    return SinCosRun<__m512d, CEightWords>(x, s, c, count);
}

} // namespace Zindel::Audio::DSP

#include "dsp/VectorTargetEnd.h"
