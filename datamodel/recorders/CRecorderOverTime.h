// The timing shared by the recorders that sample a source over time into a history.
#pragma once

#include "core/events/TCommand.h"
#include "core/timers/CPreciseCPUWatch.h"
#include "core/timers/IRefreshTime.h"
#include "core/timers/ITimerProvider.h"

namespace Zindel::DataModel::Objects
{

class IConstParamInfo;

// A tick of the timer provider samples the source at the time elapsed on the recorder's watch, which
// starts when the recorder is made and never stops, and then notifies the value-changed event. Nothing
// is sampled while paused or without a source; a pause leaves a gap that the history bridges.
//
// The history holds duration / period points (at least 1, at most 65536) and is emptied whenever the
// duration or the period changes. The timer stays registered from construction to destruction; the
// provider must call the tick on the thread that owns the recorder and its source, and outlive the
// recorder, as must the clock.
class CRecorderOverTime : public virtual Core::IRefreshTime
{
public:
    static constexpr float kDefaultDurationMs = 10000.0f;
    static constexpr unsigned int kMaxPointsCount = 65536;

    CRecorderOverTime(const CRecorderOverTime&) = delete;
    CRecorderOverTime& operator=(const CRecorderOverTime&) = delete;

    // A period below 1 ms (a negative one included) is 1 ms. Re-registers the tick and empties the
    // history.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override;
    ~CRecorderOverTime() override;

    // The history spans the duration (a negative or NaN duration is 0) and the x axis of the
    // description runs from minus the duration in seconds to 0 ("time", in "s"). Empties the history.
    void SetDuration(float ms);
    void SetPaused(bool paused) { m_running = !paused; }
    bool IsPaused() const { return !m_running; }
    // The number of points the history was last sized for (its ring may be larger).
    unsigned int GetPointsCount() const { return m_pointsCount; }

    // One tick: samples the source and notifies the value-changed event.
    void OnTimer();

protected:
    CRecorderOverTime(System::ITimerProvider& timers, const System::IHostClock& clock);

    // The end of a derived constructor: registers the tick at the period, sizes the history for the
    // default duration and starts the watch.
    void StartRecording(int refreshTimeMs);

    virtual bool HasSource() const = 0;
    // Sizes the history for the number of points over the duration, forgetting every sample.
    virtual void ResizeHistory(unsigned int pointsCount, float seconds) = 0;
    // The description takes a copy of the time axis.
    virtual void SetTimeAxis(const IConstParamInfo& axis) = 0;
    // After the duration and the time axis changed; nothing here.
    virtual void OnDurationChanged() {}
    // Adds the source's current value at the time; a time that does not follow the latest is dropped.
    virtual void AddSample(float seconds) = 0;
    virtual void NotifyValueChanged() = 0;

private:
    void Resize();

    System::ITimerProvider& m_timers;
    Core::TCommand<CRecorderOverTime> m_tickCommand{*this, &CRecorderOverTime::OnTimer};
    // Whole milliseconds: a float would not hold every int period.
    int m_periodMs = 1;
    float m_durationMs = 0.0f;
    unsigned int m_pointsCount = 0;
    bool m_running = true;
    System::CPreciseCPUWatch m_watch;
};

} // namespace Zindel::DataModel::Objects
