// Pumping the calling thread's run loop in tests: on virtual time, with a watchdog in real time that fails
// the test instead of letting it hang.
#pragma once

#include "platform/CoreFoundation/CFRunLoop.h"

#include <functional>

namespace ZindelTesting
{

// Real time after which a pump gives up. An honest pump of our tests ends in milliseconds, even under the
// thread checker with ten thousand performs; five seconds leaves room for a loaded machine and still fails
// a hung test at once, in its own name, instead of the whole program at ctest's time-out.
constexpr int kRunLoopWatchdogMs = 5000;

// While it lives, CFAbsoluteTimeGetCurrent reads a virtual clock that starts at `start` and moves only
// through RunFor or Advance; the real clock comes back with its destruction.
class CVirtualTime
{
public:
    explicit CVirtualTime(CFAbsoluteTime start = 1000.0);
    CVirtualTime(const CVirtualTime&) = delete;
    CVirtualTime& operator=(const CVirtualTime&) = delete;
    ~CVirtualTime();

    CFAbsoluteTime Now() const { return CFAbsoluteTimeGetCurrent(); }
    // Moves the clock without running anything.
    void Advance(double ms) const;
};

// Runs the ready performs and the due timers of the calling thread's run loop (default mode) until none is
// left. False, with a test failure, when that is not over within the watchdog time.
bool RunUntilIdle(int watchdogMs = kRunLoopWatchdogMs);

// Moves virtual time ahead by `ms`, stopping at each timer's fire date in turn, so that timers fire in due
// order and each sees the time of its own firing; runs until idle at every stop. Needs a CVirtualTime.
bool RunFor(double ms, int watchdogMs = kRunLoopWatchdogMs);

// Runs the calling thread's run loop, waiting in between, until `done` holds: for work that other threads
// post. `done` is checked before each run, after each perform and, on the real clock, every few
// milliseconds; on virtual time only performs and timers make it look again. False, with a test failure, when
// the watchdog ran out first (it stops the run loop, so a wait never hangs).
bool RunUntil(const std::function<bool()>& done, int watchdogMs = kRunLoopWatchdogMs);

} // namespace ZindelTesting
