// The peak section.
#include "dsp/CPeakFilter.h"

#include "core/runtime/CProductInfo.h"
#include "core/utilities/TCollection.h"
#include "math/functions/FunctionsLibrary.h"

#include <array>
#include <cmath>

namespace Zindel::Audio::DSP::Filters
{

namespace
{

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::ParamKind::kReal;

const IConstParamsInfo& ParamsInfo()
{
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstParamsInfo> table(
        3,
        std::array<CParamInfo, 3>{
            CParamInfo(kReal, "Frequency", "Hz", "", nullptr, 20.0f, 16000.0f, 500.0f, true),
            CParamInfo(kReal, "Bandwidth", "Octave", "", nullptr, 0.01f, 5.0f, 1.0f, true),
            CParamInfo(kReal, "Gain", "dB", "", nullptr, -40.0f, 40.0f, 0.0f, true)}
            .data());
    return table;
}

} // namespace

CPeakFilter::CPeakFilter()
{
    SetParamsInfo(ParamsInfo());
}

IFilter* CPeakFilter::Clone() const
{
    return new CPeakFilter(*this);
}

const DataModel::Objects::IConstProductInfo& CPeakFilter::GetInfo() const
{
    static const DataModel::Objects::CProductInfo info("Peak Filter", "1.0", "", "");
    return info;
}

void CPeakFilter::SetParams(const IConstParamsValues& values)
{
    if (!HasSampleRate() || values.GetCount() < 3)
    {
        return;
    }
    m_tuples[0] = Convert(values);
    UpdateCoefficients();
}

void CPeakFilter::Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                          const IParamsVariations* variations)
{
    ProcessBlock(
        inputs, outputs, count, variations, m_tuples,
        [this](const IConstParamsValues& values) { return Convert(values); },
        [this] { UpdateCoefficients(); });
}

CPeakTuple CPeakFilter::Convert(const IConstParamsValues& values) const
{
    return {ToAngularFrequency(IncrementAt(values, 0)), 0.5f * IncrementAt(values, 1),
            Math::FunctionsLibrary::FromdB(0.5f * IncrementAt(values, 2))};
}

void CPeakFilter::UpdateCoefficients()
{
    const CPeakTuple& tuple = m_tuples[0];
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
