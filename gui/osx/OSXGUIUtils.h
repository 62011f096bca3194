// The Cocoa services of the native layer: owners of views and windows, view and window operations in
// toolkit coordinates, cursors, colours, strings, message boxes, safe casts, coordinate conversions, the
// flipped view class and the run-loop timer callback.
//
// Handles: every handle argument is a void* (what IWidget::GetSystemHandle answers; an id converts to it
// by itself), and every handle result is an id (which converts to void* by itself). Each handle is cast to
// its Cocoa class first: nil or a handle of another kind makes a function do nothing and answer 0, false,
// nil, or an empty point, size or rectangle.
//
// Coordinates: toolkit points are integers with the origin at the top-left and y downwards; Cocoa's are
// doubles with the origin at the bottom-left and y upwards. Sizes read from Cocoa are rounded
// (integer part of the value + 0.5); coordinates read from Cocoa are truncated. Screen coordinates are
// those of the first screen.
#pragma once

#include "core/events/ICommand.h"
#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DRectangle.h"
#include "core/geometry/C2DSize.h"
#include "core/graphics/CColor.h"
#include "core/string/CCharString.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/Quartz/CGGeometry.h"
#include "platform/objc/objc.h"
#include "platform/objc/runtime.h"

namespace Zindel::GUI
{

class IObject;
class IWidget;
class CWidgetRoot;
class CWindowRoot;

namespace OSXGUIUtils
{

// The selector of a message name.
inline SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// The calling thread's NSThread and run loop, and the default notification centre.
id CurrentThread();
CFRunLoopRef CurrentRunLoop();
id DefaultCenter();

// The cursor kind of the plain arrow (CreateNativeCursor).
constexpr int kArrowCursor = 0;

// Owners. A widget's view holds its widget in "m_GUIWidgetBaseMember", a window's NSWindow holds its window
// in "m_GUIWindowBaseMember"; both hold the pointer as CWidgetRoot* / CWindowRoot*, always written through
// the setters below.

// The view's "m_GUIWidgetBaseMember"; when it holds none, the adapter registered for the adopted view; else
// null.
CWidgetRoot* GetWidgetOfNativeView(void* view);
// The window's "m_GUIWindowBaseMember", else null.
CWindowRoot* GetWindowOfNativeWindow(void* window);
// Sets (or clears, with null) the view's "m_GUIWidgetBaseMember"; nothing for nil or a view without it.
void SetNativeViewOwner(void* view, CWidgetRoot* widget);
// Sets (or clears, with null) the window's "m_GUIWindowBaseMember"; nothing for nil or a window without it.
void SetNativeWindowOwner(void* window, CWindowRoot* owner);

// Views (the handle is cast to NSView first).

// The view is its window's first responder and that window is the key window.
bool HasKeyboardFocus(void* view);
// The view's window; nil without one.
id GetViewWindow(void* view);
// Nil for a window's content view (although it has a superview), else the superview.
id GetParentView(void* view);
bool IsViewOpaque(void* view);
// Neither hidden nor with a hidden ancestor.
bool IsViewShown(void* view);
// Makes the view its window's first responder and the window key; nothing without a window.
void SetViewFocus(void* view);
// The window's first responder resigns: a text field's edit under way ends, and the field writes it.
// Nothing for nil.
void EndWindowEditing(void* window);
// Re-inserts the view into its superview directly above the sibling (above all subviews for nil).
void PlaceViewAbove(void* view, void* sibling);
// Re-inserts the view above all its siblings.
void BringViewToFront(void* view);
// Inside an autorelease scope.
void RemoveViewFromSuperview(void* view);
// Only views that answer setEnabled: react.
void SetViewEnabled(void* view, bool enabled);
void ShowView(void* view, bool show);
// Moves the frame by the delta (y downwards) and marks the view for display; nothing for (0, 0).
void MoveViewBy(void* view, const Core::C2DPoint& delta);
void InvalidateView(void* view);
// The rectangle is in the view's toolkit coordinates.
void InvalidateViewRect(void* view, const Core::C2DRectangle& rect);
// Whether Cocoa's hit test at the point (the view's toolkit coordinates) finds a view.
bool ViewHitTest(void* view, const Core::C2DPoint& point);
// From the view's toolkit coordinates to toolkit screen coordinates, in place; nothing without a window.
void ViewToScreen(void* view, Core::C2DPoint& point);
// From toolkit screen coordinates to the view's toolkit coordinates, in place; nothing without a window.
void ScreenToView(void* view, Core::C2DPoint& point);
// The top-left corner in the superview's toolkit coordinates; (0, 0) for a window's content view.
Core::C2DPoint GetViewPosition(void* view);
// Moves the top-left corner there (superview's toolkit coordinates), size unchanged; nothing for a content
// view.
void SetViewPosition(void* view, const Core::C2DPoint& position);
// Resizes keeping the top-left corner, unless the view answers YES to "tvnExtShouldNotMoveWhileResize" or
// does not answer it (then the Cocoa origin, the bottom-left corner, stays); a content view resizes its
// window instead.
void SetViewSize(void* view, const Core::C2DSize& size);
// Moves the view under the parent keeping its toolkit position; both are marked for display. Nothing when
// the parent is already the superview.
void SetParentView(void* view, void* parent);
// The frame size, rounded.
Core::C2DSize GetViewSize(void* view);
// The same as GetViewSize (the widget root's client size).
Core::C2DSize GetViewClientSize(void* view);
// (0, 0) and the rounded frame size.
Core::C2DRectangle GetViewClientRect(void* view);

// Windows (the handle is cast to NSWindow first).

bool IsKeyWindow(void* window);
id GetParentWindow(void* window);
// The alpha value is exactly 1.0.
bool IsWindowOpaque(void* window);
bool IsWindowVisible(void* window);
// Null sets "".
void SetWindowTitle(void* window, const char* title);
// The title as UTF-8; empty for nil.
void GetWindowTitle(void* window, Core::CCharString& title);
void SetWindowAlpha(void* window, float alpha);
void MakeKeyWindow(void* window);
void MakeKeyAndOrderFront(void* window);
// Orders the window to the front or out.
void ShowWindow(void* window, bool show);
// Detaches it from its parent window, then closes it.
void CloseWindow(void* window);
// The screen-saver level, then key and front.
void BringWindowToTopLevel(void* window);
// The frame size, rounded.
Core::C2DSize GetWindowSize(void* window);
// Keeps the top edge where it is.
void SetWindowSize(void* window, const Core::C2DSize& size);
// Moves the frame by the delta (y downwards).
void MoveWindowBy(void* window, const Core::C2DPoint& delta);
// Moves the frame's top-left corner to the toolkit screen position, size unchanged.
void SetWindowPosition(void* window, const Core::C2DPoint& position);
// The content area in toolkit screen coordinates, size rounded.
Core::C2DRectangle GetWindowClientRect(void* window);
Core::C2DSize GetWindowClientSize(void* window);
// From the window's toolkit coordinates (its frame's top-left is (0, 0)) to toolkit screen coordinates, in
// place; (0, 0) gives the frame's top-left screen position. Nothing without a window.
void WindowToScreen(void* window, Core::C2DPoint& point);
// The reverse of WindowToScreen.
void ScreenToWindow(void* window, Core::C2DPoint& point);

// Objects, cursors, colours, messages.

// The object's native window (GetSystemWindow) is the key window; false for null.
bool IsObjectInKeyWindow(const IObject* object);
// ViewToScreen with the widget's view; nothing for null.
void WidgetToScreen(const IWidget* widget, Core::C2DPoint& point);
// The system cursor of a cursor kind (0 normal, 1 hand, 2 cross, 4 up, 5 and 6 left-right, 7 up-down,
// 10 not allowed, 12 I-beam, 13 open hand; the arrow for every other kind); not retained.
id GetNativeCursor(int kind);
// GetNativeCursor, retained: the caller releases it.
id CreateNativeCursor(int kind);
// Always nil: cursors from files do not exist on this platform.
id CreateNativeCursorFromFile(const char* fileName);
id GetCurrentNativeCursor();
// Makes the cursor current unless it already is; nothing for a handle that is not a cursor.
void SetNativeCursor(void* cursor);
// The pointer in toolkit screen coordinates.
Core::C2DPoint GetMouseScreenPosition();
// Kind 0 the text colour, kinds 1 and 2 the text background colour, packed 0x00BBGGRR; 0 for other kinds.
unsigned int GetSystemColor(int kind);

// Alert styles of the message box.
enum EMessageStyle : unsigned long
{
    kWarningMessage = 0,
    kInformationalMessage = 1,
    kCriticalMessage = 2,
};

// A modal alert: message text = title, informative text = text (UTF-8; null shows ""). The owner is
// ignored (the alert is application-modal). Blocks until the user closes it.
void ShowMessageBox(void* owner, const char* text, const char* title, EMessageStyle style);
void ShowErrorMessage(const char* text, const char* title);
void ShowWarningMessage(const char* text, const char* title);
void ShowInfoMessage(const char* text, const char* title);

// Conversions and safe casts.

// A new NSString (the caller releases it); an empty one for null.
id MakeNSString(const char* text);
// A new calibrated-RGB NSColor of the three bytes, alpha 1 (the caller releases it).
id MakeNSColor(const Graphics::CColor& color);
// The colour in calibrated (else device) RGB, packed R | G << 8 | B << 16; 0 for nil or a colour that
// converts to neither.
unsigned int GetRGBColor(void* color);
// The object when it is of the class (or a subclass), else nil.
id AsNSFont(void* object);
id AsNSEvent(void* object);
id AsNSCursor(void* object);
id AsNSWindow(void* object);
id AsNSView(void* object);
// The first screen and its frame (a zero rectangle without one).
id GetMainScreen();
CGRect GetMainScreenFrame();

// Coordinate conversions over a reference height H (the frame height of a view, window or screen), with
// H' = H - 1 when that is positive, else 0: toolkit (x, y) is Cocoa (x, H' - y); toolkit (x, y, w, h) is
// the Cocoa rectangle with origin (x, H' - y - max(h - 1, 0)) and size (w, h).
CGPoint ToNativePoint(const Core::C2DPoint& point, CGFloat height);
CGRect ToNativeRect(const Core::C2DRectangle& rect, CGFloat height);
// Truncates coordinates; rounds the sizes.
Core::C2DPoint FromNativePoint(CGPoint point, CGFloat height);
Core::C2DRectangle FromNativeRect(CGRect rect, CGFloat height);

// Over the frame height of a view or a window (flipped views are flipped too); nil: no change.
CGPoint ToNativePoint(void* viewOrWindow, const Core::C2DPoint& point);
CGRect ToNativeRect(void* viewOrWindow, const Core::C2DRectangle& rect);
// Over a view's frame height; a flipped view or nil: no change.
CGPoint ToNativeViewPoint(void* view, const Core::C2DPoint& point);
CGRect ToNativeViewRect(void* view, const Core::C2DRectangle& rect);
// Over the main screen's height.
Core::C2DPoint FromNativeScreenPoint(CGPoint point);
// Over a window's frame height; nil: truncated only.
Core::C2DPoint FromNativeWindowPoint(void* window, CGPoint point);
// Over a view's frame height; a flipped view or nil: truncated only.
Core::C2DPoint FromNativeViewPoint(void* view, CGPoint point);
// A rectangle in the view's Cocoa coordinates (pass the superview to convert a frame); a flipped view or
// nil: truncated coordinates and rounded size only.
Core::C2DRectangle FromNativeViewRect(void* view, CGRect rect);

// Run-time classes.

// The subclass of the view class whose isFlipped answers YES ("OSXGUIUtils_Flipped_" + the class's name
// after the component prefix), built on first use; null for a null class.
Class GetFlippedClass(Class viewClass);

// The menu-item target class ("CPopupMenu_CMenuItemTarget"): its menuItemSelected: runs the command in
// "m_callbackMember" with the index of the sender in the menu held in "m_hMenuMember"; nothing while either
// is null or the sender is no item of that menu. Built on first use.
Class GetMenuItemTargetClass();
// A new target (the caller releases it) with the command (not owned) and the menu (may be nil; not
// retained).
id CreateMenuItemTarget(Core::TIArgCommand<int>* command, void* menu);
// Stores the menu in the target's "m_hMenuMember"; nothing for an object that is not a target.
void SetMenuOfTarget(void* target, void* menu);
// Clears both of the target's members, so that a choice that still reaches it runs nothing; owners call it
// before they release the target and destroy the command.
void ClearMenuItemTarget(void* target);

// Runs the ICommand that info points to; null is ignored.
void RunTimerCommand(void* info);
// The callout of every run-loop timer of the timer provider: info is the timer's ICommand, run on each
// firing. Instantiate it with the run loop's timer type, e.g. &RunLoopTimerCallback<CFRunLoopTimerRef>.
template <class TTimerRef>
void RunLoopTimerCallback(TTimerRef /*timer*/, void* info)
{
    RunTimerCommand(info);
}

} // namespace OSXGUIUtils

} // namespace Zindel::GUI
