// A stereo filter made of two mono filters of one class under one set of parameters.
#pragma once

#include "core/containers/TVectorMux.h"
#include "datamodel/objects/CCurveInfo.h"
#include "datamodel/objects/CParamInfo.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/CProcessInfo.h"
#include "dsp/IFilter.h"
#include "dsp/stereo/CAudioStreamToStreams.h"
#include "dsp/stereo/CConstFunctionValuesMux.h"
#include "dsp/stereo/CConstParamsValuesMux.h"
#include "dsp/stereo/COutputDataSyncMux.h"
#include "dsp/stereo/TMonoToStereoInfo.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace Zindel::Audio::DSP
{

// True for a filter class with a static ProcessPair.
template <class T, class = void>
constexpr bool kHasPairProcess = false;
template <class T>
constexpr bool kHasPairProcess<T, std::void_t<decltype(&T::ProcessPair)>> = true;

// The left filter takes channel 0, the right one channel 1. Parameters, initialisation and ramps go to
// both alike; each keeps its own state, so the channels are independent. Output values, curves and
// their flags are the left filter's, then the right one's, their descriptions named with " (L)" and
// " (R)". Product record, initialisation descriptions, run-time descriptions and presets are the left
// filter's. Process and ProcessSilentInput allocate nothing.
template <class TMonoFilter>
class TStereoFromMonoFilter : public virtual IFilter
{
    static_assert(std::is_base_of_v<CBaseCoreDSPFilter, TMonoFilter>, "the mono filter is a base filter");

public:
    TStereoFromMonoFilter()
        : m_outputParamsInfo(m_left.GetOutputParamsInfo(), 0, -1),
          m_outputCurvesInfo(m_left.GetOutputCurvesInfo(), 0, -1),
          m_outputValues(&m_left.GetOutputParamsValues(), &m_right.GetOutputParamsValues()),
          m_outputCurves(&m_left.GetOutputCurves(), &m_right.GetOutputCurves()),
          m_outputCurvesDirty(&m_left.GetOutputCurvesDirty(), &m_right.GetOutputCurvesDirty()),
          m_inputCount(2 * m_left.GetProcessInfo().GetInputsInfo().GetCount()),
          m_outputCount(2 * m_left.GetProcessInfo().GetOutputsInfo().GetCount()),
          m_processInfo(MakeProcessInfo(m_left.GetProcessInfo(), m_inputCount, m_outputCount)),
          m_outputSync(&m_left, &m_right)
    {
    }

    // The copy's tables and multiplexers are built over its own filters, never over the other's.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& other)
        : m_left(other.m_left), m_right(other.m_right),
          m_outputParamsInfo(m_left.GetOutputParamsInfo(), 0, -1),
          m_outputCurvesInfo(m_left.GetOutputCurvesInfo(), 0, -1),
          m_outputValues(&m_left.GetOutputParamsValues(), &m_right.GetOutputParamsValues()),
          m_outputCurves(&m_left.GetOutputCurves(), &m_right.GetOutputCurves()),
          m_outputCurvesDirty(&m_left.GetOutputCurvesDirty(), &m_right.GetOutputCurvesDirty()),
          m_inputCount(other.m_inputCount), m_outputCount(other.m_outputCount),
          m_processInfo(other.m_processInfo), m_outputSync(&m_left, &m_right)
    {
    }

    TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;

    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
    const DataModel::Objects::IConstProductInfo& GetInfo() const override { return m_left.GetInfo(); }
    const IConstParamsInfo& GetInitParamsInfo() const override { return m_left.GetInitParamsInfo(); }
    IParamsInfo& GetInitParamsInfo() override { return m_left.GetInitParamsInfo(); }
    void Init(const IConstParamsValues* initValues, bool applyDefaults, double sampleRate) override
    {
        m_left.Init(initValues, applyDefaults, sampleRate);
        m_right.Init(initValues, applyDefaults, sampleRate);
    }
    const IConstParamsInfo& GetParamsInfo() const override { return m_left.GetParamsInfo(); }
    IParamsInfo& GetParamsInfo() override { return m_left.GetParamsInfo(); }
    void SetParams(const IConstParamsValues& values) noexcept override
    {
        m_left.SetParams(values);
        m_right.SetParams(values);
    }
    const ILegacyPresets& GetLegacyPresets() const override { return m_left.GetLegacyPresets(); }
    const IProcessInfo& GetProcessInfo() const override { return m_processInfo; }

    // A channel whose stream the caller did not pass runs its filter on an empty set.
    // A mono filter with a static ProcessPair(left, right, leftIn, leftOut, rightIn, rightOut, count,
    // variations) may run both channels at once; when it returns false they run one after the other.
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations* variations) noexcept override
    {
        if constexpr (kHasPairProcess<TMonoFilter>)
        {
            const CAudioStreamToStreams leftIn(StreamOf(inputs, 0, m_inputCount), false);
            CAudioStreamToStreams leftOut(OutputOf(outputs, 0), false);
            const CAudioStreamToStreams rightIn(StreamOf(inputs, 1, m_inputCount), false);
            CAudioStreamToStreams rightOut(OutputOf(outputs, 1), false);
            if (TMonoFilter::ProcessPair(m_left, m_right, leftIn, leftOut, rightIn, rightOut, count,
                                         variations))
            {
                return;
            }
        }
        ProcessChannel(m_left, 0, inputs, outputs, count, variations);
        ProcessChannel(m_right, 1, inputs, outputs, count, variations);
    }

    // The right filter runs whatever the left one returned.
    bool ProcessSilentInput(IAudioStreams& outputs, int count,
                            const IParamsVariations* variations) noexcept override
    {
        CAudioStreamToStreams left(OutputOf(outputs, 0), false);
        const bool leftTail = m_left.ProcessSilentInput(left, count, variations);
        CAudioStreamToStreams right(OutputOf(outputs, 1), false);
        const bool rightTail = m_right.ProcessSilentInput(right, count, variations);
        return leftTail || rightTail;
    }

    void Skip(int count) noexcept override
    {
        m_left.Skip(count);
        m_right.Skip(count);
    }
    int GetTailLength() const override { return std::max(m_left.GetTailLength(), m_right.GetTailLength()); }
    int GetLatency() const override { return std::max(m_left.GetLatency(), m_right.GetLatency()); }
    void ResetTail() noexcept override
    {
        m_left.ResetTail();
        m_right.ResetTail();
    }
    IOutputDataSync* GetOutputDataSync() override { return m_outputSync.GetSync(); }

    // The filters may hand out other vectors after an update, so the multiplexers follow them.
    void UpdateOutputs() noexcept override
    {
        m_left.UpdateOutputs();
        m_right.UpdateOutputs();
        m_outputValues.SetSources(&m_left.GetOutputParamsValues(), &m_right.GetOutputParamsValues());
        m_outputCurves.SetSources(&m_left.GetOutputCurves(), &m_right.GetOutputCurves());
    }
    void UpdateOutputCurves() noexcept override
    {
        m_left.UpdateOutputCurves();
        m_right.UpdateOutputCurves();
        m_outputCurves.SetSources(&m_left.GetOutputCurves(), &m_right.GetOutputCurves());
    }

    const IConstParamsInfo& GetOutputParamsInfo() const override { return m_outputParamsInfo; }
    IParamsInfo& GetOutputParamsInfo() override { return m_outputParamsInfo; }
    const IConstParamsValues& GetOutputParamsValues() const override { return m_outputValues; }
    const IConstCurvesInfo& GetOutputCurvesInfo() const override { return m_outputCurvesInfo; }
    ICurvesInfo& GetOutputCurvesInfo() override { return m_outputCurvesInfo; }
    const IConstCurves& GetOutputCurves() const override { return m_outputCurves; }
    IDirtyFlags& GetOutputCurvesDirty() override { return m_outputCurvesDirty; }
    ~TStereoFromMonoFilter() override = default;

private:
    using CParamsInfoTable =
        TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo, IParamsInfo>;
    using CCurvesInfoTable =
        TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo, ICurvesInfo>;

    // Every input description copies the mono filter's first one, every output description its first
    // output.
    static CProcessInfo MakeProcessInfo(const IProcessInfo& mono, int inputCount, int outputCount)
    {
        const auto& monoInputs = mono.GetInputsInfo();
        const auto& monoOutputs = mono.GetOutputsInfo();
        const auto inputs = std::make_unique<CInputInfo[]>(static_cast<size_t>(std::max(inputCount, 0)));
        const auto outputs = std::make_unique<COutputInfo[]>(static_cast<size_t>(std::max(outputCount, 0)));
        for (int index = 0; index < inputCount && monoInputs.GetCount() > 0; ++index)
        {
            inputs[static_cast<size_t>(index)].CopyFrom(monoInputs.GetAt(0));
        }
        for (int index = 0; index < outputCount && monoOutputs.GetCount() > 0; ++index)
        {
            outputs[static_cast<size_t>(index)].CopyFrom(monoOutputs.GetAt(0));
        }
        return CProcessInfo(inputCount, outputCount, inputs.get(), outputs.get());
    }

    // Stream channel of the set, or null when the filter has no such streams or the caller passed none.
    template <class TStreams>
    static IAudioStream* StreamOf(TStreams& streams, int channel, int declaredCount)
    {
        if (declaredCount == 0 || channel >= streams.GetCount())
        {
            return nullptr;
        }
        // The one-stream set is handed on read-only when it wraps an input, so nothing writes through this.
        return const_cast<IAudioStream*>(&streams.GetAt(channel));
    }
    IAudioStream* OutputOf(IAudioStreams& outputs, int channel) const
    {
        return StreamOf(outputs, channel, m_outputCount);
    }

    void ProcessChannel(TMonoFilter& filter, int channel, const IConstAudioStreams& inputs,
                        IAudioStreams& outputs, int count, const IParamsVariations* variations)
    {
        const CAudioStreamToStreams input(StreamOf(inputs, channel, m_inputCount), false);
        CAudioStreamToStreams output(OutputOf(outputs, channel), false);
        filter.Process(input, output, count, variations);
    }

    TMonoFilter m_left;
    TMonoFilter m_right;
    CParamsInfoTable m_outputParamsInfo;
    CCurvesInfoTable m_outputCurvesInfo;
    CConstParamsValuesMux m_outputValues;
    Math::CConstFunctionValuesMux m_outputCurves;
    Containers::TVectorMux<Core::IDirty> m_outputCurvesDirty;
    int m_inputCount;
    int m_outputCount;
    CProcessInfo m_processInfo;
    COutputDataSyncMux m_outputSync;
};

} // namespace Zindel::Audio::DSP
