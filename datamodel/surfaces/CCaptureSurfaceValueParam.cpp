// A read-only parameter whose value is a surface's value at the values of two other parameters.
#include "datamodel/surfaces/CCaptureSurfaceValueParam.h"

namespace Zindel::DataModel::Objects
{

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(IConstCaptureSurface* surface, IConstParam* xParam,
                                                     IConstParam* yParam)
{
    // The surface is set first, so the description copies its z axis before either parameter is
    // attached.
    SetSurface(surface);
    SetXParam(xParam);
    SetYParam(yParam);
}

void CCaptureSurfaceValueParam::Disconnect()
{
    SetSurface(nullptr);
    SetXParam(nullptr);
    SetYParam(nullptr);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam()
{
    // Removes every listener from the surface and both parameters, so no source calls back into a
    // destroyed object.
    Disconnect();
}

const IConstParamInfo& CCaptureSurfaceValueParam::GetInfo() const
{
    return m_info;
}

const IConstParamInfo& CCaptureSurfaceValueParam::GetConstInfo() const
{
    return m_info;
}

float CCaptureSurfaceValueParam::GetValue() const
{
    if (m_surface == nullptr)
    {
        // m_info starts as a default CParamInfo and keeps the last copied z-axis description after
        // the surface is removed.
        return m_info.GetDefault();
    }
    return m_surface->GetValue().GetValue(ValueOf(m_x), ValueOf(m_y));
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CCaptureSurfaceValueParam::IsCaptured() const
{
    // True while any one of the three sources is in a gesture.
    return m_x.captured || m_y.captured || m_surfaceCaptured;
}

void CCaptureSurfaceValueParam::SetSurface(IConstCaptureSurface* surface)
{
    // The old surface's four listeners are removed before the pointer changes, so its events no
    // longer reach this object.
    if (m_surface != nullptr)
    {
        m_surface->GetValueChangedEvent().Disconnect(m_valueListener);
        m_surface->GetBeginCaptureEvent().Disconnect(m_surfaceBeginListener);
        m_surface->GetEndCaptureEvent().Disconnect(m_surfaceEndListener);
        m_surface->GetConstInfo().GetChangedEvent().Disconnect(m_infoListener);
    }
    m_surface = surface;
    // Detaching keeps m_info and m_surfaceCaptured as they were.
    if (m_surface == nullptr)
    {
        return;
    }
    m_info.CopyFrom(m_surface->GetConstInfo().GetZAxisInfo());
    m_surface->GetValueChangedEvent().Connect(m_valueListener);
    m_surface->GetBeginCaptureEvent().Connect(m_surfaceBeginListener);
    m_surface->GetEndCaptureEvent().Connect(m_surfaceEndListener);
    m_surface->GetConstInfo().GetChangedEvent().Connect(m_infoListener);
}

void CCaptureSurfaceValueParam::SetXParam(IConstParam* xParam)
{
    SetParam(m_x, xParam);
}

void CCaptureSurfaceValueParam::SetYParam(IConstParam* yParam)
{
    SetParam(m_y, yParam);
}

void CCaptureSurfaceValueParam::SetParam(SParamSource& source, IConstParam* param)
{
    // The same pattern as SetSurface: the old parameter loses its three listeners before the new
    // one gets them.
    if (source.param != nullptr)
    {
        source.param->GetValueChangedEvent().Disconnect(source.valueListener);
        source.param->GetBeginCaptureEvent().Disconnect(source.beginListener);
        source.param->GetEndCaptureEvent().Disconnect(source.endListener);
    }
    source.param = param;
    if (param == nullptr)
    {
        return;
    }
    param->GetValueChangedEvent().Connect(source.valueListener);
    param->GetBeginCaptureEvent().Connect(source.beginListener);
    param->GetEndCaptureEvent().Connect(source.endListener);
}

float CCaptureSurfaceValueParam::ValueOf(const SParamSource& source)
{
    // A missing parameter reads as 0, so the surface is still evaluated on that axis.
    return source.param != nullptr ? source.param->GetValue() : 0.0f;
}

void CCaptureSurfaceValueParam::OnSourceValueChanged()
{
    m_valueChangedEvent.Notify();
}

void CCaptureSurfaceValueParam::OnYValueChanged()
{
    // One parameter on both axes changes the value once.
    if (m_y.param != m_x.param)
    {
        // When both axes share one object, its value-changed event calls both the x and the y
        // listener, and only the x one notifies.
        m_valueChangedEvent.Notify();
    }
}

void CCaptureSurfaceValueParam::OnSurfaceInfoChanged()
{
    // This listener is connected only while a surface is set, so m_surface is not null here.
    m_info.CopyFrom(m_surface->GetConstInfo().GetZAxisInfo());
}

void CCaptureSurfaceValueParam::OnXBeginCapture()
{
    BeginSourceCapture(m_x.captured);
}

void CCaptureSurfaceValueParam::OnXEndCapture()
{
    EndSourceCapture(m_x.captured);
}

void CCaptureSurfaceValueParam::OnYBeginCapture()
{
    BeginSourceCapture(m_y.captured);
}

void CCaptureSurfaceValueParam::OnYEndCapture()
{
    EndSourceCapture(m_y.captured);
}

void CCaptureSurfaceValueParam::OnSurfaceBeginCapture()
{
    BeginSourceCapture(m_surfaceCaptured);
}

void CCaptureSurfaceValueParam::OnSurfaceEndCapture()
{
    EndSourceCapture(m_surfaceCaptured);
}

void CCaptureSurfaceValueParam::BeginSourceCapture(bool& sourceCaptured)
{
    // Example: x begins and the event is notified; then the surface begins and nothing is
    // notified, because the object is already captured.
    const bool was = IsCaptured();
    sourceCaptured = true;
    if (!was)
    {
        m_beginCaptureEvent.Notify();
    }
}

void CCaptureSurfaceValueParam::EndSourceCapture(bool& sourceCaptured)
{
    const bool was = IsCaptured();
    // Continuing the example: x ends and nothing is notified while the surface is still captured;
    // then the surface ends and the end event fires. An end for a flag that is already false
    // notifies nothing.
    sourceCaptured = false;
    if (was && !IsCaptured())
    {
        m_endCaptureEvent.Notify();
    }
}

} // namespace Zindel::DataModel::Objects
