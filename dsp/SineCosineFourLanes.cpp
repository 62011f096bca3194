// The four-lane run of sines and cosines, compiled for AVX2 and called only on CPUs that have it.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "dsp/SineCosine.h"

// Only what follows is compiled for AVX2: the headers above keep their plain code, so no inline function
// of theirs can be emitted here with instructions that an older CPU lacks.
#define ZINDEL_FOUR_LANES
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "dsp/SineCosineLanes.h"

namespace Zindel::Audio::DSP
{

int SinCosFourLanes(const double* x, double* s, double* c, int count) noexcept
{
    int i = 0;
    for (; i + 3 < count; i += 4)
    {
        __m256d sine;
        __m256d cosine;
        SinCosVector<__m256d, CFourWords>(_mm256_loadu_pd(x + i), sine, cosine);
        _mm256_storeu_pd(s + i, sine);
        _mm256_storeu_pd(c + i, cosine);
    }
    return i;
}

} // namespace Zindel::Audio::DSP

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
