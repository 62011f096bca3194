// The high-shelf section.
#include "dsp/CHighShelfFilter.h"

#include "dsp/SectionFormulas.h"

namespace Zindel::Audio::DSP::Filters
{

// Compiles the section template for this filter here, once; the header's extern declaration keeps
// other units from compiling it again.
template class TBiquadSection<CHighShelfFilter, CShelfTuple>;

void CHighShelfFilter::UpdateCoefficients()
{
    const CShelfTuple& tuple = CurrentTuple();
    double sine = 0.0;
    double cosine = 0.0;
    SineCosine(tuple.w, sine, cosine);
    SetCoefficients(Formulas::HighShelfCoefficients(sine, cosine, tuple.s));
}

} // namespace Zindel::Audio::DSP::Filters
