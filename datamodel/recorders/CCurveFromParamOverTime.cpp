// The curve of a parameter over time: the parameter's recent values as a function of the time offset.
#include "datamodel/recorders/CCurveFromParamOverTime.h"

namespace Zindel::DataModel::Objects
{

CCurveFromParamOverTime::CCurveFromParamOverTime(IConstParam* param, System::ITimerProvider& timers,
                                                 const System::IHostClock& clock)
    : CRecorderOverTime(timers, clock)
{
    // The parameter is attached before StartRecording, so its default value and y axis are already
    // in place when the history is first sized and the time axis is set.
    SetParam(param);
    StartRecording(kDefaultRefreshTimeMs);
}

void CCurveFromParamOverTime::Disconnect()
{
    // With no source, HasSource is false and each tick returns before sampling, so the history
    // stops growing but keeps the points it has.
    m_source = nullptr;
    m_history.SetDefaultValue(0.0f);
}

CCurveFromParamOverTime::~CCurveFromParamOverTime() = default;

const IConstCurveInfo& CCurveFromParamOverTime::GetInfo() const
{
    return m_info;
}

const IConstCurveInfo& CCurveFromParamOverTime::GetConstInfo() const
{
    return m_info;
}

const Math::IFunction& CCurveFromParamOverTime::GetValue() const
{
    return m_history;
}

Core::IEventProvider& CCurveFromParamOverTime::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CCurveFromParamOverTime::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CCurveFromParamOverTime::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CCurveFromParamOverTime::IsCaptured() const
{
    // Nothing here ever begins a gesture, so this class never notifies the begin and end events.
    return false;
}

void CCurveFromParamOverTime::SetParam(IConstParam* param)
{
    // Detaching first means a null parameter ends exactly as Disconnect does, with 0 as the
    // default.
    Disconnect();
    if (param == nullptr)
    {
        return;
    }
    m_source = param;
    const IConstParamInfo& info = param->GetConstInfo();
    // Where the history holds no sample, it shows the parameter's default.
    m_history.SetDefaultValue(info.GetDefault());
    m_info.SetYInfo(info);
}

bool CCurveFromParamOverTime::HasSource() const
{
    return m_source != nullptr;
}

void CCurveFromParamOverTime::ResizeHistory(unsigned int pointsCount, float seconds)
{
    m_history.SetDuration(seconds);
    m_history.SetPointsCount(pointsCount);
}

void CCurveFromParamOverTime::SetTimeAxis(const IConstParamInfo& axis)
{
    m_info.SetXInfo(axis);
}

void CCurveFromParamOverTime::AddSample(float seconds)
{
    // Only reached from a tick that found a source, so m_source is not null here; the time is in
    // seconds on the recorder's watch.
    m_history.AddPoint(seconds, m_source->GetValue());
}

void CCurveFromParamOverTime::NotifyValueChanged()
{
    m_valueChangedEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
