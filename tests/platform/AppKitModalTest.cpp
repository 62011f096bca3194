// Tests of the headless AppKit's application object and window notifications by Cocoa's documented
// behaviour: modal runs and their stop codes, nesting, performs served during a run, closing, resizing,
// centring, the default button cell and a content view taken out of its window.
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSThread.h"
#include "support/LiveObjects.h"
#include "support/ModalScript.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using ZindelTesting::CModalScript;

namespace
{

using ZindelTesting::Sel;

// The window is titled, and setReleasedWhenClosed: NO makes close release nothing. Tests can
// therefore close and then release, and the caller's release is the one that frees the window.
id NewModalWindow(NSRect content = {{100, 100}, {200, 100}})
{
    const id window =
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                       Sel("initWithContentRect:styleMask:backing:defer:"), content,
                       (NSUInteger)NSTitledWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
    ZindelSend<void>(window, Sel("setReleasedWhenClosed:"), (BOOL)NO);
    return window;
}

// Counts the messages that an observer or a cell receives.
struct SCounters
{
    // SetUp zeroes notifications, clicks and keys before each test. visibleAtNotification is only
    // read after the close test's observer has written it.
    static inline int notifications = 0;
    static inline int clicks = 0;
    static inline int keys = 0;
    static inline BOOL visibleAtNotification = NO;
};

class AppKitModal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SCounters::notifications = 0;
        SCounters::clicks = 0;
        SCounters::keys = 0;
    }
    // Each test must free every object it made, including windows, observers and classes'
    // instances, or the count differs from the baseline.
    void TearDown() override { EXPECT_EQ(ZindelCFLiveObjectCount(), m_baseline); }

    // An object of a new class with the methods given (selector, implementation).
    id NewObject(Class superclass, std::initializer_list<std::pair<const char*, IMP>> methods)
    {
        const Class cls = m_classes.Allocate(superclass, "Recorder");
        for (const auto& [name, imp] : methods)
        {
            class_addMethod(cls, Sel(name), imp, "");
        }
        objc_registerClassPair(cls);
        return ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
    }

    const long m_baseline = ZindelTesting::LiveObjectsBaseline();
    ZindelTesting::CObjCClasses m_classes;
};

TEST_F(AppKitModal, ARunAnswersTheCodeItWasStoppedWithAndShowsItsWindow)
{
    struct SCase
    {
        const char* how;
        std::function<void()> stop;
        NSModalResponse response;
    };
    const SCase cases[] = {
        {"stopModal", [] { ZindelSend<void>(NSApp, Sel("stopModal")); }, NSModalResponseStop},
        {"abortModal", [] { ZindelSend<void>(NSApp, Sel("abortModal")); }, NSModalResponseAbort},
        {"stopModalWithCode:", [] { ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), (NSModalResponse)7); },
         7},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.how);
        const id window = NewModalWindow();
        bool shown = false;
        NSUInteger passes = 0;
        NSModalResponse response = 0;
        {
            // The script is called with the modal window and a pass number starting at 0.
            // Expecting passes to be 1 shows that a stop sent inside pass 0 ends the run before
            // another pass.
            const CModalScript script(
                [&](id modalWindow, NSUInteger pass)
                {
                    passes = pass + 1;
                    // Everything is checked from inside the run: the window passed in, NSApp's
                    // modalWindow, the key window and visibility.
                    shown = modalWindow == window && ZindelSend<id>(NSApp, Sel("modalWindow")) == window &&
                            ZindelAppKitKeyWindow() == window &&
                            ZindelSend<BOOL>(window, Sel("isVisible")) == YES;
                    c.stop();
                });
            // The script's scope closes right after the run, so it cannot act on later runs in the
            // loop.
            response = ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), window);
        }
        EXPECT_EQ(response, c.response);
        EXPECT_TRUE(shown);
        EXPECT_EQ(passes, 1u);
        EXPECT_EQ(ZindelSend<id>(NSApp, Sel("modalWindow")), nil);
        // The run no longer holds the window.
        EXPECT_EQ(ZindelSend<NSUInteger>(window, Sel("retainCount")), 1u);
        ZindelSend<void>(window, Sel("close"));
        ZindelSend<void>(window, Sel("release"));
    }
}

TEST_F(AppKitModal, BadWindowsAndStopsWithoutARunDoNothing)
{
    const NSUInteger runs = ZindelAppKitModalRunCount();
    // A nil window and a view that is no window both answer abort, and neither counts as a run.
    EXPECT_EQ(ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), (id)nil), NSModalResponseAbort);
    const id view = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSView"), Sel("alloc")), Sel("init"));
    EXPECT_EQ(ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), view), NSModalResponseAbort);
    ZindelSend<void>(view, Sel("release"));
    EXPECT_EQ(ZindelAppKitModalRunCount(), runs);
    // A stop with no run going on is not kept for the next run.
    ZindelSend<void>(NSApp, Sel("stopModal"));
    const id window = NewModalWindow();
    NSUInteger passes = 0;
    {
        const CModalScript script(
            [&](id, NSUInteger pass)
            {
                passes = pass + 1;
                // The stop is sent only in pass 1. Had the earlier stopModal carried over, the run
                // would have ended in pass 0, and passes would be 1.
                if (pass == 1)
                {
                    ZindelSend<void>(NSApp, Sel("stopModal"));
                }
            });
        // Something for the second pass to follow.
        ZindelCFRunLoopPerform(
            CFRunLoopGetCurrent(), kCFRunLoopCommonModes, [](void*) {}, [](void*) {}, nullptr);
        // The response is not checked here; only the number of passes matters.
        ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), window);
    }
    EXPECT_EQ(passes, 2u);
    ZindelSend<void>(window, Sel("close"));
    ZindelSend<void>(window, Sel("release"));
}

TEST_F(AppKitModal, RunsNestAndAStopEndsOnlyTheInnermost)
{
    const id outer = NewModalWindow();
    const id inner = NewModalWindow();
    NSModalResponse innerResponse = 0;
    id modalAfterInner = nil;
    NSModalResponse outerResponse = 0;
    {
        const CModalScript script(
            [&](id window, NSUInteger pass)
            {
                // The inner run stops itself with code 2 from its first pass.
                if (window == inner)
                {
                    ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), (NSModalResponse)2);
                    return;
                }
                if (pass == 0)
                {
                    // The inner run is entered from inside the outer run's pass 0 and returns
                    // before this line goes on. modalWindow must then be the outer window again,
                    // and code 1 ends the outer run.
                    innerResponse = ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), inner);
                    modalAfterInner = ZindelSend<id>(NSApp, Sel("modalWindow"));
                    ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), (NSModalResponse)1);
                }
            });
        outerResponse = ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), outer);
    }
    EXPECT_EQ(innerResponse, 2);
    EXPECT_EQ(modalAfterInner, outer);
    EXPECT_EQ(outerResponse, 1);
    for (const id window : {outer, inner})
    {
        ZindelSend<void>(window, Sel("close"));
        ZindelSend<void>(window, Sel("release"));
    }
}

// A dialog whose window closes while runs opened from it go on (a file panel and, over it, its question):
// those end first, as aborted, innermost first, and the stop its will-close sends ends the dialog's own run,
// not one of theirs. With every run aborted at once (a program ending), all unwind in order too.
TEST_F(AppKitModal, ClosingAWindowEndsTheRunsInsideItsOwnFirstAndEveryRunUnwinds)
{
    const id observer = NewObject(
        objc_getClass("NSObject"),
        {{"windowWillClose:", ZindelIMP(+[](id, SEL, id) { ZindelSend<void>(NSApp, Sel("stopModal")); })}});
    const id center = ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    struct SCase
    {
        const char* what;
        // Which of the three windows (0 outermost) the innermost run closes; -1: every run is aborted.
        int closed;
        NSModalResponse expected[3];
    };
    const SCase cases[] = {
        {"the outer dialog closed", 0, {NSModalResponseStop, NSModalResponseAbort, NSModalResponseAbort}},
        {"the panel closed", 1, {7, NSModalResponseStop, NSModalResponseAbort}},
        {"the question closed", 2, {7, 7, NSModalResponseStop}},
        {"every run aborted", -1, {NSModalResponseAbort, NSModalResponseAbort, NSModalResponseAbort}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const id windows[3] = {NewModalWindow(), NewModalWindow(), NewModalWindow()};
        for (const id window : windows)
        {
            // Each window gets its own registration, so a will-close from any of the three sends
            // stopModal.
            ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), observer,
                             Sel("windowWillClose:"), NSWindowWillCloseNotification, window);
        }
        NSModalResponse responses[3] = {0, 0, 0};
        std::vector<int> unwound;
        {
            std::function<void(int)> run = [&](int level)
            {
                responses[level] =
                    ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), windows[level]);
                unwound.push_back(level);
                // A run that returns on its own leaves the one around it to go on: the code there ends it.
                if (level > 0 && ZindelSend<id>(NSApp, Sel("modalWindow")) == windows[level - 1])
                {
                    ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), (NSModalResponse)7);
                }
            };
            const CModalScript script(
                [&](id window, NSUInteger pass)
                {
                    // Level 3 means the window is none of the three. That case, and any pass after
                    // 0, does nothing, so each level acts once.
                    const int level = static_cast<int>(std::find(windows, windows + 3, window) - windows);
                    if (pass != 0 || level == 3)
                    {
                        return;
                    }
                    // Levels 0 and 1 open the next run from inside their own. Only the innermost
                    // level, 2, closes the case's window or aborts every run.
                    if (level < 2)
                    {
                        run(level + 1);
                    }
                    else if (c.closed < 0)
                    {
                        ZindelAppKitAbortModalRuns();
                    }
                    else
                    {
                        ZindelSend<void>(windows[c.closed], Sel("close"));
                    }
                });
            run(0);
        }
        // Runs must return innermost first, whatever ended them.
        EXPECT_EQ((std::vector<int>{2, 1, 0}), unwound);
        for (int level = 0; level < 3; ++level)
        {
            EXPECT_EQ(responses[level], c.expected[level]) << "run " << level;
        }
        EXPECT_EQ(ZindelSend<id>(NSApp, Sel("modalWindow")), nil);
        for (const id window : windows)
        {
            // A second close of a window already closed does nothing. The observer is removed
            // before each release, so no notification is sent to it later.
            ZindelSend<void>(window, Sel("close"));
            ZindelSend<void>(center, Sel("removeObserver:"), observer);
            ZindelSend<void>(window, Sel("release"));
        }
    }
    ZindelSend<void>(observer, Sel("release"));
}

// Input posted to a dialog while a panel it opened runs modally over it is refused; the panel takes it, and
// the dialog does again once the panel's run has ended.
TEST_F(AppKitModal, ADialogUnderTheWindowItOpenedTakesNoInputUntilThatEnds)
{
    const id dialog = NewModalWindow();
    const id panel = NewModalWindow();
    const auto post = [](id window)
    {
        ZindelAppKitEventFields fields{};
        fields.type = NSKeyDown;
        fields.characters = fields.charactersIgnoringModifiers = "a";
        fields.window = window;
        return ZindelAppKitPostEvent(&fields);
    };
    // Each flag starts at the value its check rejects, so a script that never reaches the panel
    // fails the test.
    bool dialogDuringPanel = true;
    bool panelDuringPanel = false;
    bool dialogAfterPanel = false;
    {
        const CModalScript script(
            [&](id window, NSUInteger pass)
            {
                if (window == panel)
                {
                    // While the panel runs, the dialog's key event is refused and the panel's is
                    // taken.
                    dialogDuringPanel = post(dialog);
                    panelDuringPanel = post(panel);
                    ZindelSend<void>(NSApp, Sel("stopModal"));
                }
                else if (pass == 0)
                {
                    ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), panel);
                    // This post happens after the panel's run returned but before the dialog's run
                    // is stopped.
                    dialogAfterPanel = post(dialog);
                    ZindelSend<void>(NSApp, Sel("stopModal"));
                }
            });
        ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), dialog);
    }
    EXPECT_FALSE(dialogDuringPanel);
    EXPECT_TRUE(panelDuringPanel);
    EXPECT_TRUE(dialogAfterPanel);
    for (const id window : {dialog, panel})
    {
        ZindelSend<void>(window, Sel("close"));
        ZindelSend<void>(window, Sel("release"));
    }
}

// Another thread waits for the modal thread: performs of the common modes are served during the run, those
// of the default mode only after it.
TEST_F(AppKitModal, ACommonModePerformFromAnotherThreadIsServedDuringTheRun)
{
    const id window = NewModalWindow();
    const CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    // The flag is atomic, and its address goes to the perform as info.
    std::atomic<bool> defaultModeRan{false};
    // It starts true, so the check fails unless it is read after the run.
    bool defaultRanDuringRun = true;
    std::thread other;
    {
        const CModalScript script(
            [&](id, NSUInteger pass)
            {
                if (pass != 0)
                {
                    return;
                }
                // A default-mode perform is queued in pass 0. It must wait out the modal run.
                ZindelCFRunLoopPerform(
                    runLoop, kCFRunLoopDefaultMode,
                    [](void* info) { *static_cast<std::atomic<bool>*>(info) = true; }, [](void*) {},
                    &defaultModeRan);
                // The thread asks the main thread to run stopModal and blocks until that is done;
                // serving it is what ends the run.
                other = std::thread(
                    []
                    {
                        // Waits until the modal thread ran it: that ends the run.
                        ZindelSend<void>(NSApp, Sel("performSelector:onThread:withObject:waitUntilDone:"),
                                         Sel("stopModal"),
                                         ZindelSend<id>(objc_getClass("NSThread"), Sel("mainThread")),
                                         (id)nil, (BOOL)YES);
                    });
            });
        ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), window);
        // The flag is read right after the run returns, before anything else drives the run loop.
        defaultRanDuringRun = defaultModeRan;
    }
    // The thread has already returned by now, because its perform was served during the run.
    other.join();
    EXPECT_FALSE(defaultRanDuringRun);
    // RunUntil drives the loop until the queued default-mode perform has run.
    EXPECT_TRUE(ZindelTesting::RunUntil([&] { return defaultModeRan.load(); }));
    ZindelSend<void>(window, Sel("close"));
    ZindelSend<void>(window, Sel("release"));
}

TEST_F(AppKitModal, CloseTellsObserversFirstAndASecondCloseDoesNothing)
{
    const id window = NewModalWindow();
    // This window is released when closed, and orderFront: makes it visible, so the observer can
    // check visibility as close starts.
    ZindelSend<void>(window, Sel("setReleasedWhenClosed:"), (BOOL)YES);
    ZindelSend<void>(window, Sel("orderFront:"), (id)nil);
    const id observer =
        NewObject(objc_getClass("NSObject"),
                  {{"windowWillClose:", ZindelIMP(+[](id, SEL, id notification)
                                                  {
                                                      ++SCounters::notifications;
                                                      SCounters::visibleAtNotification = ZindelSend<BOOL>(
                                                          ZindelSend<id>(notification, Sel("object")),
                                                          Sel("isVisible"));
                                                  })}});
    const id center = ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), observer, Sel("windowWillClose:"),
                     NSWindowWillCloseNotification, window);
    // The extra retain keeps the window alive through close's release. A count of 1 afterwards
    // shows close released it exactly once.
    ZindelSend<id>(window, Sel("retain"));
    ZindelSend<void>(window, Sel("close"));
    EXPECT_EQ(SCounters::notifications, 1);
    EXPECT_EQ(SCounters::visibleAtNotification, YES);
    EXPECT_EQ(ZindelSend<NSUInteger>(window, Sel("retainCount")), 1u);
    // Released once when closed, not twice.
    ZindelSend<void>(window, Sel("close"));
    EXPECT_EQ(SCounters::notifications, 1);
    EXPECT_EQ(ZindelSend<NSUInteger>(window, Sel("retainCount")), 1u);
    ZindelSend<void>(center, Sel("removeObserver:"), observer);
    ZindelSend<void>(window, Sel("release"));
    ZindelSend<void>(observer, Sel("release"));
}

TEST_F(AppKitModal, OnlyASizeChangePostsDidResize)
{
    const id window = NewModalWindow();
    const id observer =
        NewObject(objc_getClass("NSObject"),
                  {{"resized:", ZindelIMP(+[](id, SEL, id) { ++SCounters::notifications; })}});
    const id center = ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    ZindelSend<void>(center, Sel("addObserver:selector:name:object:"), observer, Sel("resized:"),
                     NSWindowDidResizeNotification, window);
    // Moving the origin alone keeps the size, so no did-resize is posted.
    ZindelSend<void>(window, Sel("setFrameOrigin:"), NSPoint{300, 300});
    EXPECT_EQ(SCounters::notifications, 0);
    // The content size keeps the top-left corner.
    const NSRect before = ZindelSend<NSRect>(window, Sel("frame"));
    ZindelSend<void>(window, Sel("setContentSize:"), NSSize{250, 150});
    const NSRect after = ZindelSend<NSRect>(window, Sel("frame"));
    EXPECT_EQ(SCounters::notifications, 1);
    EXPECT_EQ(after.size.width, 250);
    // The frame is the content plus the title bar.
    EXPECT_EQ(after.size.height, 150 + ZindelAppKitTitleBarHeight);
    EXPECT_EQ(after.origin.x, before.origin.x);
    // Since y grows upwards, the top edge stays put: growing the content height by 50 moves the
    // frame's origin.y down by 50.
    EXPECT_EQ(after.origin.y + after.size.height, before.origin.y + before.size.height);
    ZindelSend<void>(center, Sel("removeObserver:"), observer);
    ZindelSend<void>(observer, Sel("release"));
    ZindelSend<void>(window, Sel("release"));
}

TEST_F(AppKitModal, CenterPutsTheWindowInTheMiddleAndSomewhatAbove)
{
    const id window = NewModalWindow({{0, 0}, {400, 278}});
    ZindelSend<void>(window, Sel("center"));
    const NSRect frame = ZindelSend<NSRect>(window, Sel("frame"));
    // A 1920 by 1080 screen is assumed: for a 400-wide window, x is (1920 - 400) / 2 = 760.
    EXPECT_EQ(frame.origin.x, (1920 - 400) / 2);
    const CGFloat below = frame.origin.y;
    const CGFloat above = 1080 - frame.origin.y - frame.size.height;
    // More space below the window than above it means it sits higher than exact vertical centre.
    EXPECT_GT(below, above);
    ZindelSend<void>(window, Sel("release"));
}

TEST_F(AppKitModal, ReturnClicksAnEnabledDefaultButtonCellAndOtherKeysGoOn)
{
    struct SCase
    {
        unsigned short keyCode;
        bool enabled;
        int clicks;
    };
    // cells[0] reports disabled and cells[1] reports enabled. Each counts performClick: in
    // SCounters::clicks.
    const id cells[2] = {
        NewObject(objc_getClass("NSObject"),
                  {{"performClick:", ZindelIMP(+[](id, SEL, id) { ++SCounters::clicks; })},
                   {"isEnabled", ZindelIMP(+[](id, SEL) -> BOOL { return NO; })}}),
        NewObject(objc_getClass("NSObject"),
                  {{"performClick:", ZindelIMP(+[](id, SEL, id) { ++SCounters::clicks; })},
                   {"isEnabled", ZindelIMP(+[](id, SEL) -> BOOL { return YES; })}}),
    };
    const id responder = NewObject(objc_getClass("NSResponder"),
                                   {{"keyDown:", ZindelIMP(+[](id, SEL, id) { ++SCounters::keys; })}});
    // The two key codes sent with "\r" click an enabled cell. The same key with a disabled cell,
    // and key code 0 with "a", click nothing.
    for (const SCase& c : {SCase{36, true, 1}, SCase{76, true, 1}, SCase{36, false, 0}, SCase{0, true, 0}})
    {
        SCOPED_TRACE(testing::Message() << "key " << c.keyCode << ", enabled " << c.enabled);
        SCounters::clicks = 0;
        SCounters::keys = 0;
        const id window = NewModalWindow();
        // A key the window does not turn into a click goes on to this responder's keyDown:.
        ZindelSend<void>(window, Sel("setNextResponder:"), responder);
        ZindelSend<void>(window, Sel("setDefaultButtonCell:"), cells[c.enabled ? 1 : 0]);
        ZindelAppKitEventFields fields{};
        fields.type = NSKeyDown;
        fields.keyCode = c.keyCode;
        fields.characters = c.keyCode == 0 ? "a" : "\r";
        fields.window = window;
        ASSERT_TRUE(ZindelAppKitPostEvent(&fields));
        EXPECT_EQ(SCounters::clicks, c.clicks);
        // Each key either clicks the cell or reaches the responder, never both.
        EXPECT_EQ(SCounters::keys, 1 - c.clicks);
        // The window was never closed; this release is its only one.
        ZindelSend<void>(window, Sel("release"));
    }
    for (const id object : {cells[0], cells[1], responder})
    {
        ZindelSend<void>(object, Sel("release"));
    }
}

TEST_F(AppKitModal, AContentViewTakenOutOfTheWindowLeavesItWithoutOne)
{
    const id window = NewModalWindow();
    const id view = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSView"), Sel("alloc")), Sel("init"));
    // After the test's release, the window is the view's last owner.
    ZindelSend<void>(window, Sel("setContentView:"), view);
    ZindelSend<void>(view, Sel("release"));
    // The root held the last reference: the view is gone.
    ZindelSend<void>(view, Sel("removeFromSuperview"));
    // Removing the content view leaves contentView nil rather than pointing at the freed view.
    EXPECT_EQ(ZindelSend<id>(window, Sel("contentView")), nil);
    // Resizing still works with no content view: the frame width follows the new content width of
    // 120.
    ZindelSend<void>(window, Sel("setContentSize:"), NSSize{120, 80});
    EXPECT_EQ(ZindelSend<NSRect>(window, Sel("frame")).size.width, 120);
    ZindelSend<void>(window, Sel("release"));
}

} // namespace
