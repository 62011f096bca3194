// The high-shelf section (shelf slope 1) with its frequency and gain parameters.
#pragma once

#include "dsp/CShelfTuple.h"
#include "dsp/TBiquadSection.h"

namespace Zindel::Audio::DSP::Filters
{

// Parameters "Frequency" (Hz) and "Gain" (dB); the plateau gain is FromdB(Gain).
class CHighShelfFilter : public TBiquadSection<CHighShelfFilter, CShelfTuple>
{
private:
    friend class TBiquadSection<CHighShelfFilter, CShelfTuple>;

    static constexpr const char* kProductName = "High Shelf Filter";
    void UpdateCoefficients();
};

extern template class TBiquadSection<CHighShelfFilter, CShelfTuple>;

} // namespace Zindel::Audio::DSP::Filters
