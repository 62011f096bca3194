// Tests of the message loop's timers, with the clock driven by hand where timing matters.
#include "core/threads/CMessageLoopThread.h"
#include "core/timers/CManualClock.h"

#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using Zindel::Core::ICommand;
using Zindel::System::CManualClock;
using Zindel::System::CMessageLoopThread;
using namespace ThreadTestSupport;

namespace
{

// A loop on a clock that moves only when the test moves it. Declare it after the commands
// its timers run, so that it stops before they go.
class CDrivenLoop
{
public:
    CManualClock clock;
    CMessageLoopThread loop{clock};

    // Moves the clock and wakes the loop, which looks at its timers again.
    void Advance(double ms)
    {
        clock.AdvanceMilliseconds(ms);
        loop.InvokeAsync(new CLambdaCommand([] {}), true);
    }

    // Lets the loop go through a few turns, so that a timer that had become due has run.
    void Settle()
    {
        for (int i = 0; i < 4; ++i)
        {
            loop.Invoke(new CLambdaCommand([] {}), true);
        }
    }
};

// Runs a call on a thread of its own, publishing the thread's id, and tells when it returned.
class CCallerThread
{
public:
    template <class F>
    explicit CCallerThread(F call)
        : m_thread(
              [this, call]
              {
                  m_id = CurrentThreadId();
                  call();
                  returned.Set();
              })
    {
        while (m_id == 0)
        {
            std::this_thread::yield();
        }
    }
    ~CCallerThread() { Join(); }

    pid_t GetId() const { return m_id; }

    // A call that never returns is a deadlock; its threads cannot be joined, so give up.
    void Join()
    {
        if (!m_thread.joinable())
        {
            return;
        }
        if (!returned.WaitFor())
        {
            std::fprintf(stderr, "A call did not return: deadlock\n");
            std::abort();
        }
        m_thread.join();
    }

    CSignal returned;

private:
    std::atomic<pid_t> m_id{0};
    std::thread m_thread;
};

} // namespace

TEST(MessageLoopTimer, PeriodCountsFromTheStartOfTheCommand)
{
    CDrivenLoop* driven = nullptr;
    CCountingCommand timer([&](int) { driven->clock.AdvanceMilliseconds(30); });
    CDrivenLoop loop;
    driven = &loop;
    ASSERT_TRUE(loop.loop.AddTimer(100, &timer));

    loop.Advance(99);
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 0);
    loop.Advance(1);
    ASSERT_TRUE(timer.WaitFor(1));

    // It started at 100 and took 30 ms; the next start is due at 200, not 230.
    loop.Advance(69);
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 1);
    loop.Advance(1);
    ASSERT_TRUE(timer.WaitFor(2));
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 2);
}

TEST(MessageLoopTimer, ACommandLongerThanItsPeriodIsFollowedAtOnceByOneRunOnly)
{
    CDrivenLoop* driven = nullptr;
    CCountingCommand timer(
        [&](int run)
        {
            if (run == 1)
            {
                driven->clock.AdvanceMilliseconds(150);
            }
        });
    CDrivenLoop loop;
    driven = &loop;
    ASSERT_TRUE(loop.loop.AddTimer(100, &timer));

    loop.Advance(100);
    ASSERT_TRUE(timer.WaitFor(2));
    // The second run started at 250 without the clock moving; missed periods are not made up.
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 2);
    loop.Advance(99);
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 2);
    loop.Advance(1);
    EXPECT_TRUE(timer.WaitFor(3));
}

TEST(MessageLoopTimer, AddingAgainChangesThePeriodAndRestartsTheCountdown)
{
    CCountingCommand timer;
    CDrivenLoop loop;
    ASSERT_TRUE(loop.loop.AddTimer(100, &timer));
    loop.Advance(60);
    ASSERT_TRUE(loop.loop.AddTimer(50, &timer));

    // Due at 110 now; the first registration would have fired at 100.
    loop.Advance(40);
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 0);
    loop.Advance(10);
    ASSERT_TRUE(timer.WaitFor(1));
    loop.Advance(50);
    ASSERT_TRUE(timer.WaitFor(2));
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 2);
}

TEST(MessageLoopTimer, PeriodZeroIsDueAtEveryTurnAndQueuedCommandsStillRun)
{
    CCountingCommand timer;
    CDrivenLoop loop;
    ASSERT_TRUE(loop.loop.AddTimer(0, &timer));
    EXPECT_TRUE(timer.WaitFor(5));
    bool ran = false;
    EXPECT_TRUE(loop.loop.Invoke(new CLambdaCommand([&ran] { ran = true; }), true));
    EXPECT_TRUE(ran);
    ICommand* command = &timer;
    loop.loop.RemoveTimer(command, false);
    const int count = timer.GetCount();
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), count);
}

TEST(MessageLoopTimer, NegativePeriodIsRefused)
{
    CCountingCommand timer;
    CDrivenLoop loop;
    EXPECT_FALSE(loop.loop.AddTimer(-1, &timer));
    loop.Advance(1000);
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), 0);
}

TEST(MessageLoopTimer, WithoutTimersTheLoopWaitsWithoutLookingAtTheClock)
{
    CCountingCommand timer;
    CDrivenLoop loop;
    ASSERT_TRUE(loop.loop.AddTimer(10, &timer));
    ICommand* command = &timer;
    loop.loop.RemoveTimer(command, false);
    loop.Settle();

    // A loop that waited with a time-out, or spun, would keep reading the clock.
    CSignal never;
    long before = loop.clock.GetReadCount();
    bool stable = false;
    for (int attempt = 0; attempt < 40 && !stable; ++attempt)
    {
        never.WaitFor(50);
        const long after = loop.clock.GetReadCount();
        stable = after == before;
        before = after;
    }
    EXPECT_TRUE(stable);
}

// Less than a millisecond before a tick the loop still sleeps (a whole millisecond at least) instead of
// turning without a wait until the tick is due.
TEST(MessageLoopTimer, ALoopSleepsThroughTheLastFractionOfAMillisecondBeforeATick)
{
    CCountingCommand timer;
    CDrivenLoop loop;
    ASSERT_TRUE(loop.loop.AddTimer(10, &timer));
    loop.Advance(9.9);
    loop.Settle();
    ASSERT_EQ(timer.GetCount(), 0);

    // Sleeping a millisecond a turn, the loop reads the clock a few times per millisecond; spinning,
    // hundreds.
    CSignal never;
    const long before = loop.clock.GetReadCount();
    const auto start = std::chrono::steady_clock::now();
    never.WaitFor(50);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_LT(loop.clock.GetReadCount() - before, 20 * (elapsed + 1));
    EXPECT_EQ(timer.GetCount(), 0);
    loop.Advance(0.1);
    // The loop may still be in its last millisecond's sleep when the first settle returns.
    for (int turn = 0; turn < 100 && timer.GetCount() == 0; ++turn)
    {
        loop.Settle();
    }
    EXPECT_EQ(timer.GetCount(), 1);
}

TEST(MessageLoopTimer, RemoveTimerDestroysTheCommandWhenAskedWhetherOrNotItHasATimer)
{
    struct SCase
    {
        const char* name;
        bool added;
        bool destroy;
        bool deleted;
    };
    const SCase cases[] = {
        {"registered, destroy", true, true, true},
        {"registered, keep", true, false, false},
        {"unknown, destroy", false, true, true},
        {"unknown, keep", false, false, false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::atomic<int> destroyed{0};
        auto* timer = new CLambdaCommand([] {}, &destroyed);
        CDrivenLoop loop;
        if (test.added)
        {
            ASSERT_TRUE(loop.loop.AddTimer(10, timer));
        }
        ICommand* pointer = timer;
        loop.loop.RemoveTimer(pointer, test.destroy);
        EXPECT_EQ(destroyed, test.deleted ? 1 : 0);
        EXPECT_EQ(pointer, test.deleted ? nullptr : timer);
        if (!test.deleted)
        {
            delete timer;
        }
    }
}

TEST(MessageLoopTimer, RemoveTimerFromAnotherThreadReturnsOnlyAfterTheRunningCommandEnded)
{
    CSignal entered;
    CSignal release;
    std::atomic<bool> finished{false};
    CCountingCommand timer(
        [&](int)
        {
            entered.Set();
            release.WaitFor();
            finished = true;
        });
    CDrivenLoop loop;
    ASSERT_TRUE(loop.loop.AddTimer(0, &timer));
    ASSERT_TRUE(entered.WaitFor());

    std::atomic<bool> finishedWhenRemoved{false};
    CCallerThread remover(
        [&]
        {
            ICommand* command = &timer;
            loop.loop.RemoveTimer(command, false);
            finishedWhenRemoved = finished.load();
        });
    EXPECT_TRUE(WaitUntilThreadSleeps(remover.GetId()));
    EXPECT_FALSE(remover.returned.IsSet());
    release.Set();
    remover.Join();

    EXPECT_TRUE(finishedWhenRemoved);
    const int count = timer.GetCount();
    loop.Advance(1000);
    loop.Settle();
    EXPECT_EQ(timer.GetCount(), count);
}

// The loop may hold a due entry when another thread removes it and deletes its command;
// under AddressSanitizer any use of either after the removal shows.
TEST(MessageLoopTimer, RemovingAndDeletingABusyTimerFromAnotherThreadIsSafe)
{
    CMessageLoopThread loop;
    for (int i = 0; i < 200; ++i)
    {
        CSignal ran;
        std::atomic<int> destroyed{0};
        ICommand* command = new CLambdaCommand([&ran] { ran.Set(); }, &destroyed);
        ASSERT_TRUE(loop.AddTimer(0, command));
        ASSERT_TRUE(ran.WaitFor());
        loop.RemoveTimer(command, true);
        EXPECT_EQ(command, nullptr);
        EXPECT_EQ(destroyed, 1);
    }
}

// A timer command adds or removes its own timer while another thread adds or removes the
// same timer, before or after it: neither may wait for the other, and a removal returns only
// once the command is no longer running.
TEST(MessageLoopTimer, ATimerChangingItselfWhileAnotherThreadChangesItDoesNotDeadlock)
{
    enum class EAction
    {
        add,
        remove
    };
    struct SCase
    {
        const char* name;
        EAction fromCommand;
        EAction fromOutside;
        bool commandFirst;
    };
    const SCase cases[] = {
        {"other thread removes, then command removes", EAction::remove, EAction::remove, false},
        {"other thread removes, then command adds", EAction::add, EAction::remove, false},
        {"other thread adds, then command removes", EAction::remove, EAction::add, false},
        {"other thread adds, then command adds", EAction::add, EAction::add, false},
        {"command removes, then other thread removes", EAction::remove, EAction::remove, true},
        {"command adds, then other thread removes", EAction::add, EAction::remove, true},
        {"command removes, then other thread adds", EAction::remove, EAction::add, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CDrivenLoop* driven = nullptr;
        CSignal entered;
        CSignal acted;
        std::atomic<pid_t> other{0};
        std::atomic<bool> running{false};
        ICommand* self = nullptr;
        auto act = [&]
        {
            ICommand* mine = self;
            if (test.fromCommand == EAction::add)
            {
                driven->loop.AddTimer(1000, mine);
            }
            else
            {
                driven->loop.RemoveTimer(mine, false);
            }
            acted.Set();
        };
        auto waitForOther = [&]
        {
            while (other == 0)
            {
                std::this_thread::yield();
            }
            // Gives the other thread the time to block on this timer, if it is going to.
            WaitUntilThreadSleeps(other, 200);
        };
        CCountingCommand timer(
            [&](int run)
            {
                if (run != 1)
                {
                    return;
                }
                running = true;
                entered.Set();
                if (test.commandFirst)
                {
                    act();
                    waitForOther();
                }
                else
                {
                    waitForOther();
                    act();
                }
                running = false;
            });
        self = &timer;
        CDrivenLoop loop;
        driven = &loop;
        ASSERT_TRUE(loop.loop.AddTimer(0, &timer));
        ASSERT_TRUE(entered.WaitFor());
        if (test.commandFirst)
        {
            ASSERT_TRUE(acted.WaitFor());
        }

        std::atomic<bool> runningWhenRemoved{true};
        CCallerThread outside(
            [&]
            {
                other = CurrentThreadId();
                ICommand* command = &timer;
                if (test.fromOutside == EAction::add)
                {
                    loop.loop.AddTimer(1000, command);
                }
                else
                {
                    loop.loop.RemoveTimer(command, false);
                    runningWhenRemoved = running.load();
                }
            });
        outside.Join();
        if (test.fromOutside == EAction::remove)
        {
            EXPECT_FALSE(runningWhenRemoved);
        }
        ICommand* command = &timer;
        loop.loop.RemoveTimer(command, false);
    }
}

TEST(MessageLoopTimer, TimersOnTheHostClockRunAboutAtTheirPeriod)
{
    CCountingCommand timer;
    CMessageLoopThread loop;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(loop.AddTimer(10, &timer));
    ASSERT_TRUE(timer.WaitFor(5));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ICommand* command = &timer;
    loop.RemoveTimer(command, false);
    // Five periods of 10 ms cannot pass in less than 50 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(49));
}
