// The link whose target glides to the source's value over a set duration, stepped by a timer.
#pragma once

#include "core/events/TCommand.h"
#include "core/timers/CPreciseCPUWatch.h"
#include "core/timers/IRefreshTime.h"
#include "core/timers/ITimerProvider.h"
#include "datamodel/links/TBaseCaptureObjectLink.h"

#include <algorithm>

namespace Zindel::DataModel
{

// Apply starts a transition (StartTransition) and the timer steps it (StepTransition) with the
// fraction of the duration that has elapsed, until the fraction reaches 1 or a step answers that the
// target arrived. A new Apply replaces a running transition; a write that a step causes to come back
// through the source does not. With a duration of 0 or less the one step runs at once.
//
// A gesture of the source that ends while a transition runs ends on the target when the transition
// finishes; with no transition running it ends at once. Disabling the link lets a running transition
// finish. The timer stays registered from construction to destruction and an idle tick does nothing.
// The timer provider's thread must be the thread of the source and the target; the provider and the
// clock must outlive the link.
template <class Src, class Dst>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<Src, Dst>, public virtual Core::IRefreshTime
{
    using TBase = TBaseCaptureObjectLink<Src, Dst>;

public:
    static constexpr double kDefaultDurationMs = 250.0;
    static constexpr int kDefaultRefreshTimeMs = 50;

    ~TCaptureObjectTimeLink() override;

    // Re-registers the timer when the period changes; a negative period is refused.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override { return m_refreshTimeMs; }
    void SetDuration(int ms) { m_durationMs = ms; }

    void Apply() override;
    // One timer tick: steps a running transition.
    void OnTimer();
    // True while a step writes the target, so that a listener of the target can tell the glide's own
    // writes from changes made by anybody else.
    bool IsStepping() const { return m_stepping; }

protected:
    TCaptureObjectTimeLink(System::ITimerProvider& timers, Src* source, Dst* target,
                           const System::IHostClock& clock);

    // Takes the start and end values; false when there is nothing to glide (no source or target, the
    // target already at the end).
    virtual bool StartTransition() = 0;
    // Writes the value at the fraction (0 to 1) of the glide; false once the target holds the end.
    virtual bool StepTransition(double fraction) = 0;

    void BeginTargetCapture() override;
    void ReleaseTargetCapture() override;

private:
    void Step(double fraction);
    void EndPendingCapture();

    System::CPreciseCPUWatch m_watch;
    bool m_transitionRunning = false;
    bool m_stepping = false;
    bool m_captureEndPending = false;
    System::ITimerProvider& m_timers;
    double m_durationMs = kDefaultDurationMs;
    int m_refreshTimeMs = kDefaultRefreshTimeMs;
    Core::TCommand<TCaptureObjectTimeLink> m_timerCommand{*this, &TCaptureObjectTimeLink::OnTimer};
};

template <class Src, class Dst>
TCaptureObjectTimeLink<Src, Dst>::TCaptureObjectTimeLink(System::ITimerProvider& timers, Src* source,
                                                         Dst* target, const System::IHostClock& clock)
    : TBase(source, target), m_watch(clock), m_timers(timers)
{
    Core::ICommand* command = &m_timerCommand;
    m_timers.RemoveTimer(command, false);
    m_timers.AddTimer(m_refreshTimeMs, command);
}

template <class Src, class Dst>
TCaptureObjectTimeLink<Src, Dst>::~TCaptureObjectTimeLink()
{
    Core::ICommand* command = &m_timerCommand;
    m_timers.RemoveTimer(command, false);
}

template <class Src, class Dst>
void TCaptureObjectTimeLink<Src, Dst>::SetRefreshTime(int ms)
{
    if (ms == m_refreshTimeMs || ms < 0)
    {
        return;
    }
    m_refreshTimeMs = ms;
    Core::ICommand* command = &m_timerCommand;
    m_timers.RemoveTimer(command, false);
    m_timers.AddTimer(ms, command);
}

template <class Src, class Dst>
void TCaptureObjectTimeLink<Src, Dst>::Apply()
{
    if (m_stepping)
    {
        return;
    }
    m_watch.Start();
    m_transitionRunning = StartTransition();
    if (!m_transitionRunning)
    {
        EndPendingCapture();
    }
    else if (!(m_durationMs > 0.0))
    {
        Step(1.0);
    }
}

template <class Src, class Dst>
void TCaptureObjectTimeLink<Src, Dst>::OnTimer()
{
    if (!m_transitionRunning)
    {
        return;
    }
    const double fraction =
        m_durationMs > 0.0 ? std::clamp(m_watch.GetElapsedMilliseconds() / m_durationMs, 0.0, 1.0) : 1.0;
    Step(fraction);
}

template <class Src, class Dst>
void TCaptureObjectTimeLink<Src, Dst>::BeginTargetCapture()
{
    // Only a gesture that really begins again cancels the pending end of the last one.
    if (this->IsEnabled() && !this->IsPaused() && this->GetTarget() != nullptr)
    {
        m_captureEndPending = false;
    }
    TBase::BeginTargetCapture();
}

template <class Src, class Dst>
void TCaptureObjectTimeLink<Src, Dst>::ReleaseTargetCapture()
{
    if (m_transitionRunning)
    {
        m_captureEndPending = true;
    }
    else
    {
        this->EndTargetCaptureNow();
    }
}

template <class Src, class Dst>
void TCaptureObjectTimeLink<Src, Dst>::Step(double fraction)
{
    m_stepping = true;
    const bool more = StepTransition(fraction);
    m_stepping = false;
    if (fraction >= 1.0 || !more)
    {
        m_transitionRunning = false;
        EndPendingCapture();
    }
}

template <class Src, class Dst>
void TCaptureObjectTimeLink<Src, Dst>::EndPendingCapture()
{
    if (m_captureEndPending)
    {
        m_captureEndPending = false;
        this->EndTargetCaptureNow();
    }
}

} // namespace Zindel::DataModel
