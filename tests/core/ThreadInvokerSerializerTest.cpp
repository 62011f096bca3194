// Tests of the thread-invoker serializer: forwarded synchronous calls, batched asynchronous ones.
#include "core/timers/CManualTimerProvider.h"
#include "core/timers/CThreadInvokerSerializer.h"

#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Zindel::Core::ICommand;
using Zindel::System::CManualTimerProvider;
using Zindel::System::CThreadInvokerSerializer;
using Zindel::System::IThreadInvoker;
using namespace ThreadTestSupport;

namespace
{

// Runs synchronous calls at once on the caller's thread and counts them.
class CImmediateInvoker : public IThreadInvoker
{
public:
    bool Invoke(ICommand* command, bool destroyAfter) override
    {
        ++invoked;
        command->Execute();
        if (destroyAfter)
        {
            delete command;
        }
        return true;
    }
    bool InvokeAsync(ICommand*, bool) override { return false; }

    int invoked = 0;
};

class ThreadInvokerSerializer : public ::testing::Test
{
protected:
    CImmediateInvoker wrapped;
    CManualTimerProvider timers;
    CThreadInvokerSerializer serializer{&wrapped, &timers, 50};
};

} // namespace

// Posts three commands from a second thread and checks that none runs until the manual timer fires
// on this thread.
TEST_F(ThreadInvokerSerializer, AsynchronousCallsFromAnotherThreadRunInOrderAtTheNextBatchOnTheTimerThread)
{
    std::vector<std::string> order;
    std::vector<pid_t> threads;
    // Start registers the serializer as one timer on the provider, with the refresh time of 50 as
    // its period.
    serializer.Start();
    EXPECT_EQ(timers.GetPeriod(&serializer), 50);
    // InvokeAsync only queues, so by the time the posting thread is joined nothing has run yet.
    std::thread poster(
        [&]
        {
            for (const char* name : {"A", "B", "C"})
            {
                serializer.InvokeAsync(new CLambdaCommand(
                                           [&order, &threads, name]
                                           {
                                               order.push_back(name);
                                               threads.push_back(CurrentThreadId());
                                           }),
                                       true);
            }
        });
    poster.join();
    EXPECT_TRUE(order.empty());

    // Firing the manual timer on this thread runs the whole batch here in posting order A, B, C,
    // so each recorded thread id equals this thread's.
    timers.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(threads, (std::vector<pid_t>(3, CurrentThreadId())));
}

TEST_F(ThreadInvokerSerializer, SynchronousCallsGoThroughTheWrappedInvokerAtOnce)
{
    bool ran = false;
    // Invoke is handed to the wrapped invoker, which runs the command before returning true, so
    // ran and the count are set on return.
    EXPECT_TRUE(serializer.Invoke(new CLambdaCommand([&ran] { ran = true; }), true));
    EXPECT_TRUE(ran);
    EXPECT_EQ(wrapped.invoked, 1);
}

TEST_F(ThreadInvokerSerializer, CallsQueueUpWhileStoppedAndRunOnceStarted)
{
    int runs = 0;
    // Queued before Start: no timer is registered, and calling Execute by hand while stopped runs
    // nothing.
    serializer.InvokeAsync(new CLambdaCommand([&runs] { ++runs; }), true);
    EXPECT_EQ(timers.GetTimerCount(), 0);
    serializer.Execute();
    EXPECT_EQ(runs, 0);

    // A second Start keeps the single registration, so the count stays 1, and the firing runs the
    // command that was queued while stopped.
    serializer.Start();
    serializer.Start();
    EXPECT_EQ(timers.GetTimerCount(), 1);
    timers.Fire();
    EXPECT_EQ(runs, 1);

    // Stop removes the timer, and while stopped Execute leaves the newly queued command waiting.
    serializer.Stop();
    EXPECT_EQ(timers.GetTimerCount(), 0);
    serializer.InvokeAsync(new CLambdaCommand([&runs] { ++runs; }), true);
    serializer.Execute();
    EXPECT_EQ(runs, 1);
}

TEST_F(ThreadInvokerSerializer, RefreshTimeReRegistersOnlyWhileStarted)
{
    // While stopped a new refresh time is only stored; no timer exists until Start, which then
    // registers with 100.
    serializer.SetRefreshTime(100);
    EXPECT_EQ(serializer.GetRefreshTime(), 100);
    EXPECT_EQ(timers.GetTimerCount(), 0);
    serializer.Start();
    EXPECT_EQ(timers.GetPeriod(&serializer), 100);
    // While started, a new refresh time re-registers the same timer with period 20 instead of
    // adding a second one.
    serializer.SetRefreshTime(20);
    EXPECT_EQ(timers.GetPeriod(&serializer), 20);
    EXPECT_EQ(timers.GetTimerCount(), 1);
}

TEST_F(ThreadInvokerSerializer, ABatchRunsWhatIsQueuedMeanwhileAndEndsWhenACommandStopsIt)
{
    std::vector<std::string> order;
    serializer.Start();
    // A command queued from inside a running batch runs in that same batch after the first, as one
    // Fire yields both entries.
    serializer.InvokeAsync(new CLambdaCommand(
                               [&]
                               {
                                   order.push_back("first");
                                   serializer.InvokeAsync(
                                       new CLambdaCommand([&order] { order.push_back("queued meanwhile"); }),
                                       true);
                               }),
                           true);
    timers.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "queued meanwhile"}));

    order.clear();
    // A command that calls Stop ends the batch, so the command queued after it waits until Start
    // and the next Fire.
    serializer.InvokeAsync(new CLambdaCommand(
                               [&]
                               {
                                   order.push_back("stops");
                                   serializer.Stop();
                               }),
                           true);
    serializer.InvokeAsync(new CLambdaCommand([&order] { order.push_back("next batch"); }), true);
    timers.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"stops"}));
    serializer.Start();
    timers.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"stops", "next batch"}));
}

TEST_F(ThreadInvokerSerializer, ClearDropsQueuedCommandsWithoutRunningThemAfterARunningBatch)
{
    // destroyed counts deletions of the second command, whose counter is passed to its
    // CLambdaCommand.
    std::atomic<int> destroyed{0};
    std::atomic<int> runs{0};
    CSignal entered;
    CSignal release;
    serializer.Start();
    // The first command blocks on the timer thread until released, which holds the batch open
    // while Clear is called.
    serializer.InvokeAsync(new CLambdaCommand(
                               [&]
                               {
                                   ++runs;
                                   entered.Set();
                                   release.WaitFor();
                               }),
                           true);
    serializer.InvokeAsync(new CLambdaCommand([&runs] { ++runs; }, &destroyed), true);
    // Fire runs on its own thread so this thread can watch the blocked batch from outside.
    std::thread timerThread([&] { timers.Fire(); });
    ASSERT_TRUE(entered.WaitFor());

    std::atomic<pid_t> clearer{0};
    std::atomic<int> runsWhenCleared{-1};
    // Clear is called while the batch is blocked, and runsWhenCleared records how many commands
    // had run by the time Clear returned.
    std::thread clearing(
        [&]
        {
            clearer = CurrentThreadId();
            serializer.Clear();
            runsWhenCleared = runs.load();
        });
    // Waiting first for the clearing thread to publish its id and then for it to sleep shows that
    // Clear blocks on the running batch instead of returning.
    while (clearer == 0)
    {
        std::this_thread::yield();
    }
    EXPECT_TRUE(WaitUntilThreadSleeps(clearer));
    // Releasing the first command lets the batch finish and run the second command as well, so
    // Clear returns with runs at 2 and that command deleted once.
    release.Set();
    clearing.join();
    timerThread.join();
    // The batch ran to its end before Clear took the queue.
    EXPECT_EQ(runsWhenCleared, 2);
    EXPECT_EQ(destroyed, 1);

    // With no batch running, Clear deletes a queued command without running it: destroyed rises to
    // 2 while runs stays 2.
    serializer.InvokeAsync(new CLambdaCommand([&runs] { ++runs; }, &destroyed), true);
    serializer.Clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(runs, 2);
}

TEST(ThreadInvokerSerializerLifetime, DestroyingItDropsItsQueueAndRemovesItsTimer)
{
    std::atomic<int> destroyed{0};
    CManualTimerProvider timers;
    {
        // Built with a null wrapped invoker, so synchronous calls cannot be carried out.
        CThreadInvokerSerializer serializer(nullptr, &timers, 50);
        serializer.Start();
        serializer.InvokeAsync(new CLambdaCommand([] { FAIL(); }, &destroyed), true);
        // Invoke returns false, yet a command passed with destroyAfter is still deleted, which
        // brings the count to 1.
        EXPECT_FALSE(serializer.Invoke(new CLambdaCommand([] { FAIL(); }, &destroyed), true));
        EXPECT_EQ(destroyed, 1);
    }
    // Destroying the serializer deleted the queued command without running it, bringing the count
    // to 2, and removed its timer.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(timers.GetTimerCount(), 0);
}
