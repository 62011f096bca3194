// Tests of the native widget base over real views: routing of Cocoa's messages with and without a widget,
// frame changes, deferred display, focus, the resize and key-view answers, the child iterator, and views
// or widgets that go away in the middle of their own messages.
#include "gui/CCursor.h"
#include "gui/osx/CWidgetBase.h"
#include "gui/osx/CWidgetIterator.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"

#include "platform/AppKit/AppKit.h"
#include "platform/Foundation/Foundation.h"
#include "platform/objc/message.h"
#include "support/ArgListener.h"
#include "support/CFHolder.h"
#include "support/EventLog.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::GUI::CWidgetBase;
using Zindel::GUI::CWidgetIterator;
using Zindel::GUI::IEvent;
using Zindel::GUI::INativeEvent;
using Zindel::GUI::IWidget;
namespace OSXGUIUtils = Zindel::GUI::OSXGUIUtils;
using ZindelTesting::CEventLog;
using ZindelTesting::TArgListener;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::Frame;
using ZindelTesting::NewView;
using ZindelTesting::Sel;

// What the Cocoa class under the widgets' classes saw.
struct SBaseCocoaSide
{
    int mouseDowns = 0;
    int displays = 0;
};
SBaseCocoaSide g_baseCocoa;

void CountMouseDown(id, SEL, id)
{
    ++g_baseCocoa.mouseDowns;
}

void CountDisplay(id, SEL)
{
    ++g_baseCocoa.displays;
}

// A Cocoa view class that records the messages the widgets hand back to it.
Class BaseRecordingViewClass()
{
    return OSXGUIUtils::GetOrCreateClass(
        "WidgetBaseTestView", "NSView",
        [](Class cls)
        {
            OSXGUIUtils::AddObjectArgMethod(cls, Sel("mouseDown:"), ZindelIMP(&CountMouseDown));
            OSXGUIUtils::AddVoidMethod(cls, Sel("displayIfNeeded"), ZindelIMP(&CountDisplay));
        });
}

id NewMouseEvent(NSEventType type)
{
    ZindelAppKitEventFields fields{};
    fields.type = type;
    fields.clickCount = 1;
    return ZindelAppKitCreateEvent(&fields);
}

// A native widget whose view is made as the view widget makes it: a view of its own run-time class in a
// parent, the owner variable set, the invoker on this thread, tracking started, the frame processed once.
class CBaseTestWidget : public CWidgetBase
{
public:
    using CWidgetBase::IsDisplayPending;

    // What the view widget's own tracking does when the pointer moves onto it.
    void SetMouseOver(bool over) { SetMouseOverFlag(over); }

    ~CBaseTestWidget() override = default;

    // The view is kept by its parent; false without a parent.
    bool Create(id parent, CGRect frame, Class cocoaClass = BaseRecordingViewClass())
    {
        // GetOrCreateNativeClass gives the widget's run-time class, derived from cocoaClass under
        // the given name; with the default, that is the recording class, so any message the widget
        // layer passes to its superclass lands in the counters.
        const Class cls = GetOrCreateNativeClass(cocoaClass, "CWidgetBaseTest");
        // class_createInstance followed by initWithFrame: leaves this function holding one
        // reference to the view, which the release at the end gives up.
        const id view = ZindelSend<id>(class_createInstance(cls, 0), Sel("initWithFrame:"), frame);
        // Links the view back to this widget; FromNativeView reads this link in the tests and
        // answers nullptr once it is cleared.
        OSXGUIUtils::SetNativeViewOwner(view, this);
        ZindelSend<void>(parent, Sel("addSubview:"), view);
        SetSystemHandle(view);
        // The invoker is bound to the current thread; once the view is gone it is detached, and
        // InvokeAsync then fails, as the deallocation test checks.
        AttachThreadInvoker(ZindelSend<id>(objc_getClass("NSThread"), Sel("currentThread")));
        StartNativeTracking();
        // Storing the present size makes a later setFrameSize: to the same size count as no
        // change, so the 100-to-100 frame case expects no event.
        SetLastFrameSize(GetSize());
        ProcessFrameChange();
        // After this release the parent's subview list holds the only reference, so
        // removeFromSuperview deallocates the view, which several tests rely on.
        ZindelSend<void>(view, Sel("release"));
        // Succeeds only if the view was stored as the system handle.
        return HasSystemObject();
    }

    id View() const { return static_cast<id>(GetSystemHandle()); }

    void SetOffscreenMode(int) override {}

    // Runs instead of the default handling when set.
    std::function<void(INativeEvent&)> onInput;
    // When set, the hook must put the answer for Cocoa into the event with SetResult, because the
    // default handling is skipped.
    std::function<void(Zindel::GUI::Private::COSXNativeBoolReturnEvent&)> onBecomeFirstResponder;
    // Counts OnNativeFrameChanged calls; tests zero it after Create, because Create's own frame
    // processing may already count.
    int frameChanges = 0;

protected:
    // Adds a pointer-sized ivar of type "^v" with alignment 3, that is 1 << 3 = 8 bytes.
    // class_addIvar fails on a class that is already registered, so this runs on the class the
    // base has just made.
    Class CreateNativeClass(Class superclass, const char* fullName) override
    {
        const Class cls = CWidgetBase::CreateNativeClass(superclass, fullName);
        class_addIvar(cls, "m_GUIWidgetBaseMember", sizeof(void*), 3, "^v");
        return cls;
    }

    // With onInput set, the base handling is skipped; the listeners in the release test still
    // receive the event, so publishing does not depend on it.
    void OnNativeInputEvent(INativeEvent& event) override
    {
        if (onInput)
        {
            onInput(event);
            return;
        }
        CWidgetBase::OnNativeInputEvent(event);
    }

    void OnNativeBecomeFirstResponder(Zindel::GUI::Private::COSXNativeBoolReturnEvent& event) override
    {
        if (onBecomeFirstResponder)
        {
            onBecomeFirstResponder(event);
            return;
        }
        CWidgetBase::OnNativeBecomeFirstResponder(event);
    }

    // Only counts; the base handling of a frame change does not run here.
    void OnNativeFrameChanged() override { ++frameChanges; }
};

class WidgetBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fresh counters for each test, since g_baseCocoa is process-wide.
        g_baseCocoa = SBaseCocoaSide();
        // The process's notification centre lives on once the first widget asked for it.
        ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
        // So do the shared cursors.
        OSXGUIUtils::GetNativeCursor(0);
        OSXGUIUtils::GetNativeCursor(1);
        // The baseline is taken after the notification centre and cursors exist, so TearDown
        // compares only the objects the test itself made.
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        // A plain 400 by 300 NSView, kept by the fixture, holds every widget's view.
        parent.Reset(NewView(objc_getClass("NSView"), CGRectMake(0, 0, 400, 300)));
    }
    void TearDown() override
    {
        // Releasing the parent drops its subviews, and RunUntilIdle lets any posted work run
        // before the objects are counted.
        parent.Reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every view, event and tracker is released";
    }

    TCFHolder<id> parent;

private:
    long m_liveObjects = 0;
};

} // namespace

TEST_F(WidgetBase, MessagesReachTheWidgetAndThenCocoa)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(10, 10, 100, 50)));
    // The owner link set in Create maps the view back to the widget.
    EXPECT_EQ(CWidgetBase::FromNativeView(widget.View()), &widget);
    int published = 0;
    // Counts only events that carry a real NSEvent.
    TArgListener<const IEvent&> listener([&](const IEvent& event)
                                         { published += event.GetNativeEvent().GetNSEvent() != nullptr; });
    widget.GetEventProvider().Connect(listener);

    const TCFHolder<id> down(NewMouseEvent(NSLeftMouseDown));
    // The message enters the widget's run-time class, reaches the widget, and the default handling
    // then sends it on to the recording class.
    ZindelSend<void>(widget.View(), Sel("mouseDown:"), down.Get());
    EXPECT_EQ(g_baseCocoa.mouseDowns, 1) << "the default handling is the Cocoa class's";
    EXPECT_EQ(published, 1);

    // An NSString in place of the event argument.
    const TCFHolder<id> notAnEvent(OSXGUIUtils::MakeNSString("mouse"));
    ZindelSend<void>(widget.View(), Sel("mouseDown:"), notAnEvent.Get());
    EXPECT_EQ(g_baseCocoa.mouseDowns, 1) << "an argument that is not an event does nothing";
    EXPECT_EQ(published, 1);

    // The point is in the parent's coordinates: (20, 20) lies inside the frame x 10 to 110, y 10
    // to 60, and (200, 200) lies outside it, so the second hit test gives nil.
    EXPECT_EQ(ZindelSend<id>(widget.View(), Sel("hitTest:"), CGPointMake(20, 20)), widget.View())
        << "Cocoa's hit test answers through the widget";
    EXPECT_EQ(ZindelSend<id>(widget.View(), Sel("hitTest:"), CGPointMake(200, 200)), nil);
    // The listener was declared after the widget and is destroyed first, so it is disconnected
    // before that happens.
    widget.GetEventProvider().Disconnect(listener);
}

TEST_F(WidgetBase, AViewWhoseWidgetIsGoneBehavesAsAPlainView)
{
    auto widget = std::make_unique<CBaseTestWidget>();
    ASSERT_TRUE(widget->Create(parent, CGRectMake(10, 10, 100, 50)));
    // The holder takes over a reference, and CFRetain gives it one of its own, because the view's
    // only other reference is the parent's.
    const TCFHolder<id> view(widget->View());
    CFRetain(view);
    widget.reset();
    // Destroying the widget removed the view from the parent, so the holder is now its only owner.
    EXPECT_EQ(ZindelSend<id>(view.Get(), Sel("superview")), nil) << "the widget took its view out";
    EXPECT_EQ(CWidgetBase::FromNativeView(view), nullptr);

    const TCFHolder<id> down(NewMouseEvent(NSLeftMouseDown));
    ZindelSend<void>(view.Get(), Sel("mouseDown:"), down.Get());
    // Without a widget, mouseDown: is swallowed instead of forwarded.
    EXPECT_EQ(g_baseCocoa.mouseDowns, 0) << "not even the superclass sees the message";

    struct SAnswer
    {
        const char* selector;
        BOOL expected;
    };
    // The fixed answers of a view left without a widget, one per selector.
    for (const SAnswer& answer : {SAnswer{"acceptsFirstResponder", NO}, SAnswer{"becomeFirstResponder", YES},
                                  SAnswer{"resignFirstResponder", YES}, SAnswer{"canBecomeKeyView", YES},
                                  SAnswer{CWidgetBase::kShouldNotMoveWhileResizeSelector, YES}})
    {
        SCOPED_TRACE(answer.selector);
        EXPECT_EQ(ZindelSend<BOOL>(view.Get(), Sel(answer.selector)), answer.expected);
    }
    EXPECT_EQ(ZindelSend<id>(view.Get(), Sel("hitTest:"), CGPointMake(20, 20)), nil);
    // Only that these return without a widget is checked here; the fixture then checks that the
    // view is released.
    ZindelSend<void>(view.Get(), Sel("setEnabled:"), (BOOL)NO);
    ZindelSend<void>(view.Get(), Sel("setHidden:"), (BOOL)YES);
    ZindelSend<void>(view.Get(), Sel("setFrameSize:"), CGSizeMake(10, 10));
    // The last release deallocates through the Cocoa class; the fixture checks that nothing is left.
}

TEST_F(WidgetBase, FrameChangesKeepTheSubviewsOfAnUnflippedViewAtTheTop)
{
    struct SCase
    {
        bool flipped;
        double from;
        double to;
        double moved;
    };
    // A flipped subclass of the recording class, used for the flipped case.
    const Class flipped = OSXGUIUtils::GetFlippedClass(BaseRecordingViewClass());
    // Cocoa's y axis points up, so keeping a subview at the top of an unflipped view moves its y
    // by the height change: 100 to 150 gives 10 + 50 = 60. Flipped views, equal sizes, and the 1
    // to 0 case expect no move; 150 to 100 moves by -50.
    for (const SCase& c : {SCase{false, 100, 150, 50}, SCase{true, 100, 150, 0}, SCase{false, 1, 0, 0},
                           SCase{false, 150, 100, -50}, SCase{false, 100, 100, 0}})
    {
        SCOPED_TRACE(::testing::Message() << (c.flipped ? "flipped " : "") << c.from << " to " << c.to);
        CBaseTestWidget widget;
        ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, c.from),
                                  c.flipped ? flipped : BaseRecordingViewClass()));
        // The subview starts at (5, 10); only its y may change.
        const TCFHolder<id> subview(NewView(objc_getClass("NSView"), CGRectMake(5, 10, 20, 20)));
        ZindelSend<void>(widget.View(), Sel("addSubview:"), subview.Get());
        CEventLog log;
        log.Watch(widget.GetSizeChangedEvent(), 'S');
        int dummies = 0;
        // A frame change is published as a native event without a receiver, and this listener
        // counts only those.
        TArgListener<const IEvent&> listener([&](const IEvent& event)
                                             { dummies += event.GetNativeEvent().GetReceiver() == nullptr; });
        widget.GetEventProvider().Connect(listener);
        // Clears what Create's frame processing may have counted.
        widget.frameChanges = 0;

        ZindelSend<void>(widget.View(), Sel("setFrameSize:"), CGSizeMake(80, c.to));
        EXPECT_EQ(Frame(subview).origin.y, 10 + c.moved);
        EXPECT_EQ(Frame(subview).origin.x, 5);
        // Any difference counts, including the shrink from 1 to 0, which moves nothing.
        const bool resized = c.from != c.to;
        EXPECT_EQ(log.Take(), resized ? "S" : "");
        EXPECT_EQ(widget.frameChanges, resized ? 1 : 0);
        EXPECT_EQ(dummies, resized ? 1 : 0) << "the listeners hear of each frame change";
        widget.GetEventProvider().Disconnect(listener);
    }
}

TEST_F(WidgetBase, FrameChangesStopReachingTheWidgetWithItsView)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    const TCFHolder<id> view(widget.View());
    CFRetain(view);
    CEventLog log;
    log.Watch(widget.GetSizeChangedEvent(), 'S');
    log.Watch(widget.GetSystemObjectDestroyedEvent(), 'D');

    // Removes the view from the parent and reports 'D'.
    widget.DestroySystemObject();
    EXPECT_FALSE(widget.HasSystemObject());
    EXPECT_EQ(ZindelSend<id>(view.Get(), Sel("superview")), nil);
    // This frame change on the detached view must not reach the widget as 'S'.
    ZindelSend<void>(view.Get(), Sel("setFrameSize:"), CGSizeMake(80, 150));
    EXPECT_EQ(log.Take(), "D") << "the frame observer went with the view";
    // A second destroy has nothing to destroy and reports nothing.
    widget.DestroySystemObject();
    EXPECT_EQ(log.Take(), "");

    // The same widget object builds a fresh view, and frame observation starts again for it.
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100))) << "the widget can make a new view";
    ZindelSend<void>(widget.View(), Sel("setFrameSize:"), CGSizeMake(80, 120));
    EXPECT_EQ(log.Take(), "S");
}

TEST_F(WidgetBase, HighPriorityInvalidationsPostOneDisplayUntilItRan)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    // A normal priority only marks the view dirty; one dirty rect is recorded and no display is
    // posted.
    widget.Invalidate();
    EXPECT_FALSE(widget.IsDisplayPending()) << "a normal priority waits for the display cycle";
    EXPECT_EQ(ZindelAppKitDirtyRectCount(widget.View()), 1u);

    widget.SetHighRefreshPriority(true);
    // With a high priority, both this request and the rect after it share one posted display.
    widget.Invalidate();
    widget.InvalidateRect(C2DRectangle(0, 0, 10, 10));
    EXPECT_TRUE(widget.IsDisplayPending());
    EXPECT_EQ(g_baseCocoa.displays, 0) << "the display waits for the next turn of the run loop";
    // RunUntilIdle runs the posted display; the ASSERT stops the test if the loop never went idle.
    ASSERT_TRUE(ZindelTesting::RunUntilIdle());
    EXPECT_EQ(g_baseCocoa.displays, 1) << "two requests, one display";
    EXPECT_FALSE(widget.IsDisplayPending());

    // The pending flag cleared when the display ran, so this request posts a new one.
    widget.InvalidateRect(C2DRectangle(0, 0, 10, 10));
    EXPECT_TRUE(widget.IsDisplayPending());
    ASSERT_TRUE(ZindelTesting::RunUntilIdle());
    EXPECT_EQ(g_baseCocoa.displays, 2) << "after it ran, the next request posts again";
}

TEST_F(WidgetBase, ADisplayPostedForAWidgetThatGoesIsDropped)
{
    // The counter is not reset between the two passes, so it stays 0 only if neither pass
    // displays.
    for (const bool destroyWidget : {true, false})
    {
        SCOPED_TRACE(destroyWidget ? "widget destroyed" : "view destroyed");
        auto widget = std::make_unique<CBaseTestWidget>();
        ASSERT_TRUE(widget->Create(parent, CGRectMake(0, 0, 80, 100)));
        widget->SetHighRefreshPriority(true);
        widget->Invalidate();
        ASSERT_TRUE(widget->IsDisplayPending());
        if (destroyWidget)
        {
            // Destroying the widget while its display is posted; running the loop afterwards must
            // not call displayIfNeeded.
            widget.reset();
        }
        else
        {
            widget->DestroySystemObject();
            // Destroying the view clears the pending flag at once.
            EXPECT_FALSE(widget->IsDisplayPending());
        }
        ASSERT_TRUE(ZindelTesting::RunUntilIdle());
        EXPECT_EQ(g_baseCocoa.displays, 0);
    }
}

TEST_F(WidgetBase, FocusChangesNotifyOnceAndFollowCocoasAnswer)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    CEventLog log;
    log.Watch(widget.GetFocusChangedEvent(), 'F');

    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("becomeFirstResponder")), YES);
    // A repeated becomeFirstResponder still answers YES but does not report 'F' again; the same
    // holds for the two resigns.
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("becomeFirstResponder")), YES);
    EXPECT_TRUE(widget.HasFocus());
    EXPECT_EQ(log.Take(), "F");
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("resignFirstResponder")), YES);
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("resignFirstResponder")), YES);
    EXPECT_FALSE(widget.HasFocus());
    EXPECT_EQ(log.Take(), "F");

    // The hook refuses the focus, and NO is what Cocoa receives.
    widget.onBecomeFirstResponder = [](Zindel::GUI::Private::COSXNativeBoolReturnEvent& event)
    { event.SetResult(NO); };
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("becomeFirstResponder")), NO);
    EXPECT_FALSE(widget.HasFocus()) << "a refusal keeps the focus away";
    EXPECT_EQ(log.Take(), "");
    // The widget leaves this answer to the plain NSView, which says NO.
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("acceptsFirstResponder")), NO) << "Cocoa's view answers NO";
}

TEST_F(WidgetBase, KeyViewAndResizeAnswersFollowTheWidgetsFlags)
{
    CBaseTestWidget widget;
    // Without a view, CanTakeFocus is false whatever the flag.
    EXPECT_FALSE(widget.CanTakeFocus()) << "no view, no focus";
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    // A new widget's view answers NO until SetCanTakeFocus(true).
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("canBecomeKeyView")), NO);
    EXPECT_FALSE(widget.CanTakeFocus());
    widget.SetCanTakeFocus(true);
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), Sel("canBecomeKeyView")), YES);
    EXPECT_TRUE(widget.CanTakeFocus());

    // The selector names come from CWidgetBase constants, so the test sends exactly what the
    // widget class answers.
    const SEL answer = Sel(CWidgetBase::kShouldNotMoveWhileResizeSelector);
    const SEL set = Sel(CWidgetBase::kSetShouldNotMoveWhileResizeSelector);
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), answer), NO);
    ZindelSend<void>(widget.View(), set, (BOOL)YES);
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), answer), YES);
    ZindelSend<void>(widget.View(), set, (BOOL)NO);
    EXPECT_EQ(ZindelSend<BOOL>(widget.View(), answer), NO) << "NO clears the flag";

    // The view utilities read it: a view that must not move keeps its Cocoa origin while it grows.
    ZindelSend<void>(widget.View(), set, (BOOL)YES);
    const CGPoint before = Frame(widget.View()).origin;
    // The height grows from 100 to 140; with the flag set, the Cocoa origin y stays where it was.
    widget.SetSize(C2DSize(80, 140));
    EXPECT_EQ(Frame(widget.View()).origin.y, before.y);
}

TEST_F(WidgetBase, EnableAndVisibilityReportedByTheViewNotifyOnce)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    CEventLog log;
    log.Watch(widget.GetEnabledChangedEvent(), 'E');
    log.Watch(widget.GetVisibleChangedEvent(), 'V');

    // The view's own change updates the widget's flag and reports one 'E'.
    ZindelSend<void>(widget.View(), Sel("setEnabled:"), (BOOL)NO);
    EXPECT_FALSE(widget.IsEnabled());
    EXPECT_EQ(log.Take(), "E");
    // SetEnabled goes through the view, whose report back does not add a second 'E'.
    widget.SetEnabled(true);
    EXPECT_EQ(log.Take(), "E") << "the toolkit's own change comes back from the view without a second event";

    ZindelSend<void>(widget.View(), Sel("setHidden:"), (BOOL)YES);
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_EQ(log.Take(), "V");
    widget.Show(true);
    EXPECT_EQ(log.Take(), "V");
    // Hiding the parent changes only Cocoa's effective visibility, not the widget's own flag.
    ZindelSend<void>(parent.Get(), Sel("setHidden:"), (BOOL)YES);
    EXPECT_TRUE(widget.IsVisible()) << "a hidden ancestor leaves the widget's own flag alone";
    EXPECT_EQ(log.Take(), "");
}

TEST_F(WidgetBase, OpacityIsClampedIntoTheViewsAlpha)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    widget.SetOpacity(0.25f);
    EXPECT_EQ(ZindelSend<CGFloat>(widget.View(), Sel("alphaValue")), 0.25);
    // 3.0 is clamped to 1.0 in both the view's alpha and the widget's own reading.
    widget.SetOpacity(3.0f);
    EXPECT_EQ(ZindelSend<CGFloat>(widget.View(), Sel("alphaValue")), 1.0);
    EXPECT_EQ(widget.GetOpacity(), 1.0f);
}

TEST_F(WidgetBase, AViewDeallocatedByCocoaLeavesTheWidgetWithoutIt)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    CEventLog log;
    log.Watch(widget.GetSystemObjectDestroyedEvent(), 'D');
    // The parent held the only reference, so this deallocates the view, and the widget learns of
    // it with 'D'.
    ZindelSend<void>(widget.View(), Sel("removeFromSuperview"));
    EXPECT_FALSE(widget.HasSystemObject());
    EXPECT_EQ(log.Take(), "D");

    class CNothing : public Zindel::Core::ICommand
    {
    public:
        void Execute() override {}
    } nothing;
    // CNothing is a command that does nothing, used only to see whether the detached invoker
    // accepts work.
    EXPECT_FALSE(widget.GetThreadInvoker().InvokeAsync(&nothing, false)) << "the invoker was detached";
}

TEST_F(WidgetBase, AViewReleasedDuringItsOwnEventGoesAfterIt)
{
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(parent, CGRectMake(0, 0, 80, 100)));
    CEventLog log;
    log.Watch(widget.GetSystemObjectDestroyedEvent(), 'D');
    bool receiverAlive = false;
    // Removing the view from its parent inside its own mouseDown: drops its last reference. The
    // check after it shows that the view, with its owner link, survives until the message is over.
    widget.onInput = [&](INativeEvent& event)
    {
        // The parent held the only reference.
        ZindelSend<void>(static_cast<id>(event.GetReceiver()), Sel("removeFromSuperview"));
        receiverAlive = CWidgetBase::FromNativeView(event.GetReceiver()) == &widget;
    };
    int published = 0;
    // Counts events that still carry the NSEvent and whose receiver, already without a superview,
    // can still be messaged; the listeners therefore run after the removal.
    TArgListener<const IEvent&> listener(
        [&](const IEvent& event)
        {
            const INativeEvent& native = event.GetNativeEvent();
            published += native.GetNSEvent() != nullptr &&
                         ZindelSend<id>(static_cast<id>(native.GetReceiver()), Sel("superview")) == nil;
        });
    widget.GetEventProvider().Connect(listener);

    const TCFHolder<id> down(NewMouseEvent(NSLeftMouseDown));
    ZindelSend<void>(widget.View(), Sel("mouseDown:"), down.Get());
    EXPECT_TRUE(receiverAlive) << "the view lives until its message is over";
    EXPECT_EQ(published, 1) << "the listeners still read the view";
    // Once the message ended, the deferred deallocation ran and the widget has no view.
    EXPECT_FALSE(widget.HasSystemObject()) << "then it went";
    EXPECT_EQ(log.Take(), "D");
    widget.GetEventProvider().Disconnect(listener);
}

TEST_F(WidgetBase, AWidgetDestroyedDuringItsOwnEventIsNotCalledAgain)
{
    auto widget = std::make_unique<CBaseTestWidget>();
    ASSERT_TRUE(widget->Create(parent, CGRectMake(0, 0, 80, 100)));
    const TCFHolder<id> view(widget->View());
    CFRetain(view);
    // The lambda captures the unique_ptr by reference, so the widget is destroyed while its own
    // input handling runs; the dispatch must not touch it afterwards.
    widget->onInput = [&](INativeEvent&) { widget.reset(); };
    const TCFHolder<id> down(NewMouseEvent(NSLeftMouseDown));
    ZindelSend<void>(view.Get(), Sel("mouseDown:"), down.Get());
    EXPECT_EQ(widget, nullptr);
    // The destroyed widget cleared the owner link of the still-retained view.
    EXPECT_EQ(CWidgetBase::FromNativeView(view), nullptr);

    // The same when its focus handling destroys it.
    widget = std::make_unique<CBaseTestWidget>();
    ASSERT_TRUE(widget->Create(parent, CGRectMake(0, 0, 80, 100)));
    // A plain pointer is enough: the parent keeps the second view alive.
    const id second = widget->View();
    widget->onBecomeFirstResponder = [&](Zindel::GUI::Private::COSXNativeBoolReturnEvent& event)
    {
        // The result is set before the widget goes, and it still reaches Cocoa as YES.
        event.SetResult(YES);
        widget.reset();
    };
    EXPECT_EQ(ZindelSend<BOOL>(second, Sel("becomeFirstResponder")), YES);
    EXPECT_EQ(widget, nullptr);
}

TEST_F(WidgetBase, ChildrenIteratorWalksTheSubviewsBothWays)
{
    CBaseTestWidget owner;
    {
        // The owner has no view yet, so First and Last both find nothing.
        std::unique_ptr<CWidgetIterator> none(owner.CreateChildrenIterator());
        none->First();
        EXPECT_EQ(none->GetCurrent(), nullptr);
        none->Last();
        EXPECT_EQ(none->GetCurrent(), nullptr) << "without a view there are no children";
        EXPECT_TRUE(none->IsEnd());
    }
    ASSERT_TRUE(owner.Create(parent, CGRectMake(0, 0, 200, 100)));
    // Declared after the owner, the children are destroyed before it.
    CBaseTestWidget children[3];
    for (int i = 0; i < 3; ++i)
    {
        // Frames at x 0, 10 and 20 inside the owner's view, added in this order.
        ASSERT_TRUE(children[i].Create(owner.View(), CGRectMake(10 * i, 0, 10, 10)));
    }
    std::unique_ptr<CWidgetIterator> it(owner.CreateChildrenIterator());
    // A new iterator is at the end until First or Last positions it.
    EXPECT_TRUE(it->IsEnd()) << "not positioned before First";
    std::vector<const IWidget*> forward;
    for (it->First(); !it->IsEnd(); it->Next())
    {
        forward.push_back(it->GetCurrent());
    }
    EXPECT_EQ(forward, (std::vector<const IWidget*>{&children[0], &children[1], &children[2]}));
    // Next past the end, then Previous, comes back to the last child.
    it->Next();
    it->Previous();
    EXPECT_EQ(it->GetCurrent(), &children[2]) << "one step back from past the end is the last child";

    std::vector<const IWidget*> backward;
    for (it->Last(); !it->IsEnd(); it->Previous())
    {
        backward.push_back(it->GetCurrent());
    }
    EXPECT_EQ(backward, (std::vector<const IWidget*>{&children[2], &children[1], &children[0]}));
    // Symmetric: Previous before the first, then Next, gives the first child.
    it->Previous();
    it->Next();
    EXPECT_EQ(it->GetCurrent(), &children[0]);
    // Reset returns the iterator to its unpositioned end state.
    it->Reset();
    EXPECT_TRUE(it->IsEnd());

    // A view without a toolkit widget is adopted: it answers its adapter, the same one each time.
    const TCFHolder<id> foreign(NewView(objc_getClass("NSView"), CGRectMake(0, 0, 5, 5)));
    ZindelSend<void>(owner.View(), Sel("addSubview:"), foreign.Get());
    // The foreign view was added last, so Last lands on it.
    it->Last();
    const IWidget* const adapter = it->GetCurrent();
    ASSERT_NE(adapter, nullptr);
    // The adapter answers the foreign view as its system handle.
    EXPECT_EQ(adapter->GetSystemHandle(), foreign.Get());
    it->First();
    it->Last();
    // Walking away and back gives the same adapter object, not a new one.
    EXPECT_EQ(it->GetCurrent(), adapter);
    // The foreign view is removed before its holder releases it.
    ZindelSend<void>(foreign.Get(), Sel("removeFromSuperview"));

    owner.ReservedPointerOperation(&children[0]);
    it->First();
    EXPECT_EQ(it->GetCurrent(), &children[0]) << "the reserved operation changes nothing";
}

TEST_F(WidgetBase, TrackingSetsTheCursorAndClearsMouseOverWhenAnotherViewCoversThePointer)
{
    // A borderless window with buffered backing (2 is NSBackingStoreBuffered), deferred, so that
    // posted events have a window to go to.
    const TCFHolder<id> window(ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                                              Sel("initWithContentRect:styleMask:backing:defer:"),
                                              CGRectMake(100, 100, 300, 200), (NSUInteger)0, (NSUInteger)2,
                                              (BOOL)YES));
    const id content = ZindelSend<id>(window.Get(), Sel("contentView"));
    CBaseTestWidget widget;
    ASSERT_TRUE(widget.Create(content, CGRectMake(0, 0, 100, 100)));
    // Covers the widget's right half, x 50 to 100, and lies above it because it was added later.
    const TCFHolder<id> cover(NewView(objc_getClass("NSView"), CGRectMake(50, 0, 50, 100)));
    ZindelSend<void>(content, Sel("addSubview:"), cover.Get());
    // The cursor made by CreateNativeCursor(1), kept to compare with the one the tracking sets.
    const TCFHolder<id> hand(OSXGUIUtils::CreateNativeCursor(1));
    // Starting from another cursor makes the change on entering visible.
    OSXGUIUtils::SetNativeCursor(OSXGUIUtils::GetNativeCursor(0));
    Zindel::GUI::CCursor cursor(OSXGUIUtils::CreateNativeCursor(1));
    widget.SetCursor(&cursor);
    CEventLog log;
    log.Watch(widget.GetMouseOverChangedEvent(), 'M');
    int published = 0;
    TArgListener<const IEvent&> listener([&](const IEvent&) { ++published; });
    widget.GetEventProvider().Connect(listener);

    // Posts a mouse-moved event at window coordinates through the AppKit test layer; its result is
    // whether the event was delivered.
    const auto moveTo = [&](double x, double y)
    {
        ZindelAppKitEventFields fields{};
        fields.type = NSMouseMoved;
        fields.locationInWindow = CGPointMake(x, y);
        fields.window = window.Get();
        return ZindelAppKitPostEvent(&fields);
    };
    // (20, 20) is over the widget and left of the cover.
    ASSERT_TRUE(moveTo(20, 20));
    EXPECT_EQ(OSXGUIUtils::GetCurrentNativeCursor(), hand.Get()) << "entering shows the widget's cursor";
    EXPECT_GT(published, 0) << "the tracking messages reach the listeners";
    // Sets the flag as the view widget's own tracking would, so the next move has something to
    // clear.
    widget.SetMouseOver(true);

    published = 0;
    // (70, 20) lies inside the widget's tracking area but under the cover: the flag clears with
    // one 'M', and nothing is published.
    ASSERT_TRUE(moveTo(70, 20));
    EXPECT_FALSE(widget.IsMouseOver()) << "the pointer is inside the area but over another view";
    EXPECT_EQ(log.Take(), "M");
    EXPECT_EQ(published, 0);
    widget.GetEventProvider().Disconnect(listener);
    // The cursor was declared after the widget and is destroyed first, so the widget is pointed
    // away from it.
    widget.SetCursor(nullptr);
    // The view goes before the window that holds it is released.
    widget.DestroySystemObject();
}
