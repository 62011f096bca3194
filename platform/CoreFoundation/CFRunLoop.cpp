// Run loops, run-loop timers and the clock: one lock guards every run loop's state, and nothing is called
// out (performs, timer callouts, context releases) while it is held.
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <sys/types.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::AsMutable;
using Zindel::Platform::CF::CObject;

// Modes are compared with CFEqual, so a caller's own string with the same characters selects the
// same mode as this constant.
const CFRunLoopMode kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");
// CFRunLoopRunInMode and CFRunLoopAddCommonMode both refuse this name; it only ever appears as a
// filing mode, which Matches expands to the run loop's common modes.
const CFRunLoopMode kCFRunLoopCommonModes = CFSTR("kCFRunLoopCommonModes");

namespace
{

// Allocated once and never destroyed: threads may still finish their run loops during static destruction.
std::mutex& Lock()
{
    // Being a function-local static, the mutex exists on the first call, even when that call comes
    // from another file's static initializer.
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

// Seconds between the reference date of absolute times and the Unix epoch.
constexpr double kReferenceDateOffset = 978307200.0;

// Both clocks are sampled once, on the first call of RealClock; later wall-clock adjustments do
// not move Now, because only steady-clock time is added on top.
struct SRealClock
{
    std::chrono::steady_clock::time_point steadyAtLoad = std::chrono::steady_clock::now();
    double absoluteAtLoad =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
        kReferenceDateOffset;
};

// Function-local static initialization is thread-safe, so concurrent first calls all see one
// sample.
const SRealClock& RealClock()
{
    static const SRealClock clock;
    return clock;
}

// ZindelCFUseVirtualTime stores g_virtualNow before this flag, both with release order, so a
// reader that sees the flag set with acquire also sees the start value.
std::atomic<bool> g_virtual{false};
std::atomic<double> g_virtualNow{0.0};

// Example: if the first call saw the wall clock at 700000000.0 seconds past the reference date and
// 2.5 steady seconds have passed since, the result is 700000002.5.
double Now()
{
    if (g_virtual.load(std::memory_order_acquire))
    {
        return g_virtualNow.load(std::memory_order_acquire);
    }
    const SRealClock& clock = RealClock();
    return clock.absoluteAtLoad +
           std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.steadyAtLoad).count();
}

bool SameMode(CFStringRef a, CFStringRef b)
{
    return CFEqual(a, b);
}

// Modes are retained while something is filed under them; constant strings ignore both calls.
void ReleaseModes(const std::vector<CFStringRef>& modes)
{
    for (CFStringRef mode : modes)
    {
        CFRelease(mode);
    }
}

// Process-wide and only ever incremented, so each timer gets a distinct sequence and newer timers
// get larger ones; relaxed order is enough because only that ordering is used.
std::atomic<uint64_t> g_timerSequence{0};

} // namespace

struct CFOpaqueRunLoopTimer final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kRunLoopTimerTypeID;

    CFOpaqueRunLoopTimer(CFAbsoluteTime fireDate, CFTimeInterval interval, CFIndex order,
                         CFRunLoopTimerCallBack callout, const CFRunLoopTimerContext& context)
        : CObject(kTypeID), interval(interval), order(order), callout(callout), context(context),
          sequence(g_timerSequence.fetch_add(1, std::memory_order_relaxed)), fireDate(fireDate)
    {
        // The stored context keeps whatever retain returned as its info, so the destructor's
        // release gets the retained pointer; with null info neither retain nor release is ever
        // called.
        if (context.retain && context.info)
        {
            this->context.info = const_cast<void*>(context.retain(context.info));
        }
    }
    ~CFOpaqueRunLoopTimer() override
    {
        if (context.release && context.info)
        {
            context.release(context.info);
        }
    }

    // An interval of 0 or less makes a one-shot timer; CFRunLoopTimerCreate turns a NaN interval
    // into 0.
    bool Repeats() const { return interval > 0.0; }

    const CFTimeInterval interval;
    const CFIndex order;
    const CFRunLoopTimerCallBack callout;
    // Not const because the constructor replaces info with the retained value.
    CFRunLoopTimerContext context;
    // Breaks ties between timers due at the same date and of the same order: the older fires first.
    const uint64_t sequence;

    // Guarded by the lock.
    CFAbsoluteTime fireDate;
    // Cleared only by CFRunLoopTimerInvalidate and never set back; invalid timers are not fired,
    // not added and keep their fire date.
    bool valid = true;
    // A timer that fires once is not fired again by a run nested in its own callout.
    bool firing = false;
    // Set by CFRunLoopAddTimer and cleared by TakeTimer and Finish; it lets Invalidate find the
    // entry without a loop argument and lets AddTimer refuse a second run loop.
    CFOpaqueRunLoop* runLoop = nullptr;
};

// One per thread id, made by FindOrMake and kept in the registry until Finish.
struct CFOpaqueRunLoop final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kRunLoopTypeID;

    CFOpaqueRunLoop(pid_t thread, bool isMain) : CObject(kTypeID), thread(thread), isMain(isMain)
    {
        // With the default mode common from the start, a timer or perform filed under
        // kCFRunLoopCommonModes runs in the default mode without any CFRunLoopAddCommonMode call.
        commonModes.push_back(kCFRunLoopDefaultMode);
    }
    ~CFOpaqueRunLoop() override { ReleaseModes(commonModes); }

    // Each timer has at most one entry in timers; its modes are retained strings with no two
    // equal, as CFRunLoopAddTimer checks before adding.
    struct STimerEntry
    {
        CFOpaqueRunLoopTimer* timer;
        // May hold kCFRunLoopCommonModes, which stands for every common mode.
        std::vector<CFStringRef> modes;
    };

    // The mode is retained when queued and released after perform runs or after discard; sequence
    // comes from nextPerform.
    struct SPerform
    {
        ZindelCFRunLoopPerformCallBack perform;
        ZindelCFRunLoopPerformCallBack discard;
        void* info;
        CFStringRef mode;
        uint64_t sequence;
    };

    bool IsCommonMode(CFStringRef mode) const
    {
        return std::any_of(commonModes.begin(), commonModes.end(),
                           [&](CFStringRef m) { return SameMode(m, mode); });
    }

    // Whether something filed under `filed` runs when the loop runs in `running`.
    bool Matches(CFStringRef filed, CFStringRef running) const
    {
        // Example: filed under kCFRunLoopCommonModes and running in the default mode gives true,
        // since the default mode is common; running in a mode never added as common gives false.
        return SameMode(filed, running) || (SameMode(filed, kCFRunLoopCommonModes) && IsCommonMode(running));
    }

    bool TimerMatches(const STimerEntry& entry, CFStringRef running) const
    {
        return std::any_of(entry.modes.begin(), entry.modes.end(),
                           [&](CFStringRef filed) { return Matches(filed, running); });
    }

    // The pointer goes into the timers vector, so it is only good until timers is next changed or
    // the lock is released.
    STimerEntry* FindTimer(const CFOpaqueRunLoopTimer* timer)
    {
        const auto found = std::find_if(timers.begin(), timers.end(),
                                        [&](const STimerEntry& entry) { return entry.timer == timer; });
        return found == timers.end() ? nullptr : &*found;
    }

    // Takes the timer's entry out; the caller releases the timer and the modes after unlocking.
    STimerEntry TakeTimer(const CFOpaqueRunLoopTimer* timer)
    {
        const auto found = std::find_if(timers.begin(), timers.end(),
                                        [&](const STimerEntry& entry) { return entry.timer == timer; });
        // The timer must be in timers; callers make sure through FindTimer or through the timer's
        // runLoop field.
        STimerEntry taken = std::move(*found);
        timers.erase(found);
        // With runLoop cleared, a timer that is still valid can later be added to any run loop.
        taken.timer->runLoop = nullptr;
        return taken;
    }

    // Makes a waiting run see a change: a perform, a stop, a timer or the virtual clock moved.
    void Wake()
    {
        // Wait compares wakeCount with the value it saw on entry, so a spurious wakeup of the
        // condition variable does not end a wait but any Wake does.
        ++wakeCount;
        changed.notify_all();
    }

    double NextFireDate(CFStringRef mode) const
    {
        // 0 stands for no timer, as CFRunLoopGetNextTimerFireDate also returns; a one-shot timer
        // inside its own callout is left out, so a nested run does not wait on it.
        double next = 0.0;
        for (const STimerEntry& entry : timers)
        {
            if (entry.timer->valid && !entry.timer->firing && TimerMatches(entry, mode) &&
                (next == 0.0 || entry.timer->fireDate < next))
            {
                next = entry.timer->fireDate;
            }
        }
        return next;
    }

    // Counts every matching perform, also those queued after the current pass began.
    bool HasPerform(CFStringRef mode) const
    {
        return std::any_of(performs.begin(), performs.end(),
                           [&](const SPerform& perform) { return Matches(perform.mode, mode); });
    }

    // Unlike NextFireDate this counts timers not yet due and one-shots in their callout, so a run
    // does not report Finished while such a timer exists.
    bool HasTimer(CFStringRef mode) const
    {
        return std::any_of(timers.begin(), timers.end(),
                           [&](const STimerEntry& entry)
                           { return entry.timer->valid && TimerMatches(entry, mode); });
    }

    // Key in the registry; isMain compares it with the process id, which is the main thread's id
    // on Linux.
    const pid_t thread;
    const bool isMain;

    // Everything below is guarded by the lock.
    std::vector<CFStringRef> commonModes;
    std::vector<STimerEntry> timers;
    std::deque<SPerform> performs;
    // Next perform sequence; RunPerforms snapshots it so performs queued during a pass wait for
    // the next pass.
    uint64_t nextPerform = 0;
    // Set only by Finish; after it, performs are refused and timers are not added.
    bool finished = false;
    // Consumed by the next check in CFRunLoopRunInMode, so a stop made while the loop is not
    // running ends its next run.
    bool stopRequested = false;
    // True only while inside Wait; CFRunLoopIsWaiting reads it.
    bool waiting = false;
    uint64_t wakeCount = 0;
    std::condition_variable changed;
};

namespace
{

// Run loops by thread id; each holds one reference of its run loop until its thread ends.
std::unordered_map<pid_t, CFOpaqueRunLoop*>& Registry()
{
    // Never deleted, like the lock, so thread exits during static destruction can still erase from
    // it.
    static auto* const registry = new std::unordered_map<pid_t, CFOpaqueRunLoop*>;
    return *registry;
}

// Called with the lock held.
CFOpaqueRunLoop* FindOrMake(pid_t thread)
{
    // Inserting a null placeholder first lets one hash lookup serve both finding and making.
    auto [entry, inserted] = Registry().try_emplace(thread, nullptr);
    if (inserted)
    {
        entry->second = new CFOpaqueRunLoop(thread, thread == getpid());
    }
    return entry->second;
}

// Takes the lock itself, so callers must not hold it; used when the virtual clock moves or is
// switched.
void WakeAll()
{
    std::lock_guard<std::mutex> lock(Lock());
    for (auto& [thread, runLoop] : Registry())
    {
        runLoop->Wake();
    }
}

// Finishes the thread's run loop when the thread ends: queued performs are discarded, timers removed, and
// later performs refused.
void Finish(CFOpaqueRunLoop* runLoop)
{
    // The queues are swapped out under the lock and their discards and releases run after
    // unlocking, so those callbacks can call back into run loops without deadlocking.
    std::deque<CFOpaqueRunLoop::SPerform> performs;
    std::vector<CFOpaqueRunLoop::STimerEntry> timers;
    {
        std::lock_guard<std::mutex> lock(Lock());
        runLoop->finished = true;
        // Erasing here means a later lookup of the same thread id, once the id is reused, makes a
        // new run loop instead of returning this finished one.
        Registry().erase(runLoop->thread);
        performs.swap(runLoop->performs);
        timers.swap(runLoop->timers);
        for (const auto& entry : timers)
        {
            entry.timer->runLoop = nullptr;
        }
    }
    for (const auto& perform : performs)
    {
        if (perform.discard)
        {
            perform.discard(perform.info);
        }
        CFRelease(perform.mode);
    }
    for (const auto& entry : timers)
    {
        ReleaseModes(entry.modes);
        CFRelease(entry.timer);
    }
    // Drops the reference the registry held.
    CFRelease(runLoop);
}

// Its destructor runs when the thread exits and finishes the run loop that CFRunLoopGetCurrent
// attached to the thread.
struct SThreadRunLoop
{
    CFOpaqueRunLoop* runLoop = nullptr;
    ~SThreadRunLoop()
    {
        if (runLoop)
        {
            Finish(runLoop);
        }
    }
};

thread_local SThreadRunLoop t_runLoop;

// Runs the performs of the mode that were queued when the pass began (one only when asked), each with the
// lock released; returns how many ran.
int RunPerforms(CFOpaqueRunLoop* runLoop, CFStringRef mode, bool onlyOne, std::unique_lock<std::mutex>& lock)
{
    // Example: with performs 0 and 1 queued, last is 2; if perform 0 queues another, that one gets
    // sequence 2 and waits for the next pass, so a perform that requeues itself cannot starve
    // timers.
    const uint64_t last = runLoop->nextPerform;
    int ran = 0;
    for (;;)
    {
        // The search restarts from the front each time because the deque may have changed while
        // unlocked; the first match is the oldest matching perform.
        const auto found =
            std::find_if(runLoop->performs.begin(), runLoop->performs.end(),
                         [&](const auto& perform)
                         { return perform.sequence < last && runLoop->Matches(perform.mode, mode); });
        if (found == runLoop->performs.end())
        {
            return ran;
        }
        // Copied before the erase, because the element is gone once the lock is released and other
        // threads change the deque.
        const CFOpaqueRunLoop::SPerform perform = *found;
        runLoop->performs.erase(found);
        lock.unlock();
        perform.perform(perform.info);
        CFRelease(perform.mode);
        lock.lock();
        ++ran;
        if (onlyOne)
        {
            return ran;
        }
    }
}

// Fires the timers of the mode that are due now, earliest first; a callout may add, remove, move or
// invalidate any timer, its own included.
void FireDueTimers(CFOpaqueRunLoop* runLoop, CFStringRef mode, std::unique_lock<std::mutex>& lock)
{
    // Sampled once for the whole pass; timers made due by a callout wait for the next pass.
    const double now = Now();
    std::vector<CFOpaqueRunLoopTimer*> due;
    for (const auto& entry : runLoop->timers)
    {
        if (entry.timer->valid && !entry.timer->firing && entry.timer->fireDate <= now &&
            runLoop->TimerMatches(entry, mode))
        {
            due.push_back(entry.timer);
            // Retained so that a timer invalidated or removed by an earlier callout stays alive
            // until the releases at the end.
            CFRetain(entry.timer);
        }
    }
    // Example: timer A due at 10 with order 1 and timer B due at 10 with order 0 fire B first;
    // with equal order too, the smaller sequence goes first.
    std::sort(due.begin(), due.end(),
              [](const CFOpaqueRunLoopTimer* a, const CFOpaqueRunLoopTimer* b)
              {
                  if (a->fireDate != b->fireDate)
                  {
                      return a->fireDate < b->fireDate;
                  }
                  return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
              });
    for (CFOpaqueRunLoopTimer* timer : due)
    {
        const auto* entry = runLoop->FindTimer(timer);
        // Each condition is checked again because an earlier callout may have invalidated,
        // removed, moved or unfiled this timer; the entry is looked up fresh since timers may have
        // been reallocated.
        if (!timer->valid || timer->firing || !entry || !runLoop->TimerMatches(*entry, mode) ||
            timer->fireDate > now)
        {
            continue;
        }
        if (!timer->Repeats())
        {
            // Set under the lock so a run nested in the callout neither fires nor waits on this
            // timer; it is never cleared, as the timer is invalidated after the callout.
            timer->firing = true;
        }
        else
        {
            // Firings missed while the loop did not run are not made up: the next one is the first
            // scheduled date after now.
            const double missed = std::floor((now - timer->fireDate) / timer->interval);
            // Example: fireDate 10, interval 3, now 17 gives missed = floor(7 / 3) = 2 and a new
            // fireDate of 10 + 3 * 3 = 19, the first date after 17.
            timer->fireDate += (missed + 1.0) * timer->interval;
            // Catches floating-point rounding that leaves the sum at or before now.
            if (timer->fireDate <= now)
            {
                timer->fireDate = now + timer->interval;
            }
        }
        lock.unlock();
        timer->callout(reinterpret_cast<CFRunLoopTimerRef>(timer), timer->context.info);
        if (!timer->Repeats())
        {
            // Called without the lock, since CFRunLoopTimerInvalidate takes it itself.
            CFRunLoopTimerInvalidate(reinterpret_cast<CFRunLoopTimerRef>(timer));
        }
        lock.lock();
    }
    lock.unlock();
    // Released without the lock, since the last release may destroy the timer and call its
    // context's release.
    for (CFOpaqueRunLoopTimer* timer : due)
    {
        CFRelease(timer);
    }
    lock.lock();
}

// Waits, with the lock held, for a change or until the absolute time `until`.
void Wait(CFOpaqueRunLoop* runLoop, double until, std::unique_lock<std::mutex>& lock)
{
    // Read with the lock held, so any Wake from this point on ends the wait.
    const uint64_t seen = runLoop->wakeCount;
    const auto changed = [&] { return runLoop->wakeCount != seen; };
    runLoop->waiting = true;
    if (g_virtual.load(std::memory_order_acquire))
    {
        // Virtual time moves only by a call that wakes every run loop.
        runLoop->changed.wait(lock, changed);
    }
    else
    {
        // The cap keeps a huge or infinite deadline from overflowing the steady-clock conversion;
        // a negative value gives a deadline already passed, so the wait returns at once.
        const double seconds = std::min(until - Now(), 1.0e6);
        const auto deadline =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
        // When the time passes without a change, control returns to the run's loop, which fires
        // whatever is due.
        runLoop->changed.wait_until(lock, deadline, changed);
    }
    runLoop->waiting = false;
}

CFOpaqueRunLoop* ToRunLoop(CFRunLoopRef runLoop)
{
    return AsMutable<CFOpaqueRunLoop>(runLoop);
}

CFOpaqueRunLoopTimer* ToTimer(CFRunLoopTimerRef timer)
{
    return AsMutable<CFOpaqueRunLoopTimer>(timer);
}

} // namespace

CFAbsoluteTime CFAbsoluteTimeGetCurrent()
{
    return Now();
}

// Waking every run loop makes waiting runs recompute their wait with the new clock.
void ZindelCFUseVirtualTime(Boolean enabled, CFAbsoluteTime start)
{
    g_virtualNow.store(start, std::memory_order_release);
    g_virtual.store(enabled, std::memory_order_release);
    WakeAll();
}

Boolean ZindelCFIsVirtualTime()
{
    return g_virtual.load(std::memory_order_acquire);
}

void ZindelCFSetVirtualTime(CFAbsoluteTime now)
{
    if (!g_virtual.load(std::memory_order_acquire))
    {
        return;
    }
    double current = g_virtualNow.load(std::memory_order_acquire);
    // Only ever raises the value: with current 5 and now 3 the loop ends at once and 5 stays;
    // concurrent callers end with the largest value.
    while (current < now && !g_virtualNow.compare_exchange_weak(current, now, std::memory_order_acq_rel))
    {
    }
    WakeAll();
}

void ZindelCFAdvanceVirtualTime(CFTimeInterval seconds)
{
    // Zero, negative and NaN seconds all fail this test and do nothing.
    if (seconds > 0.0)
    {
        ZindelCFSetVirtualTime(g_virtualNow.load(std::memory_order_acquire) + seconds);
    }
}

CFTypeID CFRunLoopGetTypeID()
{
    return CFOpaqueRunLoop::kTypeID;
}

CFRunLoopRef CFRunLoopGetCurrent()
{
    // The thread-local is only touched by its own thread, so checking it needs no lock.
    if (!t_runLoop.runLoop)
    {
        std::lock_guard<std::mutex> lock(Lock());
        t_runLoop.runLoop = FindOrMake(gettid());
    }
    return t_runLoop.runLoop;
}

CFRunLoopRef CFRunLoopGetMain()
{
    // On the main thread this takes the path that attaches the run loop to t_runLoop, so that it
    // is finished when the thread exits.
    if (gettid() == getpid())
    {
        return CFRunLoopGetCurrent();
    }
    std::lock_guard<std::mutex> lock(Lock());
    return FindOrMake(getpid());
}

void CFRunLoopAddCommonMode(CFRunLoopRef runLoop, CFRunLoopMode mode)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    // The common-modes name cannot itself become a common mode.
    if (!loop || !mode || SameMode(mode, kCFRunLoopCommonModes))
    {
        return;
    }
    std::lock_guard<std::mutex> lock(Lock());
    if (!loop->IsCommonMode(mode))
    {
        loop->commonModes.push_back(static_cast<CFStringRef>(CFRetain(mode)));
        loop->Wake();
    }
}

CFRunLoopRunResult CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds,
                                      Boolean returnAfterSourceHandled)
{
    CFOpaqueRunLoop* runLoop = CFRunLoopGetCurrent();
    if (!mode || SameMode(mode, kCFRunLoopCommonModes))
    {
        return kCFRunLoopRunFinished;
    }
    // Example: seconds of -1 or NaN give a deadline of now, so after one pass the run returns
    // TimedOut unless it finished or stopped first.
    const double deadline = Now() + std::max(0.0, std::isnan(seconds) ? 0.0 : seconds);
    std::unique_lock<std::mutex> lock(Lock());
    for (;;)
    {
        // A stop made before this run, or during a nested one, is consumed here.
        if (runLoop->stopRequested)
        {
            runLoop->stopRequested = false;
            return kCFRunLoopRunStopped;
        }
        const int handled = RunPerforms(runLoop, mode, returnAfterSourceHandled, lock);
        // Timers fire in the same pass as the performs, even when a perform ran and the run then
        // returns HandledSource.
        FireDueTimers(runLoop, mode, lock);
        if (runLoop->stopRequested)
        {
            runLoop->stopRequested = false;
            return kCFRunLoopRunStopped;
        }
        if (handled > 0 && returnAfterSourceHandled)
        {
            return kCFRunLoopRunHandledSource;
        }
        const bool hasPerform = runLoop->HasPerform(mode);
        // The main run loop never reports Finished; it waits until the deadline instead.
        if (!runLoop->isMain && !hasPerform && !runLoop->HasTimer(mode))
        {
            return kCFRunLoopRunFinished;
        }
        const double now = Now();
        if (now >= deadline)
        {
            return kCFRunLoopRunTimedOut;
        }
        const double nextFire = runLoop->NextFireDate(mode);
        // A perform queued during the pass or a timer already due starts another pass without
        // waiting.
        if (hasPerform || (nextFire != 0.0 && nextFire <= now))
        {
            continue;
        }
        // Sleeps until the nearer of the deadline and the next timer, or until a Wake.
        Wait(runLoop, nextFire == 0.0 ? deadline : std::min(deadline, nextFire), lock);
    }
}

void CFRunLoopStop(CFRunLoopRef runLoop)
{
    if (CFOpaqueRunLoop* loop = ToRunLoop(runLoop))
    {
        std::lock_guard<std::mutex> lock(Lock());
        // The flag stays set until some run of this loop sees it.
        loop->stopRequested = true;
        loop->Wake();
    }
}

void CFRunLoopWakeUp(CFRunLoopRef runLoop)
{
    if (CFOpaqueRunLoop* loop = ToRunLoop(runLoop))
    {
        std::lock_guard<std::mutex> lock(Lock());
        loop->Wake();
    }
}

Boolean CFRunLoopIsWaiting(CFRunLoopRef runLoop)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    if (!loop)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(Lock());
    return loop->waiting;
}

Boolean ZindelCFRunLoopIsIdle(CFRunLoopRef runLoop, CFRunLoopMode mode)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    if (!loop || !mode)
    {
        return true;
    }
    std::lock_guard<std::mutex> lock(Lock());
    const double next = loop->NextFireDate(mode);
    // Idle means no matching perform and either no timer or the next one still in the future.
    return !loop->HasPerform(mode) && (next == 0.0 || next > Now());
}

Boolean ZindelCFRunLoopPerform(CFRunLoopRef runLoop, CFRunLoopMode mode,
                               ZindelCFRunLoopPerformCallBack perform, ZindelCFRunLoopPerformCallBack discard,
                               void* info)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    if (!loop || !mode || !perform)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(Lock());
    // Checked under the same lock Finish takes, so a perform is either queued before Finish swaps
    // the queue out, and then discarded, or refused here.
    if (loop->finished)
    {
        return false;
    }
    loop->performs.push_back(
        {perform, discard, info, static_cast<CFStringRef>(CFRetain(mode)), loop->nextPerform++});
    loop->Wake();
    return true;
}

CFTypeID CFRunLoopTimerGetTypeID()
{
    return CFOpaqueRunLoopTimer::kTypeID;
}

CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef, CFAbsoluteTime fireDate, CFTimeInterval interval,
                                       CFOptionFlags, CFIndex order, CFRunLoopTimerCallBack callout,
                                       CFRunLoopTimerContext* context)
{
    if (!callout)
    {
        return nullptr;
    }
    // Used when no context is given: no info and no callbacks.
    const CFRunLoopTimerContext none{0, nullptr, nullptr, nullptr, nullptr};
    // NaN would never be due and would break the ordering of due timers.
    const double interval0 = std::isnan(interval) ? 0.0 : interval;
    // A NaN fire date becomes the creation time, so the timer is due at once.
    const double date = std::isnan(fireDate) ? Now() : fireDate;
    return reinterpret_cast<CFRunLoopTimerRef>(
        new CFOpaqueRunLoopTimer(date, interval0, order, callout, context ? *context : none));
}

void CFRunLoopAddTimer(CFRunLoopRef runLoop, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    CFOpaqueRunLoopTimer* item = ToTimer(timer);
    if (!loop || !item || !mode)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(Lock());
    // An invalid timer, a finished run loop or a timer that belongs to another run loop leaves
    // everything unchanged.
    if (!item->valid || loop->finished || (item->runLoop && item->runLoop != loop))
    {
        return;
    }
    CFOpaqueRunLoop::STimerEntry* entry = loop->FindTimer(item);
    if (!entry)
    {
        // The run loop's own reference, dropped by the caller of TakeTimer or by Finish.
        CFRetain(item);
        item->runLoop = loop;
        loop->timers.push_back({item, {}});
        entry = &loop->timers.back();
    }
    // Adding a mode the timer already has changes nothing.
    if (std::none_of(entry->modes.begin(), entry->modes.end(),
                     [&](CFStringRef m) { return SameMode(m, mode); }))
    {
        entry->modes.push_back(static_cast<CFStringRef>(CFRetain(mode)));
        loop->Wake();
    }
}

void CFRunLoopRemoveTimer(CFRunLoopRef runLoop, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    CFOpaqueRunLoopTimer* item = ToTimer(timer);
    if (!loop || !item || !mode)
    {
        return;
    }
    CFStringRef removedMode = nullptr;
    CFOpaqueRunLoop::STimerEntry taken{nullptr, {}};
    {
        std::lock_guard<std::mutex> lock(Lock());
        CFOpaqueRunLoop::STimerEntry* entry = loop->FindTimer(item);
        if (!entry)
        {
            return;
        }
        const auto found = std::find_if(entry->modes.begin(), entry->modes.end(),
                                        [&](CFStringRef m) { return SameMode(m, mode); });
        if (found == entry->modes.end())
        {
            return;
        }
        removedMode = *found;
        entry->modes.erase(found);
        // Once its last mode is gone the timer leaves the run loop and may be added to another.
        if (entry->modes.empty())
        {
            taken = loop->TakeTimer(item);
        }
        loop->Wake();
    }
    // Releases run after unlocking, since the timer's release may call its context's release.
    CFRelease(removedMode);
    if (taken.timer)
    {
        CFRelease(taken.timer);
    }
}

Boolean CFRunLoopContainsTimer(CFRunLoopRef runLoop, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    const CFOpaqueRunLoopTimer* item = ToTimer(timer);
    if (!loop || !item || !mode)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(Lock());
    const CFOpaqueRunLoop::STimerEntry* entry = loop->FindTimer(item);
    if (!entry)
    {
        return false;
    }
    // The common-modes name is checked literally here: a timer filed only under the default mode
    // gives false, even though the default mode is common.
    if (SameMode(mode, kCFRunLoopCommonModes))
    {
        return std::any_of(entry->modes.begin(), entry->modes.end(),
                           [&](CFStringRef m) { return SameMode(m, kCFRunLoopCommonModes); });
    }
    return loop->TimerMatches(*entry, mode);
}

CFAbsoluteTime CFRunLoopGetNextTimerFireDate(CFRunLoopRef runLoop, CFRunLoopMode mode)
{
    CFOpaqueRunLoop* loop = ToRunLoop(runLoop);
    if (!loop || !mode)
    {
        return 0.0;
    }
    std::lock_guard<std::mutex> lock(Lock());
    return loop->NextFireDate(mode);
}

void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer)
{
    CFOpaqueRunLoopTimer* item = ToTimer(timer);
    if (!item)
    {
        return;
    }
    CFOpaqueRunLoop::STimerEntry taken{nullptr, {}};
    {
        std::lock_guard<std::mutex> lock(Lock());
        // Cleared even for a timer in no run loop, so a later CFRunLoopAddTimer refuses it.
        item->valid = false;
        if (CFOpaqueRunLoop* loop = item->runLoop)
        {
            taken = loop->TakeTimer(item);
            loop->Wake();
        }
    }
    ReleaseModes(taken.modes);
    if (taken.timer)
    {
        CFRelease(taken.timer);
    }
}

Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
    const CFOpaqueRunLoopTimer* item = ToTimer(timer);
    if (!item)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(Lock());
    return item->valid;
}

CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer)
{
    const CFOpaqueRunLoopTimer* item = ToTimer(timer);
    if (!item)
    {
        return 0.0;
    }
    std::lock_guard<std::mutex> lock(Lock());
    return item->fireDate;
}

void CFRunLoopTimerSetNextFireDate(CFRunLoopTimerRef timer, CFAbsoluteTime fireDate)
{
    CFOpaqueRunLoopTimer* item = ToTimer(timer);
    if (!item || std::isnan(fireDate))
    {
        return;
    }
    std::lock_guard<std::mutex> lock(Lock());
    if (!item->valid)
    {
        return;
    }
    item->fireDate = fireDate;
    if (item->runLoop)
    {
        item->runLoop->Wake();
    }
}

CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer)
{
    const CFOpaqueRunLoopTimer* item = ToTimer(timer);
    // interval is const, so it is read without the lock.
    return item ? item->interval : 0.0;
}

Boolean CFRunLoopTimerDoesRepeat(CFRunLoopTimerRef timer)
{
    const CFOpaqueRunLoopTimer* item = ToTimer(timer);
    return item && item->Repeats();
}

CFIndex CFRunLoopTimerGetOrder(CFRunLoopTimerRef timer)
{
    const CFOpaqueRunLoopTimer* item = ToTimer(timer);
    return item ? item->order : 0;
}

void CFRunLoopTimerGetContext(CFRunLoopTimerRef timer, CFRunLoopTimerContext* context)
{
    const CFOpaqueRunLoopTimer* item = ToTimer(timer);
    // The copy holds the retained info; retain is not called again for it.
    if (item && context)
    {
        *context = item->context;
    }
}
