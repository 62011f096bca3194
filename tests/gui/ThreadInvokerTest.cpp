// Tests of the GUI thread's invoker and timer provider over the run-loop and Foundation stand-ins.
#include "core/threads/CMessageLoopThread.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/COSXTimerProvider.h"
#include "platform/Foundation/NSThread.h"
#include "support/Listener.h"
#include "support/LiveObjects.h"
#include "support/RunLoopPump.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using Zindel::Core::ICommand;
using Zindel::GUI::COSXThreadInvoker;
using Zindel::GUI::COSXTimerProvider;
using ZindelTesting::CListener;
using ZindelTesting::CVirtualTime;
using ZindelTesting::LiveObjectsBaseline;
using ZindelTesting::RunFor;
using ZindelTesting::RunUntil;
using ZindelTesting::RunUntilIdle;

using ThreadTestSupport::CSignal;

// Returns the calling thread's NSThread by sending currentThread to the NSThread class.
id CurrentThread()
{
    return ZindelSend<id>(reinterpret_cast<id>(objc_getClass("NSThread")), sel_registerName("currentThread"));
}

// A thread that never runs its loop and ends on request. Its NSThread stays retained by the fixture, as a
// widget's invoker keeps pointing at a thread that may be gone, unless `keepObject` is false: then the
// object goes with the thread unless someone else holds it.
class CIdleThread
{
public:
    // Blocks until Run has stored the thread object and run loop, so Object() and HasQueuedWork()
    // are usable once construction ends. m_thread is the last member, so the signals and fields it
    // uses are built before the lambda can run.
    explicit CIdleThread(bool keepObject = true) : m_keepObject(keepObject), m_thread([this] { Run(); })
    {
        m_ready.WaitFor();
    }
    CIdleThread(const CIdleThread&) = delete;
    CIdleThread& operator=(const CIdleThread&) = delete;
    // The thread is joined first, and only then is the retain taken in Run balanced.
    ~CIdleThread()
    {
        End();
        if (m_keepObject)
        {
            ZindelSend<void>(m_object, sel_registerName("release"));
        }
    }

    id Object() const { return m_object; }
    // The thread never runs its loop, so anything performed on it stays queued; a loop that is not
    // idle means a call is waiting there.
    bool HasQueuedWork() const { return !ZindelCFRunLoopIsIdle(m_runLoop, kCFRunLoopDefaultMode); }
    void End()
    {
        // Joins only while joinable, so the destructor's call after a test's own End does nothing
        // more.
        m_end.Set();
        if (m_thread.joinable())
        {
            m_thread.join();
        }
    }

private:
    void Run()
    {
        // The retain runs on the thread itself before m_ready is set, so the object is held before
        // the constructor returns and before the thread can end.
        m_object = CurrentThread();
        if (m_keepObject)
        {
            ZindelSend<id>(m_object, sel_registerName("retain"));
        }
        m_runLoop = CFRunLoopGetCurrent();
        m_ready.Set();
        m_end.WaitFor();
    }

    bool m_keepObject;
    CSignal m_ready;
    CSignal m_end;
    id m_object = nil;
    CFRunLoopRef m_runLoop = nullptr;
    std::thread m_thread;
};

// Waits, within the patience, until the condition holds.
bool Eventually(const std::function<bool()>& condition)
{
    // Checks the condition, then the deadline, and yields instead of sleeping between tries. It
    // returns false once ThreadTestSupport::patience milliseconds have passed.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ThreadTestSupport::patience);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

} // namespace

// A default-built invoker has no thread, so both calls refuse. An owned command (true) is
// destroyed on refusal, which brings destroyed to 1. An unowned one (false) is left alone, so
// destroyed stays 1 and nothing runs.
TEST(OSXThreadInvoker, ADetachedInvokerRefusesAndDestroysOnlyOwnedCommands)
{
    COSXThreadInvoker invoker;
    for (const bool wait : {true, false})
    {
        SCOPED_TRACE(wait ? "Invoke" : "InvokeAsync");
        std::atomic<int> destroyed{0};
        int ran = 0;
        auto* owned = new CListener([&] { ++ran; }, &destroyed);
        CListener unowned([&] { ++ran; }, &destroyed);
        EXPECT_FALSE(wait ? invoker.Invoke(owned, true) : invoker.InvokeAsync(owned, true));
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(wait ? invoker.Invoke(&unowned, false) : invoker.InvokeAsync(&unowned, false));
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(ran, 0);
    }
    // Detaching again after use refuses too.
    invoker.SetThread(CurrentThread());
    invoker.SetThread(nil);
    CListener command([] {});
    EXPECT_FALSE(invoker.InvokeAsync(&command, false));
}

TEST(OSXThreadInvoker, CallsCancelledByTheOwnersDestructionNeverRunAndReleaseTheirObjects)
{
    CVirtualTime time;
    // The baseline of live CF objects is taken so the final check catches any callback object left
    // alive.
    const long before = LiveObjectsBaseline();
    std::atomic<int> destroyed{0};
    int ran = 0;
    CListener unowned([&] { ++ran; }, &destroyed);
    {
        // The invoker dies at the end of this block with both calls still queued. Only the owned
        // command is destroyed then. The queued callback objects live on until the loop fires
        // them, and they then release themselves without running.
        COSXThreadInvoker invoker(CurrentThread());
        EXPECT_TRUE(invoker.InvokeAsync(new CListener([&] { ++ran; }, &destroyed), true));
        EXPECT_TRUE(invoker.InvokeAsync(&unowned, false));
    }
    EXPECT_EQ(destroyed, 1);
    // The callback objects release themselves when their selector fires.
    EXPECT_GT(ZindelCFLiveObjectCount(), before);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(OSXThreadInvoker, InvokeOnTheTargetThreadRunsAtOnceAndAsyncWaitsForTheLoop)
{
    CVirtualTime time;
    COSXThreadInvoker invoker(CurrentThread());
    std::atomic<int> destroyed{0};
    int ran = 0;
    // Invoke from the target thread itself runs the command before returning and destroys the
    // owned command. InvokeAsync queues even on the same thread, and its command runs only when
    // RunUntilIdle turns the loop.
    EXPECT_TRUE(invoker.Invoke(new CListener([&] { ++ran; }, &destroyed), true));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(invoker.InvokeAsync(new CListener([&] { ++ran; }, &destroyed), true));
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(destroyed, 2);
}

TEST(OSXThreadInvoker, AModelThreadsCallsAllRunOnTheGUIThreadWhileItPumps)
{
    // Every hundredth async call (i = 0, 100, ..., 9900) is followed by a synchronous Invoke, so
    // there are 100 sync calls. That makes 10100 runs in all, and each sync call must return true.
    constexpr int kAsync = 10000;
    constexpr int kSync = 100;
    COSXThreadInvoker invoker(CurrentThread());
    // The GUI thread's id is recorded here; the body counts every run that lands on another
    // thread.
    const pid_t gui = gettid();
    std::atomic<int> ran{0};
    std::atomic<int> wrongThread{0};
    std::atomic<int> syncTrue{0};
    std::atomic<bool> finished{false};
    Zindel::System::CMessageLoopThread model;
    ASSERT_TRUE(model.Start());
    const auto body = [&]
    {
        wrongThread += gettid() != gui;
        ++ran;
    };
    // The model thread blocks on each sync Invoke until this thread runs it. RunUntil below pumps
    // this loop to make that happen.
    ASSERT_TRUE(model.InvokeAsync(new CListener(
                                      [&]
                                      {
                                          for (int i = 0; i < kAsync; ++i)
                                          {
                                              invoker.InvokeAsync(new CListener(body), true);
                                              if (i % (kAsync / kSync) == 0)
                                              {
                                                  syncTrue += invoker.Invoke(new CListener(body), true);
                                              }
                                          }
                                          finished = true;
                                      }),
                                  true));
    const bool done = RunUntil([&] { return finished && ran == kAsync + kSync; });
    // The model thread is stopped before any ASSERT, so a failing assertion cannot return with it
    // still running.
    model.Stop();
    ASSERT_TRUE(done);
    EXPECT_EQ(syncTrue, kSync);
    EXPECT_EQ(wrongThread, 0);
}

TEST(OSXThreadInvoker, DestroyingTheInvokerReleasesACallerWaitingOnAnotherThreadAsNotRun)
{
    CVirtualTime time;
    const long before = LiveObjectsBaseline();
    // The invoker is held in a unique_ptr so it can be destroyed while the caller thread is
    // blocked inside Invoke.
    auto invoker = std::make_unique<COSXThreadInvoker>(CurrentThread());
    std::atomic<int> destroyed{0};
    std::atomic<int> ran{0};
    std::atomic<int> answer{-1};
    CSignal returned;
    std::thread caller(
        [&]
        {
            answer = invoker->Invoke(new CListener([&] { ++ran; }, &destroyed), true);
            returned.Set();
        });
    // Once its perform is queued here the caller waits for it, and no longer reads the invoker.
    EXPECT_TRUE(
        Eventually([] { return !ZindelCFRunLoopIsIdle(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode); }));
    // The invoker is destroyed while the caller waits. The caller must then be woken with 0, and
    // its command destroyed, even though this thread's loop has not run.
    invoker.reset();
    // Released before this loop ever turns.
    const bool released = returned.WaitFor();
    // The join comes before any ASSERT, because destroying a joinable std::thread calls
    // std::terminate.
    caller.join();
    ASSERT_TRUE(released);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(destroyed, 1);
    // Turning the loop afterwards shows that the queued perform runs nothing and that every
    // callback object is freed.
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(OSXThreadInvoker, ACommandMayDestroyItsOwnInvokerWhichCancelsTheOtherCalls)
{
    CVirtualTime time;
    const long before = LiveObjectsBaseline();
    auto invoker = std::make_unique<COSXThreadInvoker>(CurrentThread());
    std::atomic<int> destroyed{0};
    int ran = 0;
    // The first command destroys its own invoker while it runs. The second call, queued behind it,
    // must then be cancelled: only one run happens, and both owned commands are destroyed.
    EXPECT_TRUE(invoker->InvokeAsync(new CListener(
                                         [&]
                                         {
                                             ++ran;
                                             invoker.reset();
                                         },
                                         &destroyed),
                                     true));
    EXPECT_TRUE(invoker->InvokeAsync(new CListener([&] { ++ran; }, &destroyed), true));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(invoker, nullptr);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(OSXThreadInvoker, CallsToAThreadThatEndsUnrunDestroyTheirCommandsAndLeakNothing)
{
    struct Case
    {
        const char* name;
        bool wait;
        bool queuedBeforeTheEnd;
    };
    // Sync and async calls, each either queued before the target thread ends or made after it has
    // ended.
    const Case cases[] = {
        {"Invoke, thread ends while it waits", true, true},
        {"InvokeAsync, thread ends with the call queued", false, true},
        {"Invoke after the thread ended", true, false},
        {"InvokeAsync after the thread ended", false, false},
    };
    const long before = LiveObjectsBaseline();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            // Each case has its own block, so the thread and the invoker are gone before the leak
            // check after it.
            CIdleThread target;
            COSXThreadInvoker invoker(target.Object());
            std::atomic<int> destroyed{0};
            std::atomic<int> ran{0};
            std::atomic<int> answer{-1};
            if (!c.queuedBeforeTheEnd)
            {
                target.End();
            }
            // The call is made from another thread because a waiting Invoke blocks until the
            // target runs it or ends.
            std::thread caller(
                [&]
                {
                    auto* command = new CListener([&] { ++ran; }, &destroyed);
                    answer = c.wait ? invoker.Invoke(command, true) : invoker.InvokeAsync(command, true);
                });
            if (c.queuedBeforeTheEnd)
            {
                // Waits until the call sits in the idle thread's loop, then ends the thread under
                // it.
                EXPECT_TRUE(Eventually([&] { return target.HasQueuedWork(); }));
                target.End();
            }
            caller.join();
            // Invoke reports 0 (not run) and InvokeAsync reports 1 (accepted) in every case.
            // Neither runs the command.
            EXPECT_EQ(answer, c.wait ? 0 : 1);
            EXPECT_EQ(ran, 0);
            // Gone with the thread, not kept until the invoker dies.
            EXPECT_EQ(destroyed, 1);
        }
        EXPECT_EQ(ZindelCFLiveObjectCount(), before);
    }
}

TEST(OSXThreadInvoker, KeepsItsThreadObjectWhenTheThreadAndEveryOtherOwnerLetItGo)
{
    const long before = LiveObjectsBaseline();
    std::unique_ptr<COSXThreadInvoker> invoker;
    {
        // This thread does not retain its object, so once the block ends and the thread finishes,
        // the invoker is the only owner left.
        CIdleThread target(false);
        invoker = std::make_unique<COSXThreadInvoker>(target.Object());
    }
    // The thread has ended and released its object; only the invoker holds it. Under the address sanitizer a
    // call through a thread object nobody retained stops here.
    std::atomic<int> destroyed{0};
    int ran = 0;
    // On a dead thread Invoke refuses, while InvokeAsync accepts. Both commands are destroyed at
    // once (destroyed is 2), and neither runs.
    EXPECT_FALSE(invoker->Invoke(new CListener([&] { ++ran; }, &destroyed), true));
    EXPECT_TRUE(invoker->InvokeAsync(new CListener([&] { ++ran; }, &destroyed), true));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(ran, 0);
    EXPECT_GT(ZindelCFLiveObjectCount(), before) << "the thread object lives on in the invoker";
    invoker.reset();
    EXPECT_EQ(ZindelCFLiveObjectCount(), before) << "and goes with it";

    // Another thread replaces the first one, which the invoker releases then.
    CIdleThread first(false);
    CIdleThread second;
    COSXThreadInvoker replaced(first.Object());
    replaced.SetThread(second.Object());
    const long withFirst = ZindelCFLiveObjectCount();
    first.End();
    EXPECT_LT(ZindelCFLiveObjectCount(), withFirst) << "the first thread's object went with its thread";
}

TEST(OSXTimerProvider, TimersFireEveryPeriodFromTheCallAndAddingAgainRestartsThem)
{
    CVirtualTime time;
    // The timers are bound to this thread's run loop, the one RunFor drives.
    COSXTimerProvider timers(CFRunLoopGetCurrent());
    std::vector<double> firings;
    CListener command([&] { firings.push_back(CFAbsoluteTimeGetCurrent()); });
    const double start = time.Now();
    ASSERT_TRUE(timers.AddTimer(25, &command));
    // The first firing is one period after AddTimer, not immediate. RunFor(60) then gives firings
    // at 25 and 50 milliseconds: two of them, 25 apart.
    const CFAbsoluteTime first = CFRunLoopGetNextTimerFireDate(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
    EXPECT_NEAR(first - start, 0.025, 1e-9);
    ASSERT_TRUE(RunFor(60));
    ASSERT_EQ(firings.size(), 2u);
    EXPECT_NEAR(firings[1] - firings[0], 0.025, 1e-9);
    // Added again: one timer, with the second period, counted from this call.
    const double restart = time.Now();
    // Adding the same command again replaces its timer. Over 100 milliseconds there are exactly
    // two firings, at 40 and 80 from this call; any 25-millisecond timer left behind would add
    // more.
    ASSERT_TRUE(timers.AddTimer(40, &command));
    firings.clear();
    ASSERT_TRUE(RunFor(100));
    ASSERT_EQ(firings.size(), 2u);
    EXPECT_NEAR(firings[0] - restart, 0.040, 1e-9);
    EXPECT_NEAR(firings[1] - restart, 0.080, 1e-9);
    // A named pointer is passed because removal may write to it; the next test expects it nulled
    // when the command is destroyed. false leaves the local command alive. A next fire date of 0.0
    // means no timer is left on the loop.
    ICommand* pointer = &command;
    timers.RemoveTimer(pointer, false);
    EXPECT_EQ(CFRunLoopGetNextTimerFireDate(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode), 0.0);
}

TEST(OSXTimerProvider, RemovalDestroysOnlyWhenAskedAndATimerRemovedInItsTickStops)
{
    CVirtualTime time;
    COSXTimerProvider timers(CFRunLoopGetCurrent());
    ThreadTestSupport::ExpectRemovalDestroysOnlyWhenAsked(timers);

    int ticks = 0;
    ICommand* self = nullptr;
    std::atomic<int> destroyed{0};
    // The command removes and destroys its own timer during its first tick. The test expects
    // exactly one tick, one destruction and self set to nullptr.
    self = new CListener(
        [&]
        {
            ++ticks;
            timers.RemoveTimer(self, true);
        },
        &destroyed);
    ASSERT_TRUE(timers.AddTimer(10, self));
    ASSERT_TRUE(RunFor(100));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(self, nullptr);

    // A provider without a run loop refuses timers, and a null command is refused too.
    COSXTimerProvider none(nullptr);
    CListener command([] {});
    EXPECT_FALSE(none.AddTimer(10, &command));
    EXPECT_FALSE(timers.AddTimer(10, nullptr));
}

TEST(OSXTimerProvider, DestructionStopsEveryTimerAndLeavesTheCommands)
{
    CVirtualTime time;
    const long before = LiveObjectsBaseline();
    int ticks = 0;
    std::atomic<int> destroyed{0};
    CListener command([&] { ++ticks; }, &destroyed);
    {
        // Destroying the provider with a timer active stops it: RunFor brings no ticks. The
        // command, owned by the test, is not destroyed, and the timer objects are freed.
        COSXTimerProvider timers(CFRunLoopGetCurrent());
        ASSERT_TRUE(timers.AddTimer(10, &command));
    }
    ASSERT_TRUE(RunFor(50));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}
