// The biquad section's construction, curves and state.
#include "dsp/CBiquadFilter.h"

#include "core/utilities/TCollection.h"
#include "dsp/CProcessInfo.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TFunction.h"

#include <array>

namespace Zindel::Audio::DSP::Filters
{

namespace
{

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::ParamKind::kReal;
using Math::FunctionsLibrary::FromdB;

// Gain, gain in dB and phase over 20 Hz to 22 kHz, shared by every biquad section.
const IConstCurvesInfo& CurvesInfo()
{
    // One frequency axis, built once and shared by all three curves.
    static const CParamInfo frequency(kReal, "Frequency", "Hz", "", nullptr, 20.0f, 22000.0f, 20.0f, true);
    // The entries' order is the curve index (0 gain, 1 gain in dB, 2 phase), matching m_curves and
    // the three dirty flags; the linear gain range is the factors of -40 to 40 dB, so both gain
    // curves cover one span.
    static const CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo, IConstCurvesInfo> table(
        3,
        std::array<CCurveInfo, 3>{
            CCurveInfo("Frequency Response (Gain)", "", frequency,
                       CParamInfo(kReal, "Gain", "dB", "", nullptr, FromdB(-40.0f), FromdB(40.0f),
                                  FromdB(0.0f), true),
                       nullptr),
            CCurveInfo("Frequency Response (Gain dB)", "", frequency,
                       CParamInfo(kReal, "Gain", "dB", "", nullptr, -40.0f, 40.0f, 0.0f, true), nullptr),
            CCurveInfo("Frequency Response (Phase)", "", frequency,
                       CParamInfo(kReal, "Phase", "", "", nullptr, 0.0f, 1.0f, 0.0f, true), nullptr)}
            .data());
    return table;
}

} // namespace

CBiquadFilter::CBiquadFilter()
    : m_decibelResponse(2, 0),
      m_curves({&m_gainResponse, &m_decibelResponse, &m_phaseResponse}, GetZeroCurve())
{
    // The dB curve is a composition whose slot 0 is this object's own gain response and slot 1 the
    // TodB function, so it follows the gain response with no coefficients of its own.
    m_decibelResponse.SetFunction(0, &m_gainResponse);
    m_decibelResponse.SetFunction(1, Math::TFunction<&Math::FunctionsLibrary::TodB>::GetInstance());
    m_curvesDirty.SetCount(3);
    SetOutputCurvesInfo(CurvesInfo());
}

// The composition and curve vector are rebuilt rather than copied, so their pointers reach this
// object's responses, not those of other.
CBiquadFilter::CBiquadFilter(const CBiquadFilter& other)
    : CBaseCoreDSPFilter(other), m_coefficients(other.m_coefficients), m_memory(other.m_memory),
      m_invSampleRate(other.m_invSampleRate), m_gainResponse(other.m_gainResponse), m_decibelResponse(2, 0),
      m_phaseResponse(other.m_phaseResponse), m_coefficientsChanged(other.m_coefficientsChanged),
      m_curvesDirty(other.m_curvesDirty),
      m_curves({&m_gainResponse, &m_decibelResponse, &m_phaseResponse}, GetZeroCurve())
{
    m_decibelResponse.SetFunction(0, &m_gainResponse);
    m_decibelResponse.SetFunction(1, Math::TFunction<&Math::FunctionsLibrary::TodB>::GetInstance());
    // The flags start clear; a pending coefficient change still marks them at the copy's next
    // UpdateOutputCurves.
    for (int index = 0; index < m_curvesDirty.GetCount(); ++index)
    {
        m_curvesDirty.GetVector()[index].ClearDirty();
    }
}

const IProcessInfo& CBiquadFilter::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

void CBiquadFilter::Skip(int count) noexcept
{
    if (count > 0)
    {
        ResetState();
    }
}

void CBiquadFilter::UpdateOutputCurves() noexcept
{
    if (!m_coefficientsChanged)
    {
        return;
    }
    m_coefficientsChanged = false;
    // Each response is compared on its own; a gain change marks curves 0 and 1, since the dB curve
    // is built on the gain response. Coefficients set back to equal values mark nothing.
    if (m_coefficients != m_gainResponse.GetCoefficients())
    {
        m_gainResponse.SetCoefficients(m_coefficients);
        m_curvesDirty.GetVector()[0].SetDirty();
        m_curvesDirty.GetVector()[1].SetDirty();
    }
    if (m_coefficients != m_phaseResponse.GetCoefficients())
    {
        m_phaseResponse.SetCoefficients(m_coefficients);
        m_curvesDirty.GetVector()[2].SetDirty();
    }
}

void CBiquadFilter::OnInit(const IConstParamsValues&)
{
    const double rate = GetSampleRate();
    // At 48000 Hz this is 1/48000; a rate of 0, a negative rate, NaN or infinity gives 0, which
    // HasSampleRate reads as no rate and ToAngularFrequency turns into 0.
    m_invSampleRate = rate > 0.0 && std::isfinite(rate) ? 1.0 / rate : 0.0;
    m_gainResponse.SetInvSampleRate(m_invSampleRate);
    m_phaseResponse.SetInvSampleRate(m_invSampleRate);
}

void CBiquadFilter::ResetState() noexcept
{
    // Reached from Skip, from Init and when a block leaves the memory non-finite.
    m_memory = Algorithm::CBiquadMemory();
}

} // namespace Zindel::Audio::DSP::Filters
