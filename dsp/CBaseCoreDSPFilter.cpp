// The base filter's defaults, initialisation and silent-input processing.
#include "dsp/CBaseCoreDSPFilter.h"

#include "core/containers/TPointersValueVector.h"
#include "core/flags/CDirty.h"
#include "dsp/AudioStreamFunctions.h"
#include "dsp/CEmptyStreams.h"
#include "dsp/CLegacyPresets.h"
#include "dsp/CParamsValues.h"
#include "dsp/IParamsVariations.h"
#include "dsp/IProcessInfo.h"
#include "math/constants/CConstantFunction.h"

#include <limits>

namespace Zindel::Audio::DSP
{

namespace
{

// One value per description, in table order, each set to its description's default; Init builds
// both the initialisation defaults and the run-time defaults this way.
CParamsValues DefaultsOf(const IConstParamsInfo& descriptions)
{
    CParamsValues values(descriptions.GetCount());
    for (int index = 0; index < descriptions.GetCount(); ++index)
    {
        values.SetValue(index, descriptions.GetAt(index).GetDefault());
    }
    return values;
}

template <class TTable, class TSource>
void CopyTable(TTable& table, const TSource& descriptions)
{
    // Resized first, so the vector holds count entries before each one is overwritten by a copy of
    // its description.
    table.SetCount(descriptions.GetCount());
    for (int index = 0; index < table.GetCount(); ++index)
    {
        table.GetVector()[index] = descriptions.GetAt(index);
    }
}

} // namespace

const Math::IFunction& CBaseCoreDSPFilter::GetZeroCurve()
{
    static const Math::CConstantFunction zero(0.0f);
    return zero;
}

void CBaseCoreDSPFilter::Init(const IConstParamsValues* initValues, bool applyDefaults, double sampleRate)
{
    // Stored before OnInit, which may read it through GetSampleRate, as the biquad section does to
    // take its inverse.
    m_sampleRate = sampleRate;
    if (initValues != nullptr)
    {
        OnInit(*initValues);
    }
    else
    {
        OnInit(DefaultsOf(m_initParamsInfo));
    }
    // The run-time defaults go after OnInit, so SetParams sees what OnInit derived; the tail and
    // state are reset afterwards, so no memory from before Init reaches the output.
    if (applyDefaults)
    {
        SetParams(DefaultsOf(m_paramsInfo));
    }
    ResetTail();
    ResetState();
    UpdateOutputParams();
    UpdateOutputCurves();
}

const ILegacyPresets& CBaseCoreDSPFilter::GetLegacyPresets() const
{
    static const CLegacyPresets none(0, nullptr);
    return none;
}

bool CBaseCoreDSPFilter::ProcessSilentInput(IAudioStreams& outputs, int count,
                                            const IParamsVariations* variations) noexcept
{
    // The counter is tested before this block is added: with a tail of 100 and blocks of 64, the
    // blocks at counters 0 and 64 are processed, and the third block, at 128, is silenced.
    if (m_silenceCounter < GetTailLength())
    {
        m_silenceCounter += count;
        // One empty input per input the process info declares, each count samples long, so Process
        // runs its usual path on silence.
        const CEmptyStreams inputs(GetProcessInfo().GetInputsInfo().GetCount(), count);
        Process(inputs, outputs, count, variations);
        return true;
    }
    if (variations != nullptr && variations->GetCount() >= 1)
    {
        // Only the block-start values are applied; the higher orders of a ramp are not followed
        // while nothing is processed.
        SetParams(variations->GetAt(0));
    }
    Skip(count);
    ZeroStreams(outputs);
    // Saturates rather than wraps, so a filter left on silence for ever never restarts its tail.
    if (count > 0 && m_silenceCounter < std::numeric_limits<int64_t>::max() - count)
    {
        m_silenceCounter += count;
    }
    return false;
}

void CBaseCoreDSPFilter::UpdateOutputs() noexcept
{
    UpdateOutputParams();
    UpdateOutputCurves();
}

const IConstParamsValues& CBaseCoreDSPFilter::GetOutputParamsValues() const
{
    static const CParamsValues none(0);
    return none;
}

const IConstCurves& CBaseCoreDSPFilter::GetOutputCurves() const
{
    // No curves; any index gives the zero curve.
    static const Containers::TPointersValueVector<Math::IFunction> none({}, GetZeroCurve());
    return none;
}

IDirtyFlags& CBaseCoreDSPFilter::GetOutputCurvesDirty()
{
    // Empty, so nothing can be written through it: sharing it is safe.
    static CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> none;
    return none;
}

void CBaseCoreDSPFilter::SetParamsInfo(const IConstParamsInfo& descriptions)
{
    CopyTable(m_paramsInfo, descriptions);
}

void CBaseCoreDSPFilter::SetOutputCurvesInfo(const IConstCurvesInfo& descriptions)
{
    CopyTable(m_outputCurvesInfo, descriptions);
}

} // namespace Zindel::Audio::DSP
