// Tests of the message loop's command queue: order, synchronous calls, stopping and refusals.
#include "core/threads/CMessageLoop.h"
#include "core/threads/CMessageLoopThread.h"

#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Zindel::System::CMessageLoop;
using Zindel::System::CMessageLoopThread;
using namespace ThreadTestSupport;

namespace
{

// The order in which commands ran, written from any thread.
class CLog
{
public:
    // Commands call this on the loop thread while the test thread reads, so every access takes the
    // mutex.
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(entry);
    }
    // Returns a copy taken under the lock, so the caller can inspect it while commands keep adding
    // entries.
    std::vector<std::string> Get()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// A command that holds the loop until the test releases it.
class CGate
{
public:
    // The command sets entered before it blocks, so once the test sees entered, the loop thread is
    // busy and later calls stay queued. They stay queued until the test sets released, which lets
    // the test build a queue in a known state.
    CLambdaCommand* MakeCommand()
    {
        return new CLambdaCommand(
            [this]
            {
                entered.Set();
                released.WaitFor();
            });
    }
    CSignal entered;
    CSignal released;
};

using TStrings = std::vector<std::string>;

// Returns once everything queued before has run: asynchronous calls keep their order, while
// a synchronous one would jump ahead.
void Drain(CMessageLoop& loop)
{
    // Passing true hands the command to the loop, which deletes it after it runs.
    CSignal drained;
    loop.InvokeAsync(new CLambdaCommand([&drained] { drained.Set(); }), true);
    EXPECT_TRUE(drained.WaitFor());
}

} // namespace

TEST(MessageLoop, AsynchronousCallsRunInOrderAndOwnedOnesAreDeletedAfterRunning)
{
    CLog log;
    std::atomic<int> destroyed{0};
    CSignal done;
    {
        CMessageLoopThread loop;
        // Each command shares the destroyed counter, which the test expects to reach 3 once all
        // three have run and been deleted.
        for (const char* name : {"A", "B", "C"})
        {
            EXPECT_TRUE(
                loop.InvokeAsync(new CLambdaCommand([&log, name] { log.Add(name); }, &destroyed), true));
        }
        // Asynchronous calls keep their order, so once this last command has run, A, B and C have
        // run too.
        ASSERT_TRUE(loop.InvokeAsync(new CLambdaCommand([&done] { done.Set(); }), true));
        ASSERT_TRUE(done.WaitFor());
        EXPECT_EQ(log.Get(), (TStrings{"A", "B", "C"}));
        EXPECT_EQ(destroyed, 3);
    }
}

TEST(MessageLoop, SynchronousCallJumpsAheadOfQueuedCommandsAndItsCallerResumesAfterIt)
{
    CLog log;
    CGate gate;
    CMessageLoopThread loop;
    // While the gate holds the loop thread, A and B below can only be queued.
    ASSERT_TRUE(loop.InvokeAsync(gate.MakeCommand(), true));
    ASSERT_TRUE(gate.entered.WaitFor());
    loop.InvokeAsync(new CLambdaCommand([&log] { log.Add("A"); }), true);
    loop.InvokeAsync(new CLambdaCommand([&log] { log.Add("B"); }), true);

    std::atomic<pid_t> caller{0};
    bool invoked = false;
    TStrings seenByCaller;
    // Invoke has to block this thread until S has run on the loop thread, which is still held by
    // the gate.
    std::thread synchronous(
        [&]
        {
            caller = CurrentThreadId();
            invoked = loop.Invoke(new CLambdaCommand([&log] { log.Add("S"); }), true);
            seenByCaller = log.Get();
        });
    // Waits until the thread has published its id, because WaitUntilThreadSleeps needs the id of
    // the thread to watch.
    while (caller == 0)
    {
        std::this_thread::yield();
    }
    // Asleep in Invoke means queued: the loop is held by the gate, so nothing else blocks.
    EXPECT_TRUE(WaitUntilThreadSleeps(caller));
    // Once released, the loop takes S before A and B.
    gate.released.Set();
    synchronous.join();

    EXPECT_TRUE(invoked);
    ASSERT_FALSE(seenByCaller.empty());
    // Only the front is checked: by the time the caller reads the log, A or B may also have run.
    EXPECT_EQ(seenByCaller.front(), "S");
    Drain(loop);
    EXPECT_EQ(log.Get(), (TStrings{"S", "A", "B"}));
}

TEST(MessageLoop, InvokeOnTheLoopThreadRunsAtOnceWithoutQueueing)
{
    CLog log;
    std::atomic<int> destroyed{0};
    CMessageLoopThread loop;
    bool innerResult = false;
    ASSERT_TRUE(loop.Invoke(new CLambdaCommand(
                                [&]
                                {
                                    log.Add("outer begins");
                                    loop.InvokeAsync(new CLambdaCommand([&log] { log.Add("queued"); }), true);
                                    // Called on the loop thread itself, Invoke is expected to run
                                    // the command inline. This puts "inner" between the outer
                                    // entries, while "queued" waits behind the outer command.
                                    innerResult = loop.Invoke(
                                        new CLambdaCommand([&log] { log.Add("inner"); }, &destroyed), true);
                                    // The owned inner command is already deleted when the inner
                                    // Invoke returns.
                                    EXPECT_EQ(destroyed, 1);
                                    log.Add("outer ends");
                                }),
                            true));
    Drain(loop);
    EXPECT_TRUE(innerResult);
    EXPECT_EQ(log.Get(), (TStrings{"outer begins", "inner", "outer ends", "queued"}));
}

TEST(MessageLoop, InvokeOnALoopThatDoesNotRunIsRefusedAtOnce)
{
    struct SCase
    {
        const char* name;
        bool started;
        bool owned;
    };
    // Covers a loop that never ran and one that was started and stopped, each with and without
    // ownership.
    const SCase cases[] = {
        {"never started, owned", false, true},
        {"never started, not owned", false, false},
        {"stopped, owned", true, true},
        {"stopped, not owned", true, false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::atomic<int> destroyed{0};
        bool ran = false;
        CMessageLoop loop;
        if (test.started)
        {
            ASSERT_TRUE(loop.Start());
            loop.Stop();
        }
        auto* command = new CLambdaCommand([&ran] { ran = true; }, &destroyed);
        EXPECT_FALSE(loop.Invoke(command, test.owned));
        EXPECT_FALSE(ran);
        // An owned refused command is deleted by the loop. An unowned one stays with the caller,
        // which deletes it below.
        EXPECT_EQ(destroyed, test.owned ? 1 : 0);
        if (!test.owned)
        {
            delete command;
        }
    }
}

TEST(MessageLoop, NullCommandsAreRefused)
{
    CMessageLoopThread loop;
    EXPECT_FALSE(loop.Invoke(nullptr, true));
    EXPECT_FALSE(loop.InvokeAsync(nullptr, true));
    EXPECT_FALSE(loop.AddTimer(10, nullptr));
    Zindel::Core::ICommand* none = nullptr;
    // Removing a null timer is expected to do nothing. The Invoke after it shows that the loop
    // still works.
    loop.RemoveTimer(none, true);
    EXPECT_TRUE(loop.Invoke(new CLambdaCommand([] {}), true));
}

TEST(MessageLoop, StopCompletesAWaitingSynchronousCallAsNotRun)
{
    std::atomic<int> destroyed{0};
    bool ran = false;
    CGate gate;
    CMessageLoopThread loop;
    // This command holds the loop until the synchronous call below is waiting, then stops the loop
    // from inside.
    ASSERT_TRUE(loop.InvokeAsync(new CLambdaCommand(
                                     [&]
                                     {
                                         gate.entered.Set();
                                         gate.released.WaitFor();
                                         loop.Stop();
                                     }),
                                 true));
    ASSERT_TRUE(gate.entered.WaitFor());

    std::atomic<pid_t> caller{0};
    std::atomic<int> result{-1};
    std::thread synchronous(
        [&]
        {
            caller = CurrentThreadId();
            result = loop.Invoke(new CLambdaCommand([&ran] { ran = true; }, &destroyed), true) ? 1 : 0;
        });
    while (caller == 0)
    {
        std::this_thread::yield();
    }
    EXPECT_TRUE(WaitUntilThreadSleeps(caller));
    gate.released.Set();
    synchronous.join();

    // 0 means Invoke returned false. The owned command was deleted without running.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(destroyed, 1);
}

TEST(MessageLoop, StopFromACommandEndsTheLoopAfterItWithoutJoining)
{
    CLog log;
    std::atomic<int> destroyed{0};
    CGate gate;
    CSignal stopReturned;
    {
        CMessageLoopThread loop;
        loop.InvokeAsync(gate.MakeCommand(), true);
        ASSERT_TRUE(gate.entered.WaitFor());
        loop.InvokeAsync(new CLambdaCommand(
                             [&]
                             {
                                 log.Add("stops");
                                 // Stop called on the loop thread must return, since stopReturned
                                 // is awaited, and the current command runs to its end ("goes
                                 // on").
                                 loop.Stop();
                                 stopReturned.Set();
                                 log.Add("goes on");
                             }),
                         true);
        // Queued behind the stopping command, so it is expected never to run.
        loop.InvokeAsync(new CLambdaCommand([&log] { log.Add("later"); }, &destroyed), true);
        gate.released.Set();
        ASSERT_TRUE(stopReturned.WaitFor());
        // Once the loop has stopped, synchronous calls are refused.
        EXPECT_FALSE(loop.Invoke(new CLambdaCommand([&log] { log.Add("refused"); }), true));
    }
    EXPECT_EQ(log.Get(), (TStrings{"stops", "goes on"}));
    // Left in the queue when the loop ended, then deleted with the loop.
    EXPECT_EQ(destroyed, 1);
}

TEST(MessageLoop, DestroyingALoopDeletesItsQueuedOwnedCommandsWithoutRunningThem)
{
    std::atomic<int> destroyed{0};
    bool ran = false;
    // Lives on the stack and is queued unowned, so the loop must not delete it. Only the three
    // owned commands count as destroyed.
    CLambdaCommand kept([&ran] { ran = true; });
    {
        CMessageLoop loop;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(loop.InvokeAsync(new CLambdaCommand([&ran] { ran = true; }, &destroyed), true));
        }
        EXPECT_TRUE(loop.InvokeAsync(&kept, false));
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(destroyed, 3);
}

TEST(MessageLoop, CommandsPostedBeforeStartOrWhileStoppedRunOnceItRuns)
{
    CLog log;
    CMessageLoop loop;
    loop.InvokeAsync(new CLambdaCommand([&log] { log.Add("before start"); }), true);
    ASSERT_TRUE(loop.Start());
    // Starting a loop that already runs is expected to succeed again.
    EXPECT_TRUE(loop.Start());
    CSignal first;
    loop.InvokeAsync(new CLambdaCommand([&first] { first.Set(); }), true);
    ASSERT_TRUE(first.WaitFor());
    loop.Stop();
    // Accepted while stopped, but not run until the next Start.
    loop.InvokeAsync(new CLambdaCommand([&log] { log.Add("while stopped"); }), true);
    EXPECT_EQ(log.Get(), (TStrings{"before start"}));
    ASSERT_TRUE(loop.Start());
    // Asynchronous calls keep their order, so this one runs after what waited.
    CSignal second;
    loop.InvokeAsync(new CLambdaCommand([&second] { second.Set(); }), true);
    ASSERT_TRUE(second.WaitFor());
    EXPECT_EQ(log.Get(), (TStrings{"before start", "while stopped"}));
}

TEST(MessageLoop, ALoopStoppedFromWithinCanBeStartedAgainFromOutside)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    // The Invoke result is not checked; the point is that a Stop from inside leaves the loop able
    // to Start again.
    loop.Invoke(new CLambdaCommand([&loop] { loop.Stop(); }), true);
    ASSERT_TRUE(loop.Start());
    bool ran = false;
    EXPECT_TRUE(loop.Invoke(new CLambdaCommand([&ran] { ran = true; }), true));
    EXPECT_TRUE(ran);
}

TEST(MessageLoop, ManyThreadsInvokingAtOnceAllGetTheirCallsRun)
{
    CMessageLoopThread loop;
    std::atomic<int> runs{0};
    std::atomic<int> succeeded{0};
    std::vector<std::thread> callers;
    // Four threads each make 100 synchronous and 100 asynchronous calls. All 400 synchronous calls
    // must succeed, and all 800 commands must have run once Drain returns.
    for (int t = 0; t < 4; ++t)
    {
        callers.emplace_back(
            [&]
            {
                for (int i = 0; i < 100; ++i)
                {
                    succeeded += loop.Invoke(new CLambdaCommand([&runs] { ++runs; }), true) ? 1 : 0;
                    loop.InvokeAsync(new CLambdaCommand([&runs] { ++runs; }), true);
                }
            });
    }
    for (std::thread& caller : callers)
    {
        caller.join();
    }
    Drain(loop);
    EXPECT_EQ(succeeded, 400);
    EXPECT_EQ(runs, 800);
}
