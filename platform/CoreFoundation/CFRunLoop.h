// Per-thread run loops with their queues of performs and their timers, and the clock they run on.
#pragma once

#include "platform/CoreFoundation/CFString.h"

extern "C"
{

    // Seconds; absolute times count from the platform's reference date (2001-01-01 00:00 UTC).
    using CFTimeInterval = double;
    using CFAbsoluteTime = CFTimeInterval;

    // The current time. By default it follows the monotonic clock (set to the wall clock once, when the
    // library loads), so it never goes backwards; tests switch it to a virtual clock.
    ZINDEL_PLATFORM_API CFAbsoluteTime CFAbsoluteTimeGetCurrent();

    // Our test hooks for time. With enabled true the clock stands at `start` and moves only through the
    // two calls below; with false it follows the monotonic clock again. Moving the virtual clock wakes
    // every run loop that waits, so that its timers that became due fire.
    ZINDEL_PLATFORM_API void ZindelCFUseVirtualTime(Boolean enabled, CFAbsoluteTime start);
    ZINDEL_PLATFORM_API Boolean ZindelCFIsVirtualTime();
    // Both ignore a move backwards, and do nothing while the real clock is in use.
    ZINDEL_PLATFORM_API void ZindelCFSetVirtualTime(CFAbsoluteTime now);
    ZINDEL_PLATFORM_API void ZindelCFAdvanceVirtualTime(CFTimeInterval seconds);

    struct CFOpaqueRunLoop;
    using CFRunLoopRef = CFOpaqueRunLoop*;
    struct CFOpaqueRunLoopTimer;
    using CFRunLoopTimerRef = CFOpaqueRunLoopTimer*;

    // Modes are named by strings and compared by value.
    using CFRunLoopMode = CFStringRef;
    ZINDEL_PLATFORM_API extern const CFRunLoopMode kCFRunLoopDefaultMode;
    // Not a mode one runs in: what is added to it belongs to every common mode of the run loop (the
    // default mode, and those added with CFRunLoopAddCommonMode).
    ZINDEL_PLATFORM_API extern const CFRunLoopMode kCFRunLoopCommonModes;

    ZINDEL_PLATFORM_API CFTypeID CFRunLoopGetTypeID();
    // The calling thread's run loop, made on first use and finished when the thread ends. The caller does
    // not own it.
    ZINDEL_PLATFORM_API CFRunLoopRef CFRunLoopGetCurrent();
    // The run loop of the process's main thread, from any thread.
    ZINDEL_PLATFORM_API CFRunLoopRef CFRunLoopGetMain();
    ZINDEL_PLATFORM_API void CFRunLoopAddCommonMode(CFRunLoopRef runLoop, CFRunLoopMode mode);

    using CFRunLoopRunResult = SInt32;
    enum : CFRunLoopRunResult
    {
        // The mode holds no timer and no perform (never for the main run loop, which always has the
        // application's event source).
        kCFRunLoopRunFinished = 1,
        kCFRunLoopRunStopped = 2,
        kCFRunLoopRunTimedOut = 3,
        kCFRunLoopRunHandledSource = 4,
    };

    // Runs the calling thread's run loop in the mode: queued performs and due timers, waiting in between,
    // until `seconds` have passed (0 or less: one pass), CFRunLoopStop, or, with
    // returnAfterSourceHandled, the first perform that ran. Firing timers does not count as a handled
    // source. Runs may nest (a perform or a timer may run the loop again).
    ZINDEL_PLATFORM_API CFRunLoopRunResult CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds,
                                                              Boolean returnAfterSourceHandled);
    // Ends the innermost run of the run loop, from any thread. A stop that comes while the loop is not
    // running ends its next run at once, so a stop is never lost to a race with the start of a run.
    ZINDEL_PLATFORM_API void CFRunLoopStop(CFRunLoopRef runLoop);
    // Makes a waiting run loop look at its performs and timers again.
    ZINDEL_PLATFORM_API void CFRunLoopWakeUp(CFRunLoopRef runLoop);
    ZINDEL_PLATFORM_API Boolean CFRunLoopIsWaiting(CFRunLoopRef runLoop);
    // Our test hook: true when no perform of the mode is queued and no timer of the mode is due now.
    ZINDEL_PLATFORM_API Boolean ZindelCFRunLoopIsIdle(CFRunLoopRef runLoop, CFRunLoopMode mode);

    // Our call for running a function on a run loop's thread (there are no blocks here): queues
    // perform(info) for the next run in a matching mode and wakes the loop; performs run in the order they
    // were queued. When the run loop finishes (its thread ends) before it runs, discard(info) is called
    // instead, on the finishing thread, so that whoever waits for the perform can be released. Returns
    // false, calling neither, for a null run loop, a null function or a run loop that has finished.
    using ZindelCFRunLoopPerformCallBack = void (*)(void* info);
    ZINDEL_PLATFORM_API Boolean ZindelCFRunLoopPerform(CFRunLoopRef runLoop, CFRunLoopMode mode,
                                                       ZindelCFRunLoopPerformCallBack perform,
                                                       ZindelCFRunLoopPerformCallBack discard, void* info);

    struct CFRunLoopTimerContext
    {
        CFIndex version;
        void* info;
        // The retain is called on info when the timer is made and the release when the timer is
        // destroyed; either may be null.
        const void* (*retain)(const void* info);
        void (*release)(const void* info);
        CFStringRef (*copyDescription)(const void* info);
    };
    using CFRunLoopTimerCallBack = void (*)(CFRunLoopTimerRef timer, void* info);

    ZINDEL_PLATFORM_API CFTypeID CFRunLoopTimerGetTypeID();
    // A timer that first fires at fireDate and then every `interval` seconds; an interval of 0 or less
    // fires once and then invalidates the timer. The context is copied (null: no info). Flags and the
    // allocator are ignored; among timers due at the same date, a lower order fires first. Null without a
    // callout.
    ZINDEL_PLATFORM_API CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator,
                                                               CFAbsoluteTime fireDate,
                                                               CFTimeInterval interval, CFOptionFlags flags,
                                                               CFIndex order, CFRunLoopTimerCallBack callout,
                                                               CFRunLoopTimerContext* context);
    // A timer belongs to one run loop at most, in any number of its modes; the run loop retains it while
    // it is in one. Adding an invalid timer, or one that is in another run loop, does nothing.
    ZINDEL_PLATFORM_API void CFRunLoopAddTimer(CFRunLoopRef runLoop, CFRunLoopTimerRef timer,
                                               CFRunLoopMode mode);
    ZINDEL_PLATFORM_API void CFRunLoopRemoveTimer(CFRunLoopRef runLoop, CFRunLoopTimerRef timer,
                                                  CFRunLoopMode mode);
    ZINDEL_PLATFORM_API Boolean CFRunLoopContainsTimer(CFRunLoopRef runLoop, CFRunLoopTimerRef timer,
                                                       CFRunLoopMode mode);
    // The earliest fire date of the valid timers of the mode; 0 when there is none.
    ZINDEL_PLATFORM_API CFAbsoluteTime CFRunLoopGetNextTimerFireDate(CFRunLoopRef runLoop,
                                                                     CFRunLoopMode mode);

    // Takes the timer out of every mode of its run loop for good; it never fires again. The callout may
    // invalidate its own timer.
    ZINDEL_PLATFORM_API void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
    ZINDEL_PLATFORM_API Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
    ZINDEL_PLATFORM_API CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer);
    // Moves the next firing of a valid timer; the interval after it is unchanged.
    ZINDEL_PLATFORM_API void CFRunLoopTimerSetNextFireDate(CFRunLoopTimerRef timer, CFAbsoluteTime fireDate);
    ZINDEL_PLATFORM_API CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer);
    ZINDEL_PLATFORM_API Boolean CFRunLoopTimerDoesRepeat(CFRunLoopTimerRef timer);
    ZINDEL_PLATFORM_API CFIndex CFRunLoopTimerGetOrder(CFRunLoopTimerRef timer);
    // Copies the context given at creation.
    ZINDEL_PLATFORM_API void CFRunLoopTimerGetContext(CFRunLoopTimerRef timer,
                                                      CFRunLoopTimerContext* context);

} // extern "C"
