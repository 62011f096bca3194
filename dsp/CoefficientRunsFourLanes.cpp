// The four-lane runs of coefficients, compiled for AVX2 and called only on CPUs that have it.
#include "dsp/CoefficientRuns.h"

#include <immintrin.h>

#include <cstddef>

// Only what follows is compiled for AVX2: the headers above keep their plain code, so no inline function
// of theirs can be emitted here with instructions that an older CPU lacks.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "dsp/SectionFormulasLanes.h"

namespace Zindel::Audio::DSP::Filters::Formulas
{

namespace
{

static_assert(offsetof(CBiquadCoefficients, b1) == sizeof(double) &&
                  offsetof(CBiquadCoefficients, b2) == 2 * sizeof(double) &&
                  offsetof(CBiquadCoefficients, a1) == 3 * sizeof(double) &&
                  offsetof(CBiquadCoefficients, a2) == 4 * sizeof(double),
              "the coefficients are stored as four adjacent doubles and a fifth");

// Frames i to i + 3 of a run of values, widened.
inline __m256d Widen(CValuesRun values, int i)
{
    return _mm256_cvtps_pd(_mm_setr_ps(values[i], values[i + 1], values[i + 2], values[i + 3]));
}

// Frames i to i + 3 of a run of floats and of their squares as floats, widened.
inline void WidenWithSquare(CValuesRun values, int i, __m256d& value, __m256d& square)
{
    const __m128 v = _mm_setr_ps(values[i], values[i + 1], values[i + 2], values[i + 3]);
    value = _mm256_cvtps_pd(v);
    square = _mm256_cvtps_pd(_mm_mul_ps(v, v));
}

// Stores lane j of k as frame i + j's coefficients: b0 to a1 transposed into one store per frame.
inline void Store(const TCoefficientLanes<CFourLanes>& k, CCoefficientsRun out, int i)
{
    const __m256d b0b1Even = _mm256_unpacklo_pd(k.b0, k.b1);
    const __m256d b0b1Odd = _mm256_unpackhi_pd(k.b0, k.b1);
    const __m256d b2a1Even = _mm256_unpacklo_pd(k.b2, k.a1);
    const __m256d b2a1Odd = _mm256_unpackhi_pd(k.b2, k.a1);
    _mm256_storeu_pd(&out[i].b0, _mm256_permute2f128_pd(b0b1Even, b2a1Even, 0x20));
    _mm256_storeu_pd(&out[i + 1].b0, _mm256_permute2f128_pd(b0b1Odd, b2a1Odd, 0x20));
    _mm256_storeu_pd(&out[i + 2].b0, _mm256_permute2f128_pd(b0b1Even, b2a1Even, 0x31));
    _mm256_storeu_pd(&out[i + 3].b0, _mm256_permute2f128_pd(b0b1Odd, b2a1Odd, 0x31));
    const __m128d a2Low = _mm256_castpd256_pd128(k.a2);
    const __m128d a2High = _mm256_extractf128_pd(k.a2, 1);
    _mm_storel_pd(&out[i].a2, a2Low);
    _mm_storeh_pd(&out[i + 1].a2, a2Low);
    _mm_storel_pd(&out[i + 2].a2, a2High);
    _mm_storeh_pd(&out[i + 3].a2, a2High);
}

} // namespace

int PeakCoefficientsFourLanes(const double* sines, const double* cosines, CValuesRun h, CValuesRun A,
                              int count, CCoefficientsRun out) noexcept
{
    int i = 0;
    for (; i + 3 < count; i += 4)
    {
        Store(PeakLanes<CFourLanes>(_mm256_loadu_pd(sines + i), _mm256_loadu_pd(cosines + i), Widen(h, i),
                                    Widen(A, i)),
              out, i);
    }
    return i;
}

int ShelfCoefficientsFourLanes(const double* lowSines, const double* lowCosines, CValuesRun lowS,
                               const double* highSines, const double* highCosines, CValuesRun highS,
                               int count, CCoefficientsRun low, CCoefficientsRun high) noexcept
{
    int i = 0;
    for (; i + 3 < count; i += 4)
    {
        __m256d s, A;
        WidenWithSquare(lowS, i, s, A);
        Store(LowShelfLanes<CFourLanes>(_mm256_loadu_pd(lowSines + i), _mm256_loadu_pd(lowCosines + i), s, A),
              low, i);
        WidenWithSquare(highS, i, s, A);
        TCoefficientLanes<CFourLanes> k =
            LowShelfLanes(_mm256_loadu_pd(highSines + i), -_mm256_loadu_pd(highCosines + i), s, A);
        k.b1 = -k.b1;
        k.a1 = -k.a1;
        Store(k, high, i);
    }
    return i;
}

} // namespace Zindel::Audio::DSP::Filters::Formulas

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
