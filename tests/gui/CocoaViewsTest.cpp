// Tests of the view and window utilities over the headless AppKit: frames in toolkit coordinates,
// resizing that keeps the right corner, parents, focus, owners, cursors, colours and the message box.
#include "gui/osx/AdoptedViews.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/AppKit/AppKit.h"
#include "support/CFHolder.h"
#include "support/CGRectFields.h"
#include "support/GeometryFields.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace OSX = Zindel::GUI::OSXGUIUtils;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::Core::CCharString;
using Zindel::GUI::CWidgetRoot;
using Zindel::GUI::CWindowRoot;
using ZindelTesting::CObjCClasses;
using ZindelTesting::Fields;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::AddSubview;
using ZindelTesting::Frame;
using ZindelTesting::NewView;
using ZindelTesting::Sel;

// Looks the class up by name and hands it to the Class overload of NewView.
id NewView(const char* className, CGRect frame)
{
    return NewView(objc_getClass(className), frame);
}

// Compares against NO, so any non-zero BOOL the view returns counts as needing display.
bool NeedsDisplay(id view)
{
    return ZindelSend<BOOL>(view, Sel("needsDisplay")) != NO;
}

// Clearing the flag lets a later NeedsDisplay check see only what the call under test marked.
void ClearNeedsDisplay(id view)
{
    ZindelSend<void>(view, Sel("setNeedsDisplay:"), BOOL(NO));
}

// Implementation for acceptsFirstResponder, answering YES for any receiver.
BOOL Yes(id, SEL)
{
    return YES;
}

// The flag of "tvnExtShouldNotMoveWhileResize", kept in the widget view's owner-sized variable.
BOOL ShouldNotMove(id self, SEL)
{
    // The pointer-sized variable points at nothing; only whether it is null matters.
    void* flag = nullptr;
    object_getInstanceVariable(self, "m_shouldNotMove", &flag);
    return flag != nullptr ? YES : NO;
}

// Stores self as a non-null marker for YES and null for NO, so the pointer variable serves as the
// flag.
void SetShouldNotMove(id self, SEL, BOOL value)
{
    object_setInstanceVariable(self, "m_shouldNotMove", value ? self : nullptr);
}

// A borderless window with its content view, on the one screen of 1920 x 1080.
struct CWindowFixture
{
    // The content rectangle is in Cocoa screen coordinates; style 0 gives the borderless window,
    // whose frame the size tests expect to equal its content rectangle.
    explicit CWindowFixture(CGRect content, Class cls = objc_getClass("NSWindow"), NSUInteger style = 0)
    {
        window.Reset(ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")),
                                    Sel("initWithContentRect:styleMask:backing:defer:"), content, style,
                                    NSUInteger(2), BOOL(NO)));
        // With release on close turned off, closing the window cannot free it behind the holder
        // that owns it.
        ZindelSend<void>(window.Get(), Sel("setReleasedWhenClosed:"), BOOL(NO));
        // The content view is not retained here; it lives as long as the window does.
        contentView = ZindelSend<id>(window.Get(), Sel("contentView"));
    }
    TCFHolder<id> window;
    id contentView = nil;
};

class CocoaViews : public ::testing::Test
{
protected:
    // A run-time view class answering the two resize selectors, with the widget owner variable.
    Class WidgetViewClass()
    {
        // Methods and variables are added before objc_registerClassPair, since the runtime accepts
        // new instance variables only on a class not yet registered.
        const Class cls = classes.Allocate(objc_getClass("NSView"), "WidgetView");
        // The encodings read as a BOOL return with self and _cmd, and for the setter a BOOL
        // argument as well.
        class_addMethod(cls, Sel("tvnExtShouldNotMoveWhileResize"), ZindelIMP(&ShouldNotMove), "c@:");
        class_addMethod(cls, Sel("tvnExtSetShouldNotMoveWhileResize:"), ZindelIMP(&SetShouldNotMove), "v@:c");
        // Each variable is 8 bytes, aligned to 2^3 since the alignment is given as a power of two,
        // and typed as a void pointer; a plain NSView lacks m_GUIWidgetBaseMember, which is what
        // sets the owner tests apart.
        class_addIvar(cls, "m_GUIWidgetBaseMember", 8, 3, "^v");
        class_addIvar(cls, "m_shouldNotMove", 8, 3, "^v");
        objc_registerClassPair(cls);
        return cls;
    }

    CObjCClasses classes;
};

} // namespace

// The Cocoa content top is 200 + 300 = 500. Growing the height to 400 must keep it there, so the
// origin drops to y 100, while the toolkit top-left stays at 1079 - 200 - 299 = 580.
TEST_F(CocoaViews, GrowingAWindowKeepsItsTopEdge)
{
    CWindowFixture fixture(CGRect{{100, 200}, {250, 300}});
    C2DPoint topLeft;
    // WindowToScreen writes the window's toolkit top-left into its argument.
    OSX::WindowToScreen(fixture.window, topLeft);
    EXPECT_EQ(topLeft, C2DPoint(100, 1079 - 200 - 299));

    OSX::SetWindowSize(fixture.window, C2DSize(250, 400));
    EXPECT_EQ(Fields(Frame(fixture.window)), Fields(CGRect{{100, 100}, {250, 400}}));
    C2DPoint after;
    OSX::WindowToScreen(fixture.window, after);
    EXPECT_EQ(after, topLeft);
    EXPECT_EQ(OSX::GetWindowSize(fixture.window), C2DSize(250, 400));
}

// The client top is 1079 - 200 - 149 = 730 in toolkit coordinates, with the width and height
// unchanged.
TEST_F(CocoaViews, WindowsArePlacedAndReadInToolkitScreenCoordinates)
{
    CWindowFixture fixture(CGRect{{100, 200}, {300, 150}});
    EXPECT_EQ(Fields(OSX::GetWindowClientRect(fixture.window)), Fields(C2DRectangle(100, 730, 300, 150)));
    EXPECT_EQ(OSX::GetWindowClientSize(fixture.window), C2DSize(300, 150));

    // Setting the position moves the window only: its size stays 300 by 150.
    OSX::SetWindowPosition(fixture.window, C2DPoint(50, 60));
    C2DPoint topLeft;
    OSX::WindowToScreen(fixture.window, topLeft);
    EXPECT_EQ(topLeft, C2DPoint(50, 60));
    EXPECT_EQ(OSX::GetWindowSize(fixture.window), C2DSize(300, 150));

    // MoveWindowBy adds the offset to the current top-left, (50, 60) plus (5, 10).
    OSX::MoveWindowBy(fixture.window, C2DPoint(5, 10));
    topLeft = C2DPoint();
    OSX::WindowToScreen(fixture.window, topLeft);
    EXPECT_EQ(topLeft, C2DPoint(55, 70));

    C2DPoint point(120, 90);
    // ScreenToWindow subtracts the window's top-left in place: 120 - 55 = 65 and 90 - 70 = 20.
    OSX::ScreenToWindow(fixture.window, point);
    EXPECT_EQ(point, C2DPoint(65, 20));
}

TEST_F(CocoaViews, ViewPointsReachTheScreenAndComeBack)
{
    CWindowFixture fixture(CGRect{{100, 200}, {300, 150}});
    TCFHolder<id> view(NewView("NSView", CGRect{}));
    AddSubview(fixture.contentView, view);
    // The size is set before the position because a plain NSView that is resized later keeps its
    // Cocoa origin, so its toolkit top would shift.
    OSX::SetViewSize(view, C2DSize(50, 30));
    OSX::SetViewPosition(view, C2DPoint(10, 20));

    C2DPoint point(3, 4);
    // The point passes through the view at (10, 20) and the content area at (100, 730): 100 + 10 +
    // 3 = 113 and 730 + 20 + 4 = 754.
    OSX::ViewToScreen(view, point);
    EXPECT_EQ(point, C2DPoint(113, 754));
    OSX::ScreenToView(view, point);
    EXPECT_EQ(point, C2DPoint(3, 4));

    // Without a window nothing is converted.
    TCFHolder<id> loose(NewView("NSView", CGRect{{0, 0}, {10, 10}}));
    C2DPoint unchanged(3, 4);
    OSX::ViewToScreen(loose, unchanged);
    OSX::ScreenToView(loose, unchanged);
    EXPECT_EQ(unchanged, C2DPoint(3, 4));
}

TEST_F(CocoaViews, ViewPositionsAreTopLeftInFlippedAndUnflippedParents)
{
    for (const bool flipped : {false, true})
    {
        SCOPED_TRACE(flipped ? "flipped parent" : "unflipped parent");
        // The flipped class gives the parent a top-down y, so the same toolkit position gives
        // Cocoa y 25 there and 99 - 25 - 9 = 65 in the plain parent.
        const Class parentClass =
            flipped ? OSX::GetFlippedClass(objc_getClass("NSView")) : objc_getClass("NSView");
        TCFHolder<id> parent(NewView(parentClass, CGRect{{0, 0}, {200, 100}}));
        TCFHolder<id> view(NewView("NSView", CGRect{{0, 0}, {40, 10}}));
        AddSubview(parent, view);

        OSX::SetViewPosition(view, C2DPoint(15, 25));
        EXPECT_EQ(OSX::GetViewPosition(view), C2DPoint(15, 25));
        EXPECT_EQ(Frame(view).origin.y, flipped ? 25 : 99 - 25 - 9);
        EXPECT_EQ(OSX::GetViewSize(view), C2DSize(40, 10));

        // A zero move must not mark the view for display, but a real move must, and it adds to the
        // position: 15 + 3 and 25 + 4.
        ClearNeedsDisplay(view);
        OSX::MoveViewBy(view, C2DPoint(0, 0));
        EXPECT_FALSE(NeedsDisplay(view));
        OSX::MoveViewBy(view, C2DPoint(3, 4));
        EXPECT_TRUE(NeedsDisplay(view));
        EXPECT_EQ(OSX::GetViewPosition(view), C2DPoint(18, 29));
    }
}

TEST_F(CocoaViews, AWidgetViewKeepsItsTopLeftUnlessToldNotToMove)
{
    // The widget view class answers the resize selectors, so SetViewSize keeps one corner or the
    // other according to the flag the view reports.
    const Class widgetView = WidgetViewClass();
    TCFHolder<id> parent(NewView("NSView", CGRect{{0, 0}, {200, 200}}));
    struct Case
    {
        const char* what;
        BOOL shouldNotMove;
        C2DPoint position;
        double cocoaY;
    };
    // At (10, 20) and 50 high the Cocoa origin is 199 - 20 - 49 = 130.
    const Case cases[] = {
        {"answers NO: the top-left corner stays", NO, {10, 20}, 100},
        {"answers YES: the bottom-left corner stays", YES, {10, -10}, 130},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TCFHolder<id> view(NewView(widgetView, CGRect{}));
        AddSubview(parent, view);
        OSX::SetViewPosition(view, C2DPoint(10, 20));
        OSX::SetViewSize(view, C2DSize(50, 50));
        // Any owner will do: the utilities never reach through it.
        int owner = 0;
        OSX::SetNativeViewOwner(view, reinterpret_cast<CWidgetRoot*>(&owner));
        ZindelSend<void>(view.Get(), Sel("tvnExtSetShouldNotMoveWhileResize:"), c.shouldNotMove);

        // Growing to 80 while keeping the top gives 199 - 20 - 79 = 100. Keeping the Cocoa origin
        // at 130 instead moves the toolkit top to 199 - 130 - 79 = -10.
        OSX::SetViewSize(view, C2DSize(50, 80));
        EXPECT_EQ(OSX::GetViewSize(view), C2DSize(50, 80));
        EXPECT_EQ(Frame(view).origin.y, c.cocoaY);
        EXPECT_EQ(OSX::GetViewPosition(view), c.position);
        // Both cases share the parent, so each view is taken out before the next is added.
        OSX::RemoveViewFromSuperview(view);
    }
}

TEST_F(CocoaViews, AForeignViewsSubviewsKeepTheirDistanceFromItsTop)
{
    TCFHolder<id> parent(NewView("NSView", CGRect{{0, 0}, {200, 200}}));
    TCFHolder<id> foreign(NewView("NSView", CGRect{{0, 0}, {60, 50}}));
    TCFHolder<id> child(NewView("NSView", CGRect{{0, 0}, {10, 10}}));
    AddSubview(parent, foreign);
    AddSubview(foreign, child);
    OSX::SetViewPosition(child, C2DPoint(5, 5));

    // The child sat at Cocoa y 49 - 5 - 9 = 35. With the foreign view 80 high it must end at 79 -
    // 5 - 9 = 65, so the resize moves it and marks it for display.
    OSX::SetViewSize(foreign, C2DSize(60, 80));
    // A view that does not answer the resize selector keeps its Cocoa origin.
    EXPECT_EQ(Frame(foreign).origin.y, 0);
    EXPECT_EQ(OSX::GetViewPosition(child), C2DPoint(5, 5));
    EXPECT_TRUE(NeedsDisplay(child));
}

TEST_F(CocoaViews, AContentViewResizesItsWindowAndHasNoParentView)
{
    CWindowFixture fixture(CGRect{{100, 100}, {300, 200}});
    // The content view has a native superview, yet GetParentView reports none for it; its position
    // reads as the origin and setting it changes nothing.
    EXPECT_NE(ZindelSend<id>(fixture.contentView, Sel("superview")), nil);
    EXPECT_EQ(OSX::GetParentView(fixture.contentView), nil);
    EXPECT_EQ(OSX::GetViewPosition(fixture.contentView), C2DPoint());
    OSX::SetViewPosition(fixture.contentView, C2DPoint(5, 5));
    EXPECT_EQ(Fields(Frame(fixture.contentView)), Fields(CGRect{{0, 0}, {300, 200}}));

    TCFHolder<id> child(NewView("NSView", CGRect{{0, 0}, {10, 10}}));
    AddSubview(fixture.contentView, child);
    EXPECT_EQ(OSX::GetParentView(child), fixture.contentView);
    EXPECT_EQ(OSX::GetViewWindow(child), fixture.window.Get());

    // Resizing the content view resizes its window to the same size.
    OSX::SetViewSize(fixture.contentView, C2DSize(320, 240));
    EXPECT_EQ(OSX::GetWindowSize(fixture.window), C2DSize(320, 240));
    EXPECT_EQ(OSX::GetViewSize(fixture.contentView), C2DSize(320, 240));
}

TEST_F(CocoaViews, ReparentingKeepsThePositionAndRefusesACycle)
{
    TCFHolder<id> root(NewView("NSView", CGRect{{0, 0}, {300, 300}}));
    TCFHolder<id> first(NewView("NSView", CGRect{{0, 0}, {100, 100}}));
    TCFHolder<id> second(NewView("NSView", CGRect{{0, 0}, {100, 100}}));
    TCFHolder<id> view(NewView("NSView", CGRect{{0, 0}, {20, 20}}));
    AddSubview(root, first);
    AddSubview(root, second);
    AddSubview(first, view);
    OSX::SetViewPosition(second, C2DPoint(150, 150));
    OSX::SetViewPosition(view, C2DPoint(10, 30));
    ClearNeedsDisplay(second);

    // The view keeps its toolkit position inside the new parent, and the new parent is marked for
    // display. The retain count is the holder's plus the new superview's, so the move leaves no
    // extra retain.
    OSX::SetParentView(view, second);
    EXPECT_EQ(ZindelSend<id>(view.Get(), Sel("superview")), second.Get());
    EXPECT_EQ(OSX::GetViewPosition(view), C2DPoint(10, 30));
    EXPECT_TRUE(NeedsDisplay(second));
    EXPECT_EQ(CFGetRetainCount(view.Get()), 2);

    // Under itself or its own subview a view would leave the tree.
    OSX::SetParentView(second, view);
    OSX::SetParentView(second, second);
    // Both requests are refused, so second stays under root.
    EXPECT_EQ(ZindelSend<id>(second.Get(), Sel("superview")), root.Get());
}

TEST_F(CocoaViews, ViewsAreReorderedAmongTheirSiblings)
{
    TCFHolder<id> parent(NewView("NSView", CGRect{{0, 0}, {100, 100}}));
    TCFHolder<id> a(NewView("NSView", CGRect{}));
    TCFHolder<id> b(NewView("NSView", CGRect{}));
    TCFHolder<id> c(NewView("NSView", CGRect{}));
    for (id view : {a.Get(), b.Get(), c.Get()})
    {
        AddSubview(parent, view);
    }
    // Subviews are listed back to front, so the last letter is the frontmost view; any view other
    // than a and b prints as c.
    const auto order = [&]
    {
        const id subviews = ZindelSend<id>(parent.Get(), Sel("subviews"));
        std::string names;
        for (NSUInteger i = 0; i < ZindelSend<NSUInteger>(subviews, Sel("count")); ++i)
        {
            const id view = ZindelSend<id>(subviews, Sel("objectAtIndex:"), i);
            names += view == a.Get() ? "a" : view == b.Get() ? "b" : "c";
        }
        return names;
    };
    EXPECT_EQ(order(), "abc");
    const CFIndex retained = CFGetRetainCount(a.Get());
    // Bringing a to the front moves it to the end of the list.
    OSX::BringViewToFront(a);
    EXPECT_EQ(order(), "bca");
    // c is already above b, so nothing changes; placing b above c then puts b just after c.
    OSX::PlaceViewAbove(c, b);
    EXPECT_EQ(order(), "bca");
    OSX::PlaceViewAbove(b, c);
    EXPECT_EQ(order(), "cba");
    TCFHolder<id> notAView(OSX::MakeNSString("sibling"));
    // A sibling that is not a view is ignored.
    OSX::PlaceViewAbove(c, notAView);
    EXPECT_EQ(order(), "cba");
    // The reordering leaves every retain count where it was before the first move.
    for (id view : {a.Get(), b.Get(), c.Get()})
    {
        EXPECT_EQ(CFGetRetainCount(view), retained);
    }
}

TEST_F(CocoaViews, ShownEnabledAndFocusedFollowTheNativeView)
{
    // A titled window can become key; the control accepts the first responder.
    CWindowFixture fixture(CGRect{{100, 100}, {300, 200}}, objc_getClass("NSWindow"), 1);
    // The subclass answers YES to acceptsFirstResponder so that SetViewFocus can make it first
    // responder.
    const Class controlClass = classes.Allocate(objc_getClass("NSControl"), "Control");
    class_addMethod(controlClass, Sel("acceptsFirstResponder"), ZindelIMP(&Yes), "c@:");
    objc_registerClassPair(controlClass);
    TCFHolder<id> group(NewView("NSView", CGRect{{0, 0}, {100, 100}}));
    TCFHolder<id> control(NewView(controlClass, CGRect{{0, 0}, {50, 20}}));
    AddSubview(fixture.contentView, group);
    AddSubview(group, control);

    EXPECT_TRUE(OSX::IsViewShown(control));
    // Hiding the group hides the control too, so IsViewShown depends on the ancestors and not only
    // on the control.
    OSX::ShowView(group, false);
    EXPECT_FALSE(OSX::IsViewShown(control));
    OSX::ShowView(group, true);
    EXPECT_TRUE(OSX::IsViewShown(control));

    OSX::SetViewEnabled(control, false);
    EXPECT_EQ(ZindelSend<BOOL>(control.Get(), Sel("isEnabled")), NO);
    OSX::SetViewEnabled(group, false);

    EXPECT_FALSE(OSX::HasKeyboardFocus(control));
    // SetViewFocus also makes the window key, and the focus belongs to the control alone, not to
    // the group that contains it.
    OSX::SetViewFocus(control);
    EXPECT_TRUE(OSX::IsKeyWindow(fixture.window));
    EXPECT_TRUE(OSX::HasKeyboardFocus(control));
    EXPECT_FALSE(OSX::HasKeyboardFocus(group));
}

TEST_F(CocoaViews, WindowOpacityIsExactlyOne)
{
    CWindowFixture fixture(CGRect{{0, 0}, {100, 100}});
    struct Case
    {
        float alpha;
        bool opaque;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.999f, false}, Case{0.0f, false}})
    {
        SCOPED_TRACE(c.alpha);
        // Only an alpha of exactly 1 counts as opaque; 0.999 already does not.
        OSX::SetWindowAlpha(fixture.window, c.alpha);
        EXPECT_EQ(OSX::IsWindowOpaque(fixture.window), c.opaque);
    }
}

TEST_F(CocoaViews, WindowTitlesTravelAsUTF8AndNullIsEmpty)
{
    CWindowFixture fixture(CGRect{{0, 0}, {100, 100}});
    CCharString title;
    // The title goes in as UTF-8 bytes and must come back byte for byte; a null title reads back
    // as an empty string.
    OSX::SetWindowTitle(fixture.window, "Caf\xc3\xa9");
    OSX::GetWindowTitle(fixture.window, title);
    EXPECT_STREQ(title.GetCString(), "Caf\xc3\xa9");
    OSX::SetWindowTitle(fixture.window, nullptr);
    OSX::GetWindowTitle(fixture.window, title);
    EXPECT_STREQ(title.GetCString(), "");
}

TEST_F(CocoaViews, OwnersAreFoundThroughTheVariableOrTheAdoptedViews)
{
    const Class widgetView = WidgetViewClass();
    TCFHolder<id> view(NewView(widgetView, CGRect{}));
    TCFHolder<id> foreign(NewView("NSView", CGRect{}));
    int widget = 0;
    int adapter = 0;
    const auto widgetRoot = reinterpret_cast<CWidgetRoot*>(&widget);
    const auto adapterRoot = reinterpret_cast<CWidgetRoot*>(&adapter);

    // A widget view has no owner until one is set, and setting null clears it again.
    EXPECT_EQ(OSX::GetWidgetOfNativeView(view), nullptr);
    OSX::SetNativeViewOwner(view, widgetRoot);
    EXPECT_EQ(OSX::GetWidgetOfNativeView(view), widgetRoot);
    OSX::SetNativeViewOwner(view, nullptr);
    EXPECT_EQ(OSX::GetWidgetOfNativeView(view), nullptr);

    // A plain NSView lacks the owner variable, so setting an owner has no effect. Only registering
    // the view with CAdoptedViews makes its owner findable, and it is removed again so the shared
    // instance keeps no entry for later tests.
    OSX::SetNativeViewOwner(foreign, widgetRoot);
    EXPECT_EQ(OSX::GetWidgetOfNativeView(foreign), nullptr);
    OSX::CAdoptedViews::GetInstance().Add(foreign, adapterRoot);
    EXPECT_EQ(OSX::GetWidgetOfNativeView(foreign), adapterRoot);
    OSX::CAdoptedViews::GetInstance().Remove(foreign);

    const Class windowClass = classes.Allocate(objc_getClass("NSWindow"), "Window");
    // The window subclass gets the window owner variable before it is registered, as the widget
    // view class did.
    class_addIvar(windowClass, "m_GUIWindowBaseMember", 8, 3, "^v");
    objc_registerClassPair(windowClass);
    {
        CWindowFixture fixture(CGRect{{0, 0}, {10, 10}}, windowClass);
        // The window owner reuses the address of widget; only pointer identity is compared.
        const auto windowRoot = reinterpret_cast<CWindowRoot*>(&widget);
        OSX::SetNativeWindowOwner(fixture.window, windowRoot);
        EXPECT_EQ(OSX::GetWindowOfNativeWindow(fixture.window), windowRoot);
        // A view is not a window, whatever variables it has.
        EXPECT_EQ(OSX::GetWindowOfNativeWindow(view), nullptr);
    }
}

TEST_F(CocoaViews, CursorKindsMapToSystemCursorsAndOnlyCursorsAreSet)
{
    struct Case
    {
        int kind;
        const char* cursor;
    };
    // Kinds 3, 9 and -1 fall back to the arrow cursor, as kind 0 maps to it.
    const Case cases[] = {
        {0, "arrowCursor"},        {1, "pointingHandCursor"}, {2, "crosshairCursor"},
        {3, "arrowCursor"},        {4, "resizeUpCursor"},     {6, "resizeLeftRightCursor"},
        {7, "resizeUpDownCursor"}, {9, "arrowCursor"},        {10, "operationNotAllowedCursor"},
        {12, "IBeamCursor"},       {13, "openHandCursor"},    {-1, "arrowCursor"},
    };
    const Class cursorClass = objc_getClass("NSCursor");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const id expected = ZindelSend<id>(cursorClass, Sel(c.cursor));
        ASSERT_NE(expected, nil);
        EXPECT_EQ(OSX::GetNativeCursor(c.kind), expected);
        // CreateNativeCursor returns the same object as GetNativeCursor but retained once more,
        // which the holder gives back.
        const CFIndex count = CFGetRetainCount(expected);
        TCFHolder<id> created(OSX::CreateNativeCursor(c.kind));
        EXPECT_EQ(created.Get(), expected);
        EXPECT_EQ(CFGetRetainCount(expected), count + 1);
    }

    const id hand = OSX::GetNativeCursor(1);
    OSX::SetNativeCursor(hand);
    EXPECT_EQ(OSX::GetCurrentNativeCursor(), hand);
    TCFHolder<id> notACursor(OSX::MakeNSString("cursor"));
    // Setting an object that is not a cursor is ignored, so the hand stays current; the arrow is
    // restored last for the tests that follow.
    OSX::SetNativeCursor(notACursor);
    EXPECT_EQ(OSX::GetCurrentNativeCursor(), hand);
    OSX::SetNativeCursor(OSX::GetNativeCursor(0));
}

TEST_F(CocoaViews, ColoursPackRedInTheLowByte)
{
    // The live-object count taken first must be unchanged at the end, so every colour made here is
    // released by its holder.
    const long live = ZindelCFLiveObjectCount();
    struct Case
    {
        const char* what;
        Zindel::Graphics::CColor color;
        unsigned int packed;
    };
    // Packing puts red in the low byte and blue in the third: (1, 2, 3) gives 0x030201.
    const Case cases[] = {
        {"pure red", {255, 0, 0}, 0x0000FFu},
        {"three bytes", {1, 2, 3}, 0x030201u},
        {"white", {255, 255, 255}, 0xFFFFFFu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TCFHolder<id> color(OSX::MakeNSColor(c.color));
        EXPECT_EQ(OSX::GetRGBColor(color), c.packed);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);

    // System colour 0 is black, and 1 and 2 are white; kinds 5 and -1 give 0, the same value as
    // black.
    EXPECT_EQ(OSX::GetSystemColor(0), 0x000000u);
    EXPECT_EQ(OSX::GetSystemColor(1), 0xFFFFFFu);
    EXPECT_EQ(OSX::GetSystemColor(2), 0xFFFFFFu);
    EXPECT_EQ(OSX::GetSystemColor(5), 0u);
    EXPECT_EQ(OSX::GetSystemColor(-1), 0u);
}

TEST_F(CocoaViews, MessageBoxesShowTheTitleAboveTheTextInTheirStyle)
{
    // Clearing the recorded alerts first makes the shown boxes index from 0.
    ZindelAppKitResetAlerts();
    // The shown boxes draw their texts in the system colours, made at their first use for the process.
    const long live = ZindelTesting::LiveObjectsBaseline();
    OSX::ShowErrorMessage("Could not load skin. Please choose a valid skin file.", "Error");
    OSX::ShowWarningMessage(nullptr, "Warning");
    OSX::ShowInfoMessage("Saved.", nullptr);
    // A made-up owner pointer is passed, so the call must not reach through it.
    OSX::ShowMessageBox(reinterpret_cast<void*>(0x1), "owner ignored", "Information",
                        OSX::kInformationalMessage);
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);

    struct Case
    {
        const char* message;
        const char* informative;
        NSAlertStyle style;
    };
    // The title becomes the message text and the text the informative text, with a null on either
    // side reading as empty; the error, warning and information boxes record styles 2, 0 and 1.
    const Case cases[] = {
        {"Error", "Could not load skin. Please choose a valid skin file.", 2},
        {"Warning", "", 0},
        {"", "Saved.", 1},
        {"Information", "owner ignored", 1},
    };
    ASSERT_EQ(ZindelAppKitShownAlertCount(), std::size(cases));
    for (NSUInteger index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(index);
        ZindelAppKitShownAlert shown{};
        ASSERT_TRUE(ZindelAppKitGetShownAlert(index, &shown));
        EXPECT_STREQ(shown.messageText, cases[index].message);
        EXPECT_STREQ(shown.informativeText, cases[index].informative);
        EXPECT_EQ(shown.style, cases[index].style);
    }
    // The recorded alerts are cleared again so later tests start with none.
    ZindelAppKitResetAlerts();
}

TEST_F(CocoaViews, TheMousePositionIsReadAgainstTheTopOfTheScreen)
{
    EXPECT_EQ(Fields(OSX::GetMainScreenFrame()), Fields(CGRect{{0, 0}, {1920, 1080}}));
    ZindelAppKitSetMouseLocation(NSPoint{200.5, 79.75});
    // The y is read down from the screen's last row: 1079 - 79.75 = 999.25 truncates to 999, and x
    // 200.5 truncates to 200. The mouse is put back at the origin afterwards.
    EXPECT_EQ(OSX::GetMouseScreenPosition(), C2DPoint(200, 999));
    ZindelAppKitSetMouseLocation(NSPoint{0, 0});
}
