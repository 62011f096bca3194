// A read-only parameter whose value is a curve's value at another parameter's value.
#include "datamodel/curves/CCaptureCurveValueParam.h"

namespace Zindel::DataModel::Objects
{

// Calls SetCurve before SetXParam. When a curve is given, m_info takes a copy of its y-axis
// description, and the listeners are connected to both sources. Nothing is notified.
CCaptureCurveValueParam::CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstParam* xParam)
{
    SetCurve(curve);
    SetXParam(xParam);
}

void CCaptureCurveValueParam::Disconnect()
{
    // Leaves m_info as the last copy, so GetValue goes on returning that description's default. A
    // second call finds both sources null and does nothing.
    SetCurve(nullptr);
    SetXParam(nullptr);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam()
{
    // The sources' events hold listeners that point into this object, so they are disconnected
    // before its members go.
    Disconnect();
}

const IConstParamInfo& CCaptureCurveValueParam::GetInfo() const
{
    return m_info;
}

const IConstParamInfo& CCaptureCurveValueParam::GetConstInfo() const
{
    return m_info;
}

float CCaptureCurveValueParam::GetValue() const
{
    // Without a curve the x parameter is not read at all.
    if (m_curve == nullptr)
    {
        return m_info.GetDefault();
    }
    // For example, with a curve but no x parameter, the result is the curve's function at 0.
    const float x = m_xParam != nullptr ? m_xParam->GetValue() : 0.0f;
    return m_curve->GetValue().GetValue(x);
}

Core::IEventProvider& CCaptureCurveValueParam::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CCaptureCurveValueParam::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CCaptureCurveValueParam::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CCaptureCurveValueParam::IsCaptured() const
{
    return m_xCaptured || m_curveCaptured;
}

void CCaptureCurveValueParam::SetCurve(IConstCaptureCurve* curve)
{
    if (m_curve != nullptr)
    {
        // m_valueListener is connected to the value events of both the curve and the x parameter.
        // A change of either source therefore reaches OnSourceValueChanged.
        m_curve->GetValueChangedEvent().Disconnect(m_valueListener);
        m_curve->GetBeginCaptureEvent().Disconnect(m_curveBeginListener);
        m_curve->GetEndCaptureEvent().Disconnect(m_curveEndListener);
        m_curve->GetConstInfo().GetChangedEvent().Disconnect(m_infoListener);
    }
    m_curve = curve;
    if (m_curve == nullptr)
    {
        return;
    }
    // The description is copied before the listeners are connected, and no event is raised for the
    // new description.
    m_info.CopyFrom(m_curve->GetConstInfo().GetConstYInfo());
    m_curve->GetValueChangedEvent().Connect(m_valueListener);
    m_curve->GetBeginCaptureEvent().Connect(m_curveBeginListener);
    m_curve->GetEndCaptureEvent().Connect(m_curveEndListener);
    m_curve->GetConstInfo().GetChangedEvent().Connect(m_infoListener);
}

void CCaptureCurveValueParam::SetXParam(IConstParam* xParam)
{
    if (m_xParam != nullptr)
    {
        m_xParam->GetValueChangedEvent().Disconnect(m_valueListener);
        m_xParam->GetBeginCaptureEvent().Disconnect(m_xBeginListener);
        m_xParam->GetEndCaptureEvent().Disconnect(m_xEndListener);
    }
    m_xParam = xParam;
    if (m_xParam == nullptr)
    {
        return;
    }
    m_xParam->GetValueChangedEvent().Connect(m_valueListener);
    m_xParam->GetBeginCaptureEvent().Connect(m_xBeginListener);
    m_xParam->GetEndCaptureEvent().Connect(m_xEndListener);
}

void CCaptureCurveValueParam::OnSourceValueChanged()
{
    m_valueChangedEvent.Notify();
}

void CCaptureCurveValueParam::OnCurveInfoChanged()
{
    // This listener is connected only while m_curve is non-null, and it is removed before m_curve
    // changes, so m_curve is set here.
    m_info.CopyFrom(m_curve->GetConstInfo().GetConstYInfo());
}

void CCaptureCurveValueParam::OnXBeginCapture()
{
    BeginSourceCapture(m_xCaptured);
}

void CCaptureCurveValueParam::OnXEndCapture()
{
    EndSourceCapture(m_xCaptured);
}

void CCaptureCurveValueParam::OnCurveBeginCapture()
{
    BeginSourceCapture(m_curveCaptured);
}

void CCaptureCurveValueParam::OnCurveEndCapture()
{
    EndSourceCapture(m_curveCaptured);
}

void CCaptureCurveValueParam::BeginSourceCapture(bool& sourceCaptured)
{
    // The state is read before the flag is set. Only the first source to begin raises the begin
    // event. For example, x begins and notifies begin; then the curve begins and notifies nothing.
    const bool was = IsCaptured();
    sourceCaptured = true;
    if (!was)
    {
        m_beginCaptureEvent.Notify();
    }
}

void CCaptureCurveValueParam::EndSourceCapture(bool& sourceCaptured)
{
    // Continuing that example: x ends while the curve is still captured, and nothing is notified.
    // The curve's end then notifies end. An end for a source that never began finds `was` false
    // and notifies nothing.
    const bool was = IsCaptured();
    sourceCaptured = false;
    if (was && !IsCaptured())
    {
        m_endCaptureEvent.Notify();
    }
}

} // namespace Zindel::DataModel::Objects
