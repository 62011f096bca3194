// The standard curve viewer: a curve and one viewer configuration per axis of its description.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IUpdate.h"
#include "core/events/TCommand.h"
#include "core/events/TIConnect.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "datamodel/controls/ICurveViewer.h"
#include "datamodel/objects/CCurveInfo.h"

namespace Zindel::DataModel::Controls
{

// The configurations refer to the curve description's own axes, so the curve must outlive the viewer
// or be replaced through Connect before it goes. Without a curve (a null one given at construction)
// the configurations refer to empty axes and every position maps to 0. Used on one thread.
class CCurveViewer : public virtual ICurveViewer,
                     public virtual Core::IUpdate,
                     public virtual Core::TIConnect<Objects::IConstCaptureCurve>
{
public:
    explicit CCurveViewer(Objects::IConstCaptureCurve* curve);
    CCurveViewer(const CCurveViewer&) = delete;
    CCurveViewer& operator=(const CCurveViewer&) = delete;

    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;
    ~CCurveViewer() override;
    void SetVertical(bool vertical) override;
    bool IsVertical() const override;
    IParamViewerConfig& GetXConfig() override;
    const IParamViewerConfig& GetXConfig() const override;
    IParamViewerConfig& GetYConfig() override;
    const IParamViewerConfig& GetYConfig() const override;
    Objects::IConstCaptureCurve* GetCurve() const override;
    float GetValuePosition(bool clamp, float position) const override;
    void ResetStepsCounts() override;
    Core::IEventProvider& GetChangedEvent() override;
    Core::IEventProvider& GetConfigChangedEvent() override;
    Core::IEventProvider& GetZoomChangedEvent() override;
    // Moves the viewer to another curve and notifies changed; a null curve is ignored.
    void Connect(Objects::IConstCaptureCurve* curve) override;
    // Notifies changed: the curve's function has changed.
    void Update() override;

private:
    void DisconnectCurve();
    void OnConfigChanged();

    Objects::IConstCaptureCurve* m_curve = nullptr;
    // The axes the configurations show while there is no curve.
    Objects::CCurveInfo m_noCurveInfo;
    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    Core::CEventProvider m_changedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::CEventProvider m_configChangedEvent;
    Core::CEventProvider m_zoomChangedEvent;
    Core::TCommand<CCurveViewer> m_curveValueListener{*this, &CCurveViewer::Update};
    Core::TConstCommand<Core::INotify> m_curveBeginListener{m_beginCaptureEvent, &Core::INotify::Notify};
    Core::TConstCommand<Core::INotify> m_curveEndListener{m_endCaptureEvent, &Core::INotify::Notify};
    Core::TCommand<CCurveViewer> m_configListener{*this, &CCurveViewer::OnConfigChanged};
    Core::TConstCommand<Core::INotify> m_zoomListener{m_zoomChangedEvent, &Core::INotify::Notify};
    bool m_vertical = false;
};

} // namespace Zindel::DataModel::Controls
