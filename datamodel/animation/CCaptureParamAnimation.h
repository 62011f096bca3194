// The parameter animation: a parameter whose changes reach another parameter, its target, as glides.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IEnable.h"
#include "core/events/TCommand.h"
#include "core/events/TIConnect.h"
#include "core/timers/CPreciseCPUWatch.h"
#include "core/timers/IRefreshTime.h"
#include "core/timers/ITimerProvider.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/CCaptureParamTimeLink.h"
#include "datamodel/links/IDisconnectAndPause.h"
#include "datamodel/objects/CParamInfo.h"

namespace Zindel::DataModel::Objects
{

// The animation is the source of a timed link whose target is the animated parameter: setting the
// animation makes the target glide to the new value over the duration, in steps of the refresh time, or
// move at once while the animation is disabled. A change of the target made by anybody else becomes the
// animation's value, which stops a glide in progress where the target is. The description is a copy of
// the target's, renewed when the target's changes; a gesture on the animation is a gesture on the target,
// which ends when the glide in progress does.
//
// No lock: the animation, its target and the timer provider belong to one thread. The target is not
// owned and must outlive the connection.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<float, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<float, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime
{
public:
    using TTarget = TICaptureObject<float, IConstParamInfo>;

    static constexpr int kDefaultDurationMs = 250;

    // Enabled, with value 0, the empty description, a duration of 250 ms and a refresh time of 50 ms;
    // connected when a target is given. The clock times the glides (tests pass a manual one).
    CCaptureParamAnimation(System::ITimerProvider& timers, TTarget* target,
                           const System::IHostClock& clock = System::CPreciseCPUWatch::DefaultClock());
    CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
    CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;

    // Leaves the target where it is; the animation keeps its value and description.
    void Disconnect() override;
    ~CCaptureParamAnimation() override;
    // Leaves the current target, takes the new one's description and value, then passes its own changes
    // on. Null only leaves the current target.
    void Connect(TTarget* target) override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetConstInfo() const override;
    float GetValue() const override;
    // A value equal to the current one, or NaN, changes nothing. Any other is stored, brought into the
    // description's range (the maximum tested first) and notified, also when that gives back the value
    // held before.
    void SetValue(float value) override;
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;
    // Disabled, the target takes every value at once; enabled again, glides take the duration again.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // The period of the glide's steps; a negative one is refused.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override;
    // Paused, the target no longer follows the animation; resuming makes it glide to the animation's
    // current value.
    void SetPaused(bool paused) override;

    // The length of a glide while enabled, in milliseconds; 0 or less moves at once. Notifies nothing.
    void SetDuration(int ms);

private:
    void OnTargetValueChanged();
    void OnTargetInfoChanged();

    float m_value = 0.0f;
    bool m_captured = false;
    bool m_enabled = true;
    int m_duration = kDefaultDurationMs;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::CEventProvider m_enabledChangedEvent;
    CCaptureParamTimeLink m_link;
    CParamInfo m_info;
    Core::TCommand<CCaptureParamAnimation> m_targetValueListener{
        *this, &CCaptureParamAnimation::OnTargetValueChanged};
    Core::TCommand<CCaptureParamAnimation> m_targetInfoListener{*this,
                                                                &CCaptureParamAnimation::OnTargetInfoChanged};
    bool m_setting = false;
    // The link's target, and the description event the animation follows on it.
    TTarget* m_target = nullptr;
    Core::IEventProvider* m_targetInfoEvent = nullptr;
};

} // namespace Zindel::DataModel::Objects
