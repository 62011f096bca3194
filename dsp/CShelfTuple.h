// The parameters of the shelf sections and their tuple: angular frequency and the square root of the
// amplitude.
#pragma once

#include "datamodel/objects/CParamInfo.h"

#include <array>

namespace Zindel::Audio::DSP::Filters
{

// w in radians per sample, combined across orders by addition; s = 10^(gain / 80), combined by
// multiplication, so a gain ramp in dB moves the gain linearly in decibels.
struct CShelfTuple
{
    // "Frequency" (Hz) and "Gain" (dB).
    static constexpr int kParamCount = 2;

    float w = 0.0f;
    float s = 1.0f;

    static std::array<DataModel::Objects::CParamInfo, kParamCount> ParamDescriptions();
    // gain is one order's value of "Gain".
    static CShelfTuple Make(float w, float gain);

    void Combine(const CShelfTuple& next)
    {
        w = w + next.w;
        s = s * next.s;
    }
};

} // namespace Zindel::Audio::DSP::Filters
