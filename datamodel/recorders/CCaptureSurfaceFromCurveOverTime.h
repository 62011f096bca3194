// The surface of a curve over time: the curve's recent functions as a function of time offset and x.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/timers/CPreciseCPUWatch.h"
#include "datamodel/curves/ICaptureCurve.h"
#include "datamodel/objects/CSurfaceInfo.h"
#include "datamodel/recorders/CRecorderOverTime.h"
#include "datamodel/surfaces/ICaptureSurface.h"
#include "math/swept/CSweptCurvesFunction.h"

namespace Zindel::DataModel::Objects
{

// f(t, x) is the curve that was current t seconds before the latest sample (t from minus the duration
// to 0), evaluated at x and interpolated in time between samples; where no sample exists, the curve's
// y-axis default (0 when detached). Samples every 100 ms over 10 s by default, keeping a clone of the
// curve's function per sample. The description's x axis is the time, its y and z axes copies of the
// curve's x and y axes taken when the curve is attached. Never captured. The curve is not listened to:
// it must outlive the recorder, or be detached first. Used on one thread.
class CCaptureSurfaceFromCurveOverTime
    : public CRecorderOverTime,
      public virtual TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>
{
public:
    static constexpr int kDefaultRefreshTimeMs = 100;

    // A null curve leaves the recorder detached. The clock times the samples (tests pass a manual one).
    CCaptureSurfaceFromCurveOverTime(
        IConstCaptureCurve* curve, System::ITimerProvider& timers,
        const System::IHostClock& clock = System::CPreciseCPUWatch::DefaultClock());

    // Stops sampling, shows 0 where no sample exists and notifies the value-changed event; the history
    // and the descriptions stay.
    void Disconnect() override;
    ~CCaptureSurfaceFromCurveOverTime() override;
    const IConstSurfaceInfo& GetInfo() const override;
    const IConstSurfaceInfo& GetConstInfo() const override;
    // The history: valid as long as the recorder.
    const Math::IBinaryFunction& GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // Disconnect (one notification), then records the curve from the next tick on, keeping the
    // history; null is Disconnect alone.
    void SetCurve(IConstCaptureCurve* curve);

    // The description, for its owner to name and comment.
    CSurfaceInfo& GetSurfaceInfo() { return m_info; }

protected:
    bool HasSource() const override;
    void ResizeHistory(unsigned int pointsCount, float seconds) override;
    void SetTimeAxis(const IConstParamInfo& axis) override;
    // Notifies the value-changed event: the emptied history is a new surface.
    void OnDurationChanged() override;
    void AddSample(float seconds) override;
    void NotifyValueChanged() override;

private:
    IConstCaptureCurve* m_source = nullptr;
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Math::CSweptCurvesFunction m_history;
    CSurfaceInfo m_info;
};

} // namespace Zindel::DataModel::Objects
