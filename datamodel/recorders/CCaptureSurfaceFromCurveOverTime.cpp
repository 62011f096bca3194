// The surface of a curve over time: the curve's recent functions as a function of time offset and x.
#include "datamodel/recorders/CCaptureSurfaceFromCurveOverTime.h"

#include "math/constants/CConstantFunction.h"

namespace Zindel::DataModel::Objects
{

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve* curve,
                                                                   System::ITimerProvider& timers,
                                                                   const System::IHostClock& clock)
    : CRecorderOverTime(timers, clock)
{
    // SetCurve fills the default function and the axes before recording starts.
    SetCurve(curve);
    StartRecording(kDefaultRefreshTimeMs);
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    m_source = nullptr;
    // With no source, the surface falls back to the constant 0. While a curve is attached, the
    // fallback is the curve's y default instead.
    m_history.SetDefaultFunction(Math::CConstantFunction(0.0f));
    // Listeners hear of the loss at once, and SetCurve also passes through here when it switches
    // curves.
    m_valueChangedEvent.Notify();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime() = default;

const IConstSurfaceInfo& CCaptureSurfaceFromCurveOverTime::GetInfo() const
{
    return m_info;
}

const IConstSurfaceInfo& CCaptureSurfaceFromCurveOverTime::GetConstInfo() const
{
    return m_info;
}

const Math::IBinaryFunction& CCaptureSurfaceFromCurveOverTime::GetValue() const
{
    return m_history;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CCaptureSurfaceFromCurveOverTime::IsCaptured() const
{
    // The recorder never reports a gesture, so its begin and end capture events are never notified
    // here.
    return false;
}

void CCaptureSurfaceFromCurveOverTime::SetCurve(IConstCaptureCurve* curve)
{
    // A null curve therefore leaves the recorder without a source, showing the constant 0, with
    // listeners already notified.
    Disconnect();
    if (curve == nullptr)
    {
        return;
    }
    m_source = curve;
    const IConstCurveInfo& info = curve->GetConstInfo();
    m_history.SetDefaultFunction(Math::CConstantFunction(info.GetConstYInfo().GetDefault()));
    // The axes shift by one place. The curve's x becomes the surface's y axis and its y becomes z,
    // while x is the time axis set through SetTimeAxis.
    m_info.SetYAxisInfo(info.GetConstXInfo());
    m_info.SetZAxisInfo(info.GetConstYInfo());
}

bool CCaptureSurfaceFromCurveOverTime::HasSource() const
{
    return m_source != nullptr;
}

void CCaptureSurfaceFromCurveOverTime::ResizeHistory(unsigned int pointsCount, float seconds)
{
    m_history.SetDuration(seconds);
    m_history.SetPointsCount(pointsCount);
}

void CCaptureSurfaceFromCurveOverTime::SetTimeAxis(const IConstParamInfo& axis)
{
    m_info.SetXAxisInfo(axis);
}

void CCaptureSurfaceFromCurveOverTime::OnDurationChanged()
{
    // A new duration reshapes the surface without a new sample, so the value is announced here.
    m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::AddSample(float seconds)
{
    // Each sample records the curve's current function at the given time.
    m_history.AddCurve(seconds, m_source->GetValue());
}

void CCaptureSurfaceFromCurveOverTime::NotifyValueChanged()
{
    m_valueChangedEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
