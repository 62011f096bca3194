// A thread invoker that forwards synchronous calls and runs asynchronous ones in batches from a timer.
#pragma once

#include "core/events/ICommand.h"
#include "core/ownership/TOwnership.h"
#include "core/system/CCriticalSection.h"
#include "core/threads/IThreadInvoker.h"
#include "core/timers/IRefreshTime.h"
#include "core/timers/ITimerProvider.h"

#include <atomic>
#include <deque>

namespace Zindel::System
{

// Asynchronous calls may come from any thread; they queue up whether it is started or not,
// and run, in order, at the next batch on the timer's thread while it is started. Lock order:
// the run lock before the queue lock.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
    // Neither the invoker nor the timer provider is owned; both must outlive this object.
    CThreadInvokerSerializer(IThreadInvoker* wrapped, ITimerProvider* timers, int periodMs);
    CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
    CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;

    // Runs the command through the wrapped invoker at once.
    bool Invoke(Core::ICommand* command, bool destroyAfter) override;
    bool InvokeAsync(Core::ICommand* command, bool destroyAfter) override;
    // Stops when started, so the timer never runs a destroyed serializer, then drops the
    // queue without running it.
    ~CThreadInvokerSerializer() override;
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override;
    // One batch: runs the queued commands, also those queued meanwhile, until the queue is
    // empty or a command stops the serializer.
    void Execute() override;

    // Adds its timer; nothing when already started.
    void Start();
    void Stop();
    // Drops every queued command without running it, after a running batch has ended.
    void Clear();

private:
    std::deque<Core::TOwnership<Core::ICommand>> m_queue;
    ITimerProvider* m_timers;
    IThreadInvoker* m_wrapped;
    CCriticalSection m_queueLock;
    CCriticalSection m_runLock;
    int m_period;
    std::atomic<bool> m_registered{false};
};

} // namespace Zindel::System
