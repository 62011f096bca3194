// The timer, the cross-thread flags and the events that every timer proxy shares.
#pragma once

#include "core/capture/ICapture.h"
#include "core/events/CEventProvider.h"
#include "core/events/IValueChangedEventProvider.h"
#include "core/events/TCommand.h"
#include "core/timers/IRefreshTime.h"
#include "core/timers/ITimerProvider.h"
#include "datamodel/proxies/IProxyValueUpdate.h"

#include <atomic>
#include <memory>

namespace Zindel::DataModel
{

// The source's events may be notified on any thread: the proxy's listeners on them only set the
// dirty and source-captured flags, lock-free atomics (a late flag is delivered one tick later, and
// readers take the live value from the source). Everything else, the proxy's own events included,
// runs on the timer provider's thread. The source and the timer provider must outlive the proxy.
class CTimerProxyBase : public virtual Core::IValueChangedEventProvider,
                        public virtual Core::IConstCapture,
                        public virtual Core::IRefreshTime,
                        public virtual IProxyValueUpdate
{
public:
    static constexpr int kDefaultRefreshTimeMs = 50;

    CTimerProxyBase(const CTimerProxyBase&) = delete;
    CTimerProxyBase& operator=(const CTimerProxyBase&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    // The capture state that the proxy's listeners have been told.
    bool IsCaptured() const override;
    // Registers a fresh timer command with the period, also when it is unchanged. A negative
    // period, which no timer provider takes, is refused and the running timer kept.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override;
    // Notifies the value-changed event when the source changed since the last delivery.
    void Update() override;
    // One tick. A gesture's beginning is announced before the value it brought, its end after
    // the last value; many changes between two ticks make one notification, and a gesture that
    // began and ended between two ticks is not announced.
    virtual void OnTimer();

    // A paused proxy delivers nothing; what is pending goes out at the first tick after resuming.
    void SetPaused(bool paused);
    bool IsPaused() const;

protected:
    // Running, with the default refresh time; silent until Start.
    explicit CTimerProxyBase(System::ITimerProvider& timers);
    ~CTimerProxyBase() override;

    // Follows the source's events, takes its capture state as both the reported and the source's
    // one, then registers the timer. The derived constructor calls it last, once ticks may run.
    void Start(Core::IEventProvider& sourceValueChanged, Core::IEventProvider& sourceBeginCapture,
               Core::IEventProvider& sourceEndCapture, bool sourceCaptured);
    // Removes the timer (a provider waits for a running tick) and leaves the source's events. A
    // derived destructor calls it first, so that no tick reaches a half-destroyed proxy; repeated
    // calls do nothing.
    void Stop();

    // Clears the pending change and tells whether there was one.
    bool TakeDirty();
    void SetCaptured(bool captured);
    void NotifyValueChanged();
    void NotifyBeginCapture();
    void NotifyEndCapture();

private:
    void OnSourceValueChanged();
    void OnSourceBeginCapture();
    void OnSourceEndCapture();
    void RegisterTimer(int ms);
    void UnregisterTimer();

    // Destroyed in reverse: the value-changed event last.
    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    bool m_captured = false;
    std::atomic<bool> m_sourceCaptured{false};
    std::atomic<bool> m_dirty{false};
    System::ITimerProvider& m_timers;
    Core::IEventProvider* m_sourceValueChanged = nullptr;
    Core::IEventProvider* m_sourceBeginCapture = nullptr;
    Core::IEventProvider* m_sourceEndCapture = nullptr;
    Core::TCommand<CTimerProxyBase> m_valueCommand{*this, &CTimerProxyBase::OnSourceValueChanged};
    Core::TCommand<CTimerProxyBase> m_beginCaptureCommand{*this, &CTimerProxyBase::OnSourceBeginCapture};
    Core::TCommand<CTimerProxyBase> m_endCaptureCommand{*this, &CTimerProxyBase::OnSourceEndCapture};
    std::unique_ptr<Core::ICommand> m_timerCommand;
    bool m_running = true;
    int m_refreshTimeMs = kDefaultRefreshTimeMs;
};

} // namespace Zindel::DataModel
