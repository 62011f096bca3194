// The low-shelf section.
#include "dsp/CLowShelfFilter.h"

#include "dsp/SectionFormulas.h"

namespace Zindel::Audio::DSP::Filters
{

template class TBiquadSection<CLowShelfFilter, CShelfTuple>;

void CLowShelfFilter::UpdateCoefficients()
{
    const CShelfTuple& tuple = CurrentTuple();
    SetCoefficients(Formulas::LowShelfCoefficients(tuple.w, tuple.s));
}

} // namespace Zindel::Audio::DSP::Filters
