// The equaliser sections' formulas: the gain stage's factor and the biquads' coefficients from a
// section's values, as pure functions that can be checked without running a filter.
#pragma once

#include "dsp/CBiquadFrequencyResponse.h"
#include "math/functions/FunctionsLibrary.h"

#include <cmath>

namespace Zindel::Audio::DSP::Filters::Formulas
{

using Algorithm::CBiquadCoefficients;

// The gain stage's linear factor for a gain in dB.
inline float GainFactor(float decibels)
{
    return Math::FunctionsLibrary::FromdB(decibels);
}

// The shelves take w in radians per sample and s = 10^(gain / 80); the plateau gain is (s * s)^2.
// Everything runs in double precision but s * s, which is a float product, and the additions keep
// the order written here, so the coefficients are the same bits wherever they are computed.
inline CBiquadCoefficients LowShelfCoefficients(float w, float s)
{
    const double A = s * s;
    const double q = std::sin(static_cast<double>(w)) * 1.4142135623730951 * s;
    const double c = std::cos(static_cast<double>(w));
    const double a0 = (A + 1.0) + (A - 1.0) * c + q;
    CBiquadCoefficients k;
    k.b0 = A * (((A + 1.0) - (A - 1.0) * c) + q) / a0;
    k.b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c) / a0;
    k.b2 = A * (((A + 1.0) - (A - 1.0) * c) - q) / a0;
    k.a1 = 2.0 * ((A - 1.0) + (A + 1.0) * c) / a0;
    k.a2 = -(((A + 1.0) + (A - 1.0) * c) - q) / a0;
    return k;
}

inline CBiquadCoefficients HighShelfCoefficients(float w, float s)
{
    const double A = s * s;
    const double q = std::sin(static_cast<double>(w)) * 1.4142135623730951 * s;
    const double c = std::cos(static_cast<double>(w));
    const double a0 = (A + 1.0) - (A - 1.0) * c + q;
    CBiquadCoefficients k;
    k.b0 = A * (((A + 1.0) + (A - 1.0) * c) + q) / a0;
    k.b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c) / a0;
    k.b2 = A * (((A + 1.0) + (A - 1.0) * c) - q) / a0;
    k.a1 = -2.0 * ((A - 1.0) - (A + 1.0) * c) / a0;
    k.a2 = -(((A + 1.0) - (A - 1.0) * c) - q) / a0;
    return k;
}

// w in radians per sample, h half the bandwidth in octaves and A = 10^(gain / 40); the gain at the
// centre is A^2.
inline CBiquadCoefficients PeakCoefficients(float w, float h, float A)
{
    const double alpha = h * std::sin(static_cast<double>(w));
    const double c = std::cos(static_cast<double>(w));
    const double g = 1.0 / (1.0 + alpha / A);
    CBiquadCoefficients k;
    k.b0 = (1.0 + alpha * A) * g;
    k.b1 = -2.0 * c * g;
    k.b2 = (1.0 - alpha * A) * g;
    k.a1 = 2.0 * c * g;
    k.a2 = (alpha / A - 1.0) * g;
    return k;
}

} // namespace Zindel::Audio::DSP::Filters::Formulas
