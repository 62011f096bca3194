// A thread that runs commands posted from any thread and the periodic timers registered with it.
#include "core/threads/CMessageLoop.h"

#include "core/system/CAutoLock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace Zindel::System
{

namespace
{

int64_t ToSigned(uint64_t ticks)
{
    return ticks > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(ticks);
}

// Both values are not negative.
int64_t SaturatingAdd(int64_t a, int64_t b)
{
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}

} // namespace

// A synchronous caller's record, on the caller's stack until `done` is set.
struct CMessageLoop::SSyncCall
{
    CEvent done{false};
    bool ran = false;
};

struct CMessageLoop::STimerEntry
{
    STimerEntry(const IHostClock& clock, Core::ICommand* timerCommand) : watch(clock), command(timerCommand)
    {
        watch.Start();
    }

    // The period counts from the watch's start. Both are guarded by the timer lock, as is `due`.
    CPreciseCPUWatch watch;
    uint64_t period = 0;
    Core::ICommand* const command;
    bool due = false;
    // Held by the loop thread while the command runs, so removing waits for it.
    CCriticalSection lock;
    // Guarded by the entry lock: once set, the command never runs again.
    bool removed = false;
};

CMessageLoop::CQueueEntry::CQueueEntry(Core::ICommand* command, bool owned, SSyncCall* call)
    : TOwnership<Core::ICommand>(command, owned ? 1 : 0), m_call(call)
{
}

CMessageLoop::CMessageLoop(const IHostClock& clock)
    : m_clock(clock), m_thread(new Core::TCommand<CMessageLoop>(*this, &CMessageLoop::RunLoop), true, false),
      m_serializer(this)
{
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    std::deque<CQueueEntry> dropped;
    {
        Core::CAutoLock lock(m_queueLock);
        dropped.swap(m_queue);
    }
    CompleteNotRun(dropped);
    Core::CAutoLock lock(m_timerLock);
    m_timers.clear();
    m_due.clear();
    m_runningTimer.reset();
}

bool CMessageLoop::Start()
{
    if (m_thread.IsCurrentThread())
    {
        return m_running.load();
    }
    std::lock_guard<std::mutex> control(m_control);
    if (m_running.load())
    {
        return true;
    }
    // Reaps a loop thread that was stopped from within and has ended since, or is ending.
    m_thread.Join(-1);
    {
        Core::CAutoLock lock(m_queueLock);
        m_accepting = true;
    }
    m_nextWait = -1;
    m_running.store(true);
    // The first turn examines whatever was posted or added while the loop did not run.
    m_wakeUp.Set();
    if (!m_thread.Start())
    {
        m_running.store(false);
        Core::CAutoLock lock(m_queueLock);
        m_accepting = false;
        return false;
    }
    m_startedEvent.Wait(-1);
    return true;
}

void CMessageLoop::Stop()
{
    if (m_thread.IsCurrentThread())
    {
        m_running.store(false);
        m_wakeUp.Set();
        return;
    }
    std::lock_guard<std::mutex> control(m_control);
    m_running.store(false);
    m_wakeUp.Set();
    m_thread.Join(-1);
}

CTimerSerializer& CMessageLoop::GetTimerSerializer()
{
    return m_serializer;
}

bool CMessageLoop::Invoke(Core::ICommand* command, bool destroyAfter)
{
    if (command == nullptr)
    {
        return false;
    }
    if (m_thread.IsCurrentThread())
    {
        Core::TOwnership<Core::ICommand> held(command, destroyAfter ? 1 : 0);
        command->Execute();
        return true;
    }
    SSyncCall call;
    bool queued = false;
    {
        Core::CAutoLock lock(m_queueLock);
        if (m_accepting)
        {
            m_queue.emplace_front(command, destroyAfter, &call);
            queued = true;
        }
    }
    if (!queued)
    {
        Core::TOwnership<Core::ICommand> refused(command, destroyAfter ? 1 : 0);
        return false;
    }
    m_wakeUp.Set();
    call.done.Wait(-1);
    return call.ran;
}

bool CMessageLoop::InvokeAsync(Core::ICommand* command, bool destroyAfter)
{
    if (command == nullptr)
    {
        return false;
    }
    {
        Core::CAutoLock lock(m_queueLock);
        m_queue.emplace_back(command, destroyAfter, nullptr);
    }
    return m_wakeUp.Set();
}

bool CMessageLoop::AddTimer(int periodMs, Core::ICommand* command)
{
    if (command == nullptr || periodMs < 0)
    {
        return false;
    }
    auto fresh = std::make_shared<STimerEntry>(m_clock, command);
    fresh->period = fresh->watch.MillisecondsToTicks(periodMs);
    {
        Core::CAutoLock lock(m_timerLock);
        const auto [found, inserted] = m_timers.try_emplace(command, fresh);
        if (!inserted)
        {
            const std::shared_ptr<STimerEntry>& entry = found->second;
            entry->period = fresh->period;
            entry->watch.Start();
            RemoveFromDue(entry);
        }
    }
    return m_wakeUp.Set();
}

void CMessageLoop::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    if (command == nullptr)
    {
        return;
    }
    std::shared_ptr<STimerEntry> entry;
    std::shared_ptr<STimerEntry> running;
    {
        Core::CAutoLock lock(m_timerLock);
        const auto found = m_timers.find(command);
        if (found != m_timers.end())
        {
            entry = found->second;
            m_timers.erase(found);
            RemoveFromDue(entry);
        }
        if (m_runningTimer != nullptr && m_runningTimer->command == command)
        {
            running = m_runningTimer;
        }
    }
    // Entry locks are taken without the timer lock: a timer command that adds or removes
    // timers takes the timer lock while the loop holds its entry lock, so waiting for an entry
    // lock under the timer lock could deadlock.
    if (entry != nullptr)
    {
        Core::CAutoLock lock(entry->lock);
        entry->removed = true;
    }
    if (running != nullptr && running != entry)
    {
        // Somebody else removed this timer and its command is still running: wait for it too.
        Core::CAutoLock lock(running->lock);
    }
    // A command without a timer is still the caller's to have destroyed.
    if (destroy)
    {
        Core::TOwnership<Core::ICommand> destroyed(command, 1);
        command = nullptr;
    }
}

void CMessageLoop::RemoveFromDue(const std::shared_ptr<STimerEntry>& entry)
{
    if (entry->due)
    {
        m_due.erase(std::remove(m_due.begin(), m_due.end(), entry), m_due.end());
        entry->due = false;
    }
}

void CMessageLoop::RunLoop()
{
    m_startedEvent.Set();
    while (true)
    {
        // A timer found due needs no wait: the loop runs it on this turn instead of sleeping for nothing.
        if (m_nextWait != 0)
        {
            m_wakeUp.Wait(m_nextWait);
        }
        if (!m_running.load())
        {
            break;
        }
        bool ranSomething = true;
        while (ranSomething && m_running.load())
        {
            ranSomething = RunNextQueued();
            if (!m_running.load())
            {
                break;
            }
            ranSomething = RunNextDue() || ranSomething;
        }
        if (!m_running.load())
        {
            break;
        }
        ComputeNextWait();
    }
    EndLoop();
}

bool CMessageLoop::RunNextQueued()
{
    std::optional<CQueueEntry> entry;
    {
        Core::CAutoLock lock(m_queueLock);
        if (m_queue.empty())
        {
            return false;
        }
        entry.emplace(std::move(m_queue.front()));
        m_queue.pop_front();
    }
    entry->Get()->Execute();
    SSyncCall* call = entry->m_call;
    // Deletes an owned command before its caller resumes.
    entry.reset();
    if (call != nullptr)
    {
        call->ran = true;
        call->done.Set();
    }
    return true;
}

bool CMessageLoop::RunNextDue()
{
    std::shared_ptr<STimerEntry> entry;
    {
        Core::CAutoLock lock(m_timerLock);
        if (m_due.empty())
        {
            return false;
        }
        entry = m_due.front();
        m_due.pop_front();
        entry->due = false;
        entry->watch.Start();
        m_runningTimer = entry;
    }
    {
        Core::CAutoLock lock(entry->lock);
        if (!entry->removed)
        {
            entry->command->Execute();
        }
    }
    Core::CAutoLock lock(m_timerLock);
    m_runningTimer.reset();
    return true;
}

void CMessageLoop::ComputeNextWait()
{
    Core::CAutoLock lock(m_timerLock);
    CPreciseCPUWatch local(m_clock);
    local.Start();
    if (m_timers.empty())
    {
        m_nextWait = -1;
        return;
    }
    // The next due time, in ticks from the start of this computation.
    int64_t nextDue = INT64_MAX;
    for (const auto& [command, entry] : m_timers)
    {
        int64_t remaining = ToSigned(entry->period) - ToSigned(entry->watch.GetElapsedTicks());
        if (remaining <= 0)
        {
            // Elapsed 0 until it runs, so it is not found due twice.
            entry->watch.Reset();
            if (!entry->due)
            {
                entry->due = true;
                m_due.push_back(entry);
            }
            remaining = 0;
        }
        nextDue = std::min(nextDue, SaturatingAdd(remaining, ToSigned(local.GetElapsedTicks())));
    }
    if (!m_due.empty())
    {
        m_nextWait = 0;
        return;
    }
    const int64_t wait = std::max<int64_t>(0, nextDue - ToSigned(local.GetElapsedTicks()));
    const double ms = std::ceil(local.TicksToMilliseconds(static_cast<uint64_t>(wait)));
    // Rounded up to the whole milliseconds the wait takes: the loop sleeps until the timer is due and runs
    // it on the turn it wakes. Rounded down, a wait of less than a millisecond would be none at all, and
    // the loop would spin through its last fraction of a millisecond before every tick.
    m_nextWait = ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
}

void CMessageLoop::EndLoop()
{
    std::deque<CQueueEntry> waiting;
    {
        Core::CAutoLock lock(m_queueLock);
        m_accepting = false;
        std::deque<CQueueEntry> kept;
        for (CQueueEntry& entry : m_queue)
        {
            (entry.m_call != nullptr ? waiting : kept).push_back(std::move(entry));
        }
        m_queue.swap(kept);
    }
    CompleteNotRun(waiting);
    m_startedEvent.Reset();
}

void CMessageLoop::CompleteNotRun(std::deque<CQueueEntry>& entries)
{
    while (!entries.empty())
    {
        SSyncCall* call = entries.front().m_call;
        entries.pop_front();
        if (call != nullptr)
        {
            call->ran = false;
            call->done.Set();
        }
    }
}

} // namespace Zindel::System
