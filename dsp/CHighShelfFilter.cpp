// The high-shelf section.
#include "dsp/CHighShelfFilter.h"

#include "dsp/SectionFormulas.h"

namespace Zindel::Audio::DSP::Filters
{

template class TBiquadSection<CHighShelfFilter, CShelfTuple>;

void CHighShelfFilter::UpdateCoefficients()
{
    const CShelfTuple& tuple = CurrentTuple();
    SetCoefficients(Formulas::HighShelfCoefficients(tuple.w, tuple.s));
}

} // namespace Zindel::Audio::DSP::Filters
