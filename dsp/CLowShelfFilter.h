// The low-shelf section (shelf slope 1) with its frequency and gain parameters.
#pragma once

#include "dsp/CShelfTuple.h"
#include "dsp/TBiquadSection.h"

namespace Zindel::Audio::DSP::Filters
{

// Parameters "Frequency" (Hz) and "Gain" (dB); the plateau gain is FromdB(Gain).
class CLowShelfFilter : public TBiquadSection<CLowShelfFilter, CShelfTuple>
{
private:
    friend class TBiquadSection<CLowShelfFilter, CShelfTuple>;

    static constexpr const char* kProductName = "Low Shelf Filter";
    void UpdateCoefficients();
};

extern template class TBiquadSection<CLowShelfFilter, CShelfTuple>;

} // namespace Zindel::Audio::DSP::Filters
