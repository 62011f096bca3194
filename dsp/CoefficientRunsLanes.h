// The runs of coefficients at any width of vector, with the four-lane store of lanes frame by frame. Each
// unit that includes this compiles its own copy (everything here has internal linkage); it must compile them
// for AVX2 or more.
#pragma once

#include "dsp/CoefficientRuns.h"
#include "dsp/SectionFormulasLanes.h"

#include <immintrin.h>

#include <cstddef>
#include <cstring>

namespace Zindel::Audio::DSP::Filters::Formulas
{

namespace
{

static_assert(offsetof(CBiquadCoefficients, b1) == sizeof(double) &&
                  offsetof(CBiquadCoefficients, b2) == 2 * sizeof(double) &&
                  offsetof(CBiquadCoefficients, a1) == 3 * sizeof(double) &&
                  offsetof(CBiquadCoefficients, a2) == 4 * sizeof(double),
              "the coefficients are stored as four adjacent doubles and a fifth");

// The number of doubles in a vector V.
template <class V>
constexpr int kLanesOf = static_cast<int>(sizeof(V) / sizeof(double));

// A vector V of doubles from the lanes of V's width at p.
template <class V>
inline V Load(const double* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The vector of as many floats as V has doubles.
template <class V>
struct TFloatsFor;
template <>
struct TFloatsFor<CFourLanes>
{
    using Type = float __attribute__((vector_size(16)));
};
template <>
struct TFloatsFor<CEightLanes>
{
    using Type = float __attribute__((vector_size(32)));
};

// Frames i on of a run of floats, as many as V has lanes, in a vector of floats.
template <class V>
inline typename TFloatsFor<V>::Type FloatsAt(CValuesRun values, int i)
{
    typename TFloatsFor<V>::Type v;
    for (int lane = 0; lane < kLanesOf<V>; ++lane)
    {
        v[lane] = values[i + lane];
    }
    return v;
}

// The same widened to V, and with their squares as floats, widened.
template <class V>
inline V Widen(CValuesRun values, int i)
{
    return __builtin_convertvector(FloatsAt<V>(values, i), V);
}

template <class V>
inline void WidenWithSquare(CValuesRun values, int i, V& value, V& square)
{
    const auto v = FloatsAt<V>(values, i);
    value = __builtin_convertvector(v, V);
    square = __builtin_convertvector(v * v, V);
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

// The runs over the largest multiple of V's width within count, whose lanes a Store overload for V
// writes out; they return that multiple.
template <class V>
int PeakRun(const double* sines, const double* cosines, CValuesRun h, CValuesRun A, int count,
            CCoefficientsRun out) noexcept
{
    int i = 0;
    for (; i + kLanesOf<V> <= count; i += kLanesOf<V>)
    {
        Store(PeakLanes<V>(Load<V>(sines + i), Load<V>(cosines + i), Widen<V>(h, i), Widen<V>(A, i)), out, i);
    }
    return i;
}

template <class V>
int ShelfRun(const double* lowSines, const double* lowCosines, CValuesRun lowS, const double* highSines,
             const double* highCosines, CValuesRun highS, int count, CCoefficientsRun low,
             CCoefficientsRun high) noexcept
{
    int i = 0;
    for (; i + kLanesOf<V> <= count; i += kLanesOf<V>)
    {
        V s, A;
        WidenWithSquare(lowS, i, s, A);
        Store(LowShelfLanes<V>(Load<V>(lowSines + i), Load<V>(lowCosines + i), s, A), low, i);
        WidenWithSquare(highS, i, s, A);
        TCoefficientLanes<V> k = LowShelfLanes<V>(Load<V>(highSines + i), -Load<V>(highCosines + i), s, A);
        k.b1 = -k.b1;
        k.a1 = -k.a1;
        Store(k, high, i);
    }
    return i;
}

} // namespace

} // namespace Zindel::Audio::DSP::Filters::Formulas
