// The standard surface viewer: a surface and one viewer configuration per axis of its description.
#include "datamodel/controls/CSurfaceViewer.h"

namespace Zindel::DataModel::Controls
{

namespace
{

const Objects::IConstSurfaceInfo& InfoOf(Objects::IConstCaptureSurface* surface,
                                         const Objects::CSurfaceInfo& fallback)
{
    return surface != nullptr ? surface->GetConstInfo() : fallback;
}

} // namespace

CSurfaceViewer::CSurfaceViewer(Objects::IConstCaptureSurface* surface)
    : m_xConfig(InfoOf(surface, m_noSurfaceInfo).GetXAxisInfo()),
      m_yConfig(InfoOf(surface, m_noSurfaceInfo).GetYAxisInfo()),
      m_zConfig(InfoOf(surface, m_noSurfaceInfo).GetZAxisInfo())
{
    // Listeners are connected before SetSurface so the change that each SetParamInfo call notifies
    // reaches OnConfigChanged during construction too.
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig, &m_zConfig})
    {
        config->GetChangedEvent().Connect(m_configListener);
        config->GetZoomChangedEvent().Connect(m_zoomListener);
    }
    // A null surface is ignored here, so the configurations keep the empty axes of
    // m_noSurfaceInfo, which is declared before them and so is built before they refer to it.
    SetSurface(surface);
}

CSurfaceViewer::~CSurfaceViewer()
{
    // Removes the viewer's listeners from the surface, whose events would otherwise call into a
    // destroyed viewer.
    DisconnectSurface();
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig, &m_zConfig})
    {
        config->GetChangedEvent().Disconnect(m_configListener);
        config->GetZoomChangedEvent().Disconnect(m_zoomListener);
    }
}

Core::IEventProvider& CSurfaceViewer::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CSurfaceViewer::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CSurfaceViewer::IsCaptured() const
{
    // Without a surface the viewer is never reported as captured.
    return m_surface != nullptr && m_surface->IsCaptured();
}

IParamViewerConfig& CSurfaceViewer::GetXConfig()
{
    return m_xConfig;
}

const IParamViewerConfig& CSurfaceViewer::GetXConfig() const
{
    return m_xConfig;
}

IParamViewerConfig& CSurfaceViewer::GetYConfig()
{
    return m_yConfig;
}

const IParamViewerConfig& CSurfaceViewer::GetYConfig() const
{
    return m_yConfig;
}

IParamViewerConfig& CSurfaceViewer::GetZConfig()
{
    return m_zConfig;
}

const IParamViewerConfig& CSurfaceViewer::GetZConfig() const
{
    return m_zConfig;
}

float CSurfaceViewer::GetZPosition(bool clamp, float xPosition, float yPosition) const
{
    // No surface means no function to evaluate, so every z position is 0.
    if (m_surface == nullptr)
    {
        return 0.0f;
    }
    // Each position is mapped to its axis value, the surface function is evaluated at that (x, y)
    // point, and the result is mapped back to a z position through the z configuration.
    const float x = m_xConfig.PositionToValue(xPosition);
    const float y = m_yConfig.PositionToValue(yPosition);
    return m_zConfig.ValueToPosition(clamp, m_surface->GetValue().GetValue(x, y));
}

void CSurfaceViewer::ResetStepsCounts()
{
    m_xConfig.ResetStepsCount();
    m_yConfig.ResetStepsCount();
    m_zConfig.ResetStepsCount();
}

Core::IEventProvider& CSurfaceViewer::GetChangedEvent()
{
    return m_changedEvent;
}

Core::IEventProvider& CSurfaceViewer::GetConfigChangedEvent()
{
    return m_configChangedEvent;
}

Core::IEventProvider& CSurfaceViewer::GetZoomChangedEvent()
{
    return m_zoomChangedEvent;
}

Objects::IConstCaptureSurface* CSurfaceViewer::GetSurface() const
{
    return m_surface;
}

void CSurfaceViewer::Connect(Objects::IConstCaptureSurface* surface)
{
    SetSurface(surface);
}

void CSurfaceViewer::Update()
{
    m_changedEvent.Notify();
}

void CSurfaceViewer::SetSurface(Objects::IConstCaptureSurface* surface)
{
    // The current surface and its listeners stay in place when null is given.
    if (surface == nullptr)
    {
        return;
    }
    // Detaching first means that passing the already connected surface again does not leave its
    // listeners connected twice.
    DisconnectSurface();
    m_surface = surface;
    m_surface->GetValueChangedEvent().Connect(m_surfaceValueListener);
    m_surface->GetBeginCaptureEvent().Connect(m_surfaceBeginListener);
    m_surface->GetEndCaptureEvent().Connect(m_surfaceEndListener);
    const Objects::IConstSurfaceInfo& info = m_surface->GetConstInfo();
    // Each call notifies that configuration's changed event, so OnConfigChanged runs three times,
    // once per axis.
    m_xConfig.SetParamInfo(info.GetXAxisInfo());
    m_yConfig.SetParamInfo(info.GetYAxisInfo());
    m_zConfig.SetParamInfo(info.GetZAxisInfo());
}

void CSurfaceViewer::DisconnectSurface()
{
    if (m_surface == nullptr)
    {
        return;
    }
    m_surface->GetValueChangedEvent().Disconnect(m_surfaceValueListener);
    m_surface->GetBeginCaptureEvent().Disconnect(m_surfaceBeginListener);
    m_surface->GetEndCaptureEvent().Disconnect(m_surfaceEndListener);
}

void CSurfaceViewer::OnConfigChanged()
{
    // The config event comes before the general changed event, the order ISurfaceViewer promises
    // its listeners.
    m_configChangedEvent.Notify();
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel::Controls
