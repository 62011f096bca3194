// The widget and window roots over real native views and windows, attached as the native layer attaches
// them, and the GUI utility front ends that go through them.
#include "gui/CCursor.h"
#include "gui/GUIUtils.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"

#include "platform/objc/message.h"
#include "support/CFHolder.h"
#include "support/EventLog.h"
#include "support/FakeRoots.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::GUI::CWidgetRoot;
using Zindel::GUI::CWindowRoot;
using Zindel::GUI::IWidget;
namespace GUIUtils = Zindel::GUI::GUIUtils;
namespace OSXGUIUtils = Zindel::GUI::OSXGUIUtils;
using ZindelTesting::CEventLog;
using ZindelTesting::CFakeWidget;
using ZindelTesting::CFakeWindow;
using ZindelTesting::TCFHolder;

namespace
{

using ZindelTesting::AddSubview;
using ZindelTesting::Frame;
using ZindelTesting::NewView;
using ZindelTesting::Sel;

// The view and window classes of the native layer carry the back-pointer to their toolkit object.
Class ToolkitViewClass()
{
    // class_addIvar takes the alignment as a power of two, so 3 asks for 8-byte alignment of the
    // pointer-sized slot, and "^v" is the encoding of a void pointer. Ivars can only be added to a
    // class that is not yet registered.
    return OSXGUIUtils::GetOrCreateClass(
        "RootsTestView", "NSView",
        [](Class cls) { class_addIvar(cls, "m_GUIWidgetBaseMember", sizeof(void*), 3, "^v"); });
}

// This is the same as the view class, with the owner slot on an NSWindow subclass. The window
// tests that look up their toolkit window use this class; the others use a plain NSWindow.
Class ToolkitWindowClass()
{
    return OSXGUIUtils::GetOrCreateClass(
        "RootsTestWindow", "NSWindow",
        [](Class cls) { class_addIvar(cls, "m_GUIWindowBaseMember", sizeof(void*), 3, "^v"); });
}

// alloc followed by init gives a reference the caller owns, and each caller hands it straight to a
// TCFHolder.
id MakeWindow(Class cls, CGRect content)
{
    return ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")),
                          Sel("initWithContentRect:styleMask:backing:defer:"), content, (unsigned long)1,
                          (unsigned long)2, (BOOL)YES);
}

// A widget over a new toolkit view inside a parent, attached as the native widget base attaches it.
class CAttachedWidget
{
public:
    // m_view is declared before widget, so the view exists when the body runs. The view goes into
    // its parent first, then the widget gets the handle and the view gets the back-pointer.
    CAttachedWidget(id parent, CGRect frame) : m_view(NewView(ToolkitViewClass(), frame))
    {
        AddSubview(parent, m_view);
        widget.SetSystemHandle(m_view);
        OSXGUIUtils::SetNativeViewOwner(m_view, &widget);
    }
    // The destructor body runs before widget is destroyed, so the view's back-pointer is cleared
    // while the widget still exists.
    ~CAttachedWidget() { OSXGUIUtils::SetNativeViewOwner(m_view, nullptr); }

    id View() const { return m_view; }

    // Members are destroyed in reverse order, so widget goes before this holder.
    TCFHolder<id> m_view;
    CFakeWidget widget;
};

} // namespace

TEST(NativeRoots, WidgetPositionAndSizeFollowTheNativeFrame)
{
    const TCFHolder<id> parent(NewView(objc_getClass("NSView"), CGRectMake(0, 0, 200, 100)));
    CAttachedWidget attached(parent, CGRectMake(0, 0, 30, 40));
    CFakeWidget& widget = attached.widget;
    EXPECT_EQ(CWidgetRoot::FromSystemHandle(attached.View()), &widget);
    EXPECT_EQ(widget.GetParentWidget(), nullptr) << "the parent view has no toolkit widget";

    widget.SetPosition(C2DPoint(10, 20));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(10, 20));
    // Cocoa measures y from the bottom of the parent. With the parent 100 high and the widget 40
    // high at toolkit y 20, that gives 100 - 20 - 40 = 40, written here as 99 - 20 - 39.
    EXPECT_EQ(Frame(attached.View()).origin.y, 99 - 20 - 39)
        << "toolkit top-left in the parent's Cocoa space";
    // Move shifts by an offset: (10, 20) + (3, 4) = (13, 24). A zero offset leaves the position
    // where it is.
    widget.Move(C2DPoint(3, 4));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(13, 24));
    // The parent view sits at (0, 0) and has no widget, so the position in the window is the plain
    // position.
    EXPECT_EQ(widget.GetPositionInWindow(), C2DPoint(13, 24));
    widget.Move(C2DPoint(0, 0));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(13, 24));

    widget.SetSize(C2DSize(50, 60));
    EXPECT_EQ(widget.GetSize(), C2DSize(50, 60));
    EXPECT_EQ(Frame(attached.View()).size.width, 50.0);
    // The system rectangle is the widget's own bounds, so its origin is (0, 0) whatever the
    // position, and its size is the one just set.
    const C2DRectangle rect = widget.GetSystemRect();
    EXPECT_EQ(rect.width, 50);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.height, 60);

    // A frame changed natively is what the getters answer, and they keep it after the view goes.
    ZindelSend<void>(attached.View(), Sel("setFrameSize:"), CGSizeMake(70.4, 80.6));
    // The getters read the native frame and round to the nearest point: 70.4 gives 70 and 80.6
    // gives 81.
    EXPECT_EQ(widget.GetSize(), C2DSize(70, 81));
    // Destroying the system object takes the view out of its parent. The last size is kept, so
    // GetSize still answers 70 x 81.
    widget.DestroySystemObject();
    EXPECT_FALSE(widget.HasSystemObject());
    EXPECT_EQ(ZindelSend<id>(attached.View(), Sel("superview")), nil);
    EXPECT_EQ(widget.GetSize(), C2DSize(70, 81));
}

TEST(NativeRoots, WidgetIsShownOnlyWhenNoAncestorIsHidden)
{
    const TCFHolder<id> parent(NewView(objc_getClass("NSView"), CGRectMake(0, 0, 200, 100)));
    CAttachedWidget attached(parent, CGRectMake(0, 0, 30, 40));
    CFakeWidget& widget = attached.widget;
    CEventLog log;
    // 'V' marks each visible-changed event, so the Take below counts them.
    log.Watch(widget.GetVisibleChangedEvent(), 'V');

    EXPECT_TRUE(widget.IsShown());
    // Hiding an ancestor makes IsShown false, while IsVisible keeps reporting the widget's own
    // flag.
    ZindelSend<void>(parent.Get(), Sel("setHidden:"), (BOOL)YES);
    EXPECT_FALSE(widget.IsShown());
    EXPECT_TRUE(widget.IsVisible());
    ZindelSend<void>(parent.Get(), Sel("setHidden:"), (BOOL)NO);

    // Show(false) sets the view's own hidden flag, so the Invalidate after it records nothing in
    // the fake's invalidated list.
    widget.Show(false);
    EXPECT_EQ(ZindelSend<BOOL>(attached.View(), Sel("isHidden")), YES);
    EXPECT_FALSE(widget.IsShown());
    widget.Invalidate();
    EXPECT_TRUE(widget.invalidated.empty()) << "a hidden widget is not repainted";
    widget.Show(true);
    // Exactly two visible-changed events came from the hides and shows above.
    EXPECT_EQ(log.Take(), "VV");
    widget.SetOpacity(0.5f);
    ASSERT_EQ(widget.invalidated.size(), 1u) << "a new opacity repaints the whole view";
    EXPECT_EQ(widget.invalidated[0].width, 30);
}

TEST(NativeRoots, WidgetTakesAndGivesUpTheKeyboardFocus)
{
    const TCFHolder<id> window(MakeWindow(objc_getClass("NSWindow"), CGRectMake(100, 100, 300, 200)));
    const id content = ZindelSend<id>(window.Get(), Sel("contentView"));
    CAttachedWidget first(content, CGRectMake(0, 0, 30, 40));
    CAttachedWidget second(content, CGRectMake(50, 0, 30, 40));
    EXPECT_NE(first.widget.GetSystemWindow(), nullptr);

    // Taking the focus also makes the window key.
    first.widget.SetFocus(true);
    EXPECT_TRUE(first.widget.HasFocus());
    EXPECT_TRUE(OSXGUIUtils::IsKeyWindow(window));

    second.widget.SetFocus(false);
    EXPECT_TRUE(first.widget.HasFocus()) << "giving up a focus it does not have changes nothing";

    // Giving up the focus clears the widget's focus but leaves the window's key state alone.
    first.widget.SetFocus(false);
    EXPECT_FALSE(first.widget.HasFocus());
    EXPECT_TRUE(OSXGUIUtils::IsKeyWindow(window)) << "the window stays key";
}

TEST(NativeRoots, WindowFollowsItsContentAndTheNativeWindow)
{
    // The native window is of the class with the owner slot, and setting the owner is what lets
    // FromSystemHandle find the toolkit window.
    const TCFHolder<id> native(MakeWindow(ToolkitWindowClass(), CGRectMake(100, 100, 300, 200)));
    CFakeWindow window;
    window.SetSystemHandle(native);
    OSXGUIUtils::SetNativeWindowOwner(native, &window);
    EXPECT_EQ(CWindowRoot::FromSystemHandle(native), &window);

    // before is the window's outer size, which may differ from the 300 x 200 client rectangle, so
    // only the change in size is checked below.
    const C2DSize before = window.GetSize();
    const C2DRectangle client = window.GetSystemRect();
    EXPECT_EQ(client.width, 300);
    EXPECT_EQ(client.height, 200);

    CAttachedWidget content(ZindelSend<id>(native.Get(), Sel("contentView")), CGRectMake(0, 0, 300, 200));
    window.SetContentWidget(&content.widget, false);
    // The window grows by as much as the content grows: 320 - 300 = 20 wide and 210 - 200 = 10
    // high.
    content.widget.Resize(C2DSize(320, 210));
    EXPECT_EQ(window.GetSize(), C2DSize(before.width + 20, before.height + 10));

    // A null title reads back as an empty string.
    window.SetTitle(nullptr);
    EXPECT_STREQ(window.GetTitle(), "");
    const TCFHolder<id> title(OSXGUIUtils::MakeNSString("Native"));
    ZindelSend<void>(native.Get(), Sel("setTitle:"), title.Get());
    EXPECT_STREQ(window.GetTitle(), "Native") << "read back from the native window";

    window.SetFocus(true);
    EXPECT_TRUE(window.HasFocus());
    window.SetFocus(false);
    EXPECT_FALSE(window.HasFocus());

    // The content widget and the owner link are cleared before the locals go. content and window
    // are destroyed before native, and neither pointer may outlive them.
    window.SetContentWidget(nullptr, false);
    OSXGUIUtils::SetNativeWindowOwner(native, nullptr);
}

TEST(NativeRoots, WindowOpacityGoesThroughTheToolkitWindowWhenThereIsOne)
{
    // Only the first window has the slot for a toolkit owner. The second is a plain NSWindow with
    // no owner.
    const TCFHolder<id> toolkitNative(MakeWindow(ToolkitWindowClass(), CGRectMake(0, 0, 100, 100)));
    const TCFHolder<id> foreign(MakeWindow(objc_getClass("NSWindow"), CGRectMake(0, 0, 100, 100)));
    CFakeWindow window;
    window.SetSystemHandle(toolkitNative);
    OSXGUIUtils::SetNativeWindowOwner(toolkitNative, &window);
    CEventLog log;
    log.Watch(window.GetOpacityChangedEvent(), 'O');

    // SetOpacity on the toolkit window lowers the native alpha, so the window reads as not opaque.
    window.SetOpacity(0.5f);
    EXPECT_FALSE(GUIUtils::IsWindowOpaque(toolkitNative));
    // The front end finds the owner and goes through it, so 1.7 is clamped to 1.0. The two opacity
    // changes together give "OO".
    GUIUtils::SetWindowOpacity(toolkitNative, 1.7f);
    EXPECT_EQ(window.GetOpacity(), 1.0f);
    EXPECT_EQ(log.Take(), "OO");
    EXPECT_EQ(ZindelSend<CGFloat>(toolkitNative.Get(), Sel("alphaValue")), 1.0);
    EXPECT_TRUE(GUIUtils::IsWindowOpaque(toolkitNative));

    // A window without a toolkit owner has its alpha set directly, and no event fires.
    GUIUtils::SetWindowOpacity(foreign, 0.25f);
    EXPECT_EQ(ZindelSend<CGFloat>(foreign.Get(), Sel("alphaValue")), 0.25);
    EXPECT_FALSE(GUIUtils::IsWindowOpaque(foreign));
    EXPECT_EQ(log.Take(), "");

    // The owner link is cleared before the toolkit window local is destroyed.
    OSXGUIUtils::SetNativeWindowOwner(toolkitNative, nullptr);
}

TEST(NativeRoots, SetParentMovesTheViewNativelyOrThroughTheWidget)
{
    const TCFHolder<id> root(NewView(objc_getClass("NSView"), CGRectMake(0, 0, 400, 300)));
    const TCFHolder<id> foreignParent(NewView(objc_getClass("NSView"), CGRectMake(0, 0, 200, 100)));
    AddSubview(root, foreignParent);
    CAttachedWidget child(root, CGRectMake(0, 0, 30, 40));
    CAttachedWidget toolkitParent(root, CGRectMake(0, 0, 100, 100));
    child.widget.SetPosition(C2DPoint(5, 6));

    // Reparenting into a plain view moves the view natively. The widget keeps its position and has
    // no parent widget.
    GUIUtils::SetParent(child.View(), foreignParent);
    EXPECT_EQ(ZindelSend<id>(child.View(), Sel("superview")), foreignParent.Get());
    EXPECT_EQ(child.widget.GetPosition(), C2DPoint(5, 6)) << "the view keeps its position";
    EXPECT_EQ(child.widget.GetParentWidget(), nullptr);

    // When the new parent is an attached widget's view, the child finds its parent widget through
    // the view's back-pointer.
    GUIUtils::SetParent(child.View(), toolkitParent.View());
    EXPECT_EQ(ZindelSend<id>(child.View(), Sel("superview")), toolkitParent.View());
    EXPECT_EQ(child.widget.GetParentWidget(), &toolkitParent.widget);

    // None of these views is in a window, so ScreenToWidget leaves the point unchanged.
    C2DPoint point(0, 0);
    GUIUtils::ScreenToWidget(child.View(), point);
    EXPECT_EQ(point, C2DPoint(0, 0)) << "nothing for a view outside a window";
}

TEST(NativeRoots, SystemColoursAndCursors)
{
    struct SCase
    {
        int kind;
        unsigned int colour;
    };
    // Kinds 3, 5 and -1 answer 0, and kind 4 is not checked. SCOPED_TRACE puts the kind into any
    // failure message.
    for (const SCase& c : {SCase{0, 0x000000u}, SCase{1, 0xFFFFFFu}, SCase{2, 0xFFFFFFu}, SCase{3, 0u},
                           SCase{5, 0u}, SCase{-1, 0u}})
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GUIUtils::GetSystemColor(c.kind), c.colour);
    }

    // The null cursor is a null pointer.
    EXPECT_EQ(GUIUtils::GetNullCursor(), nullptr);
    // The system cursors are made once, on first use.
    OSXGUIUtils::GetNativeCursor(0);
    OSXGUIUtils::GetNativeCursor(1);
    // This is the baseline of live native objects, taken after the shared cursors exist.
    const long live = ZindelCFLiveObjectCount();
    {
        Zindel::GUI::CCursor hand(GUIUtils::GetSystemCursor(1));
        ASSERT_NE(hand.GetNativeCursor(), nullptr);
        // A system cursor wraps the same native object that GetNativeCursor hands out, not a new
        // one.
        EXPECT_EQ(hand.GetNativeCursor(), OSXGUIUtils::GetNativeCursor(1));
        GUIUtils::SetCurrentCursor(hand.GetNativeCursor());
        EXPECT_EQ(GUIUtils::GetCurrentCursor(), hand.GetNativeCursor());
        const TCFHolder<id> notACursor(OSXGUIUtils::MakeNSString("not a cursor"));
        // An object that is not a cursor is ignored, and the hand stays current.
        GUIUtils::SetCurrentCursor(notACursor);
        EXPECT_EQ(GUIUtils::GetCurrentCursor(), hand.GetNativeCursor());
        Zindel::GUI::CCursor arrow(GUIUtils::GetSystemCursor(0));
        // This leaves the arrow current when both CCursor objects go at the closing brace.
        GUIUtils::SetCurrentCursor(arrow.GetNativeCursor());
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), live) << "the cursors' references are given back";
}
