// Tests of timers that tick on one thread and run on another: skipping, removal, lifetime.
#include "core/events/TCommand.h"
#include "core/ownership/TOwnership.h"
#include "core/threads/CMessageLoopThread.h"
#include "core/timers/CManualTimerProvider.h"
#include "core/timers/CThreadedTimer.h"
#include "core/timers/CTimerWithThreadSynchronization.h"

#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using Zindel::Core::ICommand;
using Zindel::Core::TOwnership;
using Zindel::System::CManualTimerProvider;
using Zindel::System::CMessageLoopThread;
using Zindel::System::CThreadedTimer;
using Zindel::System::CTimerWithThreadSynchronization;
using Zindel::System::IThreadInvoker;
using namespace ThreadTestSupport;

namespace
{

// A target thread that stays busy until the test runs what was posted to it.
class CHeldInvoker : public IThreadInvoker
{
public:
    // Runs at once on the caller's thread; the command is wrapped in TOwnership with 1 or 0 from
    // destroyAfter, which ties its deletion to this scope only when asked.
    bool Invoke(ICommand* command, bool destroyAfter) override
    {
        TOwnership<ICommand> held(command, destroyAfter ? 1 : 0);
        command->Execute();
        return true;
    }

    // Queues instead of running and records each posting thread id, so a test can tell how many
    // threads posted; notify_all wakes WaitForPosted.
    bool InvokeAsync(ICommand* command, bool destroyAfter) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted.emplace_back(command, destroyAfter ? 1 : 0);
        m_posters.insert(CurrentThreadId());
        m_changed.notify_all();
        return true;
    }

    // True once at least n commands wait to be run, within the time.
    bool WaitForPosted(int n, int ms = patience)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // wait_for with a predicate returns the predicate's final value, so it is true as soon as
        // n commands are queued and false if the time runs out first.
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms),
                                  [&] { return static_cast<int>(m_posted.size()) >= n; });
    }

    int GetPostedCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_posted.size());
    }

    // Number of distinct posting threads, since the set keeps each id once.
    size_t GetPosterCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_posters.size();
    }

    // Runs and deletes what was posted, as the target thread would once free.
    void RunPosted()
    {
        // Swapping the queue out under the lock and running outside it lets a command post again
        // without blocking on m_mutex, which std::mutex cannot lock twice.
        std::vector<TOwnership<ICommand>> posted;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            posted.swap(m_posted);
        }
        for (TOwnership<ICommand>& command : posted)
        {
            command.Get()->Execute();
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<TOwnership<ICommand>> m_posted;
    std::set<pid_t> m_posters;
};

class TimerWithThreadSynchronization : public ::testing::Test
{
protected:
    CCountingCommand user;
    CHeldInvoker target;
    CManualTimerProvider base;
    // Ticks come from the manual base provider and are posted to the held target, which keeps them
    // until RunPosted.
    CTimerWithThreadSynchronization timers{&base, &target};
};

} // namespace

TEST_F(TimerWithThreadSynchronization, ABusyTargetGetsOneWaitingTickPlusOneAfterEverySixteenSkipped)
{
    // The first tick is posted and waits, the next 16 are skipped while it waits, and the one
    // after them is posted anyway, making 2.
    ASSERT_TRUE(timers.AddTimer(10, &user));
    base.Fire();
    EXPECT_EQ(target.GetPostedCount(), 1);
    for (int i = 0; i < 16; ++i)
    {
        base.Fire();
    }
    EXPECT_EQ(target.GetPostedCount(), 1);
    base.Fire();
    EXPECT_EQ(target.GetPostedCount(), 2);

    // Running both waiting ticks counts 2, and with nothing waiting the following tick is posted
    // at once.
    target.RunPosted();
    EXPECT_EQ(user.GetCount(), 2);
    // Delivered: the next tick is forwarded at once.
    base.Fire();
    EXPECT_EQ(target.GetPostedCount(), 1);
    target.RunPosted();
    EXPECT_EQ(user.GetCount(), 3);
}

TEST_F(TimerWithThreadSynchronization, AWaitingTickOfARemovedTimerDoesNotRun)
{
    ASSERT_TRUE(timers.AddTimer(10, &user));
    // One tick waits on the target; removing the timer unregisters it from the base, and the
    // waiting tick then runs nothing of the user command.
    base.Fire();
    ICommand* command = &user;
    timers.RemoveTimer(command, false);
    EXPECT_EQ(base.GetTimerCount(), 0);
    target.RunPosted();
    EXPECT_EQ(user.GetCount(), 0);
}

TEST_F(TimerWithThreadSynchronization, AddingAgainChangesThePeriodOfTheOneTimer)
{
    // Adding the same command again changes the period of its single timer rather than adding one,
    // and a null command is refused.
    ASSERT_TRUE(timers.AddTimer(10, &user));
    ASSERT_TRUE(timers.AddTimer(40, &user));
    EXPECT_EQ(base.GetTimerCount(), 1);
    EXPECT_FALSE(timers.AddTimer(10, nullptr));
}

TEST_F(TimerWithThreadSynchronization, RemovingDestroysTheCommandOnlyWhenAskedWhetherOrNotItHasATimer)
{
    // After the shared removal check, the base provider must hold no timer.
    ExpectRemovalDestroysOnlyWhenAsked(timers, {}, [this] { EXPECT_EQ(base.GetTimerCount(), 0); });
}

TEST(TimerWithThreadSynchronizationLifetime, ATickWaitingWhenTheProviderIsDestroyedDoesNotRun)
{
    CCountingCommand user;
    CHeldInvoker target;
    CManualTimerProvider base;
    {
        // Destroyed with a tick still posted: the base timer is removed, and the waiting tick
        // later runs nothing.
        CTimerWithThreadSynchronization timers(&base, &target);
        ASSERT_TRUE(timers.AddTimer(10, &user));
        base.Fire();
    }
    EXPECT_EQ(base.GetTimerCount(), 0);
    target.RunPosted();
    EXPECT_EQ(user.GetCount(), 0);
}

TEST(ThreadedTimer, TicksRunOnTheTargetThread)
{
    std::atomic<pid_t> ranOn{0};
    CCountingCommand user([&ranOn](int) { ranOn = CurrentThreadId(); });
    CMessageLoopThread target;
    std::atomic<pid_t> targetThread{0};
    // The loop thread's id is recorded through a synchronous call so it can be compared with the
    // thread the ticks ran on.
    target.Invoke(new CLambdaCommand([&targetThread] { targetThread = CurrentThreadId(); }), true);
    {
        // True enables it at construction, as IsEnabled shows, so ticks start without a call to
        // SetEnabled.
        CThreadedTimer timer(&target, true);
        EXPECT_TRUE(timer.IsEnabled());
        ASSERT_TRUE(timer.AddTimer(10, &user));
        EXPECT_TRUE(user.WaitFor(2));
        ICommand* command = &user;
        timer.RemoveTimer(command, false);
    }
    EXPECT_EQ(ranOn, targetThread);
}

TEST(ThreadedTimer, TimersAddedWhileDisabledTickOnceEnabledAndStopWhenDisabled)
{
    CCountingCommand user;
    CHeldInvoker target;
    CCountingCommand changes;
    // Created disabled, so the timer added below posts nothing within 50 ms.
    CThreadedTimer timer(&target, false);
    timer.GetEnabledChangedEvent().Connect(changes);
    ASSERT_TRUE(timer.AddTimer(10, &user));
    EXPECT_FALSE(target.WaitForPosted(1, 50));

    // Enabling twice notifies the enabled-changed event only once.
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    EXPECT_EQ(changes.GetCount(), 1);
    ASSERT_TRUE(target.WaitForPosted(1));
    target.RunPosted();
    EXPECT_EQ(user.GetCount(), 1);
    // After the posted tick runs, another one is posted, so ticks keep coming while enabled.
    ASSERT_TRUE(target.WaitForPosted(1));

    // Disabling joins the loop thread: nothing is posted after it returns.
    timer.SetEnabled(false);
    EXPECT_EQ(changes.GetCount(), 2);
    // The count is read after disabling, and no further post may arrive within 50 ms.
    const int posted = target.GetPostedCount();
    EXPECT_FALSE(target.WaitForPosted(posted + 1, 50));
    // One loop thread posted every tick, however often it was enabled.
    EXPECT_EQ(target.GetPosterCount(), 1u);

    // The tick left waiting runs, and once it has, ticks come again.
    timer.SetEnabled(true);
    target.RunPosted();
    EXPECT_EQ(user.GetCount(), 2);
    EXPECT_TRUE(target.WaitForPosted(1));
    ICommand* command = &user;
    timer.RemoveTimer(command, false);
}

TEST(ThreadedTimer, RemovingDestroysTheCommandWhenAskedWhetherOrNotItHasATimer)
{
    CHeldInvoker target;
    // The held target keeps forwarded ticks queued across the removal so they can be run after it.
    CThreadedTimer timer(&target, true);
    // A tick forwarded before the removal finds no timer, and runs nothing of the deleted command.
    ExpectRemovalDestroysOnlyWhenAsked(
        timer, [&target] { EXPECT_TRUE(target.WaitForPosted(1)); }, [&target] { target.RunPosted(); });
}

TEST(ThreadedTimer, ATickWaitingWhenTheTimerIsDestroyedDoesNotRun)
{
    CCountingCommand user;
    CHeldInvoker target;
    {
        // Destroyed with a tick posted but not yet run; running it afterwards leaves the count at
        // 0.
        CThreadedTimer timer(&target, true);
        ASSERT_TRUE(timer.AddTimer(10, &user));
        ASSERT_TRUE(target.WaitForPosted(1));
    }
    target.RunPosted();
    EXPECT_EQ(user.GetCount(), 0);
}
