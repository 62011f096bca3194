// The widget root: stored state, events, and the native view operations once the view exists.
#include "gui/CWidgetRoot.h"

#include "gui/ICursor.h"
#include "gui/Opacity.h"
#include "gui/osx/OSXGUIUtils.h"
#include "platform/objc/message.h"

namespace Zindel::GUI
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// Holds a native widget's state in members and mirrors it to the native view once the native layer
// has set a handle through SetSystemHandle. Getters that check the handle answer from the stored
// values without a view, and otherwise read the view and refresh the mutable stored copies.
// Setters store the value, forward it to the view if there is one, and fire the matching event
// only when the value really changed. DestroySystemObject detaches the view and forgets the
// handle, so the checked operations fall back to the stored values from then on.
CWidgetRoot::CWidgetRoot() = default;

bool CWidgetRoot::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CWidgetRoot::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

void CWidgetRoot::SetEnabled(bool enabled)
{
    // An unchanged value returns early, with no native call and no notification, so listeners hear
    // only real changes.
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    // Without a view only the stored flag changes; the event still fires.
    if (m_handle != nullptr)
    {
        OSXGUIUtils::SetViewEnabled(m_handle, enabled);
    }
    m_enabledChangedEvent.Notify();
}

void* CWidgetRoot::GetSystemWindow() const
{
    return OSXGUIUtils::GetViewWindow(m_handle);
}

void CWidgetRoot::Show(bool show)
{
    if (show == m_visible)
    {
        return;
    }
    m_visible = show;
    if (m_handle != nullptr)
    {
        OSXGUIUtils::ShowView(m_handle, show);
    }
    m_visibleChangedEvent.Notify();
}

bool CWidgetRoot::IsVisible() const
{
    return m_visible;
}

bool CWidgetRoot::IsShown() const
{
    // Without a view the widget counts as shown whatever m_visible says, so IsShown and IsVisible
    // can differ.
    return m_handle == nullptr || OSXGUIUtils::IsViewShown(m_handle);
}

Core::IEventProvider& CWidgetRoot::GetVisibleChangedEvent()
{
    return m_visibleChangedEvent;
}

void CWidgetRoot::SetPosition(const C2DPoint& position)
{
    m_position = position;
    // GetPosition overwrites m_position from the view, so the requested value is stored again
    // afterwards; the view is moved only when its position differs.
    if (m_handle != nullptr && GetPosition() != position)
    {
        OSXGUIUtils::SetViewPosition(m_handle, position);
    }
    m_position = position;
}

void CWidgetRoot::Move(const C2DPoint& delta)
{
    // With a view only the native view moves and the next GetPosition refreshes m_position;
    // without one the delta is added, e.g. (10, 5) moved by (3, -2) gives (13, 3).
    if (m_handle != nullptr)
    {
        OSXGUIUtils::MoveViewBy(m_handle, delta);
        return;
    }
    m_position += delta;
}

C2DPoint CWidgetRoot::GetPosition() const
{
    if (m_handle != nullptr)
    {
        // The refreshed copy remains after DestroySystemObject, so the last native position is
        // what GetPosition returns then.
        m_position = OSXGUIUtils::GetViewPosition(m_handle);
    }
    return m_position;
}

void CWidgetRoot::BringToFront()
{
    OSXGUIUtils::BringViewToFront(m_handle);
}

bool CWidgetRoot::IsTransparent() const
{
    // A widget without a view counts as transparent.
    return m_handle == nullptr || !OSXGUIUtils::IsViewOpaque(m_handle);
}

void CWidgetRoot::SetFocus(bool focus)
{
    if (m_handle == nullptr)
    {
        return;
    }
    if (focus)
    {
        OSXGUIUtils::SetViewFocus(m_handle);
        return;
    }
    // The first responder is cleared only when this view holds the keyboard, so another view's
    // focus in the same window is not taken away.
    if (HasFocus())
    {
        // The window keeps its key status; it only stops sending keys to this view.
        ZindelSend<BOOL>(OSXGUIUtils::GetViewWindow(m_handle), sel_registerName("makeFirstResponder:"),
                         (id)nil);
    }
}

bool CWidgetRoot::HasFocus() const
{
    return OSXGUIUtils::HasKeyboardFocus(m_handle);
}

Core::IEventProvider& CWidgetRoot::GetFocusChangedEvent()
{
    return m_focusChangedEvent;
}

void CWidgetRoot::SetOpacity(float opacity)
{
    // The clamped result is compared with the stored opacity, so a setting that clamps to the
    // current value skips the redraw and the event.
    const float clamped = ClampOpacity(opacity, m_opacity);
    if (clamped == m_opacity)
    {
        return;
    }
    m_opacity = clamped;
    // Opacity is not sent to the native view; Invalidate asks for a redraw, which does nothing
    // without a view or while it is hidden.
    Invalidate();
    m_opacityChangedEvent.Notify();
}

float CWidgetRoot::GetOpacity() const
{
    return m_opacity;
}

Core::IEventProvider& CWidgetRoot::GetOpacityChangedEvent()
{
    return m_opacityChangedEvent;
}

Core::TArgEventProvider<const IEvent&>& CWidgetRoot::GetEventProvider()
{
    return m_eventProvider;
}

void CWidgetRoot::SetAutoFocus(bool autoFocus)
{
    m_autoFocus = autoFocus;
}

bool CWidgetRoot::IsAutoFocus() const
{
    return m_autoFocus;
}

bool CWidgetRoot::IsMouseOver() const
{
    return m_mouseOver;
}

bool CWidgetRoot::HitTest(const C2DPoint& point)
{
    return m_handle != nullptr && OSXGUIUtils::ViewHitTest(m_handle, point);
}

Core::TArgEventProvider<const C2DPoint&>& CWidgetRoot::GetMousePointEvent()
{
    return m_mousePointEvent;
}

Core::IEventProvider& CWidgetRoot::GetMouseOverChangedEvent()
{
    return m_mouseOverChangedEvent;
}

void CWidgetRoot::SetMouseSensitive(bool sensitive)
{
    m_mouseSensitive = sensitive;
}

bool CWidgetRoot::IsMouseSensitive() const
{
    return m_mouseSensitive;
}

void CWidgetRoot::Invalidate()
{
    // The whole client rectangle is invalidated, and only for a view that exists and is shown.
    if (m_handle != nullptr && IsShown())
    {
        InvalidateRect(GetSystemRect());
    }
}

void CWidgetRoot::SetCursor(const ICursor* cursor)
{
    // Cloned before the current clone goes, so that setting the widget's own cursor again keeps it.
    m_cursor.reset(cursor != nullptr ? cursor->Clone() : nullptr);
}

ICursor* CWidgetRoot::GetCursor()
{
    return m_cursor.get();
}

C2DPoint CWidgetRoot::GetWindowPosition() const
{
    return GetPositionInWindow();
}

void* CWidgetRoot::GetSystemHandle() const
{
    return m_handle;
}

IWidget* CWidgetRoot::GetParentWidget() const
{
    return FromSystemHandle(OSXGUIUtils::GetParentView(m_handle));
}

void CWidgetRoot::SetParentWidget(IWidget& parent)
{
    if (m_handle != nullptr)
    {
        OSXGUIUtils::SetParentView(m_handle, parent.GetSystemHandle());
    }
}

void CWidgetRoot::PlaceRelativeTo(IWidget& sibling)
{
    if (m_handle != nullptr)
    {
        OSXGUIUtils::PlaceViewAbove(m_handle, sibling.GetSystemHandle());
    }
}

C2DPoint CWidgetRoot::GetPositionInWindow() const
{
    // Without a view GetScreenPosition returns m_position, so both branches then give the stored
    // position.
    return m_handle != nullptr ? GetPosition() : GetScreenPosition();
}

C2DPoint CWidgetRoot::GetScreenPosition() const
{
    if (m_handle == nullptr)
    {
        return m_position;
    }
    // The origin (0, 0) of the view is converted in place to screen coordinates.
    C2DPoint origin;
    OSXGUIUtils::ViewToScreen(m_handle, origin);
    return origin;
}

void CWidgetRoot::DestroySystemObject()
{
    if (m_handle == nullptr)
    {
        return;
    }
    // The systemObjectDestroyed event is not notified here; the native layer does that through
    // NotifySystemObjectDestroyed.
    OSXGUIUtils::RemoveViewFromSuperview(m_handle);
    m_handle = nullptr;
}

Core::IEventProvider& CWidgetRoot::GetSystemObjectDestroyedEvent()
{
    return m_systemObjectDestroyedEvent;
}

bool CWidgetRoot::HasSystemObject() const
{
    return m_handle != nullptr;
}

void CWidgetRoot::SetSize(const C2DSize& size)
{
    m_size = size;
    // m_size already holds the request, and the view is resized only when its size differs.
    if (m_handle != nullptr && OSXGUIUtils::GetViewSize(m_handle) != size)
    {
        OSXGUIUtils::SetViewSize(m_handle, size);
    }
}

C2DSize CWidgetRoot::GetSize() const
{
    if (m_handle != nullptr)
    {
        m_size = OSXGUIUtils::GetViewSize(m_handle);
    }
    return m_size;
}

Core::IEventProvider& CWidgetRoot::GetSizeChangedEvent()
{
    return m_sizeChangedEvent;
}

C2DSize CWidgetRoot::GetSystemSize() const
{
    // With a view this is the client size, which can be smaller than GetSize; without one both
    // give m_size.
    return m_handle != nullptr ? OSXGUIUtils::GetViewClientSize(m_handle) : m_size;
}

C2DRectangle CWidgetRoot::GetSystemRect() const
{
    return m_handle != nullptr ? OSXGUIUtils::GetViewClientRect(m_handle) : C2DRectangle(C2DPoint(), m_size);
}

Core::IEventProvider& CWidgetRoot::GetDestroyedEvent()
{
    return m_destroyedEvent;
}

CWidgetRoot::~CWidgetRoot()
{
    // Listeners hear this before the handle and cursor go; a window holding this widget as content
    // uses it to disconnect and forget the widget.
    m_destroyedEvent.Notify();
    m_handle = nullptr;
    m_cursor.reset();
}

IWidget* CWidgetRoot::FromSystemHandle(void* view)
{
    return OSXGUIUtils::GetWidgetOfNativeView(view);
}

} // namespace Zindel::GUI
