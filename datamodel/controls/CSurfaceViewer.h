// The standard surface viewer: a surface and one viewer configuration per axis of its description.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IUpdate.h"
#include "core/events/TCommand.h"
#include "core/events/TIConnect.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "datamodel/controls/ISurfaceViewer.h"
#include "datamodel/objects/CSurfaceInfo.h"

namespace Zindel::DataModel::Controls
{

// The configurations refer to the surface description's own axes, so the surface must outlive the
// viewer or be replaced through Connect before it goes. Without a surface (a null one given at
// construction) the configurations refer to empty axes and every position maps to 0. Used on one thread.
class CSurfaceViewer : public virtual ISurfaceViewer,
                       public virtual Core::IUpdate,
                       public virtual Core::TIConnect<Objects::IConstCaptureSurface>
{
public:
    explicit CSurfaceViewer(Objects::IConstCaptureSurface* surface);
    CSurfaceViewer(const CSurfaceViewer&) = delete;
    CSurfaceViewer& operator=(const CSurfaceViewer&) = delete;

    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;
    ~CSurfaceViewer() override;
    IParamViewerConfig& GetXConfig() override;
    const IParamViewerConfig& GetXConfig() const override;
    IParamViewerConfig& GetYConfig() override;
    const IParamViewerConfig& GetYConfig() const override;
    IParamViewerConfig& GetZConfig() override;
    const IParamViewerConfig& GetZConfig() const override;
    float GetZPosition(bool clamp, float xPosition, float yPosition) const override;
    void ResetStepsCounts() override;
    Core::IEventProvider& GetChangedEvent() override;
    Core::IEventProvider& GetConfigChangedEvent() override;
    Core::IEventProvider& GetZoomChangedEvent() override;
    Objects::IConstCaptureSurface* GetSurface() const override;
    // SetSurface.
    void Connect(Objects::IConstCaptureSurface* surface) override;
    // Notifies changed: the surface's function has changed.
    void Update() override;

    // Moves the listeners to the surface and points the configurations at its axes, each of which
    // then notifies its change; a null surface is ignored.
    void SetSurface(Objects::IConstCaptureSurface* surface);

private:
    void DisconnectSurface();
    void OnConfigChanged();

    Objects::IConstCaptureSurface* m_surface = nullptr;
    // The axes the configurations show while there is no surface.
    Objects::CSurfaceInfo m_noSurfaceInfo;
    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    CParamViewerConfig m_zConfig;
    Core::CEventProvider m_changedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::CEventProvider m_configChangedEvent;
    Core::CEventProvider m_zoomChangedEvent;
    Core::TCommand<CSurfaceViewer> m_surfaceValueListener{*this, &CSurfaceViewer::Update};
    Core::TConstCommand<Core::INotify> m_surfaceBeginListener{m_beginCaptureEvent, &Core::INotify::Notify};
    Core::TConstCommand<Core::INotify> m_surfaceEndListener{m_endCaptureEvent, &Core::INotify::Notify};
    Core::TCommand<CSurfaceViewer> m_configListener{*this, &CSurfaceViewer::OnConfigChanged};
    Core::TConstCommand<Core::INotify> m_zoomListener{m_zoomChangedEvent, &Core::INotify::Notify};
};

} // namespace Zindel::DataModel::Controls
