// The high-shelf section.
#include "dsp/CHighShelfFilter.h"

#include <cmath>

namespace Zindel::Audio::DSP::Filters
{

template class TBiquadSection<CHighShelfFilter, CShelfTuple>;

void CHighShelfFilter::UpdateCoefficients()
{
    const CShelfTuple& tuple = CurrentTuple();
    const double w = tuple.w;
    const double A = tuple.s * tuple.s;
    const double q = std::sin(w) * 1.4142135623730951 * tuple.s;
    const double c = std::cos(w);
    CCoefficients coefficients;
    const double a0 = (A + 1.0) - (A - 1.0) * c + q;
    coefficients.b0 = A * (((A + 1.0) + (A - 1.0) * c) + q) / a0;
    coefficients.b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c) / a0;
    coefficients.b2 = A * (((A + 1.0) + (A - 1.0) * c) - q) / a0;
    coefficients.a1 = -2.0 * ((A - 1.0) - (A + 1.0) * c) / a0;
    coefficients.a2 = -(((A + 1.0) - (A - 1.0) * c) - q) / a0;
    SetCoefficients(coefficients);
}

} // namespace Zindel::Audio::DSP::Filters
