// The low-shelf section.
#include "dsp/CLowShelfFilter.h"

#include "dsp/SectionFormulas.h"

namespace Zindel::Audio::DSP::Filters
{

template class TBiquadSection<CLowShelfFilter, CShelfTuple>;

void CLowShelfFilter::UpdateCoefficients()
{
    const CShelfTuple& tuple = CurrentTuple();
    double sine = 0.0;
    double cosine = 0.0;
    SineCosine(tuple.w, sine, cosine);
    // Only the formula differs from the high shelf: the same sine and cosine of the tuple's w, and
    // the same s, 10^(gain / 80) per order.
    SetCoefficients(Formulas::LowShelfCoefficients(sine, cosine, tuple.s));
}

} // namespace Zindel::Audio::DSP::Filters
