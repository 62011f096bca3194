// Tests of event delivery in the headless AppKit by Cocoa's documented behaviour: presses, drags and
// releases, wheels, keys up the responder chain, first clicks, tracking areas, and receivers that go away
// or close their window during their own event.
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "support/CFHolder.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using ZindelTesting::CObjCClasses;

namespace
{

using ZindelTesting::New;
using ZindelTesting::NewView;
using ZindelTesting::Sel;
using ZindelTesting::Send;

using CObject = ZindelTesting::TCFHolder<id>;

// A titled window (it can become key) of the class, not released when closed unless asked.
id NewWindow(NSRect content, const char* className = "NSWindow", bool releasedWhenClosed = false)
{
    const id window =
        Send<id>(ZindelSend<id>(objc_getClass(className), Sel("alloc")),
                 "initWithContentRect:styleMask:backing:defer:", content, (NSUInteger)NSTitledWindowMask,
                 (NSBackingStoreType)NSBackingStoreBuffered, NO);
    Send(window, "setReleasedWhenClosed:", releasedWhenClosed ? YES : NO);
    return window;
}

// What the recording classes received, as "name message" lines, and what a test wants done on receipt.
std::vector<std::string> g_log;
std::map<id, std::string> g_recorderNames;
std::function<void(id self, SEL op, id event)> g_onEvent;

std::string NameOf(id object)
{
    const auto found = g_recorderNames.find(object);
    return found != g_recorderNames.end() ? found->second : "?";
}

void Record(id self, SEL op, id event)
{
    std::string line = NameOf(self) + " " + sel_getName(op);
    if (const id area = Send<id>(event, "trackingArea"))
    {
        line += " " + NameOf(area);
    }
    g_log.push_back(line);
    if (g_onEvent)
    {
        g_onEvent(self, op, event);
    }
}

void RecordDealloc(id self, SEL op)
{
    g_log.push_back(NameOf(self) + " dealloc");
    g_recorderNames.erase(self);
    const objc_super super{self, objc_getClass("NSView")};
    ZindelSendSuper<void>(&super, op);
}

BOOL AnswerYesToEvents(id, SEL)
{
    return YES;
}

BOOL AnswerYesToEvent(id, SEL, id)
{
    return YES;
}

const char* const kMessages[] = {
    "mouseDown:",         "mouseDragged:", "mouseUp:",        "rightMouseDown:",
    "rightMouseDragged:", "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:",
    "otherMouseUp:",      "scrollWheel:",  "keyDown:",        "keyUp:",
    "flagsChanged:",      "mouseEntered:", "mouseExited:",    "mouseMoved:"};

// Adds a recording method for every event message.
void AddRecorders(Class cls)
{
    for (const char* message : kMessages)
    {
        class_addMethod(cls, Sel(message), ZindelIMP(&Record), "v@:@");
    }
}

// Every test runs inside a pool and ends with as many live objects as it began with.
class AppKitEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        g_recorderNames.clear();
        g_onEvent = nullptr;
        m_live = ZindelTesting::LiveObjectsBaseline();
        m_pool = New("NSAutoreleasePool");

        // A view that records its events and takes the focus; one that also takes first clicks; one that
        // only takes the focus and passes its events on; a window and a tracking owner that record.
        recorder = m_classes.Allocate(objc_getClass("NSView"), "Recorder");
        AddRecorders(recorder);
        class_addMethod(recorder, Sel("acceptsFirstResponder"), ZindelIMP(&AnswerYesToEvents), "c@:");
        class_addMethod(recorder, Sel("dealloc"), ZindelIMP(&RecordDealloc), "v@:");
        objc_registerClassPair(recorder);
        firstClicker = m_classes.Allocate(recorder, "FirstClicker");
        class_addMethod(firstClicker, Sel("acceptsFirstMouse:"), ZindelIMP(&AnswerYesToEvent), "c@:@");
        objc_registerClassPair(firstClicker);
        passer = m_classes.Allocate(objc_getClass("NSView"), "Passer");
        class_addMethod(passer, Sel("acceptsFirstResponder"), ZindelIMP(&AnswerYesToEvents), "c@:");
        objc_registerClassPair(passer);
        windowClass = m_classes.Allocate(objc_getClass("NSWindow"), "RecordingWindow");
        AddRecorders(windowClass);
        objc_registerClassPair(windowClass);
        owner = m_classes.Allocate(objc_getClass("NSObject"), "Owner");
        AddRecorders(owner);
        objc_registerClassPair(owner);
    }

    void TearDown() override
    {
        g_onEvent = nullptr;
        Send(window.Get(), "orderOut:", (id) nullptr);
        a.Reset();
        b.Reset();
        window.Reset();
        Send(m_pool, "release");
        EXPECT_EQ(0u, ZindelAppKitOrderedWindowCount());
        EXPECT_EQ(nullptr, ZindelAppKitKeyWindow());
        EXPECT_EQ(m_live, ZindelCFLiveObjectCount());
    }

    // A recording window 300 x 200, ordered in and key, with two recording views side by side in its
    // content: "a" at (10, 10, 100, 100) and "b" at (150, 10, 100, 100).
    void MakeWindowWithTwoViews(Class viewClass)
    {
        window.Reset(NewWindow(NSMakeRect(100, 100, 300, 200), class_getName(windowClass)));
        g_recorderNames[window] = "window";
        const id content = Send<id>(window.Get(), "contentView");
        a.Reset(NewView(viewClass, NSMakeRect(10, 10, 100, 100)));
        b.Reset(NewView(viewClass, NSMakeRect(150, 10, 100, 100)));
        g_recorderNames[a] = "a";
        g_recorderNames[b] = "b";
        Send(content, "addSubview:", a.Get());
        Send(content, "addSubview:", b.Get());
        Send(window.Get(), "makeKeyAndOrderFront:", (id) nullptr);
    }

    bool Post(NSEventType type, NSPoint location, NSUInteger flags = 0, id to = nullptr)
    {
        ZindelAppKitEventFields fields{};
        fields.type = type;
        fields.locationInWindow = location;
        fields.modifierFlags = flags;
        fields.clickCount = 1;
        fields.window = to != nullptr ? to : window.Get();
        fields.deltaY = type == NSScrollWheel ? 1 : 0;
        return ZindelAppKitPostEvent(&fields);
    }

    bool PostKey(NSEventType type, const char* characters, id to = nullptr)
    {
        ZindelAppKitEventFields fields{};
        fields.type = type;
        fields.characters = characters;
        fields.charactersIgnoringModifiers = characters;
        fields.window = to != nullptr ? to : window.Get();
        return ZindelAppKitPostEvent(&fields);
    }

    // Classes go after the objects of the test, so they are disposed of once the objects are gone.
    CObjCClasses m_classes;
    Class recorder = nullptr;
    Class firstClicker = nullptr;
    Class passer = nullptr;
    Class windowClass = nullptr;
    Class owner = nullptr;
    CObject window;
    CObject a;
    CObject b;

private:
    long m_live = 0;
    id m_pool = nullptr;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(AppKitEvents, APressGoesToTheViewHitWhichAlsoReceivesItsDragsAndRelease)
{
    MakeWindowWithTwoViews(recorder);
    struct Case
    {
        NSEventType down;
        NSEventType drag;
        NSEventType up;
        Log received;
    };
    const Case cases[] = {
        {NSLeftMouseDown,
         NSLeftMouseDragged,
         NSLeftMouseUp,
         {"a mouseDown:", "a mouseDragged:", "a mouseUp:"}},
        {NSRightMouseDown,
         NSRightMouseDragged,
         NSRightMouseUp,
         {"a rightMouseDown:", "a rightMouseDragged:", "a rightMouseUp:"}},
        {NSOtherMouseDown,
         NSOtherMouseDragged,
         NSOtherMouseUp,
         {"a otherMouseDown:", "a otherMouseDragged:", "a otherMouseUp:"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.received.front());
        g_log.clear();
        // Pressed over a, dragged and released over b.
        ASSERT_TRUE(Post(c.down, {20, 20}));
        ASSERT_TRUE(Post(c.drag, {200, 50}));
        ASSERT_TRUE(Post(c.up, {200, 50}));
        // A drag with no press in progress goes nowhere.
        ASSERT_TRUE(Post(c.drag, {20, 20}));
        EXPECT_EQ(g_log, c.received);
    }
    Send(window.Get(), "orderOut:", (id) nullptr);
}

TEST_F(AppKitEvents, APressOutsideEveryViewAndAWheelGoWhereThePointerIs)
{
    MakeWindowWithTwoViews(recorder);
    // The content view hit passes the press up to the window.
    Post(NSLeftMouseDown, {130, 150});
    Post(NSLeftMouseUp, {130, 150});
    Post(NSScrollWheel, {200, 50});
    Post(NSScrollWheel, {20, 20});
    EXPECT_EQ(g_log, (Log{"window mouseDown:", "window mouseUp:", "b scrollWheel:", "a scrollWheel:"}));
}

TEST_F(AppKitEvents, KeysGoToTheFirstResponderThenUpThroughSuperviewsToTheWindow)
{
    MakeWindowWithTwoViews(recorder);
    const CObject child(NewView(passer, NSMakeRect(0, 0, 50, 50)));
    Send(a.Get(), "addSubview:", child.Get());

    // With no first responder of its own, the window takes the keys.
    PostKey(NSKeyDown, "x");
    // A left press makes the view hit first responder when it accepts.
    Post(NSLeftMouseDown, {160, 20});
    Post(NSLeftMouseUp, {160, 20});
    EXPECT_EQ(Send<id>(window.Get(), "firstResponder"), b.Get());
    PostKey(NSKeyDown, "y");
    PostKey(NSKeyUp, "y");
    // The child passes its keys to its superview a.
    ASSERT_EQ(Send<BOOL>(window.Get(), "makeFirstResponder:", child.Get()), YES);
    PostKey(NSKeyDown, "z");
    Post(NSFlagsChanged, {0, 0}, NSShiftKeyMask);
    EXPECT_EQ(g_log, (Log{"window keyDown:", "b mouseDown:", "b mouseUp:", "b keyDown:", "b keyUp:",
                          "a keyDown:", "a flagsChanged:"}));

    // A right press does not move the focus.
    Post(NSRightMouseDown, {160, 20});
    Post(NSRightMouseUp, {160, 20});
    EXPECT_EQ(Send<id>(window.Get(), "firstResponder"), child.Get());
}

TEST_F(AppKitEvents, AResponderChainThatLoopsEndsInsteadOfRecursingForever)
{
    window.Reset(NewWindow(NSMakeRect(0, 0, 100, 100)));
    const CObject first(NewView(passer, NSMakeRect(0, 0, 10, 10)));
    const CObject second(NewView(passer, NSMakeRect(0, 0, 10, 10)));
    Send(Send<id>(window.Get(), "contentView"), "addSubview:", first.Get());
    Send(first.Get(), "setNextResponder:", second.Get());
    Send(second.Get(), "setNextResponder:", first.Get());
    Send<BOOL>(window.Get(), "makeFirstResponder:", first.Get());
    EXPECT_TRUE(PostKey(NSKeyDown, "k"));
}

TEST_F(AppKitEvents, AFirstClickIntoAnInactiveWindowReachesOnlyViewsThatAcceptIt)
{
    for (const bool accepts : {false, true})
    {
        SCOPED_TRACE(accepts);
        MakeWindowWithTwoViews(accepts ? firstClicker : recorder);
        g_log.clear();
        const CObject other(NewWindow(NSMakeRect(500, 500, 100, 100)));
        Send(other.Get(), "makeKeyAndOrderFront:", (id) nullptr);
        ASSERT_EQ(Send<BOOL>(window.Get(), "isKeyWindow"), NO);

        Post(NSLeftMouseDown, {20, 20});
        Post(NSLeftMouseDragged, {30, 30});
        Post(NSLeftMouseUp, {30, 30});
        EXPECT_EQ(Send<BOOL>(window.Get(), "isKeyWindow"), YES) << "the click makes the window key";
        // The next press reaches the view either way.
        Post(NSLeftMouseDown, {20, 20});
        const Log expected = accepts ? Log{"a mouseDown:", "a mouseDragged:", "a mouseUp:", "a mouseDown:"}
                                     : Log{"a mouseDown:"};
        EXPECT_EQ(g_log, expected);
        Post(NSLeftMouseUp, {20, 20});
        Send(window.Get(), "orderOut:", (id) nullptr);
        Send(other.Get(), "orderOut:", (id) nullptr);
    }
}

TEST_F(AppKitEvents, TrackingAreasTellTheirOwnersOfEntriesExitsAndMoves)
{
    MakeWindowWithTwoViews(recorder);
    const CObject tracker(New(class_getName(owner)));
    g_recorderNames[tracker] = "owner";
    const CObject info(New("NSObject"));
    const NSTrackingAreaOptions options = NSTrackingMouseEnteredAndExited | NSTrackingMouseMoved |
                                          NSTrackingActiveInActiveApp | NSTrackingInVisibleRect |
                                          NSTrackingEnabledDuringMouseDrag;
    ASSERT_EQ(options, 0x643u);
    const CObject area(Send<id>(ZindelSend<id>(objc_getClass("NSTrackingArea"), Sel("alloc")),
                                "initWithRect:options:owner:userInfo:", NSRect{}, options, tracker.Get(),
                                info.Get()));
    g_recorderNames[area] = "area";
    EXPECT_EQ(Send<id>(area.Get(), "owner"), tracker.Get());
    EXPECT_EQ(Send<id>(area.Get(), "userInfo"), info.Get());
    EXPECT_EQ(Send<NSTrackingAreaOptions>(area.Get(), "options"), options);
    Send(a.Get(), "addTrackingArea:", area.Get());
    const id areas = Send<id>(a.Get(), "trackingAreas");
    ASSERT_EQ(Send<NSUInteger>(areas, "count"), 1u);
    EXPECT_EQ(Send<id>(areas, "objectAtIndex:", (NSUInteger)0), area.Get());

    Post(NSMouseMoved, {5, 5});    // outside a
    Post(NSMouseMoved, {20, 20});  // into a
    Post(NSMouseMoved, {30, 30});  // within a
    Post(NSMouseMoved, {200, 50}); // out to b
    EXPECT_EQ(g_log, (Log{"owner mouseEntered: area",
                          "owner mouseMoved:", "owner mouseMoved:", "owner mouseExited: area"}));

    // A drag crosses the area too (it is enabled during drags), but moves are not reported then.
    g_log.clear();
    Post(NSLeftMouseDown, {200, 50});
    Post(NSLeftMouseDragged, {20, 20});
    Post(NSLeftMouseDragged, {25, 25});
    Post(NSLeftMouseUp, {25, 25});
    EXPECT_EQ(g_log, (Log{"b mouseDown:", "b mouseDragged:", "owner mouseEntered: area",
                          "b mouseDragged:", "b mouseUp:"}));

    // Hiding the view ends the visit; a removed area reports nothing.
    g_log.clear();
    Send(a.Get(), "setHidden:", YES);
    Post(NSMouseMoved, {20, 20});
    Send(a.Get(), "setHidden:", NO);
    Send(a.Get(), "removeTrackingArea:", area.Get());
    EXPECT_EQ(Send<NSUInteger>(Send<id>(a.Get(), "trackingAreas"), "count"), 0u);
    Post(NSMouseMoved, {30, 30});
    EXPECT_EQ(g_log, (Log{"owner mouseExited: area"}));
    Send(window.Get(), "orderOut:", (id) nullptr);
}

TEST_F(AppKitEvents, AnAreaOutsideItsVisibleRectOrOfAnInactiveKindReportsNothing)
{
    MakeWindowWithTwoViews(recorder);
    const CObject tracker(New(class_getName(owner)));
    g_recorderNames[tracker] = "owner";
    struct Case
    {
        const char* what;
        NSRect rect;
        NSTrackingAreaOptions options;
        NSPoint at;
        bool reported;
    };
    const NSTrackingAreaOptions moves = NSTrackingMouseMoved | NSTrackingActiveAlways;
    const Case cases[] = {
        {"its own rectangle", NSMakeRect(0, 0, 10, 10), moves, {15, 15}, true},
        {"beside its own rectangle", NSMakeRect(0, 0, 10, 10), moves, {25, 25}, false},
        {"in key windows only, and the window is key",
         NSMakeRect(0, 0, 10, 10),
         moves | NSTrackingActiveInKeyWindow,
         {15, 15},
         true},
        {"only while first responder",
         NSMakeRect(0, 0, 10, 10),
         moves | NSTrackingActiveWhenFirstResponder,
         {15, 15},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_log.clear();
        const CObject area(Send<id>(ZindelSend<id>(objc_getClass("NSTrackingArea"), Sel("alloc")),
                                    "initWithRect:options:owner:userInfo:", c.rect, c.options, tracker.Get(),
                                    (id) nullptr));
        Send(a.Get(), "addTrackingArea:", area.Get());
        Post(NSMouseMoved, c.at);
        EXPECT_EQ(g_log.size(), c.reported ? 1u : 0u);
        Send(a.Get(), "removeTrackingArea:", area.Get());
    }

    // A view sticking out of its superview is tracked only where it can be seen.
    g_log.clear();
    const CObject inner(NewView(recorder, NSMakeRect(80, 80, 50, 50)));
    Send(a.Get(), "addSubview:", inner.Get());
    const CObject area(Send<id>(ZindelSend<id>(objc_getClass("NSTrackingArea"), Sel("alloc")),
                                "initWithRect:options:owner:userInfo:", NSRect{},
                                moves | NSTrackingInVisibleRect, tracker.Get(), (id) nullptr));
    Send(inner.Get(), "addTrackingArea:", area.Get());
    Post(NSMouseMoved, {100, 100}); // in inner, inside a
    Post(NSMouseMoved, {130, 130}); // in inner's frame, outside a
    EXPECT_EQ(g_log, (Log{"owner mouseMoved:"}));
    Send(window.Get(), "orderOut:", (id) nullptr);
}

TEST_F(AppKitEvents, AViewReleasedDuringItsOwnEventLivesUntilTheEventIsOverThenGoes)
{
    MakeWindowWithTwoViews(recorder);
    // The test keeps no reference: the superview's is the only one.
    const id view = a.Get();
    CFRetain(view);
    a.Reset();
    CFRelease(view);
    g_onEvent = [](id self, SEL, id)
    {
        Send(self, "removeFromSuperview");
        // Still alive while its own method runs.
        g_log.push_back(NameOf(self) + " still here");
    };
    Post(NSLeftMouseDown, {20, 20});
    g_onEvent = nullptr;
    // The release of the press has nobody left to go to.
    Post(NSLeftMouseUp, {20, 20});
    EXPECT_EQ(g_log, (Log{"a mouseDown:", "a still here", "a dealloc"}));
    Send(window.Get(), "orderOut:", (id) nullptr);
}

TEST_F(AppKitEvents, AWindowClosedAndReleasedDuringItsOwnEventLivesUntilTheEventIsOver)
{
    MakeWindowWithTwoViews(recorder);
    // Released when closed, with the close taking the only reference.
    const id closing = window.Get();
    Send(closing, "setReleasedWhenClosed:", YES);
    CFRetain(closing);
    window.Reset();
    g_onEvent = [closing](id self, SEL, id)
    {
        if (NameOf(self) == "b")
        {
            Send(closing, "close");
            EXPECT_EQ(Send<BOOL>(closing, "isVisible"), NO);
        }
    };
    EXPECT_TRUE(Post(NSLeftMouseDown, {160, 20}, 0, closing));
    g_onEvent = nullptr;
    EXPECT_EQ(g_log, (Log{"b mouseDown:"}));
    // The window went with the end of the event and left its views behind.
    EXPECT_EQ(Send<id>(b.Get(), "window"), nullptr);
}

TEST_F(AppKitEvents, AWindowThatIsClosingTakesNoMoreEventsUntilOrderedInAgain)
{
    MakeWindowWithTwoViews(recorder);
    Post(NSLeftMouseDown, {160, 20});
    Send(window.Get(), "close");
    EXPECT_FALSE(Post(NSLeftMouseUp, {160, 20}));
    EXPECT_FALSE(PostKey(NSKeyDown, "q"));
    // sendEvent: itself drops them too.
    ZindelAppKitEventFields fields{};
    fields.type = NSKeyDown;
    const CObject key(ZindelAppKitCreateEvent(&fields));
    Send(window.Get(), "sendEvent:", key.Get());
    EXPECT_EQ(g_log, (Log{"b mouseDown:"}));

    // Ordered in again, it takes events again (b took the focus with its press); the press cut by the
    // close is over.
    Send(window.Get(), "orderFront:", (id) nullptr);
    EXPECT_TRUE(PostKey(NSKeyDown, "q"));
    EXPECT_TRUE(Post(NSLeftMouseUp, {160, 20}));
    EXPECT_EQ(g_log, (Log{"b mouseDown:", "b keyDown:"}));
    Send(window.Get(), "orderOut:", (id) nullptr);
}

TEST_F(AppKitEvents, EventsWithoutAWindowOrThatAreNoEventsAreIgnored)
{
    MakeWindowWithTwoViews(recorder);
    ZindelAppKitEventFields fields{};
    fields.type = NSLeftMouseDown;
    fields.locationInWindow = {20, 20};
    EXPECT_FALSE(ZindelAppKitPostEvent(&fields)) << "nil window";
    fields.window = a.Get();
    EXPECT_FALSE(ZindelAppKitPostEvent(&fields)) << "a view is no window";
    Send(window.Get(), "sendEvent:", a.Get());
    Send(window.Get(), "sendEvent:", (id) nullptr);
    // An event whose own window is nil is still delivered by the window it is sent to.
    fields.window = nullptr;
    const CObject noWindow(ZindelAppKitCreateEvent(&fields));
    Send(window.Get(), "sendEvent:", noWindow.Get());
    EXPECT_EQ(g_log, (Log{"a mouseDown:"}));
    Post(NSLeftMouseUp, {20, 20});
    Send(window.Get(), "orderOut:", (id) nullptr);
}
