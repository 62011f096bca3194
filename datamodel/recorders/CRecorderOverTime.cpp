// The timing shared by the recorders that sample a source over time into a history.
#include "datamodel/recorders/CRecorderOverTime.h"

#include "datamodel/objects/CParamInfo.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Zindel::DataModel::Objects
{

CRecorderOverTime::CRecorderOverTime(System::ITimerProvider& timers, const System::IHostClock& clock)
    : m_timers(timers), m_watch(clock)
{
}

CRecorderOverTime::~CRecorderOverTime()
{
    Core::ICommand* command = &m_tickCommand;
    m_timers.RemoveTimer(command, false);
}

void CRecorderOverTime::StartRecording(int refreshTimeMs)
{
    SetRefreshTime(refreshTimeMs);
    SetDuration(kDefaultDurationMs);
    m_watch.Start();
}

void CRecorderOverTime::SetRefreshTime(int ms)
{
    m_periodMs = std::max(ms, 1);
    Core::ICommand* command = &m_tickCommand;
    m_timers.RemoveTimer(command, false);
    m_timers.AddTimer(m_periodMs, command);
    Resize();
}

int CRecorderOverTime::GetRefreshTime() const
{
    return m_periodMs;
}

void CRecorderOverTime::SetDuration(float ms)
{
    // A skin may ask for anything: NaN and negative durations are 0, and an infinite one is the
    // largest finite, so the time axis keeps numbers at both ends.
    m_durationMs = std::isnan(ms) ? 0.0f : std::clamp(ms, 0.0f, FLT_MAX);
    Resize();

    const float seconds = m_durationMs * 0.001f;
    CParamInfo axis;
    axis.SetMax(0.0f);
    axis.SetMin(-seconds);
    axis.SetName("time");
    axis.SetDefault(0.0f);
    axis.SetUnit("s");
    SetTimeAxis(axis);
    OnDurationChanged();
}

void CRecorderOverTime::OnTimer()
{
    if (!m_running || !HasSource())
    {
        return;
    }
    AddSample(static_cast<float>(m_watch.GetElapsedMilliseconds() * 0.001));
    NotifyValueChanged();
}

void CRecorderOverTime::Resize()
{
    // Whole milliseconds of the duration over the period, computed in double and bounded so that a
    // huge duration or a tiny period cannot ask for an unbounded ring.
    const float seconds = m_durationMs * 0.001f;
    const double wholeMs = std::floor(1000.0 * static_cast<double>(seconds));
    const double points = std::floor(wholeMs / static_cast<double>(m_periodMs));
    m_pointsCount = static_cast<unsigned int>(std::clamp(points, 1.0, static_cast<double>(kMaxPointsCount)));
    ResizeHistory(m_pointsCount, seconds);
}

} // namespace Zindel::DataModel::Objects
