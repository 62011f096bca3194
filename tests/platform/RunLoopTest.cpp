// Tests of the run-loop stand-in: timers on virtual time, modes, run results, performs across threads and
// the pump that the other tests use.
#include "platform/CoreFoundation/CoreFoundation.h"
#include "support/CFHolder.h"
#include "support/LiveObjects.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using ZindelTesting::CVirtualTime;
using ZindelTesting::LiveObjectsBaseline;
using ZindelTesting::RunFor;
using ZindelTesting::RunUntil;
using ZindelTesting::RunUntilIdle;
using CTimerHolder = ZindelTesting::TCFHolder<CFRunLoopTimerRef>;

// Every virtual clock in these tests starts here, and fire dates are offsets from it in seconds.
// It is large enough that a fire date 100 ms in the past is still a positive absolute time.
constexpr CFAbsoluteTime kStart = 1000.0;

// What a timer's callout does on each firing; it records the virtual time of every firing.
struct STimerProbe
{
    // Each entry is CFAbsoluteTimeGetCurrent() read at the start of a callout. Under CVirtualTime
    // these are exact virtual instants, which is why the tests compare them with tolerances as
    // tight as 1e-9 s.
    std::vector<CFAbsoluteTime> firings;
    // This is optional and runs after the firing is recorded. It gets the timer so that it can
    // invalidate the timer or remove it, or log an id.
    std::function<void(CFRunLoopTimerRef)> action;
};

void ProbeCallout(CFRunLoopTimerRef timer, void* info)
{
    // The info pointer is the probe given to MakeTimer, so the probe must outlive every firing of
    // the timer.
    auto* probe = static_cast<STimerProbe*>(info);
    probe->firings.push_back(CFAbsoluteTimeGetCurrent());
    if (probe->action)
    {
        probe->action(timer);
    }
}

CFRunLoopTimerRef MakeTimer(STimerProbe& probe, CFAbsoluteTime fireDate, CFTimeInterval interval,
                            CFIndex order = 0)
{
    // No retain or release callbacks are set, so the timer holds only a raw pointer to the probe
    // and does not manage its lifetime.
    CFRunLoopTimerContext context{0, &probe, nullptr, nullptr, nullptr};
    // The order breaks ties between timers due at the same date (see
    // TimersDueTogetherFireByDateThenOrderThenAge). Under the Create rule the caller owns the
    // returned reference and must hand it to a CTimerHolder or CFRelease it.
    return CFRunLoopTimerCreate(kCFAllocatorDefault, fireDate, interval, 0, order, ProbeCallout, &context);
}

// A perform that runs a function object it owns; whether it ran or was discarded is recorded by the
// caller's flags.
struct SPerform
{
    std::function<void()> body;
    // This may be null when the caller does not care whether the perform was dropped. It is set
    // only from DiscardPerform.
    std::atomic<bool>* discarded = nullptr;
};

void RunPerform(void* info)
{
    // The perform takes back ownership of the SPerform that Post released, so the heap object is
    // freed once its body has run.
    std::unique_ptr<SPerform> perform(static_cast<SPerform*>(info));
    perform->body();
}

void DiscardPerform(void* info)
{
    // This is the path for a perform the run loop drops unrun, as when its thread has ended
    // (AFinishedRunLoopRefusesPerformsAndDiscardsThoseItHeld). The SPerform is freed here too.
    std::unique_ptr<SPerform> perform(static_cast<SPerform*>(info));
    if (perform->discarded)
    {
        *perform->discarded = true;
    }
}

// Returns false when the run loop refuses the perform, as a finished run loop or a null one does.
// The default mode set is the common modes, so the perform runs in the default mode and in any
// mode added as common.
bool Post(CFRunLoopRef runLoop, std::function<void()> body, std::atomic<bool>* discarded = nullptr,
          CFRunLoopMode mode = kCFRunLoopCommonModes)
{
    auto perform = std::make_unique<SPerform>(SPerform{std::move(body), discarded});
    if (!ZindelCFRunLoopPerform(runLoop, mode, RunPerform, DiscardPerform, perform.get()))
    {
        return false;
    }
    // Ownership passes only after acceptance. On refusal the unique_ptr frees the perform at
    // return and leaves `discarded` untouched.
    perform.release();
    return true;
}

// Runs `body` on a new thread and joins it.
template <class F>
void OnOtherThread(F body)
{
    std::thread thread(body);
    // The join keeps every reference captured by `body` valid for the whole life of the thread.
    thread.join();
}

} // namespace

TEST(RunLoop, EachThreadHasItsOwnRunLoopAndTheMainOneIsTheProcessMainThreads)
{
    CFRunLoopRef mine = CFRunLoopGetCurrent();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(CFGetTypeID(mine), CFRunLoopGetTypeID());
    EXPECT_EQ(CFRunLoopGetCurrent(), mine);
    // The tests run on the process main thread, so the main run loop is this thread's own.
    EXPECT_EQ(CFRunLoopGetMain(), mine);
    CFRunLoopRef other = nullptr;
    CFRunLoopRef mainSeenThere = nullptr;
    OnOtherThread(
        [&]
        {
            other = CFRunLoopGetCurrent();
            mainSeenThere = CFRunLoopGetMain();
        });
    EXPECT_NE(other, mine);
    // CFRunLoopGetMain gives the same loop from any thread. Only CFRunLoopGetCurrent differs per
    // thread.
    EXPECT_EQ(mainSeenThere, mine);
}

// The times in the table are milliseconds from kStart. The past-date case starts from a grid of
// -100, -70, -40, -10, 20, 50 and so on. The missed firings up to -10 collapse into one firing at
// 0, and later firings stay on the grid at 20 and 50, while 80 falls after the run.
TEST(RunLoop, TimersFireOnScheduleAndMissedFiringsAreNotMadeUp)
{
    const struct
    {
        const char* name;
        double firstAfterMs;
        double intervalMs;
        double runMs;
        std::vector<double> firingsMs;
    } cases[] = {
        {"repeating", 25, 25, 100, {25, 50, 75, 100}},
        {"an interval of 0 fires once", 10, 0, 100, {10}},
        {"a negative interval fires once", 10, -5, 100, {10}},
        {"a fire date in the past fires at once", -100, 30, 70, {0, 20, 50}},
        {"not yet due", 50, 10, 49, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CVirtualTime time(kStart);
        STimerProbe probe;
        CTimerHolder timer(MakeTimer(probe, kStart + c.firstAfterMs * 0.001, c.intervalMs * 0.001));
        CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
        // Only a positive interval repeats. Zero and negative intervals give one-shot timers.
        EXPECT_EQ(CFRunLoopTimerDoesRepeat(timer), c.intervalMs > 0);
        // The end of the run counts as reached: the repeating case fires at exactly 100 of 100 ms.
        // In the not-yet-due case, a run of 49 ms stops short of the firing at 50.
        ASSERT_TRUE(RunFor(c.runMs));
        ASSERT_EQ(probe.firings.size(), c.firingsMs.size());
        for (size_t i = 0; i < c.firingsMs.size(); ++i)
        {
            EXPECT_NEAR((probe.firings[i] - kStart) * 1000, c.firingsMs[i], 1e-6) << "firing " << i;
        }
        // A timer that fires once is invalid afterwards and no longer in the run loop.
        EXPECT_EQ(CFRunLoopTimerIsValid(timer), c.intervalMs > 0 || probe.firings.empty());
        // Invalidating the timer is enough to take it out of its mode, as the next line checks,
        // before the holder releases it.
        CFRunLoopTimerInvalidate(timer);
        EXPECT_FALSE(CFRunLoopContainsTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode));
    }
}

// The expected order is traced from the table. Timers 3, 2 and 4 are due at 10 ms: 3 goes first
// with order 0, then 2 and 4, which share order 5 and go in the order they were added. Then comes
// 5 at 15 ms, whose order of -1 does not lift it past earlier dates, and then 1 at 20 ms.
TEST(RunLoop, TimersDueTogetherFireByDateThenOrderThenAge)
{
    CVirtualTime time(kStart);
    std::vector<int> fired;
    struct SCase
    {
        int id;
        double atMs;
        CFIndex order;
    } timers[] = {{1, 20, 0}, {2, 10, 5}, {3, 10, 0}, {4, 10, 5}, {5, 15, -1}};
    // The vector is sized once and never grows, so each &probes[i] handed to a timer stays valid.
    std::vector<STimerProbe> probes(std::size(timers));
    std::vector<std::unique_ptr<CTimerHolder>> holders;
    for (size_t i = 0; i < std::size(timers); ++i)
    {
        const int id = timers[i].id;
        probes[i].action = [&fired, id](CFRunLoopTimerRef) { fired.push_back(id); };
        holders.push_back(std::make_unique<CTimerHolder>(
            MakeTimer(probes[i], kStart + timers[i].atMs * 0.001, 0, timers[i].order)));
        CFRunLoopAddTimer(CFRunLoopGetCurrent(), *holders.back(), kCFRunLoopDefaultMode);
    }
    // All become due in one step of the clock; they still fire in due order.
    time.Advance(30);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(fired, (std::vector<int>{3, 2, 4, 5, 1}));
}

TEST(RunLoop, TheRunLoopRetainsItsTimersAndTheContextIsReleasedWithTheTimer)
{
    CVirtualTime time(kStart);
    const long before = LiveObjectsBaseline();
    struct SCounts
    {
        int retains = 0;
        int releases = 0;
        int firings = 0;
    } counts;
    // The context counts its own retains and releases. It shows that the timer retains the info
    // once at creation and releases it once when the timer is freed.
    CFRunLoopTimerContext context{
        0, &counts,
        [](const void* info)
        {
            ++static_cast<SCounts*>(const_cast<void*>(info))->retains;
            return info;
        },
        [](const void* info) { ++static_cast<SCounts*>(const_cast<void*>(info))->releases; }, nullptr};
    const auto callout = [](CFRunLoopTimerRef, void* info) { ++static_cast<SCounts*>(info)->firings; };
    // A null allocator means the default allocator. The first firing is at 10 ms and repeats every
    // 10 ms.
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, kStart + 0.01, 0.01, 0, 0, callout, &context);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(counts.retains, 1);
    CFRunLoopTimerContext copy{};
    CFRunLoopTimerGetContext(timer, &copy);
    EXPECT_EQ(copy.info, &counts);

    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    CFRunLoopAddTimer(runLoop, timer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(runLoop, timer, kCFRunLoopCommonModes);
    // Two additions give a retain count of 2, not 3: the caller holds one reference and the run
    // loop holds one, however many modes the timer is in.
    EXPECT_EQ(CFGetRetainCount(timer), 2);
    // The caller's reference goes: the run loop keeps the timer alive and firing.
    CFRelease(timer);
    // Firings at 10 and 20 ms, with the end of the run included, make two.
    ASSERT_TRUE(RunFor(20));
    EXPECT_EQ(counts.firings, 2);
    EXPECT_EQ(counts.releases, 0);
    // Out of one of its two modes it stays; out of the last it goes, and its context with it.
    CFRunLoopRemoveTimer(runLoop, timer, kCFRunLoopDefaultMode);
    EXPECT_EQ(counts.releases, 0);
    CFRunLoopRemoveTimer(runLoop, timer, kCFRunLoopCommonModes);
    EXPECT_EQ(counts.releases, 1);
    // The timer itself is freed once it leaves its last mode, so no CF object outlives the test.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(RunLoop, ATimerThatInvalidatesItselfInItsCalloutNeverFiresAgain)
{
    CVirtualTime time(kStart);
    const long before = LiveObjectsBaseline();
    STimerProbe probe;
    // The timer invalidates itself at its first firing, at 10 ms. With the caller's reference
    // already released, that drops the run loop's last reference.
    probe.action = [](CFRunLoopTimerRef timer) { CFRunLoopTimerInvalidate(timer); };
    CFRunLoopTimerRef timer = MakeTimer(probe, kStart + 0.01, 0.01);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRelease(timer);
    // A repeating 10 ms timer would fire about ten times in 100 ms, so a single firing shows that
    // the invalidation held.
    ASSERT_TRUE(RunFor(100));
    EXPECT_EQ(probe.firings.size(), 1u);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(RunLoop, ATimerRemovedByAnEarlierCalloutOfTheSamePassDoesNotFire)
{
    CVirtualTime time(kStart);
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    STimerProbe first;
    STimerProbe second;
    // The second timer is created before the first but is due later, so it is the fire date, not
    // age, that makes `first` run first.
    CTimerHolder secondTimer(MakeTimer(second, kStart + 0.02, 0.01));
    CTimerHolder firstTimer(MakeTimer(first, kStart + 0.01, 0.01));
    first.action = [&](CFRunLoopTimerRef)
    { CFRunLoopRemoveTimer(runLoop, secondTimer, kCFRunLoopDefaultMode); };
    CFRunLoopAddTimer(runLoop, firstTimer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(runLoop, secondTimer, kCFRunLoopDefaultMode);
    // Both timers become due in one jump. Firing `first` removes `second` from its only mode
    // before its turn in the same pass.
    time.Advance(50);
    ASSERT_TRUE(RunUntilIdle());
    // `first` repeats every 10 ms, yet the single 50 ms jump yields one firing, because missed
    // firings are not made up.
    EXPECT_EQ(first.firings.size(), 1u);
    EXPECT_TRUE(second.firings.empty());
    // Removing a timer from a mode does not invalidate it. Only CFRunLoopTimerInvalidate does.
    EXPECT_TRUE(CFRunLoopTimerIsValid(secondTimer));
    // `first` is still scheduled and repeating, so it is taken out of the loop before its holder
    // goes.
    CFRunLoopTimerInvalidate(firstTimer);
}

TEST(RunLoop, SettingTheNextFireDateMovesOnlyTheNextFiring)
{
    CVirtualTime time(kStart);
    STimerProbe probe;
    CTimerHolder timer(MakeTimer(probe, kStart + 0.01, 0.01));
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    // The first firing moves from 10 to 35 ms. Later firings follow the interval from the new
    // date, at 45 ms, while 55 ms falls after the 50 ms run.
    CFRunLoopTimerSetNextFireDate(timer, kStart + 0.035);
    EXPECT_DOUBLE_EQ(CFRunLoopTimerGetNextFireDate(timer), kStart + 0.035);
    EXPECT_DOUBLE_EQ(CFRunLoopGetNextTimerFireDate(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode),
                     kStart + 0.035);
    ASSERT_TRUE(RunFor(50));
    ASSERT_EQ(probe.firings.size(), 2u);
    EXPECT_NEAR(probe.firings[0] - kStart, 0.035, 1e-9);
    EXPECT_NEAR(probe.firings[1] - kStart, 0.045, 1e-9);
    // An invalid timer keeps its date.
    CFRunLoopTimerInvalidate(timer);
    CFRunLoopTimerSetNextFireDate(timer, kStart + 1);
    // Setting a date on an invalid timer is ignored, so the timer keeps the date it had.
    EXPECT_NE(CFRunLoopTimerGetNextFireDate(timer), kStart + 1);
}

TEST(RunLoop, TimersFireOnlyInTheirModes)
{
    CVirtualTime time(kStart);
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    CFRunLoopMode modal = CFSTR("ZindelTestModalMode");
    CFRunLoopMode other = CFSTR("ZindelTestOtherMode");
    // Making `modal` a common mode is what places the common timer in it. `other` is never added,
    // so it holds neither timer.
    CFRunLoopAddCommonMode(runLoop, modal);
    STimerProbe inDefault;
    STimerProbe inCommon;
    CTimerHolder defaultTimer(MakeTimer(inDefault, kStart, 0));
    CTimerHolder commonTimer(MakeTimer(inCommon, kStart, 0));
    CFRunLoopAddTimer(runLoop, defaultTimer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(runLoop, commonTimer, kCFRunLoopCommonModes);

    const struct
    {
        CFRunLoopTimerRef timer;
        CFRunLoopMode mode;
        bool contained;
    } membership[] = {{defaultTimer, kCFRunLoopDefaultMode, true},
                      {defaultTimer, modal, false},
                      {defaultTimer, kCFRunLoopCommonModes, false},
                      {commonTimer, kCFRunLoopDefaultMode, true},
                      {commonTimer, modal, true},
                      {commonTimer, other, false},
                      {commonTimer, kCFRunLoopCommonModes, true}};
    for (const auto& m : membership)
    {
        SCOPED_TRACE(CFStringGetCStringPtr(m.mode, kCFStringEncodingUTF8));
        EXPECT_EQ(CFRunLoopContainsTimer(runLoop, m.timer, m.mode), m.contained);
    }

    // In a mode that holds neither, nothing fires; a common mode fires only the common timer.
    EXPECT_EQ(CFRunLoopRunInMode(other, 0, false), kCFRunLoopRunTimedOut);
    EXPECT_EQ(CFRunLoopRunInMode(modal, 0, false), kCFRunLoopRunTimedOut);
    EXPECT_TRUE(inDefault.firings.empty());
    EXPECT_EQ(inCommon.firings.size(), 1u);
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
    EXPECT_EQ(inDefault.firings.size(), 1u);
    // The common modes are not a mode to run in.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopCommonModes, 0, false), kCFRunLoopRunFinished);
}

TEST(RunLoop, RunResultsTellWhyTheRunEnded)
{
    CVirtualTime time(kStart);
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    // The main run loop never finishes: a pass with nothing to do times out.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunTimedOut);

    int ran = 0;
    ASSERT_TRUE(Post(runLoop, [&] { ++ran; }));
    ASSERT_TRUE(Post(runLoop, [&] { ++ran; }));
    // With returnAfterSourceHandled true, the run returns after the first perform and leaves the
    // second queued, so `ran` is 1.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
    EXPECT_EQ(ran, 2);

    // A stop from a perform ends the run that ran it; a stop while not running ends the next run at once.
    ASSERT_TRUE(Post(runLoop, [&] { CFRunLoopStop(runLoop); }));
    // The limit is 10 seconds, but the stop ends the run as soon as the perform that called it
    // returns.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, false), kCFRunLoopRunStopped);
    CFRunLoopStop(runLoop);
    ASSERT_TRUE(Post(runLoop, [&] { ++ran; }));
    // The pending stop ends this run before it serves the perform just posted, so `ran` stays 2
    // until RunUntilIdle drains the queue.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, false), kCFRunLoopRunStopped);
    EXPECT_EQ(ran, 2);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ran, 3);

    // Another thread's run loop with nothing in the mode finishes at once; with a timer it waits.
    OnOtherThread(
        []
        {
            EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, false), kCFRunLoopRunFinished);
            STimerProbe probe;
            // The timer is due one second after kStart, so a 0-second run times out waiting for it
            // instead of finishing.
            CTimerHolder timer(MakeTimer(probe, kStart + 1, 0));
            CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
            EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
            // The timer is invalidated here so it leaves this thread's loop before the holder and
            // the probe go out of scope.
            CFRunLoopTimerInvalidate(timer);
        });
}

TEST(RunLoop, ANestedRunServesPerformsAndAStopEndsOnlyTheInnermostRun)
{
    CVirtualTime time(kStart);
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    std::vector<std::string> log;
    ASSERT_TRUE(
        Post(runLoop,
             [&]
             {
                 log.push_back("outer begins");
                 Post(runLoop, [&] { log.push_back("inner perform"); });
                 // The stop is queued after the inner perform, so the nested run serves everything
                 // posted before it and then ends.
                 Post(runLoop, [&] { CFRunLoopStop(runLoop); });
                 // As a modal loop would: run again until stopped.
                 const CFRunLoopRunResult result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, false);
                 log.push_back(result == kCFRunLoopRunStopped ? "inner stopped" : "inner ended otherwise");
             }));
    // "after" is queued before the outer perform posts its two inner performs. The nested run
    // therefore serves "after" first, which gives the expected log order.
    ASSERT_TRUE(Post(runLoop, [&] { log.push_back("after"); }));
    // The stop ended only the nested run. The outer run goes on and ends by its own 0-second
    // limit.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "after", "inner perform", "inner stopped"}));
}

TEST(RunLoop, PerformsFromOtherThreadsRunOnTheOwnerInTheOrderEachThreadPosted)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    // gettid is Linux-specific. Each perform compares its running thread with the test thread that
    // owns the loop.
    const pid_t owner = gettid();
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> wrongThread{0};
    // Only the owner thread updates `total`, which wrongThread checks, so a plain int is enough
    // here.
    int total = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
    {
        posters.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kEach; ++i)
                {
                    // An ASSERT failing inside a poster ends only that poster's lambda, and the
                    // owner's RunUntil then reports that the count was not reached.
                    ASSERT_TRUE(Post(runLoop,
                                     [&, t, i]
                                     {
                                         wrongThread += gettid() != owner;
                                         seen[t].push_back(i);
                                         ++total;
                                     }));
                }
            });
    }
    // The owner pumps while the posters are still posting, so performs arrive during the run. No
    // CVirtualTime is set, so this runs on the real clock.
    const bool allRan = RunUntil([&] { return total == kThreads * kEach; });
    for (auto& poster : posters)
    {
        poster.join();
    }
    ASSERT_TRUE(allRan);
    EXPECT_EQ(wrongThread, 0);
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(seen[t].size(), size_t(kEach));
        // Only the order within each thread is checked. The interleaving between threads may vary.
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end())) << "thread " << t;
    }
}

TEST(RunLoop, AWaitingRunLoopWakesWhenVirtualTimeReachesItsTimer)
{
    CVirtualTime time(kStart);
    std::atomic<CFRunLoopRef> workerLoop{nullptr};
    std::atomic<int> fired{0};
    // The worker writes this and the test thread reads it only after join, which orders the two
    // accesses.
    CFRunLoopRunResult result = 0;
    std::thread thread(
        [&]
        {
            STimerProbe probe;
            probe.action = [&](CFRunLoopTimerRef)
            {
                ++fired;
                CFRunLoopStop(CFRunLoopGetCurrent());
            };
            CTimerHolder timer(MakeTimer(probe, kStart + 0.5, 0));
            CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
            workerLoop = CFRunLoopGetCurrent();
            result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, false);
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The clock must move only while the worker is blocked, since that is the wake-up under test.
    // Waiting is limited to 5 real seconds.
    while ((!workerLoop || !CFRunLoopIsWaiting(workerLoop)) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
    }
    ASSERT_TRUE(workerLoop && CFRunLoopIsWaiting(workerLoop));
    // Moving the clock, but not far enough, fires nothing; the loop waits again.
    time.Advance(400);
    time.Advance(100);
    thread.join();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(result, kCFRunLoopRunStopped);
}

TEST(RunLoop, TheRealClockFollowsTheWallClockAndRealWaitsEnd)
{
    // The subtraction turns Unix seconds into CFAbsoluteTime by the offset between the Unix epoch
    // and the CFAbsoluteTime reference date. The 5-second tolerance covers the whole-second
    // rounding of std::time.
    const double wall = static_cast<double>(std::time(nullptr)) - 978307200.0;
    const CFAbsoluteTime first = CFAbsoluteTimeGetCurrent();
    EXPECT_NEAR(first, wall, 5.0);
    EXPECT_LE(first, CFAbsoluteTimeGetCurrent());
    // A run loop on the real clock waits for its timer and for the end of the run.
    OnOtherThread(
        []
        {
            STimerProbe probe;
            CTimerHolder timer(MakeTimer(probe, CFAbsoluteTimeGetCurrent() + 0.01, 0.01));
            CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
            const auto start = std::chrono::steady_clock::now();
            // No virtual clock is set in this test, so the 50 ms limit is real time. The 10 ms
            // timer fires at least once within it.
            EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false), kCFRunLoopRunTimedOut);
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
            EXPECT_GE(probe.firings.size(), 1u);
            CFRunLoopTimerInvalidate(timer);
        });
}

TEST(RunLoop, VirtualTimeOnlyMovesForward)
{
    CVirtualTime time(kStart);
    EXPECT_TRUE(ZindelCFIsVirtualTime());
    // Setting the clock backwards and advancing it by a negative amount are both ignored, so the
    // clock still reads kStart.
    ZindelCFSetVirtualTime(kStart - 1);
    ZindelCFAdvanceVirtualTime(-1);
    EXPECT_EQ(CFAbsoluteTimeGetCurrent(), kStart);
    ZindelCFSetVirtualTime(kStart + 2);
    EXPECT_EQ(CFAbsoluteTimeGetCurrent(), kStart + 2);
}

TEST(RunLoop, AFinishedRunLoopRefusesPerformsAndDiscardsThoseItHeld)
{
    const long before = LiveObjectsBaseline();
    CFRunLoopRef ended = nullptr;
    std::atomic<bool> discarded{false};
    bool ran = false;
    OnOtherThread(
        [&]
        {
            ended = CFRunLoopGetCurrent();
            // The extra reference keeps the loop object alive after its thread ends, so it can
            // still be posted to and released here.
            CFRetain(ended);
            ASSERT_TRUE(Post(
                ended, [&] { ran = true; }, &discarded));
            // A timer left in it is released with it.
            STimerProbe probe;
            CFRunLoopTimerRef timer = MakeTimer(probe, kStart, 1);
            CFRunLoopAddTimer(ended, timer, kCFRunLoopDefaultMode);
            CFRelease(timer);
        });
    // The thread never ran its loop, so ending it discarded the held perform, which set
    // `discarded` through DiscardPerform.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(discarded);
    EXPECT_FALSE(Post(ended, [&] { ran = true; }));
    CFRelease(ended);
    // Releasing the last reference frees the finished loop together with the timer left in it.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
    // A null run loop is refused outright. With null info, neither callback would have anything to
    // free.
    EXPECT_FALSE(ZindelCFRunLoopPerform(nullptr, kCFRunLoopDefaultMode, RunPerform, nullptr, nullptr));
}

TEST(RunLoopPump, AWatchdogFailsAPumpThatNeverEnds)
{
    CVirtualTime time(kStart);
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    std::function<void()> repost;
    std::atomic<bool> stop{false};
    // Each run posts a new copy of itself, so the loop is never idle while `stop` is false.
    repost = [&]
    {
        if (!stop)
        {
            Post(runLoop, repost);
        }
    };
    Post(runLoop, repost);
    // The last argument is the watchdog limit. The pump fails without a fatal error and reports
    // the message that EXPECT_NONFATAL_FAILURE checks for.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(RunUntilIdle(50)), "still busy");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(RunFor(10, 50)), "still busy");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(RunUntil([] { return false; }, 50)), "not reached");
    stop = true;
    // Once `stop` is set, the last copy posts nothing and the queue drains.
    EXPECT_TRUE(RunUntilIdle());
    // The watchdog's stop does not linger into the next run.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
}
