// The biquad's per-sample loops over plain data: one with fixed coefficients, one whose coefficients
// move after every sample.
#pragma once

#include "dsp/CBiquadFrequencyResponse.h"

#include <cfloat>
#include <cmath>

namespace Zindel::Audio::DSP::Algorithm
{

// The two previous inputs and outputs of a section, in double precision.
struct CBiquadMemory
{
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

// One sample of the difference equation, added in this order. Outputs too small for a float's normal
// range become exact zeros, in the memory too, so decays never run into subnormal arithmetic.
inline float BiquadStep(const CBiquadCoefficients& k, CBiquadMemory& m, double x)
{
    double y = (((k.b2 * m.x2 + k.b1 * m.x1) + k.a1 * m.y1) + k.a2 * m.y2) + k.b0 * x;
    float out = static_cast<float>(y);
    if (std::fabs(out) < FLT_MIN)
    {
        out = 0.0f;
        y = 0.0;
    }
    m.x2 = m.x1;
    m.x1 = x;
    m.y2 = m.y1;
    m.y1 = y;
    return out;
}

// True when every value of the memory is a finite number.
inline bool IsFinite(const CBiquadMemory& m)
{
    return std::isfinite(m.x1) && std::isfinite(m.x2) && std::isfinite(m.y1) && std::isfinite(m.y2);
}

// True when every value of the memory lies within threshold of zero.
inline bool IsWithin(const CBiquadMemory& m, double threshold)
{
    return std::fabs(m.x1) <= threshold && std::fabs(m.x2) <= threshold && std::fabs(m.y1) <= threshold &&
           std::fabs(m.y2) <= threshold;
}

// count samples (none for a count of 0 or less) from in to out, each read or written at its stride.
// in and out may be the same samples at the same stride.
void ProcessBiquad(const CBiquadCoefficients& k, CBiquadMemory& m, const float* in, long inStride, float* out,
                   long outStride, int count);

// ProcessBiquad whose coefficients may move: after sample i, next(i, k) sets the coefficients of the
// samples that follow. Inlined into its caller, so next costs no call.
template <class TNext>
inline void ProcessBiquadRamp(CBiquadCoefficients& k, CBiquadMemory& m, const float* in, long inStride,
                              float* out, long outStride, int count, TNext next)
{
    for (int i = 0; i < count; ++i)
    {
        out[i * outStride] = BiquadStep(k, m, static_cast<double>(in[i * inStride]));
        next(i, k);
    }
}

} // namespace Zindel::Audio::DSP::Algorithm
