// A timer provider with its own message-loop thread whose timers run on a target thread.
#pragma once

#include "core/events/CMTEventProvider.h"
#include "core/events/IEnable.h"
#include "core/threads/CMessageLoop.h"
#include "core/threads/IThreadInvoker.h"
#include "core/timers/CTimerWithThreadSynchronization.h"
#include "core/timers/ITimerProvider.h"

namespace Zindel::System
{

// Timers may be added enabled or not; they tick only while enabled, which is while its
// loop thread runs. A tick still waiting on the target thread after this object is destroyed
// does not run. Used from the target thread, like its synchronising timer.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    // The target invoker is not owned and must outlive this object.
    CThreadedTimer(IThreadInvoker* target, bool enabled);
    CThreadedTimer(const CThreadedTimer&) = delete;
    CThreadedTimer& operator=(const CThreadedTimer&) = delete;

    bool AddTimer(int periodMs, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;
    // Stops and joins the loop thread first.
    ~CThreadedTimer() override;
    // Starts the loop thread (one, however often it is enabled) or stops and joins it.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;

private:
    CMessageLoop m_loop;
    CTimerWithThreadSynchronization m_synchronization;
    bool m_enabled = false;
    CMTEventProvider m_enabledChanged;
};

} // namespace Zindel::System
