// The gain stage.
#include "dsp/CGain.h"

#include "core/runtime/CProductInfo.h"
#include "core/utilities/TCollection.h"
#include "datamodel/objects/CParamValueToText.h"
#include "dsp/AudioStreamFunctions.h"
#include "dsp/CProcessInfo.h"
#include "dsp/IParamsVariations.h"
#include "dsp/SectionFormulas.h"
#include "math/functions/FunctionsLibrary.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Zindel::Audio::DSP::Filters
{

namespace
{

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::ParamKind::kReal;
using Math::FunctionsLibrary::FromdB;

// One parameter, Gain in dB from -60 to +60 with a default of 0, built once on the first call.
const IConstParamsInfo& ParamsInfo()
{
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstParamsInfo> table(
        1, std::array<CParamInfo, 1>{CParamInfo(kReal, "Gain", "dB", "",
                                                new CParamValueToText("%+.1f", false, "{value}"), -60.0f,
                                                60.0f, 0.0f, true)}
               .data());
    return table;
}

// Two curves over one frequency axis from 20 to 22000 Hz. The gain curve's bounds are the linear
// factors of -40 and +40 dB; the phase curve spans 0 to 1.
const IConstCurvesInfo& CurvesInfo()
{
    static const CParamInfo frequency(kReal, "Frequency", "Hz", "", nullptr, 20.0f, 22000.0f, 20.0f, true);
    static const CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo, IConstCurvesInfo> table(
        2,
        std::array<CCurveInfo, 2>{
            CCurveInfo("Frequency Response (Gain)", "", frequency,
                       CParamInfo(kReal, "Gain", "dB", "", nullptr, FromdB(-40.0f), FromdB(40.0f),
                                  FromdB(0.0f), true),
                       nullptr),
            CCurveInfo("Frequency Response (Phase)", "", frequency,
                       CParamInfo(kReal, "Phase", "", "", nullptr, 0.0f, 1.0f, 0.0f, true), nullptr)}
            .data());
    return table;
}

} // namespace

CGain::CGain()
    : m_gainCurve(0.0f), m_phaseCurve(0.0f), m_curves({&m_gainCurve, &m_phaseCurve}, GetZeroCurve())
{
    m_curvesDirty.SetCount(2);
    SetParamsInfo(ParamsInfo());
    SetOutputCurvesInfo(CurvesInfo());
}

// Written out so that m_curves points at this copy's own curve members, not at the other's.
CGain::CGain(const CGain& other)
    : CBaseCoreDSPFilter(other), m_gains{other.m_gains[0], other.m_gains[1], other.m_gains[2]},
      m_rampOrders(other.m_rampOrders), m_gainCurve(other.m_gainCurve), m_phaseCurve(other.m_phaseCurve),
      m_curves({&m_gainCurve, &m_phaseCurve}, GetZeroCurve()), m_curvesDirty(other.m_curvesDirty)
{
}

IFilter* CGain::Clone() const
{
    return new CGain(*this);
}

const DataModel::Objects::IConstProductInfo& CGain::GetInfo() const
{
    static const DataModel::Objects::CProductInfo info("Gain", "1", "", "");
    return info;
}

void CGain::SetParams(const IConstParamsValues& values) noexcept
{
    // Ignored before a sample rate is set or with any count but 1. Only the start gain changes;
    // the ramp factors stay.
    if (!(GetSampleRate() > 0.0) || values.GetCount() != 1)
    {
        return;
    }
    m_gains[0] = Formulas::GainFactor(values.GetValue(0));
}

const IProcessInfo& CGain::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

void CGain::Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                    const IParamsVariations* variations) noexcept
{
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
    {
        return;
    }
    // StartBlock runs before the samples are fetched, so the block's gains are taken even when
    // GetSectionSamples fails.
    const int orders = StartBlock(variations);
    CSectionSamples samples;
    if (!GetSectionSamples(inputs, outputs, samples))
    {
        return;
    }
    const float* in = samples.in;
    const long inStride = samples.inStride;
    float* out = samples.out;
    const long outStride = samples.outStride;
    // With 0 or 1 orders the gain is constant and the members are left unchanged.
    if (orders < 2)
    {
        const float gain = m_gains[0];
        for (int i = 0; i < count; ++i)
        {
            out[i * outStride] = in[i * inStride] * gain;
        }
        return;
    }
    // Locals, since the output samples could alias the members and force a reload per sample.
    float g0 = m_gains[0];
    float g1 = m_gains[1];
    const float g2 = m_gains[2];
    // With two orders the gain is multiplied by g1 after each sample; with three, g1 is first
    // multiplied by g2. With g0 = 1, g1 = 2 and two orders, the samples get 1, 2 and 4 and g0 ends
    // at 8. With g1 = 1, g2 = 2 and three orders, they get 1, 2 and 8.
    for (int i = 0; i < count; ++i)
    {
        out[i * outStride] = in[i * inStride] * g0;
        if (orders == 3)
        {
            g1 = g1 * g2;
        }
        g0 = g0 * g1;
    }
    // Stored so that the next block continues the ramp; g2 is constant and is not written back.
    m_gains[0] = g0;
    m_gains[1] = g1;
}

int CGain::StartBlock(const IParamsVariations* variations) noexcept
{
    // At most three orders: the start gain, the ramp factor and that factor's own factor. Null
    // variations give 0.
    const int orders = variations != nullptr ? std::clamp(variations->GetCount(), 0, 3) : 0;
    for (int order = 0; order < orders; ++order)
    {
        const IConstParamsValues& values = variations->GetAt(order);
        // For order 0, a count other than 1 keeps the stored gain; higher orders fall back to 1
        // below.
        if (values.GetCount() == 1)
        {
            m_gains[order] = Formulas::GainFactor(values.GetValue(0));
        }
        else if (order > 0)
        {
            // A ramp factor left from an earlier block would keep moving the gain.
            m_gains[order] = 1.0f;
        }
    }
    return orders;
}

bool CGain::StartRamp(const IParamsVariations& variations) noexcept
{
    const int orders = StartBlock(&variations);
    // Fewer than two orders is no ramp, so m_rampOrders is 0 and the result is false.
    m_rampOrders = orders >= 2 ? orders : 0;
    return m_rampOrders != 0;
}

bool CGain::HasSameRamp(const CGain& other) const noexcept
{
    // memcmp compares the three gains bit for bit, so 0.0 and -0.0 count as different.
    return m_rampOrders == other.m_rampOrders && std::memcmp(m_gains, other.m_gains, sizeof(m_gains)) == 0;
}

void CGain::TakeRamp(const CGain& other) noexcept
{
    // All three gains, including the current position of a running ramp, are copied along with the
    // ramp's order count.
    std::copy(std::begin(other.m_gains), std::end(other.m_gains), std::begin(m_gains));
    m_rampOrders = other.m_rampOrders;
}

void CGain::UpdateOutputCurves() noexcept
{
    // The gain curve is marked dirty only when its value changes. The phase of this stage is
    // always 0 and is set without a flag.
    if (m_gainCurve.GetValue() != m_gains[0])
    {
        m_gainCurve.SetValue(m_gains[0]);
        m_curvesDirty.GetVector()[0].SetDirty();
    }
    m_phaseCurve.SetValue(0.0f);
}

} // namespace Zindel::Audio::DSP::Filters
