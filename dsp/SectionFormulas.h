// The equaliser sections' formulas: the gain stage's factor and the biquads' coefficients from a
// section's values, as pure functions that can be checked without running a filter.
#pragma once

#include "dsp/CBiquadFrequencyResponse.h"
#include "dsp/SectionFormulasLanes.h"
#include "dsp/SineCosine.h"
#include "math/functions/FunctionsLibrary.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zindel::Audio::DSP::Filters::Formulas
{

using Algorithm::CBiquadCoefficients;

// The gain stage's linear factor for a gain in dB.
inline float GainFactor(float decibels)
{
    return Math::FunctionsLibrary::FromdB(decibels);
}

// The shelves take w in radians per sample, or its sine and cosine, and s = 10^(gain / 80); the plateau
// gain is (s * s)^2. Everything runs in double precision but s * s, which is a float product, and the
// additions keep the order written here, so the coefficients are the same bits wherever they are
// computed.
inline CBiquadCoefficients LowShelfCoefficients(double sine, double cosine, float s)
{
    const double A = s * s;
    const double q = sine * 1.4142135623730951 * s;
    const double c = cosine;
    const double a0 = (A + 1.0) + (A - 1.0) * c + q;
    CBiquadCoefficients k;
    k.b0 = A * (((A + 1.0) - (A - 1.0) * c) + q) / a0;
    k.b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c) / a0;
    k.b2 = A * (((A + 1.0) - (A - 1.0) * c) - q) / a0;
    k.a1 = 2.0 * ((A - 1.0) + (A + 1.0) * c) / a0;
    k.a2 = -(((A + 1.0) + (A - 1.0) * c) - q) / a0;
    return k;
}

inline CBiquadCoefficients HighShelfCoefficients(double sine, double cosine, float s)
{
    const double A = s * s;
    const double q = sine * 1.4142135623730951 * s;
    const double c = cosine;
    const double a0 = (A + 1.0) - (A - 1.0) * c + q;
    CBiquadCoefficients k;
    k.b0 = A * (((A + 1.0) + (A - 1.0) * c) + q) / a0;
    k.b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c) / a0;
    k.b2 = A * (((A + 1.0) + (A - 1.0) * c) - q) / a0;
    k.a1 = -2.0 * ((A - 1.0) - (A + 1.0) * c) / a0;
    k.a2 = -(((A + 1.0) - (A - 1.0) * c) - q) / a0;
    return k;
}

// Both shelves at once, the low shelf in the low lane. The high shelf's formulas are the low shelf's
// with the cosine negated, then b1 and a1 negated: negation is exact in every product, sum and quotient,
// so each shelf gets the bits of its own function.
inline void ShelfCoefficientsPair(double lowSine, double lowCosine, float lowS, double highSine,
                                  double highCosine, float highS, CBiquadCoefficients& low,
                                  CBiquadCoefficients& high)
{
#if defined(__SSE2__)
    const __m128 sFloat = _mm_setr_ps(lowS, highS, 0.0f, 0.0f);
    const TCoefficientLanes<CTwoLanes> k =
        LowShelfLanes<CTwoLanes>(_mm_setr_pd(lowSine, highSine), _mm_setr_pd(lowCosine, -highCosine),
                                 _mm_cvtps_pd(sFloat), _mm_cvtps_pd(_mm_mul_ps(sFloat, sFloat)));
    // The high lane's b1 and a1 change sign.
    const __m128d flip = _mm_setr_pd(0.0, -0.0);
    _mm_storel_pd(&low.b0, k.b0);
    _mm_storeh_pd(&high.b0, k.b0);
    _mm_storel_pd(&low.b1, k.b1);
    _mm_storeh_pd(&high.b1, _mm_xor_pd(k.b1, flip));
    _mm_storel_pd(&low.b2, k.b2);
    _mm_storeh_pd(&high.b2, k.b2);
    _mm_storel_pd(&low.a1, k.a1);
    _mm_storeh_pd(&high.a1, _mm_xor_pd(k.a1, flip));
    _mm_storel_pd(&low.a2, k.a2);
    _mm_storeh_pd(&high.a2, k.a2);
#else
    low = LowShelfCoefficients(lowSine, lowCosine, lowS);
    high = HighShelfCoefficients(highSine, highCosine, highS);
#endif
}

inline CBiquadCoefficients LowShelfCoefficients(float w, float s)
{
    double sine = 0.0;
    double cosine = 0.0;
    SinCos(static_cast<double>(w), sine, cosine);
    return LowShelfCoefficients(sine, cosine, s);
}

inline CBiquadCoefficients HighShelfCoefficients(float w, float s)
{
    double sine = 0.0;
    double cosine = 0.0;
    SinCos(static_cast<double>(w), sine, cosine);
    return HighShelfCoefficients(sine, cosine, s);
}

// w in radians per sample (or its sine and cosine), h half the bandwidth in octaves and A = 10^(gain / 40);
// the gain at the centre is A^2.
inline CBiquadCoefficients PeakCoefficients(double sine, double cosine, float h, float A)
{
    const double alpha = h * sine;
    const double c = cosine;
    const double g = 1.0 / (1.0 + alpha / A);
    CBiquadCoefficients k;
    k.b0 = (1.0 + alpha * A) * g;
    k.b1 = -2.0 * c * g;
    k.b2 = (1.0 - alpha * A) * g;
    k.a1 = 2.0 * c * g;
    k.a2 = (alpha / A - 1.0) * g;
    return k;
}

// Two peaks at once, first's in the low lanes of sine and cosine: the same operations in the same order
// as PeakCoefficients, so each gets the bits of its own call.
inline void PeakCoefficientsPair(__m128d sine, __m128d cosine, float firstH, float firstA, float secondH,
                                 float secondA, CBiquadCoefficients& first, CBiquadCoefficients& second)
{
#if defined(__SSE2__)
    const TCoefficientLanes<CTwoLanes> k =
        PeakLanes<CTwoLanes>(sine, cosine, _mm_cvtps_pd(_mm_setr_ps(firstH, secondH, 0.0f, 0.0f)),
                             _mm_cvtps_pd(_mm_setr_ps(firstA, secondA, 0.0f, 0.0f)));
    _mm_storel_pd(&first.b0, k.b0);
    _mm_storeh_pd(&second.b0, k.b0);
    _mm_storel_pd(&first.b1, k.b1);
    _mm_storeh_pd(&second.b1, k.b1);
    _mm_storel_pd(&first.b2, k.b2);
    _mm_storeh_pd(&second.b2, k.b2);
    _mm_storel_pd(&first.a1, k.a1);
    _mm_storeh_pd(&second.a1, k.a1);
    _mm_storel_pd(&first.a2, k.a2);
    _mm_storeh_pd(&second.a2, k.a2);
#else
    first = PeakCoefficients(_mm_cvtsd_f64(sine), _mm_cvtsd_f64(cosine), firstH, firstA);
    second = PeakCoefficients(_mm_cvtsd_f64(_mm_unpackhi_pd(sine, sine)),
                              _mm_cvtsd_f64(_mm_unpackhi_pd(cosine, cosine)), secondH, secondA);
#endif
}

inline CBiquadCoefficients PeakCoefficients(float w, float h, float A)
{
    double sine = 0.0;
    double cosine = 0.0;
    SinCos(static_cast<double>(w), sine, cosine);
    return PeakCoefficients(sine, cosine, h, A);
}

} // namespace Zindel::Audio::DSP::Filters::Formulas
