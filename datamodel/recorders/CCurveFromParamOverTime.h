// The curve of a parameter over time: the parameter's recent values as a function of the time offset.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/timers/CPreciseCPUWatch.h"
#include "datamodel/curves/ICaptureCurve.h"
#include "datamodel/objects/CCurveInfo.h"
#include "datamodel/recorders/CRecorderOverTime.h"
#include "math/swept/CSweptValues.h"

namespace Zindel::DataModel::Objects
{

// f(t) is the parameter's value t seconds before the latest sample (t from minus the duration to 0),
// interpolated between samples; where no sample exists, the parameter's default (0 when detached).
// Samples every 50 ms over 10 s by default. The x axis of its description is the time, the y axis a
// copy of the parameter's description taken when the parameter is attached. Never captured. The
// parameter is not listened to: it must outlive the recorder, or be detached first. Used on one thread.
class CCurveFromParamOverTime
    : public CRecorderOverTime,
      public virtual TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>
{
public:
    using IConstParam = TIConstCaptureObject<float, IConstParamInfo>;

    static constexpr int kDefaultRefreshTimeMs = 50;

    // A null parameter leaves the recorder detached. The clock times the samples (tests pass a manual
    // one).
    CCurveFromParamOverTime(IConstParam* param, System::ITimerProvider& timers,
                            const System::IHostClock& clock = System::CPreciseCPUWatch::DefaultClock());

    // Stops sampling and shows 0 where no sample exists; the history and the descriptions stay.
    void Disconnect() override;
    ~CCurveFromParamOverTime() override;
    const IConstCurveInfo& GetInfo() const override;
    const IConstCurveInfo& GetConstInfo() const override;
    // The history: valid as long as the recorder.
    const Math::IFunction& GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // Records the parameter from the next tick on, keeping the history; null is Disconnect. Nothing is
    // notified but the description's own change.
    void SetParam(IConstParam* param);

    // The description, for its owner to name and comment.
    CCurveInfo& GetCurveInfo() { return m_info; }

protected:
    bool HasSource() const override;
    void ResizeHistory(unsigned int pointsCount, float seconds) override;
    void SetTimeAxis(const IConstParamInfo& axis) override;
    void AddSample(float seconds) override;
    void NotifyValueChanged() override;

private:
    IConstParam* m_source = nullptr;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Math::CSweptValues m_history;
    CCurveInfo m_info;
};

} // namespace Zindel::DataModel::Objects
