// The view and window operations of the native layer in toolkit coordinates, and the owners of views and
// windows.
#include "core/geometry/GeometryMath.h"
#include "core/osx/CAutoreleaseScope.h"
#include "gui/IObject.h"
#include "gui/osx/AdoptedViews.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/Quartz/CGWindowLevel.h"
#include "platform/objc/message.h"

#include <algorithm>

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

using Core::GeometryMath::RoundToInt;

// These are the names of the instance variables that hold the owner pointers. The
// object_get/setInstanceVariable functions look them up by name on the run-time classes.
constexpr const char* kViewOwner = "m_GUIWidgetBaseMember";
constexpr const char* kWindowOwner = "m_GUIWindowBaseMember";
// NSWindowAbove of addSubview:positioned:relativeTo:.
constexpr long kAbove = 1;

// A local shorthand for the shared selector table.
const CCocoaSelectors& Sel()
{
    return GetCocoaSelectors();
}

CGRect Frame(id object)
{
    return ZindelSend<CGRect>(object, Sel().frame);
}

Core::C2DSize RoundedSize(const CGSize& size)
{
    return Core::C2DSize(RoundToInt(size.width), RoundToInt(size.height));
}

// H' of a height, as the coordinate conversions use it.
CGFloat LastRow(CGFloat height)
{
    // This is clamped so a zero height gives 0 rather than -1; a height of 200 gives 199.
    return std::max<CGFloat>(height - 1, 0);
}

bool IsContentView(id view, id window)
{
    // A nil window gives false, so a view outside any window is never treated as a content view.
    return window != nil && ZindelSend<id>(window, Sel().contentView) == view;
}

void MarkForDisplay(id view)
{
    ZindelSend<void>(view, Sel().setNeedsDisplay_, BOOL(YES));
}

// Puts the view back into its superview above the sibling (above everything for nil).
void ReinsertAbove(id view, id sibling)
{
    const id superview = ZindelSend<id>(view, Sel().superview);
    // With sibling == view the view would be placed relative to itself, so nothing is done.
    if (superview == nil || sibling == view)
    {
        return;
    }
    // The superview releases a view when removing it, so the view is retained across the
    // re-insert.
    ZindelSend<id>(view, Sel().retain);
    ZindelSend<void>(view, Sel().removeFromSuperview);
    ZindelSend<void>(superview, Sel().addSubviewPositionedRelativeTo_, view, kAbove, sibling);
    ZindelSend<void>(view, Sel().release);
}

// The view itself or one of its subviews, at any depth.
bool IsInTreeOf(id candidate, id view)
{
    // This walks upward from the candidate through its superviews until it reaches the view or
    // runs out.
    for (id ancestor = candidate; ancestor != nil; ancestor = ZindelSend<id>(ancestor, Sel().superview))
    {
        if (ancestor == view)
        {
            return true;
        }
    }
    return false;
}

// Keeps the subviews of a foreign view at their distance from its top edge after its height changed.
void KeepSubviewsFromTop(id view, CGFloat oldHeight, CGFloat newHeight)
{
    // An unflipped view counts y upward from its bottom, so growing its height moves the top away.
    // From 100 to 150 high, dy = 149 - 99 = 50 lifts every subview by 50, keeping its distance
    // from the top.
    const CGFloat dy = LastRow(newHeight) - LastRow(oldHeight);
    // The subviews array is autoreleased, so it is drained when this scope ends.
    const CAutoreleaseScope scope;
    const id subviews = ZindelSend<id>(view, Sel().subviews);
    const unsigned long count = ZindelSend<unsigned long>(subviews, Sel().count);
    for (unsigned long index = 0; index < count; ++index)
    {
        const id subview = ZindelSend<id>(subviews, Sel().objectAtIndex_, index);
        const CGPoint origin = Frame(subview).origin;
        ZindelSend<void>(subview, Sel().setFrameOrigin_, CGPoint{origin.x, origin.y + dy});
        MarkForDisplay(subview);
    }
}

void SetWindowFrame(id window, const CGRect& frame)
{
    ZindelSend<void>(window, Sel().setFrameDisplay_, frame, BOOL(YES));
}

} // namespace

CWidgetRoot* GetWidgetOfNativeView(void* view)
{
    const id nsView = AsNSView(view);
    if (nsView == nil)
    {
        return nullptr;
    }
    // owner starts null, so when no owner is stored the registry of adopted views is asked
    // instead.
    void* owner = nullptr;
    object_getInstanceVariable(nsView, kViewOwner, &owner);
    // A view with no owner pointer may still be a foreign view that a widget adopted.
    return owner != nullptr ? static_cast<CWidgetRoot*>(owner) : CAdoptedViews::GetInstance().Find(nsView);
}

CWindowRoot* GetWindowOfNativeWindow(void* window)
{
    void* owner = nullptr;
    object_getInstanceVariable(AsNSWindow(window), kWindowOwner, &owner);
    return static_cast<CWindowRoot*>(owner);
}

void SetNativeViewOwner(void* view, CWidgetRoot* widget)
{
    object_setInstanceVariable(AsNSView(view), kViewOwner, widget);
}

void SetNativeWindowOwner(void* window, CWindowRoot* owner)
{
    object_setInstanceVariable(AsNSWindow(window), kWindowOwner, owner);
}

bool HasKeyboardFocus(void* view)
{
    const id nsView = AsNSView(view);
    const id window = ZindelSend<id>(nsView, Sel().window);
    // Focus needs both conditions: the view must be its window's first responder and that window
    // must be the key window.
    return window != nil && ZindelSend<id>(window, Sel().firstResponder) == nsView &&
           ZindelSend<BOOL>(window, Sel().isKeyWindow) != NO;
}

id GetViewWindow(void* view)
{
    return ZindelSend<id>(AsNSView(view), Sel().window);
}

id GetParentView(void* view)
{
    const id nsView = AsNSView(view);
    // A window's content view has no parent view as the toolkit sees it.
    if (IsContentView(nsView, ZindelSend<id>(nsView, Sel().window)))
    {
        return nil;
    }
    return ZindelSend<id>(nsView, Sel().superview);
}

bool IsViewOpaque(void* view)
{
    return ZindelSend<BOOL>(AsNSView(view), Sel().isOpaque) != NO;
}

bool IsViewShown(void* view)
{
    const id nsView = AsNSView(view);
    // A nil view counts as not shown; a view hidden through any ancestor also counts as not shown.
    return nsView != nil && ZindelSend<BOOL>(nsView, Sel().isHiddenOrHasHiddenAncestor) == NO;
}

void SetViewFocus(void* view)
{
    const id nsView = AsNSView(view);
    const id window = ZindelSend<id>(nsView, Sel().window);
    if (window == nil)
    {
        return;
    }
    // The view takes focus first, and then its window becomes key, so keyboard input reaches it.
    ZindelSend<BOOL>(window, Sel().makeFirstResponder_, nsView);
    ZindelSend<void>(window, Sel().makeKeyWindow);
}

void EndWindowEditing(void* window)
{
    if (window != nullptr)
    {
        // With nil as the first responder the window itself takes focus, which ends any field
        // editing.
        ZindelSend<BOOL>(static_cast<id>(window), Sel().makeFirstResponder_, (id) nullptr);
    }
}

void PlaceViewAbove(void* view, void* sibling)
{
    const id nsSibling = AsNSView(sibling);
    // A sibling of another kind is no place to go, not "above everything".
    if (sibling != nullptr && nsSibling == nil)
    {
        return;
    }
    // A null sibling reaches here as nil and so means "above everything".
    ReinsertAbove(AsNSView(view), nsSibling);
}

void BringViewToFront(void* view)
{
    ReinsertAbove(AsNSView(view), nil);
}

void RemoveViewFromSuperview(void* view)
{
    const id nsView = AsNSView(view);
    if (nsView == nil)
    {
        return;
    }
    const CAutoreleaseScope scope;
    ZindelSend<void>(nsView, Sel().removeFromSuperview);
}

void SetViewEnabled(void* view, bool enabled)
{
    const id nsView = AsNSView(view);
    // Only views that answer setEnabled_, such as controls, are changed; other views are left as
    // they are.
    if (ZindelSend<BOOL>(nsView, Sel().respondsToSelector_, Sel().setEnabled_) != NO)
    {
        ZindelSend<void>(nsView, Sel().setEnabled_, BOOL(enabled ? YES : NO));
    }
}

void ShowView(void* view, bool show)
{
    ZindelSend<void>(AsNSView(view), Sel().setHidden_, BOOL(show ? NO : YES));
}

void MoveViewBy(void* view, const Core::C2DPoint& delta)
{
    const id nsView = AsNSView(view);
    if (nsView == nil || (delta.x == 0 && delta.y == 0))
    {
        return;
    }
    // Toolkit y points down: in a flipped superview that is Cocoa's y too.
    const id superview = ZindelSend<id>(nsView, Sel().superview);
    // The frame origin lives in the superview's coordinates, so the superview's flipping decides
    // the sign.
    const bool flippedParent = ZindelSend<BOOL>(superview, Sel().isFlipped) != NO;
    const CGPoint origin = Frame(nsView).origin;
    // In an unflipped superview, delta.y = 10 lowers origin.y by 10, which still moves the view
    // down on screen.
    const CGFloat dy = flippedParent ? CGFloat(delta.y) : -CGFloat(delta.y);
    ZindelSend<void>(nsView, Sel().setFrameOrigin_, CGPoint{origin.x + delta.x, origin.y + dy});
    MarkForDisplay(nsView);
}

void InvalidateView(void* view)
{
    MarkForDisplay(AsNSView(view));
}

void InvalidateViewRect(void* view, const Core::C2DRectangle& rect)
{
    const id nsView = AsNSView(view);
    if (nsView != nil)
    {
        // The toolkit rectangle is converted to the view's native coordinates first.
        ZindelSend<void>(nsView, Sel().setNeedsDisplayInRect_, ToNativeViewRect(nsView, rect));
    }
}

bool ViewHitTest(void* view, const Core::C2DPoint& point)
{
    const id nsView = AsNSView(view);
    if (nsView == nil)
    {
        return false;
    }
    const id superview = ZindelSend<id>(nsView, Sel().superview);
    // hitTest_ expects a point in the superview's coordinates, so the toolkit point is converted
    // there first.
    const CGPoint inSuperview =
        ZindelSend<CGPoint>(nsView, Sel().convertPointToView_, ToNativeViewPoint(nsView, point), superview);
    return ZindelSend<id>(nsView, Sel().hitTest_, inSuperview) != nil;
}

void ViewToScreen(void* view, Core::C2DPoint& point)
{
    const id nsView = AsNSView(view);
    const id window = ZindelSend<id>(nsView, Sel().window);
    if (window == nil)
    {
        return;
    }
    // Converting to nil gives the window's base coordinates, which are turned into toolkit window
    // coordinates and then into screen coordinates.
    const CGPoint inBase =
        ZindelSend<CGPoint>(nsView, Sel().convertPointToView_, ToNativeViewPoint(nsView, point), id(nil));
    point = FromNativeWindowPoint(window, inBase);
    WindowToScreen(window, point);
}

void ScreenToView(void* view, Core::C2DPoint& point)
{
    const id nsView = AsNSView(view);
    const id window = ZindelSend<id>(nsView, Sel().window);
    if (window == nil)
    {
        return;
    }
    // This is the reverse path of ViewToScreen: from the screen into toolkit window coordinates,
    // then into Cocoa base coordinates, then into the view.
    Core::C2DPoint inWindow = point;
    ScreenToWindow(window, inWindow);
    const CGPoint inView =
        ZindelSend<CGPoint>(nsView, Sel().convertPointFromView_, ToNativePoint(window, inWindow), id(nil));
    point = FromNativeViewPoint(nsView, inView);
}

Core::C2DPoint GetViewPosition(void* view)
{
    const id nsView = AsNSView(view);
    // A content view fills its window, so its position is the origin.
    if (nsView == nil || IsContentView(nsView, ZindelSend<id>(nsView, Sel().window)))
    {
        return Core::C2DPoint();
    }
    const Core::C2DRectangle frame =
        FromNativeViewRect(ZindelSend<id>(nsView, Sel().superview), Frame(nsView));
    return Core::C2DPoint(frame.x, frame.y);
}

void SetViewPosition(void* view, const Core::C2DPoint& position)
{
    const id nsView = AsNSView(view);
    if (nsView == nil || IsContentView(nsView, ZindelSend<id>(nsView, Sel().window)))
    {
        return;
    }
    // The current size is kept, so only the origin moves.
    const Core::C2DRectangle target(position, GetViewSize(nsView));
    ZindelSend<void>(nsView, Sel().setFrame_,
                     ToNativeViewRect(ZindelSend<id>(nsView, Sel().superview), target));
    MarkForDisplay(nsView);
}

void SetViewSize(void* view, const Core::C2DSize& size)
{
    const id nsView = AsNSView(view);
    if (nsView == nil)
    {
        return;
    }
    const id window = ZindelSend<id>(nsView, Sel().window);
    const CGRect frame = Frame(nsView);
    // A content view is resized by resizing its window by the same amount. For a 400×322 window
    // around a 400×300 content view, a requested 500×400 makes the window 500×422.
    if (IsContentView(nsView, window))
    {
        const CGRect windowFrame = Frame(window);
        SetWindowSize(window,
                      Core::C2DSize(RoundToInt(size.width + windowFrame.size.width - frame.size.width),
                                    RoundToInt(size.height + windowFrame.size.height - frame.size.height)));
        MarkForDisplay(nsView);
        return;
    }

    const SEL shouldNotMove = Sel().tvnExtShouldNotMoveWhileResize;
    // When the view answers the selector and it returns NO, the top-left corner is kept by setting
    // the whole frame in toolkit coordinates. Otherwise setFrameSize_ keeps Cocoa's origin, and in
    // an unflipped superview that is the bottom-left corner.
    const bool keepTopLeft = ZindelSend<BOOL>(nsView, Sel().respondsToSelector_, shouldNotMove) != NO &&
                             ZindelSend<BOOL>(nsView, shouldNotMove) == NO;
    if (keepTopLeft)
    {
        const Core::C2DRectangle target(GetViewPosition(nsView), size);
        ZindelSend<void>(nsView, Sel().setFrame_,
                         ToNativeViewRect(ZindelSend<id>(nsView, Sel().superview), target));
    }
    else
    {
        ZindelSend<void>(nsView, Sel().setFrameSize_, CGSize{CGFloat(size.width), CGFloat(size.height)});
    }

    // Widgets keep their children in place themselves when their frame changes.
    if (ZindelSend<BOOL>(nsView, Sel().isFlipped) == NO && GetWidgetOfNativeView(nsView) == nullptr)
    {
        KeepSubviewsFromTop(nsView, frame.size.height, size.height);
    }
    MarkForDisplay(nsView);
}

void SetParentView(void* view, void* parent)
{
    const id nsView = AsNSView(view);
    const id nsParent = AsNSView(parent);
    // A view cannot go under itself or under one of its own subviews.
    if (nsView == nil || nsParent == nil || ZindelSend<id>(nsView, Sel().superview) == nsParent ||
        IsInTreeOf(nsParent, nsView))
    {
        return;
    }
    // The position is read in toolkit coordinates before the move and set again afterwards, so the
    // view keeps the same place relative to its new parent.
    const Core::C2DPoint position = GetViewPosition(nsView);
    ZindelSend<id>(nsView, Sel().retain);
    ZindelSend<void>(nsView, Sel().removeFromSuperview);
    ZindelSend<void>(nsParent, Sel().addSubview_, nsView);
    ZindelSend<void>(nsView, Sel().release);
    SetViewPosition(nsView, position);
    MarkForDisplay(nsView);
    MarkForDisplay(nsParent);
}

Core::C2DSize GetViewSize(void* view)
{
    return RoundedSize(Frame(AsNSView(view)).size);
}

Core::C2DSize GetViewClientSize(void* view)
{
    // Views have no border, so the client size is the whole view.
    return GetViewSize(view);
}

Core::C2DRectangle GetViewClientRect(void* view)
{
    return Core::C2DRectangle(Core::C2DPoint(), GetViewSize(view));
}

bool IsKeyWindow(void* window)
{
    return ZindelSend<BOOL>(AsNSWindow(window), Sel().isKeyWindow) != NO;
}

id GetParentWindow(void* window)
{
    return ZindelSend<id>(AsNSWindow(window), Sel().parentWindow);
}

bool IsWindowOpaque(void* window)
{
    const id nsWindow = AsNSWindow(window);
    // The window counts as opaque only at exactly full alpha; a nil window is not opaque.
    return nsWindow != nil && ZindelSend<CGFloat>(nsWindow, Sel().alphaValue) == 1.0;
}

bool IsWindowVisible(void* window)
{
    return ZindelSend<BOOL>(AsNSWindow(window), Sel().isVisible) != NO;
}

void SetWindowTitle(void* window, const char* title)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    const CAutoreleaseScope scope;
    // The string is released after setTitle_, so the window keeps its own reference.
    const id text = MakeNSString(title);
    ZindelSend<void>(nsWindow, Sel().setTitle_, text);
    ZindelSend<void>(text, Sel().release);
}

void GetWindowTitle(void* window, Core::CCharString& title)
{
    const CAutoreleaseScope scope;
    const id text = ZindelSend<id>(AsNSWindow(window), Sel().title);
    const char* const utf8 = ZindelSend<const char*>(text, Sel().UTF8String);
    // A nil window or title gives a null pointer, which is stored as an empty string.
    title.Assign(utf8 != nullptr ? utf8 : "", false);
}

void SetWindowAlpha(void* window, float alpha)
{
    ZindelSend<void>(AsNSWindow(window), Sel().setAlphaValue_, CGFloat(alpha));
}

void MakeKeyWindow(void* window)
{
    ZindelSend<void>(AsNSWindow(window), Sel().makeKeyWindow);
}

void MakeKeyAndOrderFront(void* window)
{
    ZindelSend<void>(AsNSWindow(window), Sel().makeKeyAndOrderFront_, id(nil));
}

void ShowWindow(void* window, bool show)
{
    ZindelSend<void>(AsNSWindow(window), show ? Sel().orderFront_ : Sel().orderOut_, id(nil));
}

void CloseWindow(void* window)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    const CAutoreleaseScope scope;
    // A child window is taken off its parent before it closes.
    const id parent = ZindelSend<id>(nsWindow, Sel().parentWindow);
    if (parent != nil)
    {
        ZindelSend<void>(parent, Sel().removeChildWindow_, nsWindow);
    }
    ZindelSend<void>(nsWindow, Sel().close);
}

void BringWindowToTopLevel(void* window)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    // The window is raised to the screen-saver level, above ordinary windows, and then brought to
    // the front.
    ZindelSend<void>(nsWindow, Sel().setLevel_, long(CGWindowLevelForKey(kCGScreenSaverWindowLevelKey)));
    ZindelSend<void>(nsWindow, Sel().makeKeyAndOrderFront_, id(nil));
}

Core::C2DSize GetWindowSize(void* window)
{
    return RoundedSize(Frame(AsNSWindow(window)).size);
}

void SetWindowSize(void* window, const Core::C2DSize& size)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    const CGRect frame = Frame(nsWindow);
    // The top edge stays where it is. A frame at y = 100, 300 high, resized to 400 gets y = 100 +
    // 299 - 399 = 0.
    const CGFloat y = frame.origin.y + LastRow(frame.size.height) - LastRow(size.height);
    SetWindowFrame(nsWindow, CGRect{{frame.origin.x, y}, {CGFloat(size.width), CGFloat(size.height)}});
}

void MoveWindowBy(void* window, const Core::C2DPoint& delta)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    const CGPoint origin = Frame(nsWindow).origin;
    // Screen y points up, so a toolkit delta.y of 10 lowers origin.y by 10.
    ZindelSend<void>(nsWindow, Sel().setFrameOrigin_, CGPoint{origin.x + delta.x, origin.y - delta.y});
}

void SetWindowPosition(void* window, const Core::C2DPoint& position)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    const Core::C2DRectangle target(position, GetWindowSize(nsWindow));
    // The toolkit position is flipped against the main screen's height; the size stays the same.
    SetWindowFrame(nsWindow, ToNativeRect(target, GetMainScreenFrame().size.height));
}

Core::C2DRectangle GetWindowClientRect(void* window)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return Core::C2DRectangle();
    }
    // The frame is reduced to the content area, without the title bar, and then converted to
    // toolkit screen coordinates.
    const CGRect content = ZindelSend<CGRect>(nsWindow, Sel().contentRectForFrameRect_, Frame(nsWindow));
    return FromNativeRect(content, GetMainScreenFrame().size.height);
}

Core::C2DSize GetWindowClientSize(void* window)
{
    const Core::C2DRectangle client = GetWindowClientRect(window);
    return Core::C2DSize(client.width, client.height);
}

void WindowToScreen(void* window, Core::C2DPoint& point)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    // The point is flipped against the window's frame height into base coordinates before going to
    // the screen.
    const CGPoint inBase = ToNativePoint(point, Frame(nsWindow).size.height);
    point = FromNativeScreenPoint(ZindelSend<CGPoint>(nsWindow, Sel().convertBaseToScreen_, inBase));
}

void ScreenToWindow(void* window, Core::C2DPoint& point)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        return;
    }
    const CGPoint onScreen = ToNativePoint(point, GetMainScreenFrame().size.height);
    // The screen point is flipped against the main screen's height first, and the result is
    // flipped back against the window's height.
    point = FromNativePoint(ZindelSend<CGPoint>(nsWindow, Sel().convertScreenToBase_, onScreen),
                            Frame(nsWindow).size.height);
}

bool IsObjectInKeyWindow(const IObject* object)
{
    // A null object is never in the key window.
    return object != nullptr && IsKeyWindow(object->GetSystemWindow());
}

void WidgetToScreen(const IWidget* widget, Core::C2DPoint& point)
{
    // A null widget leaves the point unchanged.
    if (widget != nullptr)
    {
        ViewToScreen(widget->GetSystemHandle(), point);
    }
}

} // namespace Zindel::GUI::OSXGUIUtils
