// The high-shelf section (shelf slope 1) with its frequency and gain parameters.
#pragma once

#include "dsp/CBiquadFilter.h"
#include "dsp/CShelfTuple.h"

namespace Zindel::Audio::DSP::Filters
{

// Parameters "Frequency" (Hz) and "Gain" (dB); the plateau gain is FromdB(Gain).
class CHighShelfFilter : public CBiquadFilter
{
public:
    CHighShelfFilter();
    CHighShelfFilter(const CHighShelfFilter& other) = default;

    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetInfo() const override;
    // Ignored without a sample rate or with fewer than two values.
    void SetParams(const IConstParamsValues& values) override;
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations* variations) override;
    ~CHighShelfFilter() override = default;

private:
    CShelfTuple Convert(const IConstParamsValues& values) const;
    void UpdateCoefficients();

    CShelfTuple m_tuples[3];
};

} // namespace Zindel::Audio::DSP::Filters
