// The low-shelf section.
#include "dsp/CLowShelfFilter.h"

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
        2, std::array<CParamInfo, 2>{CParamInfo(kReal, "Frequency", "Hz", "", nullptr, 10.0f, 22000.0f,
                                                500.0f, true),
                                     CParamInfo(kReal, "Gain", "dB", "", nullptr, -40.0f, 40.0f, 0.0f, true)}
               .data());
    return table;
}

} // namespace

CLowShelfFilter::CLowShelfFilter()
{
    SetParamsInfo(ParamsInfo());
}

IFilter* CLowShelfFilter::Clone() const
{
    return new CLowShelfFilter(*this);
}

const DataModel::Objects::IConstProductInfo& CLowShelfFilter::GetInfo() const
{
    static const DataModel::Objects::CProductInfo info("Low Shelf Filter", "1.0", "", "");
    return info;
}

void CLowShelfFilter::SetParams(const IConstParamsValues& values)
{
    if (!HasSampleRate() || values.GetCount() < 2)
    {
        return;
    }
    m_tuples[0] = Convert(values);
    UpdateCoefficients();
}

void CLowShelfFilter::Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                              const IParamsVariations* variations)
{
    ProcessBlock(
        inputs, outputs, count, variations, m_tuples,
        [this](const IConstParamsValues& values) { return Convert(values); },
        [this] { UpdateCoefficients(); });
}

CShelfTuple CLowShelfFilter::Convert(const IConstParamsValues& values) const
{
    return {ToAngularFrequency(IncrementAt(values, 0)),
            Math::FunctionsLibrary::FromdB(0.25f * IncrementAt(values, 1))};
}

void CLowShelfFilter::UpdateCoefficients()
{
    const CShelfTuple& tuple = m_tuples[0];
    const double w = tuple.w;
    const double A = tuple.s * tuple.s;
    const double q = std::sin(w) * 1.4142135623730951 * tuple.s;
    const double c = std::cos(w);
    CCoefficients coefficients;
    const double a0 = (A + 1.0) + (A - 1.0) * c + q;
    coefficients.b0 = A * (((A + 1.0) - (A - 1.0) * c) + q) / a0;
    coefficients.b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c) / a0;
    coefficients.b2 = A * (((A + 1.0) - (A - 1.0) * c) - q) / a0;
    coefficients.a1 = 2.0 * ((A - 1.0) + (A + 1.0) * c) / a0;
    coefficients.a2 = -(((A + 1.0) + (A - 1.0) * c) - q) / a0;
    SetCoefficients(coefficients);
}

} // namespace Zindel::Audio::DSP::Filters
