// The base of the filters: sample rate, tail and latency, description tables and silent-input handling.
#pragma once

#include "core/utilities/TDynamicCollection.h"
#include "datamodel/objects/CCurveInfo.h"
#include "datamodel/objects/CParamInfo.h"
#include "dsp/IFilter.h"

#include <cstdint>

namespace Zindel::Audio::DSP
{

// Gives every IFilter operation but Clone, GetInfo, GetProcessInfo and Process a default: no
// parameters, no outputs, no presets, no synchronisation, a tail and latency of 0, and silence as
// soon as the input is silent. Derived filters override what they need and fill the tables.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    using CParamsInfoTable = CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo,
                                                               DataModel::Objects::IConstParamInfo>;
    using CCurvesInfoTable = CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo,
                                                               DataModel::Objects::IConstCurveInfo>;

    CBaseCoreDSPFilter() = default;
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other) = default;
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;

    const IConstParamsInfo& GetInitParamsInfo() const override { return m_initParamsInfo; }
    IParamsInfo& GetInitParamsInfo() override { return m_initParamsInfo; }
    // Stores the sample rate; OnInit with the given values (or the initialisation defaults);
    // SetParams with the run-time defaults when asked; then ResetTail, ResetState,
    // UpdateOutputParams and UpdateOutputCurves.
    void Init(const IConstParamsValues* initValues, bool applyDefaults, double sampleRate) override;
    const IConstParamsInfo& GetParamsInfo() const override { return m_paramsInfo; }
    IParamsInfo& GetParamsInfo() override { return m_paramsInfo; }
    void SetParams(const IConstParamsValues&) noexcept override {}
    const ILegacyPresets& GetLegacyPresets() const override;
    // While the silence counter is below the tail length, processes empty inputs and returns true.
    // Afterwards it applies the block-start values of the variations, skips, writes silence and
    // returns false.
    bool ProcessSilentInput(IAudioStreams& outputs, int count,
                            const IParamsVariations* variations) noexcept override;
    void Skip(int) noexcept override {}
    int GetTailLength() const override { return m_tailLength; }
    int GetLatency() const override { return m_latency; }
    void ResetTail() noexcept override { m_silenceCounter = 0; }
    IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    // UpdateOutputParams, then UpdateOutputCurves.
    void UpdateOutputs() noexcept override;
    const IConstParamsInfo& GetOutputParamsInfo() const override { return m_outputParamsInfo; }
    IParamsInfo& GetOutputParamsInfo() override { return m_outputParamsInfo; }
    const IConstParamsValues& GetOutputParamsValues() const override;
    const IConstCurvesInfo& GetOutputCurvesInfo() const override { return m_outputCurvesInfo; }
    ICurvesInfo& GetOutputCurvesInfo() override { return m_outputCurvesInfo; }
    const IConstCurves& GetOutputCurves() const override;
    IDirtyFlags& GetOutputCurvesDirty() override;
    ~CBaseCoreDSPFilter() override = default;

    virtual void UpdateOutputParams() noexcept {}
    void UpdateOutputCurves() noexcept override {}
    virtual void OnInit(const IConstParamsValues&) {}
    virtual void ResetState() noexcept {}

    double GetSampleRate() const { return m_sampleRate; }
    int64_t GetSilenceCounter() const { return m_silenceCounter; }

    // A constant 0 curve shared by the process, for curve vectors asked for an index they do not have.
    static const Math::IFunction& GetZeroCurve();

protected:
    // Resize the table to the given count and copy every description into it.
    void SetParamsInfo(const IConstParamsInfo& descriptions);
    void SetOutputCurvesInfo(const IConstCurvesInfo& descriptions);
    void SetTailLength(int samples) { m_tailLength = samples; }
    void SetLatency(int samples) { m_latency = samples; }

private:
    double m_sampleRate = 0.0;
    int m_tailLength = 0;
    int m_latency = 0;
    CParamsInfoTable m_initParamsInfo;
    CParamsInfoTable m_paramsInfo;
    CParamsInfoTable m_outputParamsInfo;
    CCurvesInfoTable m_outputCurvesInfo;
    int64_t m_silenceCounter = 0;
};

} // namespace Zindel::Audio::DSP
