// The standard mapping between a parameter's values and normalised positions, following its description.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/controls/IParamViewerConfig.h"

namespace Zindel::DataModel::Controls
{

// Keeps the description by reference (it must outlive the configuration or be replaced first) and
// recomputes the mapping on every change of it, notifying the changed event. Used on one thread.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
    // Continuous, not reversed, linear scale and curve, zoom 1 at position 0.
    explicit CParamViewerConfig(const Objects::IConstParamInfo& info);
    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;

    void SetReverse(bool reverse) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;
    const Objects::IConstParamInfo& GetParamInfo() const override;
    // Always notifies the changed event.
    void SetResponseCurve(Objects::EParamValueCurve curve) override;
    void SetResponseFunctions(const Math::IFunction* forward, const Math::IFunction* inverse) override;
    void SetLogScale(bool logScale) override;
    // Stores at least 1; a NaN request changes nothing.
    void SetZoom(float zoom) override;
    float GetZoom() const override;
    // Stored unclamped; a NaN request changes nothing.
    void SetZoomPosition(float position) override;
    float GetZoomPosition() const override;
    void SetFixedSteps(bool fixedSteps) override;
    bool IsFixedSteps() const override;
    // Limited to the kind's natural count except for reals; 0 is stored as 1, negatives as -1.
    void SetStepsCount(int count) override;
    int GetStepsCount() const override;
    float GetVisibleStepsCount() const override;
    void ResetStepsCount() override;
    float GetDefaultPosition(bool clamp) const override;
    float GetStartPosition(bool clamp) const override;
    float GetEndPosition(bool clamp) const override;
    float ValueToPosition(bool clamp, float value) const override;
    float PositionToValue(float position) const override;
    Core::IEventProvider& GetChangedEvent() override;
    Core::IEventProvider& GetZoomChangedEvent() override;
    Core::IEventProvider& GetZoomPositionChangedEvent() override;
    Core::IEventProvider& GetParamInfoReplacedEvent() override;
    ~CParamViewerConfig() override;

    // Points the configuration at another description, recomputes the mapping (notifying changed) and
    // then notifies the description-replaced event.
    void SetParamInfo(const Objects::IConstParamInfo& info);
    bool IsLogScale() const;

protected:
    // Stores the count as SetStepsCount does, without notifying.
    virtual void ApplyStepsCount(int count);

private:
    // -1 (continuous) for reals and unknown kinds, 2 for two-state kinds, the integers in the range.
    int GetNaturalStepsCount() const;
    void RefreshRange();
    void RefreshZoom();
    float Snap(float value) const;

    int m_stepsCount = -1;
    bool m_reverse = false;
    bool m_logScale = false;
    const Objects::IConstParamInfo* m_info = nullptr;
    Core::CEventProvider m_reverseChangedEvent;
    Core::CEventProvider m_zoomChangedEvent;
    Core::CEventProvider m_zoomPositionChangedEvent;
    Core::CEventProvider m_changedEvent;
    Core::CEventProvider m_paramInfoReplacedEvent;
    const Math::IFunction* m_forward = nullptr;
    const Math::IFunction* m_inverse = nullptr;
    float m_zoom = 1.0f;
    float m_zoomPosition = 0.0f;
    float m_min = 0.0f;
    float m_max = 0.0f;
    float m_inverseSpan = 0.0f;
    float m_inverseLogRatio = 0.0f;
    // Only used with a log scale, where a minimum of 0 makes every value 0 anyway.
    float m_ratio = 1.0f;
    float m_zoomOffset = 0.0f;
    float m_inverseZoom = 1.0f;
    Core::TCommand<CParamViewerConfig> m_infoListener{*this, &CParamViewerConfig::RefreshRange};
    bool m_fixedSteps = true;
};

} // namespace Zindel::DataModel::Controls
