// The peak section.
#include "dsp/CPeakFilter.h"

#include "math/functions/FunctionsLibrary.h"

#include <cmath>

namespace Zindel::Audio::DSP::Filters
{

std::array<DataModel::Objects::CParamInfo, CPeakTuple::kParamCount> CPeakTuple::ParamDescriptions()
{
    using DataModel::Objects::CParamInfo;
    using DataModel::Objects::ParamKind::kReal;
    return {CParamInfo(kReal, "Frequency", "Hz", "", nullptr, 20.0f, 16000.0f, 500.0f, true),
            CParamInfo(kReal, "Bandwidth", "Octave", "", nullptr, 0.01f, 5.0f, 1.0f, true),
            CParamInfo(kReal, "Gain", "dB", "", nullptr, -40.0f, 40.0f, 0.0f, true)};
}

CPeakTuple CPeakTuple::Make(float w, float bandwidth, float gain)
{
    return {w, 0.5f * bandwidth, Math::FunctionsLibrary::FromdB(0.5f * gain)};
}

template class TBiquadSection<CPeakFilter, CPeakTuple>;

void CPeakFilter::UpdateCoefficients()
{
    const CPeakTuple& tuple = CurrentTuple();
    const double w = tuple.w;
    const double A = tuple.A;
    const double alpha = tuple.h * std::sin(w);
    const double c = std::cos(w);
    const double g = 1.0 / (1.0 + alpha / A);
    CCoefficients coefficients;
    coefficients.b0 = (1.0 + alpha * A) * g;
    coefficients.b1 = -2.0 * c * g;
    coefficients.b2 = (1.0 - alpha * A) * g;
    coefficients.a1 = 2.0 * c * g;
    coefficients.a2 = (alpha / A - 1.0) * g;
    SetCoefficients(coefficients);
}

} // namespace Zindel::Audio::DSP::Filters
