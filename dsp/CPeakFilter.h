// The peak section with its frequency, bandwidth and gain parameters.
#pragma once

#include "datamodel/objects/CParamInfo.h"
#include "dsp/TBiquadSection.h"

#include <array>

namespace Zindel::Audio::DSP::Filters
{

// w in radians per sample and h, half the bandwidth in octaves, both combined across orders by
// addition; A = 10^(gain / 40), combined by multiplication. The gain at the centre is A^2.
struct CPeakTuple
{
    // "Frequency" (Hz), "Bandwidth" (octaves) and "Gain" (dB).
    static constexpr int kParamCount = 3;

    float w = 0.0f;
    float h = 0.0f;
    float A = 1.0f;

    static std::array<DataModel::Objects::CParamInfo, kParamCount> ParamDescriptions();
    // bandwidth and gain are one order's values of "Bandwidth" and "Gain".
    static CPeakTuple Make(float w, float bandwidth, float gain);

    void Combine(const CPeakTuple& next)
    {
        w = w + next.w;
        h = h + next.h;
        A = A * next.A;
    }
};

// Parameters "Frequency" (Hz), "Bandwidth" (octaves) and "Gain" (dB).
class CPeakFilter : public TBiquadSection<CPeakFilter, CPeakTuple>
{
private:
    friend class TBiquadSection<CPeakFilter, CPeakTuple>;

    static constexpr const char* kProductName = "Peak Filter";
    void UpdateCoefficients();
};

extern template class TBiquadSection<CPeakFilter, CPeakTuple>;

} // namespace Zindel::Audio::DSP::Filters
