// Tests of the two events: who wakes, whether a wait consumes the event, and how long time-outs last.
#include "core/system/CEvent.h"
#include "core/system/CWaitableEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using Zindel::System::CEvent;
using Zindel::System::CWaitableEvent;

namespace
{

using TClock = std::chrono::steady_clock;

// Milliseconds that a call took.
template <class F>
long long MillisecondsOf(F&& call)
{
    // steady_clock is monotonic, so an adjustment of the wall clock cannot shorten or lengthen the
    // measured span.
    const auto start = TClock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count();
}

// A timed wait lasts at least its time-out (less one millisecond of rounding) and, on a
// loaded machine, may last longer; it must never return as if it had no time-out.
void ExpectTimedOut(long long elapsed, int ms)
{
    // ms - 1 allows for duration_cast truncating toward zero; for example, a 50 ms wait measured
    // as 49.8 ms counts as 49.
    EXPECT_GE(elapsed, ms - 1);
    // The 2000 ms bound only catches a wait that hangs far beyond its time-out, not ordinary
    // scheduling delays.
    EXPECT_LT(elapsed, ms + 2000);
}

// Bound in milliseconds for a wait that is expected to return without blocking; it is generous so
// that a busy machine does not fail the test.
constexpr int quickly = 1000;

} // namespace

TEST(Event, SetEventLetsEveryWaitThroughAndStaysSet)
{
    CEvent event(true);
    // -1 and 0 are time-outs passed to Wait; a set CEvent stays set, so three waits in a row each
    // return at once.
    EXPECT_LT(MillisecondsOf([&] { EXPECT_TRUE(event.Wait(-1)); }), quickly);
    EXPECT_LT(MillisecondsOf([&] { EXPECT_TRUE(event.Wait(-1)); }), quickly);
    EXPECT_LT(MillisecondsOf([&] { EXPECT_TRUE(event.Wait(0)); }), quickly);
}

TEST(Event, ClearEventTimesOutWithTrueAndBlocksAgainAfterReset)
{
    CEvent event(false);
    // A CEvent that is not set still makes Wait return true after the time-out, so only the
    // measured time shows that it blocked.
    ExpectTimedOut(MillisecondsOf([&] { EXPECT_TRUE(event.Wait(50)); }), 50);

    EXPECT_TRUE(event.Set());
    EXPECT_LT(MillisecondsOf([&] { event.Wait(-1); }), quickly);
    EXPECT_TRUE(event.Reset());
    ExpectTimedOut(MillisecondsOf([&] { event.Wait(30); }), 30);
}

TEST(Event, SetWakesEveryWaiter)
{
    CEvent event(false);
    CEvent firstReady(false);
    CEvent secondReady(false);
    std::atomic<long long> firstWait{-1};
    std::atomic<long long> secondWait{-1};
    // Each thread sets its own ready event just before it waits, so the main thread sets event
    // only once both threads are about to wait; a late thread still finds event set, because it
    // stays set.
    auto waiter = [&event](CEvent& ready, std::atomic<long long>& waited)
    {
        ready.Set();
        waited = MillisecondsOf([&] { event.Wait(10000); });
    };
    std::thread first(waiter, std::ref(firstReady), std::ref(firstWait));
    std::thread second(waiter, std::ref(secondReady), std::ref(secondWait));
    // The 5000 ms time-out caps the handshake, so a thread that never starts cannot hang the test.
    firstReady.Wait(5000);
    secondReady.Wait(5000);
    EXPECT_TRUE(event.Set());
    first.join();
    second.join();
    EXPECT_LT(firstWait, quickly);
    EXPECT_LT(secondWait, quickly);
}

// Two Sets before any wait leave one signal: Wait(0) takes it at once, and the next Wait(30)
// blocks for its whole time-out.
TEST(WaitableEvent, SeveralSetsCountAsOneAndAWaitConsumesIt)
{
    CWaitableEvent event(false);
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Set());
    EXPECT_LT(MillisecondsOf([&] { EXPECT_TRUE(event.Wait(0)); }), quickly);
    ExpectTimedOut(MillisecondsOf([&] { EXPECT_TRUE(event.Wait(30)); }), 30);
}

TEST(WaitableEvent, ConstructedSetLetsOneWaitThrough)
{
    CWaitableEvent event(true);
    EXPECT_LT(MillisecondsOf([&] { event.Wait(-1); }), quickly);
    ExpectTimedOut(MillisecondsOf([&] { event.Wait(20); }), 20);
}

TEST(WaitableEvent, SetDuringATimedWaitEndsItAndTheNextWaitBlocksAgain)
{
    CWaitableEvent event(false);
    CEvent ready(false);
    std::atomic<long long> waited{-1};
    std::thread waiter(
        [&]
        {
            ready.Set();
            waited = MillisecondsOf([&] { event.Wait(10000); });
        });
    ready.Wait(5000);
    // Set ends the waiter's 10000 ms wait early, and the waiter consumes the signal, so the main
    // thread's own wait then times out.
    EXPECT_TRUE(event.Set());
    waiter.join();
    EXPECT_LT(waited, quickly);
    ExpectTimedOut(MillisecondsOf([&] { event.Wait(30); }), 30);
}

TEST(WaitableEvent, EachSetReleasesExactlyOneUntimedWaiter)
{
    CWaitableEvent event(false);
    CEvent someoneReturned(false);
    std::atomic<int> returned{0};
    std::vector<std::thread> waiters;
    // Two untimed waiters, so each Set is expected to release exactly one of them.
    for (int i = 0; i < 2; ++i)
    {
        waiters.emplace_back(
            [&]
            {
                event.Wait(-1);
                ++returned;
                someoneReturned.Set();
            });
    }

    event.Set();
    someoneReturned.Wait(5000);
    EXPECT_EQ(returned, 1);
    // someoneReturned is a CEvent and stays set, so it is reset before the 30 ms window in which a
    // second, wrongly woken waiter would set it again.
    someoneReturned.Reset();
    // A window in which a second waiter, wrongly woken, would also return.
    someoneReturned.Wait(30);
    EXPECT_EQ(returned, 1);

    // The second Set releases the remaining waiter, so both joins can finish.
    event.Set();
    for (std::thread& waiter : waiters)
    {
        waiter.join();
    }
    EXPECT_EQ(returned, 2);
}
