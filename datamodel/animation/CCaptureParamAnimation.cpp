// The parameter animation: a parameter whose changes reach another parameter, its target, as glides.
#include "datamodel/animation/CCaptureParamAnimation.h"

#include <cmath>
#include <utility>

namespace Zindel::DataModel::Objects
{

// The link is built with neither source nor target and switched on here if it is not. The
// animation's own enabled flag reaches the link only as its duration, so the link itself stays
// enabled.
CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider& timers, TTarget* target,
                                               const System::IHostClock& clock)
    : m_link(timers, nullptr, nullptr, clock)
{
    if (!m_link.IsEnabled())
    {
        m_link.SetEnabled(true);
    }
    if (target != nullptr)
    {
        Connect(target);
    }
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    Disconnect();
}

// The listener leaves the description event saved at connect time, the same one it joined. The
// link is emptied in every case, also when no target was held.
void CCaptureParamAnimation::Disconnect()
{
    if (m_target != nullptr)
    {
        m_target->GetValueChangedEvent().Disconnect(m_targetValueListener);
        m_targetInfoEvent->Disconnect(m_targetInfoListener);
        m_target = nullptr;
        m_targetInfoEvent = nullptr;
    }
    m_link.ConnectTarget(nullptr);
    m_link.ConnectSource(nullptr);
}

// The description is copied before the value is taken, so SetValue clamps into the target's range.
// m_target is set only after that, so OnTargetValueChanged ignores anything notified before then.
void CCaptureParamAnimation::Connect(TTarget* target)
{
    Disconnect();
    if (target == nullptr)
    {
        return;
    }
    m_info.CopyFrom(target->GetConstInfo());
    // Without a source the link moves nothing yet.
    m_link.ConnectTarget(target);
    SetValue(target->GetValue());
    m_link.ConnectSource(this);
    m_target = target;
    target->GetValueChangedEvent().Connect(m_targetValueListener);
    m_targetInfoEvent = &target->GetConstInfo().GetChangedEvent();
    m_targetInfoEvent->Connect(m_targetInfoListener);
}

const IConstParamInfo& CCaptureParamAnimation::GetInfo() const
{
    return m_info;
}

const IConstParamInfo& CCaptureParamAnimation::GetConstInfo() const
{
    return m_info;
}

float CCaptureParamAnimation::GetValue() const
{
    return m_value;
}

// With a range 0 to 1 and a held value of 1, setting 1.5 passes the equality test, stores 1 and
// still notifies.
void CCaptureParamAnimation::SetValue(float value)
{
    if (value == m_value || std::isnan(value) || std::isnan(m_value))
    {
        return;
    }
    // Restored rather than cleared: a listener may set the animation again while it notifies.
    const bool wasSetting = std::exchange(m_setting, true);
    m_value = value;
    if (value > m_info.GetMax())
    {
        m_value = m_info.GetMax();
    }
    else if (value < m_info.GetMin())
    {
        m_value = m_info.GetMin();
    }
    m_valueChangedEvent.Notify();
    m_setting = wasSetting;
}

// Repeated calls neither change the state nor notify again.
void CCaptureParamAnimation::BeginCapture()
{
    if (m_captured)
    {
        return;
    }
    m_captured = true;
    m_beginCaptureEvent.Notify();
}

void CCaptureParamAnimation::EndCapture()
{
    if (!m_captured)
    {
        return;
    }
    m_captured = false;
    m_endCaptureEvent.Notify();
}

Core::IEventProvider& CCaptureParamAnimation::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CCaptureParamAnimation::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CCaptureParamAnimation::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CCaptureParamAnimation::IsCaptured() const
{
    return m_captured;
}

// Disabling gives the link a duration of 0 but keeps m_duration, which comes back on re-enabling.
void CCaptureParamAnimation::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    m_link.SetDuration(enabled ? m_duration : 0);
    m_enabledChangedEvent.Notify();
}

bool CCaptureParamAnimation::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CCaptureParamAnimation::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

void CCaptureParamAnimation::SetRefreshTime(int ms)
{
    m_link.SetRefreshTime(ms);
}

int CCaptureParamAnimation::GetRefreshTime() const
{
    return m_link.GetRefreshTime();
}

void CCaptureParamAnimation::SetPaused(bool paused)
{
    m_link.SetPaused(paused);
}

// While disabled, the duration is only stored and reaches the link at the next enabling.
void CCaptureParamAnimation::SetDuration(int ms)
{
    m_duration = ms;
    if (m_enabled)
    {
        m_link.SetDuration(ms);
    }
}

void CCaptureParamAnimation::OnTargetValueChanged()
{
    // The glide's own steps, and the target's answer to this animation's own value, are not taken back.
    if (m_setting || m_link.IsStepping() || m_target == nullptr)
    {
        return;
    }
    // The target's value goes through SetValue, so it is clamped to the copied range and notified
    // like any other change.
    SetValue(m_target->GetValue());
}

// Renewing the copy changes only the range later values are clamped to. The value already held is
// not clamped again.
void CCaptureParamAnimation::OnTargetInfoChanged()
{
    if (m_target != nullptr)
    {
        m_info.CopyFrom(m_target->GetConstInfo());
    }
}

} // namespace Zindel::DataModel::Objects
