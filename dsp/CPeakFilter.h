// The peak section with its frequency, bandwidth and gain parameters.
#pragma once

#include "dsp/CBiquadFilter.h"

namespace Zindel::Audio::DSP::Filters
{

// w in radians per sample and h, half the bandwidth in octaves, both combined across orders by
// addition; A = 10^(gain / 40), combined by multiplication. The gain at the centre is A^2.
struct CPeakTuple
{
    float w = 0.0f;
    float h = 0.0f;
    float A = 1.0f;

    void Combine(const CPeakTuple& next)
    {
        w = w + next.w;
        h = h + next.h;
        A = A * next.A;
    }
};

// Parameters "Frequency" (Hz), "Bandwidth" (octaves) and "Gain" (dB).
class CPeakFilter : public CBiquadFilter
{
public:
    CPeakFilter();
    CPeakFilter(const CPeakFilter& other) = default;

    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetInfo() const override;
    // Ignored without a sample rate or with fewer than three values.
    void SetParams(const IConstParamsValues& values) override;
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations* variations) override;
    ~CPeakFilter() override = default;

private:
    CPeakTuple Convert(const IConstParamsValues& values) const;
    void UpdateCoefficients();

    CPeakTuple m_tuples[3];
};

} // namespace Zindel::Audio::DSP::Filters
