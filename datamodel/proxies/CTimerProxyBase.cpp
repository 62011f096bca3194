// The timer, the cross-thread flags and the events that every timer proxy shares.
#include "datamodel/proxies/CTimerProxyBase.h"

namespace Zindel::DataModel
{

CTimerProxyBase::CTimerProxyBase(System::ITimerProvider& timers) : m_timers(timers) {}

CTimerProxyBase::~CTimerProxyBase()
{
    // A derived destructor normally runs Stop before this, so this call then finds no timer
    // command and no source events and does nothing.
    Stop();
}

Core::IEventProvider& CTimerProxyBase::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CTimerProxyBase::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CTimerProxyBase::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CTimerProxyBase::IsCaptured() const
{
    return m_captured;
}

void CTimerProxyBase::SetRefreshTime(int ms)
{
    // Zero passes and is handed to the timer provider as given.
    if (ms < 0)
    {
        return;
    }
    // Before Start, or after Stop, only the period is stored. For example, SetRefreshTime(100)
    // before Start stores 100, and Start registers the timer with 100.
    const bool started = m_timerCommand != nullptr;
    UnregisterTimer();
    m_refreshTimeMs = ms;
    if (started)
    {
        RegisterTimer(ms);
    }
}

int CTimerProxyBase::GetRefreshTime() const
{
    return m_refreshTimeMs;
}

void CTimerProxyBase::Update()
{
    // The exchange clears the flag, so two Updates after a single change notify once.
    if (TakeDirty())
    {
        NotifyValueChanged();
    }
}

void CTimerProxyBase::OnTimer()
{
    // While paused, the atomics keep collecting. m_captured is not refreshed, so a gesture that
    // begins and ends during the pause is never announced.
    if (!m_running)
    {
        return;
    }
    const bool wasCaptured = m_captured;
    m_captured = m_sourceCaptured.load(std::memory_order_relaxed);
    // The capture state is unchanged, so there is only a pending value to deliver.
    if (m_captured == wasCaptured)
    {
        Update();
    }
    else if (m_captured)
    {
        // A listener that ends the gesture through a writable proxy announces that end itself.
        NotifyBeginCapture();
        // This runs after the begin event, so the value that came with the gesture is seen inside
        // it.
        Update();
    }
    else
    {
        // This runs before the end event, so the gesture's last value reaches listeners while they
        // still see it as captured.
        Update();
        // A value listener may have begun a new gesture, already announced.
        if (!m_captured)
        {
            NotifyEndCapture();
        }
    }
}

void CTimerProxyBase::SetPaused(bool paused)
{
    m_running = !paused;
}

bool CTimerProxyBase::IsPaused() const
{
    return !m_running;
}

void CTimerProxyBase::Start(Core::IEventProvider& sourceValueChanged,
                            Core::IEventProvider& sourceBeginCapture, Core::IEventProvider& sourceEndCapture,
                            bool sourceCaptured)
{
    // All three pointers are set together, and Stop takes a non-null m_sourceBeginCapture to mean
    // all three are connected.
    m_sourceBeginCapture = &sourceBeginCapture;
    m_sourceEndCapture = &sourceEndCapture;
    m_sourceValueChanged = &sourceValueChanged;
    sourceBeginCapture.Connect(m_beginCaptureCommand);
    sourceEndCapture.Connect(m_endCaptureCommand);
    sourceValueChanged.Connect(m_valueCommand);
    // The reported state and the source state are made equal, so the first tick announces no
    // begin. A source that is already captured shows as captured at once.
    m_captured = sourceCaptured;
    m_sourceCaptured.store(sourceCaptured, std::memory_order_relaxed);
    // This comes last so that any tick finds the listeners connected and the flags set.
    RegisterTimer(m_refreshTimeMs);
}

void CTimerProxyBase::Stop()
{
    // The timer goes first, so no tick runs while the source connections are being dropped.
    UnregisterTimer();
    // Null when Start never ran or Stop already ran, which makes repeated calls do nothing.
    if (m_sourceBeginCapture != nullptr)
    {
        m_sourceBeginCapture->Disconnect(m_beginCaptureCommand);
        m_sourceEndCapture->Disconnect(m_endCaptureCommand);
        m_sourceValueChanged->Disconnect(m_valueCommand);
        m_sourceBeginCapture = nullptr;
        m_sourceEndCapture = nullptr;
        m_sourceValueChanged = nullptr;
    }
}

bool CTimerProxyBase::TakeDirty()
{
    // Acquire pairs with the source's release: a listener woken by the flag reads the value that
    // the source stored before it notified.
    return m_dirty.exchange(false, std::memory_order_acquire);
}

void CTimerProxyBase::SetCaptured(bool captured)
{
    m_captured = captured;
}

void CTimerProxyBase::NotifyValueChanged()
{
    m_valueChangedEvent.Notify();
}

void CTimerProxyBase::NotifyBeginCapture()
{
    m_beginCaptureEvent.Notify();
}

void CTimerProxyBase::NotifyEndCapture()
{
    m_endCaptureEvent.Notify();
}

void CTimerProxyBase::OnSourceValueChanged()
{
    m_dirty.store(true, std::memory_order_release);
}

void CTimerProxyBase::OnSourceBeginCapture()
{
    // Relaxed ordering is enough because only this flag's own value is read. The value itself
    // travels through the dirty flag.
    m_sourceCaptured.store(true, std::memory_order_relaxed);
}

void CTimerProxyBase::OnSourceEndCapture()
{
    m_sourceCaptured.store(false, std::memory_order_relaxed);
}

void CTimerProxyBase::RegisterTimer(int ms)
{
    // Each registration makes a new command. UnregisterTimer has already freed the one before
    // whenever the period changes.
    m_timerCommand = std::make_unique<Core::TCommand<CTimerProxyBase>>(*this, &CTimerProxyBase::OnTimer);
    m_timers.AddTimer(ms, m_timerCommand.get());
}

void CTimerProxyBase::UnregisterTimer()
{
    if (m_timerCommand == nullptr)
    {
        return;
    }
    // Removed without the provider's destroy: a command the provider refused is deleted too.
    Core::ICommand* command = m_timerCommand.get();
    m_timers.RemoveTimer(command, false);
    // The null pointer is what SetRefreshTime reads as "timer not started".
    m_timerCommand.reset();
}

} // namespace Zindel::DataModel
