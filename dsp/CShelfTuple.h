// The parameter tuple of the shelf sections: angular frequency and the square root of the amplitude.
#pragma once

namespace Zindel::Audio::DSP::Filters
{

// w in radians per sample, combined across orders by addition; s = 10^(gain / 80), combined by
// multiplication, so a gain ramp in dB moves the gain linearly in decibels.
struct CShelfTuple
{
    float w = 0.0f;
    float s = 1.0f;

    void Combine(const CShelfTuple& next)
    {
        w = w + next.w;
        s = s * next.s;
    }
};

} // namespace Zindel::Audio::DSP::Filters
