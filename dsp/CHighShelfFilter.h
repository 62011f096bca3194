// The high-shelf section (shelf slope 1) with its frequency and gain parameters.
#pragma once

#include "dsp/CLowShelfFilter.h"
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

// AdvanceRamp of both shelves, computing their coefficients side by side when both move; the same bits
// as each section's own AdvanceRamp.
void AdvanceShelfRamps(CLowShelfFilter& low, CHighShelfFilter& high) noexcept;

} // namespace Zindel::Audio::DSP::Filters
