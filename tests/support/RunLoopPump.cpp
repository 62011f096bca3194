// The run-loop pump of the tests and its watchdogs.
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ZindelTesting
{

namespace
{

using Clock = std::chrono::steady_clock;

bool PumpUntilIdle(CFRunLoopRef runLoop, Clock::time_point deadline, int watchdogMs)
{
    for (;;)
    {
        if (Clock::now() >= deadline)
        {
            ADD_FAILURE() << "the run loop was still busy after the watchdog's " << watchdogMs << " ms";
            return false;
        }
        const CFRunLoopRunResult result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.0, true);
        if (result != kCFRunLoopRunHandledSource && ZindelCFRunLoopIsIdle(runLoop, kCFRunLoopDefaultMode))
        {
            return true;
        }
    }
}

// On the real clock, `done` is looked at again at least this often when it changes without a perform.
constexpr double kSliceSeconds = 0.005;

Clock::time_point Deadline(int watchdogMs)
{
    return Clock::now() + std::chrono::milliseconds(watchdogMs);
}

} // namespace

CVirtualTime::CVirtualTime(CFAbsoluteTime start)
{
    ZindelCFUseVirtualTime(true, start);
}

CVirtualTime::~CVirtualTime()
{
    ZindelCFUseVirtualTime(false, 0.0);
}

void CVirtualTime::Advance(double ms) const
{
    ZindelCFAdvanceVirtualTime(ms * 0.001);
}

bool RunUntilIdle(int watchdogMs)
{
    return PumpUntilIdle(CFRunLoopGetCurrent(), Deadline(watchdogMs), watchdogMs);
}

bool RunFor(double ms, int watchdogMs)
{
    if (!ZindelCFIsVirtualTime())
    {
        ADD_FAILURE() << "RunFor needs virtual time (a CVirtualTime)";
        return false;
    }
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    const auto deadline = Deadline(watchdogMs);
    const CFAbsoluteTime end = CFAbsoluteTimeGetCurrent() + ms * 0.001;
    for (;;)
    {
        if (!PumpUntilIdle(runLoop, deadline, watchdogMs))
        {
            return false;
        }
        const CFAbsoluteTime next = CFRunLoopGetNextTimerFireDate(runLoop, kCFRunLoopDefaultMode);
        if (next == 0.0 || next > end)
        {
            break;
        }
        ZindelCFSetVirtualTime(next);
    }
    ZindelCFSetVirtualTime(end);
    return PumpUntilIdle(runLoop, deadline, watchdogMs);
}

bool RunUntil(const std::function<bool()>& done, int watchdogMs)
{
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    bool expired = false;
    std::thread watchdog(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!finishedChanged.wait_for(lock, std::chrono::milliseconds(watchdogMs),
                                          [&] { return finished; }))
            {
                expired = true;
                CFRunLoopStop(runLoop);
            }
        });
    bool reached = false;
    bool stopSeen = false;
    for (;;)
    {
        reached = done();
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (reached || (expired && stopSeen))
            {
                finished = true;
                finishedChanged.notify_all();
                break;
            }
        }
        const CFRunLoopRunResult result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, kSliceSeconds, true);
        if (result == kCFRunLoopRunStopped)
        {
            stopSeen = true;
        }
        else if (result == kCFRunLoopRunFinished)
        {
            // Nothing is filed in the mode yet; the other threads have not posted.
            std::this_thread::yield();
        }
    }
    watchdog.join();
    if (expired && !stopSeen)
    {
        // The watchdog's stop came as the state was reached: take it, so that it does not end the
        // caller's next run. A pending stop ends a run before it runs anything.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.0, true);
    }
    if (!reached)
    {
        ADD_FAILURE() << "the awaited state was not reached within the watchdog's " << watchdogMs << " ms";
    }
    return reached;
}

} // namespace ZindelTesting
