// The peak section.
#include "dsp/CPeakFilter.h"

#include "dsp/SectionFormulas.h"
#include "math/functions/FunctionsLibrary.h"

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
    // Halving the bandwidth gives h, and halving the dB before FromdB gives A = 10^(gain / 40);
    // e.g. 12 dB gives A of about 2.0, whose square, about 4.0, is the centre gain, and the stored
    // halves let Combine simply add and multiply orders.
    return {w, 0.5f * bandwidth, Math::FunctionsLibrary::FromdB(0.5f * gain)};
}

// Compiled here once for the peak section; the header's extern declaration keeps other units from
// compiling it.
template class TBiquadSection<CPeakFilter, CPeakTuple>;

void CPeakFilter::UpdateCoefficients()
{
    const CPeakTuple& tuple = CurrentTuple();
    double sine = 0.0;
    double cosine = 0.0;
    SineCosine(tuple.w, sine, cosine);
    SetCoefficients(Formulas::PeakCoefficients(sine, cosine, tuple.h, tuple.A));
}

} // namespace Zindel::Audio::DSP::Filters
