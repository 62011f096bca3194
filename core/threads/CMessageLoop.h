// A thread that runs commands posted from any thread and the periodic timers registered with it.
#pragma once

#include "core/events/ICommand.h"
#include "core/events/TCommand.h"
#include "core/ownership/TOwnership.h"
#include "core/system/CCriticalSection.h"
#include "core/system/CEvent.h"
#include "core/system/CWaitableEvent.h"
#include "core/threads/CCommandThread.h"
#include "core/threads/IThreadInvoker.h"
#include "core/timers/CPreciseCPUWatch.h"
#include "core/timers/CTimerSerializer.h"
#include "core/timers/ITimerProvider.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Zindel::System
{

// Asynchronous calls run in the order they were posted; a synchronous call from another
// thread jumps ahead of them and its caller resumes once it has run; a call made on the
// loop's own thread runs at once. Queued commands and due timers take turns, one of each
// per pass. A timer's period counts from the moment its command last started; a command
// that outlasts its period is followed at once by one more run, and missed periods are not
// made up. With no timer the loop waits without a time-out.
//
// Commands and timers may be added before Start and run once the loop runs. A synchronous
// call on a loop that is not running is refused at once, and one still waiting when the
// loop stops is completed as not run (false); an owned command is deleted in both cases.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    // The clock must outlive the loop.
    explicit CMessageLoop(const IHostClock& clock = CPreciseCPUWatch::DefaultClock());
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    bool Invoke(Core::ICommand* command, bool destroyAfter) override;
    bool InvokeAsync(Core::ICommand* command, bool destroyAfter) override;
    // Stops the loop, then deletes the owned commands still queued without running them.
    // Not to be called from the loop's own thread.
    ~CMessageLoop() override;
    // Adding a command that already has a timer changes its period and restarts its
    // countdown. A negative period or a null command is refused.
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    // Returns once the command is not running on the loop thread and will not run again,
    // also when another thread, or the command itself, removes the same timer meanwhile.
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

    // Returns once the loop thread runs; true also when it already ran. False on the loop's
    // own thread after it was stopped from there, or when no thread could be created.
    bool Start();
    // Ends the loop and joins its thread. From the loop's own thread, the loop ends after the
    // running command returns and nothing is joined.
    void Stop();
    // Used on the loop thread only, like every timer serializer on its base provider's thread.
    CTimerSerializer& GetTimerSerializer();

private:
    struct SSyncCall;
    struct STimerEntry;

    class CQueueEntry : public Core::TOwnership<Core::ICommand>
    {
    public:
        CQueueEntry(Core::ICommand* command, bool owned, SSyncCall* call);
        CQueueEntry(CQueueEntry&&) = default;
        CQueueEntry& operator=(CQueueEntry&&) = default;
        ~CQueueEntry() override = default;

        // Null for an asynchronous call.
        SSyncCall* m_call;
    };

    void RunLoop();
    bool RunNextQueued();
    bool RunNextDue();
    void ComputeNextWait();
    void EndLoop();
    void RemoveFromDue(const std::shared_ptr<STimerEntry>& entry);
    static void CompleteNotRun(std::deque<CQueueEntry>& entries);

    const IHostClock& m_clock;
    CCriticalSection m_queueLock;
    std::deque<CQueueEntry> m_queue;
    // Whether synchronous calls are taken; guarded by the queue lock.
    bool m_accepting = false;
    std::unordered_map<Core::ICommand*, std::shared_ptr<STimerEntry>> m_timers;
    // Entries are shared so that a due entry stays valid while the loop holds it, even when
    // RemoveTimer takes it out of the table meanwhile.
    std::deque<std::shared_ptr<STimerEntry>> m_due;
    // The timer entry whose command the loop is running, if any.
    std::shared_ptr<STimerEntry> m_runningTimer;
    CCriticalSection m_timerLock;
    std::atomic<bool> m_running{false};
    CWaitableEvent m_wakeUp{false};
    CEvent m_startedEvent{false};
    // Serialises Start and Stop from threads other than the loop's.
    std::mutex m_control;
    CCommandThread m_thread;
    // Read and written on the loop thread only.
    int m_nextWait = -1;
    // Declared last so that it is destroyed first, while the timer table it unregisters
    // from still exists.
    CTimerSerializer m_serializer;
};

} // namespace Zindel::System
