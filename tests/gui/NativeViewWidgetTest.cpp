// Tests of the native view widget and the custom and isolation widgets over real views and a window: view
// creation, opacity and hit testing, the mouse, key and focus dispatch to the targets, offscreen bitmaps,
// and widgets that go away while they hold the mouse or the focus.
#include "gui/CCustomWidget.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CIsolationWidget.h"
#include "gui/GUIUtils.h"
#include "gui/osx/CWidget.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"

#include "graphics/IBitmap.h"
#include "platform/AppKit/AppKit.h"
#include "platform/Foundation/Foundation.h"
#include "platform/objc/message.h"
#include "support/CFHolder.h"
#include "support/EventLog.h"
#include "support/FakeLightHost.h"
#include "support/FakeRoots.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::CIsolationWidget;
using Zindel::GUI::CWidget;
using Zindel::GUI::IEvent;
using Zindel::GUI::IKeyboardTarget;
using Zindel::GUI::IKeyEvent;
using Zindel::GUI::IMouseEvent;
using Zindel::GUI::IMouseTarget;
using Zindel::GUI::IMouseWheelEvent;
namespace OSXGUIUtils = Zindel::GUI::OSXGUIUtils;
using ZindelTesting::CCountingDrawer;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::Sel;

// What the Cocoa class under the widgets' classes saw, and how it answers.
struct SCocoaSide
{
    // These count the calls that reached the Cocoa implementations. SetUp resets the whole struct,
    // so each test starts at zero.
    int draws = 0;
    int keyDowns = 0;
    int flagsChanges = 0;
    // This is what the Cocoa isOpaque answers.
    BOOL opaque = NO;
    // This is what the Cocoa becomeFirstResponder answers: YES unless a test sets otherwise.
    BOOL becomes = YES;
};
// One record is shared by every view of the recording class.
SCocoaSide g_cocoa;

// Each function takes the self and selector arguments of a method implementation. The receiver is
// ignored, so every view of the class adds to the same counts.
void CocoaDraw(id, SEL, CGRect)
{
    ++g_cocoa.draws;
}
void CocoaKeyDown(id, SEL, id)
{
    ++g_cocoa.keyDowns;
}
void CocoaFlagsChanged(id, SEL, id)
{
    ++g_cocoa.flagsChanges;
}
BOOL CocoaIsOpaque(id, SEL)
{
    return g_cocoa.opaque;
}
BOOL CocoaBecomeFirstResponder(id, SEL)
{
    return g_cocoa.becomes;
}

// A Cocoa view class whose answers the tests choose and that counts what reaches it.
Class RecordingViewClass()
{
    // The drawRect: type string describes a void method taking self, the selector and a CGRect
    // made of double points and sizes. The other methods go through helpers that take only the
    // implementation.
    return OSXGUIUtils::GetOrCreateClass(
        "NativeViewWidgetTestView", "NSView",
        [](Class cls)
        {
            class_addMethod(cls, Sel("drawRect:"), ZindelIMP(&CocoaDraw),
                            "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
            OSXGUIUtils::AddObjectArgMethod(cls, Sel("keyDown:"), ZindelIMP(&CocoaKeyDown));
            OSXGUIUtils::AddObjectArgMethod(cls, Sel("flagsChanged:"), ZindelIMP(&CocoaFlagsChanged));
            OSXGUIUtils::AddCharResultMethod(cls, Sel("isOpaque"), ZindelIMP(&CocoaIsOpaque));
            OSXGUIUtils::AddCharResultMethod(cls, Sel("becomeFirstResponder"),
                                             ZindelIMP(&CocoaBecomeFirstResponder));
        });
}

// Logs each call as a word; mouse events add the buttons they report held ("L", "R").
class CRecordingMouseTarget : public IMouseTarget
{
public:
    // Every handler except leave and wheel records the buttons held.
    void OnLeftButtonDown(const IMouseEvent& e) override { Log("down", e); }
    void OnLeftButtonUp(const IMouseEvent& e) override { Log("up", e); }
    void OnLeftClick(const IMouseEvent& e) override { Log("click", e); }
    void OnLeftDoubleClick(const IMouseEvent& e) override { Log("dclick", e); }
    void OnRightButtonDown(const IMouseEvent& e) override { Log("rdown", e); }
    void OnRightButtonUp(const IMouseEvent& e) override { Log("rup", e); }
    void OnRightClick(const IMouseEvent& e) override { Log("rclick", e); }
    void OnRightDoubleClick(const IMouseEvent& e) override { Log("rdclick", e); }
    void OnMouseEnter(const IMouseEvent& e) override { Log("enter", e); }
    void OnMouseMove(const IMouseEvent& e) override { Log("move", e); }
    void OnMouseNotify(const IMouseEvent& e) override { Log("notify", e); }
    void OnMouseLeave(const IEvent&) override { Add("leave"); }
    void OnMouseDrag(const IMouseEvent& e) override { Log("drag", e); }
    // The wheel delta goes into the word, so with Post's deltaY of 3 this logs "wheel3".
    void OnMouseWheel(const IMouseWheelEvent& e) override { Add("wheel" + std::to_string(e.GetDelta())); }

    // Words are joined by single spaces in call order, and tests clear the log between steps.
    std::string log;
    // Runs after each logged call.
    std::function<void(const std::string&)> after;

private:
    // Appends ":L", ":R" or ":LR" when buttons are held. A left press with the left button down
    // logs "down:L"; a release with no button held logs a plain "up".
    void Log(const std::string& word, const IMouseEvent& e)
    {
        std::string held;
        held += e.IsButtonDown(Zindel::GUI::kLeftButton) ? "L" : "";
        held += e.IsButtonDown(Zindel::GUI::kRightButton) ? "R" : "";
        Add(held.empty() ? word : word + ":" + held);
    }
    // after runs once the word is already in log, so a callback that destroys the widget still
    // leaves the word recorded. The destruction test depends on this order.
    void Add(const std::string& word)
    {
        log += log.empty() ? word : " " + word;
        if (after)
        {
            after(word);
        }
    }
};

class CRecordingKeyboardTarget : public IKeyboardTarget
{
public:
    // Words carry the key code, so a Shift change logs "down" followed by the value of kShiftKey.
    void OnKeyDown(const IKeyEvent& e) override { Add("down" + std::to_string(e.GetKeyCode())); }
    void OnKeyUp(const IKeyEvent& e) override { Add("up" + std::to_string(e.GetKeyCode())); }
    void OnKeyNotify(const IKeyEvent&) override { Add("notify"); }
    // accepts decides whether keys are taken here or passed on to the Cocoa class.
    bool AcceptsKey(const IKeyEvent&) override { return accepts; }
    void OnFocusIn(const IEvent&) override { Add("in"); }
    void OnFocusOut(const IEvent&) override { Add("out"); }

    bool accepts = true;
    std::string log;

private:
    void Add(const std::string& word) { log += log.empty() ? word : " " + word; }
};

// Misses its left half when told to.
class CHalfDrawer : public CCountingDrawer
{
public:
    // The colour and the transparency are passed to the counting drawer unchanged.
    CHalfDrawer(const C2DSize& size, bool transparent) : CCountingDrawer(size, {10, 20, 30}, transparent) {}
    bool HitTest(const C2DPoint& point) override
    {
        // For a 100-wide drawer, points with x below 50 always miss. From x 50 on, the base drawer
        // decides.
        return point.x >= GetSize().width / 2 && CCountingDrawer::HitTest(point);
    }
};

// A custom widget whose graphics and targets the test chooses (null: the defaults).
class CNativeTestWidget : public CCustomWidget
{
public:
    using CCustomWidget::CCustomWidget;
    using CWidget::GetNativeKeyboardTarget;

    // A null graphics pointer is handed out as it is. The tests use it for a widget without
    // graphics.
    Zindel::Graphics::I2DGraphics* GetGraphics() const override { return graphics; }
    IMouseTarget& GetMouseTarget() override
    {
        // When the test has set no target, this falls back to the base class's target. The focus
        // test tells that case apart from an own target.
        return mouse != nullptr ? *mouse : CCustomWidget::GetMouseTarget();
    }
    IKeyboardTarget& GetKeyboardTarget() override
    {
        return keyboard != nullptr ? *keyboard : CCustomWidget::GetKeyboardTarget();
    }

    // A view of the recording Cocoa class, so that what is handed to Cocoa can be counted.
    bool CreateRecording(id parent)
    {
        // This is the same creation as CreateNativeViewInView, but with the recording class, so
        // the Cocoa calls the widget passes on can be counted.
        return CreateNativeViewOfClass(parent, RecordingViewClass(), "CWidget");
    }
    // The system handle is the NSView itself.
    id View() const { return static_cast<id>(GetSystemHandle()); }

    Zindel::Graphics::I2DGraphics* graphics = nullptr;
    IMouseTarget* mouse = nullptr;
    IKeyboardTarget* keyboard = nullptr;
};

// This makes a plain NSView that belongs to no widget. alloc and init give a reference the caller
// owns.
id NewView(CGRect frame)
{
    return ZindelSend<id>(ZindelSend<id>(objc_getClass("NSView"), Sel("alloc")), Sel("initWithFrame:"),
                          frame);
}

NSUInteger SubviewCount(id view)
{
    return ZindelSend<NSUInteger>(ZindelSend<id>(view, Sel("subviews")), Sel("count"));
}

class NativeViewWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets to the default Cocoa answers and zero counts for this test.
        g_cocoa = SCocoaSide();
        // The shared notification centre and the arrow cursor are made before the baseline is
        // taken, so objects created once on first use do not count as leaks in TearDown.
        ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
        OSXGUIUtils::GetNativeCursor(0);
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        // The content rectangle is 400 x 300 at (100, 100), so the content view is 300 high.
        // Window points run from y 0 at the bottom to 300 at the top.
        window.Reset(ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                                    Sel("initWithContentRect:styleMask:backing:defer:"),
                                    CGRectMake(100, 100, 400, 300), (NSUInteger)0, (NSUInteger)2, (BOOL)YES));
        // The content view is taken from the window without a retain, and TearDown drops it before
        // the window goes.
        content = ZindelSend<id>(window.Get(), Sel("contentView"));
    }
    void TearDown() override
    {
        content = nil;
        window.Reset();
        // Releases that wait for the run loop run here, before the count is compared.
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects)
            << "every view, window, bitmap and event is released";
    }

    // Posts an event at a point of the content view (bottom-up Cocoa coordinates of the window).
    bool Post(NSEventType type, double x, double y, NSInteger clicks = 1, NSUInteger flags = 0)
    {
        // The fields start at zero, so anything not set here stays zero. Every event carries the
        // character "a" and a vertical delta of 3, which the wheel case logs.
        ZindelAppKitEventFields fields{};
        fields.type = type;
        fields.locationInWindow = CGPointMake(x, y);
        fields.clickCount = clicks;
        fields.modifierFlags = flags;
        fields.window = window.Get();
        fields.characters = "a";
        fields.charactersIgnoringModifiers = "a";
        fields.deltaY = 3;
        return ZindelAppKitPostEvent(&fields);
    }

    // A widget at (0, 0) of the content view, 100 x 100 (window points y 200 to 300).
    void Place(CNativeTestWidget& widget, bool recording = false)
    {
        // The size is set first, so the view is made 100 x 100 at the widget's default position
        // (0, 0). With toolkit y measured top-down, that puts it at window y 200 to 300.
        widget.SetSize(C2DSize(100, 100));
        ASSERT_TRUE(recording ? widget.CreateRecording(content) : widget.CreateNativeViewInView(content));
    }

    void MakeFirstResponder(id view)
    {
        // The window is made key before the view is made first responder. The result of
        // makeFirstResponder is not checked here.
        ZindelSend<void>(window.Get(), Sel("makeKeyAndOrderFront:"), (id)nil);
        ZindelSend<BOOL>(window.Get(), Sel("makeFirstResponder:"), view);
    }

    TCFHolder<id> window;
    id content = nil;

private:
    // The live-object count is taken after the lazily made shared objects exist and is compared in
    // TearDown.
    long m_liveObjects = 0;
};

} // namespace

TEST_F(NativeViewWidget, CreatesItsViewAtItsPlaceAndCanCreateItAgain)
{
    CNativeTestWidget widget;
    widget.SetPosition(C2DPoint(10, 20));
    widget.SetSize(C2DSize(100, 50));
    ZindelTesting::CEventLog log;
    log.Watch(widget.GetSizeChangedEvent(), 'S');

    // Creation uses the position and size that were set while there was no view.
    ASSERT_TRUE(widget.CreateNativeViewInView(content));
    const CGRect frame = ZindelSend<CGRect>(widget.View(), Sel("frame"));
    EXPECT_EQ(frame.origin.x, 10);
    // The content view is 300 high and the widget 50 high at toolkit y 20, so Cocoa y = 300 - 20 -
    // 50 = 230, written as 299 - 20 - 49.
    EXPECT_EQ(frame.origin.y, 299 - 20 - 49) << "top-down position in an unflipped parent";
    EXPECT_EQ(frame.size.width, 100);
    EXPECT_EQ(frame.size.height, 50);
    EXPECT_EQ(OSXGUIUtils::GetWidgetOfNativeView(widget.View()), &widget);
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("acceptsFirstMouse:"), (id)nil), YES);
    // Creation fires at least one size-changed event, so only the presence of 'S' is checked.
    EXPECT_NE(log.Take().find('S'), std::string::npos);
    EXPECT_NE(widget.GetCursor(), nullptr) << "the arrow cursor is the widget's from the start";

    // The extra retain keeps the first view alive after the widget replaces it, so its superview
    // and widget link can still be queried.
    const TCFHolder<id> first(ZindelSend<id>(widget.View(), Sel("retain")));
    ASSERT_TRUE(widget.CreateNativeViewInView(content)) << "a second creation replaces the view";
    EXPECT_NE(widget.View(), first.Get());
    EXPECT_EQ(ZindelSend<id>(first.Get(), Sel("superview")), nil);
    EXPECT_EQ(CWidget::FromNativeView(first.Get()), nullptr) << "the old view has no widget any more";
    // Only the new view remains in the content view.
    EXPECT_EQ(SubviewCount(content), 1u);

    widget.DestroySystemObject();
    EXPECT_FALSE(widget.HasSystemObject());
    EXPECT_EQ(SubviewCount(content), 0u);
    // Stops watching the widget's event before the locals are destroyed.
    log.LeaveAll();
}

TEST_F(NativeViewWidget, CreationWithoutAParentViewLeavesNoView)
{
    CNativeTestWidget widget;
    // A null parent fails without making a view.
    EXPECT_FALSE(widget.CreateNativeViewInView(nullptr));
    EXPECT_FALSE(widget.CreateNativeViewInView(window.Get())) << "a window is not a view";
    EXPECT_FALSE(widget.HasSystemObject());
}

TEST_F(NativeViewWidget, EventsTargetHearsCreationSizeMoveEnableAndDestructionAndCanRefuseTheView)
{
    struct CEvents : Zindel::GUI::CNativeWidgetEventsHandler
    {
        CEvents() : CNativeWidgetEventsHandler(nullptr) {}
        void OnSize(const Zindel::GUI::ISizeEvent& e) override
        {
            log += "size" + std::to_string(e.GetSize().width) + " ";
        }
        void OnMove(const Zindel::GUI::IPositionEvent& e) override
        {
            log += "move" + std::to_string(e.GetPosition().x) + " ";
        }
        void OnEnable(const Zindel::GUI::IEnableEvent& e) override { log += e.IsEnabled() ? "on " : "off "; }
        // Returning false refuses the view, and accept lets the test choose.
        bool OnCreate(const Zindel::GUI::IWindowCreateEvent&) override
        {
            log += "create ";
            return accept;
        }
        void OnDestroy(const IEvent&) override { log += "destroy "; }
        bool accept = true;
        std::string log;
    } events;
    struct CWidgetWithEvents : CNativeTestWidget
    {
        explicit CWidgetWithEvents(CEvents& e) : events(e) {}
        Zindel::GUI::IWidgetEventsTarget& GetEventsTarget() override { return events; }
        CEvents& events;
    } widget(events);
    widget.SetPosition(C2DPoint(5, 0));
    widget.SetSize(C2DSize(40, 30));

    ASSERT_TRUE(widget.CreateNativeViewInView(content));
    // Creation reports in the order create, size, move, with width 40 and x 5. find is used
    // because more entries may follow.
    EXPECT_NE(events.log.find("create size40 move5"), std::string::npos) << events.log;
    events.log.clear();
    // SetEnabled(false) gives one disable event and nothing else.
    widget.SetEnabled(false);
    EXPECT_EQ(events.log, "off ");
    events.log.clear();
    widget.DestroySystemObject();
    EXPECT_EQ(events.log, "destroy ");

    events.accept = false;
    events.log.clear();
    // When OnCreate refuses, creation fails and leaves neither a system object nor a subview.
    EXPECT_FALSE(widget.CreateNativeViewInView(content));
    EXPECT_FALSE(widget.HasSystemObject());
    EXPECT_EQ(SubviewCount(content), 0u) << "a refused view is taken away again";
}

TEST_F(NativeViewWidget, OpacityGraphicsAndTheCocoaClassDecideTransparency)
{
    CCountingDrawer opaque(C2DSize(100, 100), {1, 2, 3}, false);
    CCountingDrawer transparent(C2DSize(100, 100), {1, 2, 3}, true);
    struct SCase
    {
        const char* name;
        CCountingDrawer* graphics;
        BOOL cocoaOpaque;
        float opacity;
        bool transparent;
    };
    // In every row, an opacity below 1 makes the widget transparent. At full opacity, the graphics
    // decide when there are any, and the Cocoa class's isOpaque decides only when there are none.
    const SCase cases[] = {
        {"no graphics, opaque Cocoa class", nullptr, YES, 1.0f, false},
        {"no graphics, transparent Cocoa class", nullptr, NO, 1.0f, true},
        {"opaque graphics", &opaque, NO, 1.0f, false},
        {"transparent graphics", &transparent, YES, 1.0f, true},
        {"half opacity, no graphics", nullptr, YES, 0.5f, true},
        {"half opacity, opaque graphics", &opaque, YES, 0.5f, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This is set before the widget is made, so the recording class answers with it.
        g_cocoa.opaque = c.cocoaOpaque;
        CNativeTestWidget widget;
        widget.graphics = c.graphics;
        Place(widget, true);
        widget.SetOpacity(c.opacity);
        EXPECT_EQ(widget.IsTransparent(), c.transparent);
        // The view's isOpaque answers the reverse of IsTransparent.
        EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("isOpaque")), c.transparent ? NO : YES);
    }
}

TEST_F(NativeViewWidget, AnOpacitySetBeforeTheViewExistsIsTheNewViewsAlpha)
{
    CNativeTestWidget widget;
    widget.SetOpacity(0.25f);
    widget.SetSize(C2DSize(100, 100));
    ASSERT_TRUE(widget.CreateNativeViewInView(content));
    // The opacity stored before creation becomes the new view's alpha, and it does so again for a
    // view made a second time.
    EXPECT_EQ(ZindelSend<CGFloat>(widget.View(), Sel("alphaValue")), 0.25);
    EXPECT_TRUE(widget.IsTransparent());
    ASSERT_TRUE(widget.CreateNativeViewInView(content)) << "a view made again";
    EXPECT_EQ(ZindelSend<CGFloat>(widget.View(), Sel("alphaValue")), 0.25);
}

TEST_F(NativeViewWidget, WithoutGraphicsTheCocoaClassDraws)
{
    CNativeTestWidget widget;
    Place(widget, true);
    // With no graphics, drawRect: is passed on to the Cocoa class, which counts it.
    ZindelSend<void>(widget.View(), Sel("drawRect:"), CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(g_cocoa.draws, 1);
}

TEST_F(NativeViewWidget, TransparentPartsLetClicksAndThePointerThrough)
{
    struct SCase
    {
        const char* name;
        bool transparent;
        bool sensitive;
        // Whether the view is hit at x 20 (left half) and at x 80 (right half).
        bool left;
        bool right;
    };
    const SCase cases[] = {
        {"opaque widget takes every point", false, true, true, true},
        {"transparent widget takes what its graphics hit", true, true, false, true},
        {"insensitive widget takes nothing", false, false, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHalfDrawer drawer(C2DSize(100, 100), c.transparent);
        CRecordingMouseTarget mouse;
        CNativeTestWidget widget;
        widget.graphics = &drawer;
        widget.mouse = &mouse;
        widget.SetMouseSensitive(c.sensitive);
        Place(widget);
        // y 250 lies inside the widget's window band of 200 to 300. Where the subview is not hit,
        // content answers with itself.
        const auto hit = [&](double x)
        { return ZindelSend<id>(content, Sel("hitTest:"), CGPointMake(x, 250)); };
        EXPECT_EQ(hit(20), c.left ? widget.View() : content);
        EXPECT_EQ(hit(80), c.right ? widget.View() : content);

        // A move at x 20 gives enter and move only where the left half is hit. In the transparent
        // case nothing is logged yet.
        ASSERT_TRUE(Post(NSMouseMoved, 20, 250));
        EXPECT_EQ(mouse.log, c.left ? "enter move" : "") << "no enter or move where the click goes through";
        mouse.log.clear();
        ASSERT_TRUE(Post(NSMouseMoved, 80, 250));
        // At x 80 this logs just "move" if the pointer already entered at x 20, "enter move" if
        // this is its first time in, and nothing if the view is never hit.
        EXPECT_EQ(mouse.log, c.right ? (c.left ? "move" : "enter move") : "");
        ASSERT_TRUE(Post(NSLeftMouseDown, 20, 250));
        ASSERT_TRUE(Post(NSLeftMouseUp, 20, 250));
        // The log was not cleared after the second move, so only the presence of "down" from the
        // press at x 20 is checked.
        EXPECT_EQ(mouse.log.find("down") != std::string::npos, c.left);
    }
}

TEST_F(NativeViewWidget, ButtonsGiveClicksAndDoubleClicksWithTheButtonsHeld)
{
    CRecordingMouseTarget mouse;
    CNativeTestWidget widget;
    widget.mouse = &mouse;
    Place(widget);
    struct SStep
    {
        NSEventType type;
        NSInteger clicks;
    };
    struct SCase
    {
        const char* name;
        std::vector<SStep> steps;
        const char* log;
    };
    // In a double click, the second press (click count 2) logs nothing and its release gives "up
    // dclick". A third press and release give only "up". A right press logs "rdown" with no button
    // held, while the right drag reports R.
    const SCase cases[] = {
        {"double click",
         {{NSLeftMouseDown, 1}, {NSLeftMouseUp, 1}, {NSLeftMouseDown, 2}, {NSLeftMouseUp, 2}},
         "down:L up click up dclick"},
        {"third click gives the release only", {{NSLeftMouseDown, 3}, {NSLeftMouseUp, 3}}, "up"},
        {"left drag",
         {{NSLeftMouseDown, 1}, {NSLeftMouseDragged, 1}, {NSLeftMouseUp, 1}},
         "down:L drag:L up click"},
        {"right press reports the button not held yet, its drag held",
         {{NSRightMouseDown, 1}, {NSRightMouseDragged, 1}, {NSRightMouseUp, 1}},
         "rdown drag:R rup rclick"},
        {"right double click", {{NSRightMouseDown, 2}, {NSRightMouseUp, 2}}, "rup rdclick"},
        {"wheel", {{NSScrollWheel, 0}}, "wheel3"},
    };
    // The widget and its target are shared by all cases, and only the log is cleared. Every step
    // posts at (50, 250), inside the widget, with the click count the event reports.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        mouse.log.clear();
        for (const SStep& step : c.steps)
        {
            ASSERT_TRUE(Post(step.type, 50, 250, step.clicks));
        }
        EXPECT_EQ(mouse.log, c.log);
    }
}

TEST_F(NativeViewWidget, KeysAndModifierChangesGoToAnAcceptingKeyboardTargetElseToCocoa)
{
    CRecordingKeyboardTarget keyboard;
    CNativeTestWidget widget;
    widget.keyboard = &keyboard;
    Place(widget, true);
    MakeFirstResponder(widget.View());
    // Becoming first responder logs a focus-in, which is cleared so that only the keys are
    // compared.
    keyboard.log.clear();
    constexpr NSUInteger kShift = 0x20000;
    constexpr NSUInteger kOption = 0x80000;
    const std::string shift = std::to_string(IKeyEvent::kShiftKey);
    const std::string alt = std::to_string(IKeyEvent::kAltKey);

    // Each flags change is compared with the previous flags. None to Shift logs Shift down, back
    // to none logs Shift up, and none to Shift plus Option logs two downs, Option first.
    ASSERT_TRUE(Post(NSFlagsChanged, 0, 0, 0, kShift));
    ASSERT_TRUE(Post(NSFlagsChanged, 0, 0, 0, 0));
    EXPECT_EQ(keyboard.log, "down" + shift + " up" + shift);
    keyboard.log.clear();
    ASSERT_TRUE(Post(NSFlagsChanged, 0, 0, 0, kShift | kOption));
    EXPECT_EQ(keyboard.log, "down" + alt + " down" + shift) << "Option first, then Shift";
    // Flags changes reach the Cocoa class too, even when the keyboard target took them: three so
    // far.
    EXPECT_EQ(g_cocoa.flagsChanges, 3) << "Cocoa sees every flags change once";

    keyboard.log.clear();
    ASSERT_TRUE(Post(NSKeyDown, 0, 0));
    ASSERT_TRUE(Post(NSKeyUp, 0, 0));
    EXPECT_EQ(keyboard.log.substr(0, 4), "down");
    EXPECT_NE(keyboard.log.find(" up"), std::string::npos);
    // A key the target accepts is not passed on to the Cocoa keyDown:.
    EXPECT_EQ(g_cocoa.keyDowns, 0);

    // Once the target refuses, the change from Shift plus Option back to none logs no ups. Both
    // events then reach the Cocoa class, as its first keyDown: and its fourth flagsChanged:.
    keyboard.accepts = false;
    keyboard.log.clear();
    ASSERT_TRUE(Post(NSFlagsChanged, 0, 0, 0, 0));
    ASSERT_TRUE(Post(NSKeyDown, 0, 0));
    EXPECT_EQ(keyboard.log, "");
    EXPECT_EQ(g_cocoa.keyDowns, 1);
    EXPECT_EQ(g_cocoa.flagsChanges, 4);
}

TEST_F(NativeViewWidget, FocusAnswersAreCocoasOnlyWhileBothTargetsAreNative)
{
    CRecordingMouseTarget mouse;
    CRecordingKeyboardTarget keyboard;
    struct SCase
    {
        const char* name;
        bool ownMouse;
        bool ownKeyboard;
        BOOL cocoaBecomes;
        BOOL accepts;
        BOOL becomes;
    };
    // Only when both targets are the widget's defaults does the Cocoa becomeFirstResponder answer
    // decide, and then acceptsFirstResponder is NO. An own target of either kind makes the view
    // accept and become first responder whatever Cocoa says.
    const SCase cases[] = {
        {"native targets, Cocoa refuses", false, false, NO, NO, NO},
        {"native targets, Cocoa takes it", false, false, YES, NO, YES},
        {"own keyboard target", false, true, NO, YES, YES},
        {"own mouse target", true, false, NO, YES, YES},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_cocoa.becomes = c.cocoaBecomes;
        CNativeTestWidget widget;
        widget.mouse = c.ownMouse ? &mouse : nullptr;
        widget.keyboard = c.ownKeyboard ? &keyboard : nullptr;
        Place(widget, true);
        // keyboard is shared by all cases and is the widget's target only in the own-keyboard
        // case, where becoming and resigning log "in out".
        keyboard.log.clear();
        EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("acceptsFirstResponder")), c.accepts);
        EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("becomeFirstResponder")), c.becomes);
        // HasFocus follows the result of becomeFirstResponder.
        EXPECT_EQ(widget.HasFocus(), c.becomes != NO);
        EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("resignFirstResponder")), YES);
        EXPECT_EQ(keyboard.log, c.ownKeyboard ? "in out" : "");
    }
}

TEST_F(NativeViewWidget, OffscreenBitmapFollowsTheSizeAndTheMode)
{
    CNativeTestWidget widget;
    // Mode 2 is set before the view exists, and the widget then keeps a bitmap of its own size
    // whenever the width is not zero.
    widget.SetOffscreenMode(2);
    widget.SetSize(C2DSize(0, 50));
    Place(widget);
    // Place made the view 100 x 100, so the zero width is set again after creation, and then there
    // is no bitmap.
    widget.SetSize(C2DSize(0, 50));
    EXPECT_EQ(widget.GetOffscreenBitmap(), nullptr) << "no bitmap at zero width";

    widget.SetSize(C2DSize(60, 50));
    Zindel::Graphics::IBitmap* bitmap = widget.GetOffscreenBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetSize(), C2DSize(60, 50));
    // The same pointer comes back while the size is unchanged.
    EXPECT_EQ(widget.GetOffscreenBitmap(), bitmap) << "kept while the size stays";
    widget.SetSize(C2DSize(0, 50));
    EXPECT_EQ(widget.GetOffscreenBitmap(), nullptr) << "a size of zero lets the bitmap go";

    widget.SetSize(C2DSize(60, 50));
    ASSERT_NE(widget.GetOffscreenBitmap(), nullptr);
    widget.SetOffscreenMode(1);
    EXPECT_EQ(widget.GetOffscreenMode(), 1);
}

TEST_F(NativeViewWidget, SizeReachesTheGraphicsOnlyBeforeTheViewExists)
{
    CCountingDrawer drawer(C2DSize(1, 1), {1, 2, 3});
    CNativeTestWidget widget;
    widget.graphics = &drawer;
    // Before creation the size is passed on to the graphics, so the drawer goes from 1 x 1 to 30 x
    // 40.
    widget.SetSize(C2DSize(30, 40));
    EXPECT_EQ(drawer.GetSize(), C2DSize(30, 40));
    ASSERT_TRUE(widget.CreateNativeViewInView(content));
    // After creation the widget takes the new size, but the drawer keeps 30 x 40.
    widget.SetSize(C2DSize(50, 60));
    EXPECT_EQ(drawer.GetSize(), C2DSize(30, 40));
    EXPECT_EQ(widget.GetSize(), C2DSize(50, 60));
}

TEST_F(NativeViewWidget, CreatesInsideALightWidgetsHostAtItsPosition)
{
    CNativeTestWidget hostWidget;
    hostWidget.SetSize(C2DSize(300, 200));
    ASSERT_TRUE(hostWidget.CreateNativeViewInView(content));
    Zindel::GUI::LightWidgets::CGraphicsLightWidget light(new CCountingDrawer(C2DSize(10, 10), {1, 2, 3}), 1);
    light.SetPosition(C2DPoint(30, 40));
    CNativeTestWidget widget;
    widget.SetSize(C2DSize(10, 10));
    // Without a host there is no view to create in, and no system object is left behind.
    EXPECT_FALSE(widget.CreateInLightWidget(light)) << "a light widget without a host";
    EXPECT_FALSE(widget.HasSystemObject());

    light.SetHost(&hostWidget, nullptr);
    // With the host set, the view goes into the host widget's view at the light widget's position
    // (30, 40).
    ASSERT_TRUE(widget.CreateInLightWidget(light));
    EXPECT_EQ(ZindelSend<id>(widget.View(), Sel("superview")), hostWidget.View());
    EXPECT_EQ(widget.GetPosition(), C2DPoint(30, 40));
    // The view is destroyed before the host link is cleared.
    widget.DestroySystemObject();
    light.SetHost(nullptr, nullptr);
}

TEST_F(NativeViewWidget, CreatesInAWindowAsItsUnownedContentWidget)
{
    CNativeTestWidget contentWidget;
    contentWidget.SetSize(C2DSize(400, 300));
    ASSERT_TRUE(contentWidget.CreateNativeViewInView(content));
    // The first content view is retained so it survives being replaced by setContentView: and can
    // be put back later.
    const TCFHolder<id> original(ZindelSend<id>(content, Sel("retain")));
    ZindelSend<void>(window.Get(), Sel("setContentView:"), contentWidget.View());
    ZindelTesting::CFakeWindow fakeWindow;
    // The fake window is given only the handle; no owner link is set.
    fakeWindow.SetSystemHandle(window.Get());

    CNativeTestWidget widget;
    widget.SetSize(C2DSize(20, 20));
    // The view goes into the window's content view, here the widget-backed one, and the widget
    // becomes the fake window's content widget.
    ASSERT_TRUE(widget.CreateInWindow(fakeWindow));
    EXPECT_EQ(ZindelSend<id>(widget.View(), Sel("superview")), contentWidget.View());
    EXPECT_EQ(fakeWindow.GetContentWidget(), &widget);

    // A foreign content view is adopted and the widget made inside it.
    widget.DestroySystemObject();
    // The plain content view is put back, so the next creation has to adopt a view that no widget
    // owns.
    ZindelSend<void>(window.Get(), Sel("setContentView:"), original.Get());
    CNativeTestWidget inForeign;
    ASSERT_TRUE(inForeign.CreateInWindow(fakeWindow));
    EXPECT_EQ(ZindelSend<id>(inForeign.View(), Sel("superview")), content);
    EXPECT_EQ(fakeWindow.GetContentWidget(), &inForeign);
    inForeign.DestroySystemObject();

    ZindelTesting::CFakeWindow noWindow;
    CNativeTestWidget orphan;
    // A fake window without a handle fails the creation but still records the content widget.
    EXPECT_FALSE(orphan.CreateInWindow(noWindow));
    EXPECT_EQ(noWindow.GetContentWidget(), &orphan) << "the content widget is set whatever the result";
    // Both fake windows drop their content-widget pointers before the locals are destroyed. orphan
    // is destroyed before noWindow.
    noWindow.SetContentWidget(nullptr, false);
    fakeWindow.SetContentWidget(nullptr, false);
    widget.DestroySystemObject();
    contentWidget.DestroySystemObject();
}

TEST_F(NativeViewWidget, IsolationViewMovesBetweenHostViewsAndClosingKeepsTheObject)
{
    const TCFHolder<id> firstHost(NewView(CGRectMake(0, 0, 200, 150)));
    const TCFHolder<id> secondHost(NewView(CGRectMake(0, 0, 300, 200)));
    ZindelSend<void>(content, Sel("addSubview:"), firstHost.Get());
    ZindelSend<void>(content, Sel("addSubview:"), secondHost.Get());
    CIsolationWidget isolation;
    // A null parent fails, and so does a window, which is not a view.
    EXPECT_FALSE(isolation.CreateInSystemView(nullptr));
    EXPECT_FALSE(isolation.CreateInSystemView(window.Get())) << "a window is not a view";

    ASSERT_TRUE(isolation.CreateInSystemView(firstHost.Get()));
    const id view = static_cast<id>(isolation.GetSystemHandle());
    // SetParent moves the isolation view itself: the handle stays the same, the first host empties
    // and the second gains one subview.
    Zindel::GUI::GUIUtils::SetParent(view, secondHost.Get());
    EXPECT_EQ(isolation.GetSystemHandle(), view) << "the one view moves";
    EXPECT_EQ(SubviewCount(firstHost.Get()), 0u);
    EXPECT_EQ(SubviewCount(secondHost.Get()), 1u);

    // Destroying removes the view from its host and leaves the object able to create a view again.
    isolation.DestroySystemObject();
    EXPECT_FALSE(isolation.HasSystemObject());
    EXPECT_EQ(SubviewCount(secondHost.Get()), 0u) << "closing leaves the host view as it was";
    ASSERT_TRUE(isolation.CreateInSystemView(secondHost.Get())) << "the object serves the next opening";
    EXPECT_EQ(SubviewCount(secondHost.Get()), 1u);
    isolation.DestroySystemObject();
    // The hosts are taken out of the content view before their holders and the window go.
    ZindelSend<void>(firstHost.Get(), Sel("removeFromSuperview"));
    ZindelSend<void>(secondHost.Get(), Sel("removeFromSuperview"));
}

TEST_F(NativeViewWidget, CustomWidgetKeepsItsOptionAndMakesAPlainView)
{
    // A default-built custom widget has the option false.
    const CCustomWidget plain;
    EXPECT_FALSE(plain.GetOption());
    CCustomWidget custom(true);
    EXPECT_TRUE(custom.GetOption());
    CNativeTestWidget parent;
    parent.SetSize(C2DSize(50, 50));
    ASSERT_TRUE(parent.CreateNativeViewInView(content));
    // CreateInWidget puts the view inside the parent widget's view. isKindOfClass: also passes for
    // NSView subclasses.
    ASSERT_TRUE(custom.CreateInWidget(parent));
    EXPECT_EQ(ZindelSend<id>(static_cast<id>(custom.GetSystemHandle()), Sel("superview")), parent.View());
    EXPECT_TRUE(ZindelSend<BOOL>(static_cast<id>(custom.GetSystemHandle()), Sel("isKindOfClass:"),
                                 objc_getClass("NSView")));
}

TEST_F(NativeViewWidget, WidgetDestroyedByItsOwnPressHoverOrFocusLeavesTheWindowWorking)
{
    struct SCase
    {
        const char* name;
        // The mouse-target call during which the widget is destroyed.
        const char* killer;
        NSEventType first;
    };
    // killer is the logged word during which the widget is destroyed: a left press with left held,
    // the enter of a first move, and a right press, which logs with no button held.
    const SCase cases[] = {
        {"destroyed on its press, then dragged and released", "down:L", NSLeftMouseDown},
        {"destroyed while hovered", "enter", NSMouseMoved},
        {"destroyed on its right press", "rdown", NSRightMouseDown},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingMouseTarget mouse;
        auto widget = std::make_unique<CNativeTestWidget>();
        widget->mouse = &mouse;
        Place(*widget);
        // after runs inside the dispatch of the posted event, so the widget is destroyed while the
        // native layer is still handling that event.
        mouse.after = [&](const std::string& word)
        {
            if (word == c.killer)
            {
                widget.reset();
            }
        };
        ASSERT_TRUE(Post(c.first, 50, 250));
        // The press or move that destroyed the widget also took its view out of the content view.
        EXPECT_EQ(widget, nullptr);
        EXPECT_EQ(SubviewCount(content), 0u);
        mouse.log.clear();
        // Every later kind of event is posted at the same point without checking the results, and
        // none of them may reach the target.
        for (const NSEventType type : {NSLeftMouseDragged, NSRightMouseDragged, NSMouseMoved, NSLeftMouseUp,
                                       NSRightMouseUp, NSScrollWheel})
        {
            Post(type, 50, 250);
        }
        EXPECT_EQ(mouse.log, "") << "nothing reaches a widget that is gone";
    }

    CRecordingKeyboardTarget keyboard;
    auto focused = std::make_unique<CNativeTestWidget>();
    focused->keyboard = &keyboard;
    Place(*focused);
    MakeFirstResponder(focused->View());
    ASSERT_TRUE(focused->HasFocus());
    // The widget is destroyed while it is first responder, and the key and flags events after that
    // must log nothing.
    focused.reset();
    keyboard.log.clear();
    ASSERT_TRUE(Post(NSKeyDown, 0, 0));
    ASSERT_TRUE(Post(NSFlagsChanged, 0, 0, 0, 0x20000));
    EXPECT_EQ(keyboard.log, "") << "keys after the focused widget went reach nothing of it";
}

TEST_F(NativeViewWidget, ViewWhoseWidgetIsGoneBehavesAsAPlainView)
{
    CRecordingMouseTarget mouse;
    TCFHolder<id> view;
    {
        CNativeTestWidget widget;
        widget.mouse = &mouse;
        Place(widget, true);
        // view takes the widget's view, and the explicit retain keeps it alive after the widget
        // goes at the closing brace.
        view.Reset(widget.View());
        ZindelSend<id>(view.Get(), Sel("retain"));
    }
    // This is set after the widget is gone, to show that the isOpaque answer comes from the Cocoa
    // class.
    g_cocoa.opaque = YES;
    const TCFHolder<id> down(
        []
        {
            ZindelAppKitEventFields fields{};
            fields.type = NSLeftMouseDown;
            fields.clickCount = 1;
            return ZindelAppKitCreateEvent(&fields);
        }());
    // Mouse, draw and window-move messages to the view whose widget is gone reach neither the old
    // target nor the Cocoa drawRect:.
    ZindelSend<void>(view.Get(), Sel("mouseDown:"), down.Get());
    ZindelSend<void>(view.Get(), Sel("drawRect:"), CGRectMake(0, 0, 10, 10));
    ZindelSend<void>(view.Get(), Sel("viewDidMoveToWindow"));
    EXPECT_EQ(mouse.log, "");
    EXPECT_EQ(g_cocoa.draws, 0) << "drawRect: without a widget draws nothing";
    EXPECT_EQ(ZindelSend<BOOL>(view.Get(), Sel("isOpaque")), YES) << "the Cocoa class answers";
    EXPECT_EQ(ZindelSend<BOOL>(view.Get(), Sel("acceptsFirstMouse:"), (id)nil), NO);
    // With no widget the view is not hit, even at a point inside its frame.
    EXPECT_EQ(ZindelSend<id>(view.Get(), Sel("hitTest:"), CGPointMake(5, 5)), nil);
}

TEST_F(NativeViewWidget, ZeroSizedViewTakesNoPointerAndDrawsNothing)
{
    CCountingDrawer drawer(C2DSize(0, 0), {1, 2, 3});
    CRecordingMouseTarget mouse;
    CNativeTestWidget widget;
    widget.graphics = &drawer;
    widget.mouse = &mouse;
    widget.SetOffscreenMode(2);
    // No size is set, so the view is 0 x 0 and mode 2 has no bitmap to make.
    ASSERT_TRUE(widget.CreateNativeViewInView(content));
    EXPECT_EQ(widget.GetSize(), C2DSize(0, 0));
    // (0, 299) is the content view's top-left in window points, where the empty view sits, and
    // nothing is logged there.
    ASSERT_TRUE(Post(NSMouseMoved, 0, 299));
    ASSERT_TRUE(Post(NSLeftMouseDown, 0, 299));
    ASSERT_TRUE(Post(NSLeftMouseUp, 0, 299));
    EXPECT_EQ(mouse.log, "");
    ZindelSend<void>(widget.View(), Sel("drawRect:"), CGRectMake(0, 0, 0, 0));
    EXPECT_EQ(widget.GetOffscreenBitmap(), nullptr);
}

TEST_F(NativeViewWidget, GraphicsPaintTheWindowDirectlyOrThroughTheOffscreenBitmap)
{
    ZindelSend<void>(window.Get(), Sel("makeKeyAndOrderFront:"), (id)nil);
    // Reads the window's pixel buffer row by row from the top. A missing buffer, or a row past the
    // bottom, reads as 0.
    const auto pixel = [&](int x, int y)
    {
        NSUInteger width = 0;
        NSUInteger height = 0;
        const uint32_t* pixels = ZindelAppKitWindowPixels(window.Get(), &width, &height);
        return pixels != nullptr && static_cast<NSUInteger>(y) < height ? pixels[y * width + x] : 0u;
    };
    // Both offscreen modes must give the same pixels.
    for (const int mode : {1, 2})
    {
        SCOPED_TRACE(mode);
        CCountingDrawer drawer(C2DSize(100, 50), {255, 0, 0});
        CNativeTestWidget widget;
        widget.graphics = &drawer;
        widget.SetOffscreenMode(mode);
        widget.SetPosition(C2DPoint(10, 20));
        widget.SetSize(C2DSize(100, 50));
        ASSERT_TRUE(widget.CreateNativeViewInView(content));
        widget.Invalidate();
        ZindelAppKitDisplayWindows();
        EXPECT_GT(drawer.draws, 0);
        // The widget at (10, 20), 100 x 50, covers x 10 to 109 and y 20 to 69. (15, 25) is inside
        // it and (111, 71) just outside.
        EXPECT_EQ(pixel(15, 25), 0xFFFF0000u) << "the top-left of the widget, top-down";
        EXPECT_EQ(pixel(109, 69), 0xFFFF0000u) << "its bottom-right pixel";
        EXPECT_NE(pixel(111, 71), 0xFFFF0000u);
        widget.DestroySystemObject();
        ZindelAppKitDisplayWindows();
    }

    // A zero-width widget in mode 2 gets no bitmap, and its drawer is never asked to draw, even
    // when the view is displayed directly.
    CCountingDrawer drawer(C2DSize(0, 50), {255, 0, 0});
    CNativeTestWidget empty;
    empty.graphics = &drawer;
    empty.SetOffscreenMode(2);
    empty.SetSize(C2DSize(0, 50));
    ASSERT_TRUE(empty.CreateNativeViewInView(content));
    empty.Invalidate();
    ZindelAppKitDisplayWindows();
    ZindelSend<void>(empty.View(), Sel("display"));
    EXPECT_EQ(drawer.draws, 0) << "offscreen mode 2 at zero width draws nothing";
    EXPECT_EQ(empty.GetOffscreenBitmap(), nullptr);
}

TEST_F(NativeViewWidget, PointerMovingOntoAViewInFrontGivesALeave)
{
    CRecordingMouseTarget mouse;
    CNativeTestWidget widget;
    widget.mouse = &mouse;
    Place(widget);
    // In Cocoa points the cover spans x 50 to 100 and y 200 to 300, which is the widget's right
    // half. It is added later, so it lies in front of the widget.
    const TCFHolder<id> cover(NewView(CGRectMake(50, 200, 50, 100)));
    ZindelSend<void>(content, Sel("addSubview:"), cover.Get());
    ASSERT_TRUE(Post(NSMouseMoved, 20, 250));
    ASSERT_TRUE(Post(NSMouseMoved, 70, 250));
    // The move onto the cover gives the widget a leave, not a move.
    EXPECT_EQ(mouse.log, "enter move leave");
    EXPECT_FALSE(widget.IsMouseOver());
    ZindelSend<void>(cover.Get(), Sel("removeFromSuperview"));
}
