// How the light-widget adapter routes input: its input manager, and its mouse and keyboard targets.
#include "gui/CLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/CTranslatedMouseEvent.h"
#include "gui/osx/NativeEvents.h"

#include <utility>

namespace Zindel::GUI
{

using Core::C2DPoint;

namespace
{

// The shown widget under a point in its coordinates: its topmost child that takes the point, else itself
// when it is enabled, mouse-sensitive and hit. A hidden, disabled or insensitive parent still lets its
// children be found.
ILightWidget* FindUnder(ILightWidget& widget, const C2DPoint& point)
{
    // A hidden widget hides its whole branch: neither it nor any of its children can be found.
    if (!widget.IsShown())
    {
        return nullptr;
    }
    const std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(
        widget.CreateChildrenIterator());
    // The walk goes from the last child backward, so where siblings overlap, the point goes to the
    // later one, which is the topmost.
    for (children->Last(); !children->IsDone(); children->Previous())
    {
        ILightWidget& child = *children->GetCurrent();
        const C2DPoint position = child.GetPosition();
        const Core::C2DSize size = child.GetGraphics().GetSize();
        // Strictly inside: a point on the left or top edge belongs to what lies behind.
        if (point.x <= position.x || point.y <= position.y || point.x >= position.x + size.width ||
            point.y >= position.y + size.height || !child.IsShown())
        {
            continue;
        }
        // Example: a child at (10,10) of size 20x20 takes the point (15,12) and is searched with
        // (5,2); the point (10,15) lies on its left edge and is skipped.
        if (ILightWidget* found = FindUnder(child, C2DPoint(point.x - position.x, point.y - position.y)))
        {
            return found;
        }
    }
    // The widget itself is reached only when no child took the point.
    if (widget.IsEnabled() && widget.IsMouseSensitive() && widget.HitTest(point))
    {
        return &widget;
    }
    return nullptr;
}

// Sets the event's offset so that it gives positions in the widget's coordinates.
void Aim(Private::CTranslatedMouseEvent& translated, const ILightWidget& widget)
{
    // Example: a widget whose window origin is (40,30) gets an offset of (-40,-30), so the window
    // point (45,32) arrives as (5,2).
    const C2DPoint origin = widget.GetWindowPosition();
    translated.offset = C2DPoint(-origin.x, -origin.y);
}

} // namespace

// Input manager

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
    // The new focus is stored before OnFocusOut runs, so the old widget's handler already sees it
    // and may move the focus again.
    ILightWidget* const old = m_focus;
    m_focus = widget;
    if (old != nullptr && old != widget)
    {
        // This weak copy expires if the handler destroys the manager, and then no member may be
        // touched.
        const std::weak_ptr<char> life(m_lifeToken);
        Private::CDummyEvent event;
        old->GetInputKeyboardTarget().OnFocusOut(event);
        // The adapter may be gone, or the handler moved the focus again (or the new focus left the tree):
        // that later change has done the rest.
        if (life.expired() || m_focus != widget)
        {
            return old;
        }
    }
    // While a native change is under way, its direction stands for the native state; otherwise the
    // view is asked. Example: inside OnNativeFocusOut the value is 0, so the native focus counts
    // as lost.
    const bool nativeFocus = m_nativeChange >= 0 ? m_nativeChange == 1 : m_adapter.HasFocus();
    // True when the native focus does not match whether a widget is to hold the focus.
    if (nativeFocus != (widget != nullptr))
    {
        if (m_nativeChange < 0 && !m_detached)
        {
            // The native notification that follows reaches the keyboard target, which tells the new focus.
            m_adapter.SetFocus(widget != nullptr);
        }
    }
    else if (nativeFocus)
    {
        // The native view already has the focus, so no native notification will come; the new
        // widget is told here.
        Private::CDummyEvent event;
        DeliverFocusIn(*widget, event);
    }
    return old;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
    // This only stores the holder and returns the previous one; no widget is told.
    ILightWidget* const old = m_capture;
    m_capture = widget;
    return old;
}

void CLightWidgetAdapter::CInputManager::ForgetWidget(const ILightWidget& widget, bool destroyed)
{
    // For a destroyed widget, the capture and the focus are cleared when they lie in its subtree.
    // The dying widget hears no OnFocusOut, because SetFocus is not called.
    if (destroyed)
    {
        if (CLightWidget::IsInSubtree(widget, m_capture))
        {
            m_capture = nullptr;
        }
        if (CLightWidget::IsInSubtree(widget, m_focus))
        {
            m_focus = nullptr;
            // With no focused widget left, the native view gives its focus up.
            GiveUpNativeFocus();
        }
    }
    // The mouse target is told in every case, so its hover and watches drop the branch as well.
    if (m_mouseTarget != nullptr)
    {
        m_mouseTarget->ForgetWidget(widget, destroyed);
    }
}

void CLightWidgetAdapter::CInputManager::GiveUpNativeFocus()
{
    // This does nothing during a native change, after Detach, or when the view does not hold the
    // focus.
    if (m_nativeChange < 0 && !m_detached && m_adapter.HasFocus())
    {
        m_adapter.SetFocus(false);
    }
}

bool CLightWidgetAdapter::CInputManager::DeliverFocusIn(ILightWidget& widget, const IEvent& event)
{
    // The token is copied before the call; it expires if the handler destroys the manager.
    const std::weak_ptr<char> life(m_lifeToken);
    widget.GetInputKeyboardTarget().OnFocusIn(event);
    return !life.expired();
}

void CLightWidgetAdapter::CInputManager::OnNativeFocusIn(const IEvent& event)
{
    // There is nothing to tell when no widget holds the focus.
    if (m_focus == nullptr)
    {
        return;
    }
    // The outer value is saved so that nested native changes restore it. It is not written back
    // when the delivery destroyed the manager.
    const int outer = m_nativeChange;
    m_nativeChange = 1;
    if (DeliverFocusIn(*m_focus, event))
    {
        m_nativeChange = outer;
    }
}

void CLightWidgetAdapter::CInputManager::OnNativeFocusOut()
{
    const std::weak_ptr<char> life(m_lifeToken);
    const int outer = m_nativeChange;
    m_nativeChange = 0;
    // With the value at 0, SetFocus sends the old widget OnFocusOut but does not ask the native
    // view to give up a focus it has already lost.
    SetFocus(nullptr);
    // The member is restored only while the manager is still alive.
    if (!life.expired())
    {
        m_nativeChange = outer;
    }
}

// Mouse target

CLightWidgetAdapter::CMouseTarget::CWatch::CWatch(CMouseTarget& owner, ILightWidget* widget)
    : m_owner(owner), m_widget(widget), m_previous(owner.m_watches)
{
    // This pushes the watch onto the owner's list, and the destructor pops it. Watches are scoped
    // locals, so they end in reverse order of creation.
    owner.m_watches = this;
}

CLightWidgetAdapter::CMouseTarget::CWatch::~CWatch()
{
    // When the owner died, its list is gone and must not be touched.
    if (!m_ownerGone)
    {
        m_owner.m_watches = m_previous;
    }
}

CLightWidgetAdapter::CMouseTarget::CMouseTarget(ILightWidget& root, CInputManager& inputManager)
    : m_root(root), m_inputManager(inputManager)
{
}

CLightWidgetAdapter::CMouseTarget::~CMouseTarget()
{
    // Every live watch is marked, so each nested routing step sees on its way back that the
    // adapter was destroyed.
    for (CWatch* watch = m_watches; watch != nullptr; watch = watch->m_previous)
    {
        watch->m_ownerGone = true;
    }
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::FindWidgetAt(const C2DPoint& point) const
{
    // The search starts at the root, so the point must be in the root's coordinates.
    return FindUnder(m_root, point);
}

void CLightWidgetAdapter::CMouseTarget::ForgetWidget(const ILightWidget& widget, bool destroyed)
{
    // Any watched widget inside the leaving branch turns null, so the step holding that watch
    // stops sending it events.
    for (CWatch* watch = m_watches; watch != nullptr; watch = watch->m_previous)
    {
        if (CLightWidget::IsInSubtree(widget, watch->m_widget))
        {
            watch->m_widget = nullptr;
        }
    }
    if (!CLightWidget::IsInSubtree(widget, m_hover))
    {
        return;
    }
    // The hover is cleared before OnMouseLeave, so a handler that reenters routing sees no hover.
    ILightWidget* const hover = std::exchange(m_hover, nullptr);
    if (!destroyed)
    {
        // A widget that leaves alive is no longer under the pointer; one being destroyed is not whole.
        Private::CDummyEvent event;
        hover->GetInputMouseTarget().OnMouseLeave(event);
    }
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::FindTarget(const IMouseEvent& event) const
{
    // A capture holder receives the event even while the pointer is outside it.
    ILightWidget* capture = m_inputManager.GetCapture();
    return capture != nullptr ? capture : FindWidgetAt(event.GetPosition());
}

bool CLightWidgetAdapter::CMouseTarget::Deliver(ILightWidget& widget, TMouseOperation operation,
                                                const IMouseEvent& event)
{
    // This watch follows no widget; it only tells whether the owner survived the delivery.
    const CWatch watch(*this, nullptr);
    Private::CTranslatedMouseEvent translated(event);
    Aim(translated, widget);
    (widget.GetInputMouseTarget().*operation)(translated);
    return !watch.IsOwnerGone();
}

bool CLightWidgetAdapter::CMouseTarget::DeliverLeave(ILightWidget& widget, const IEvent& event)
{
    const CWatch watch(*this, nullptr);
    widget.GetInputMouseTarget().OnMouseLeave(event);
    return !watch.IsOwnerGone();
}

bool CLightWidgetAdapter::CMouseTarget::DeliverTranslatedLeave(ILightWidget& widget, const IMouseEvent& event)
{
    Private::CTranslatedMouseEvent translated(event);
    Aim(translated, widget);
    return DeliverLeave(widget, translated);
}

bool CLightWidgetAdapter::CMouseTarget::HitsInside(ILightWidget& widget, const IMouseEvent& event) const
{
    // The window point is moved into the widget's coordinates, the same way Aim moves the event.
    const C2DPoint origin = widget.GetWindowPosition();
    C2DPoint point = event.GetPosition();
    point.x -= origin.x;
    point.y -= origin.y;
    return widget.HitTest(point);
}

void CLightWidgetAdapter::CMouseTarget::Press(const IMouseEvent& event, TMouseOperation down)
{
    // A held capture keeps its target, for example when a second button is pressed while the first
    // is down; otherwise the widget under the pointer takes the press.
    ILightWidget* target = m_inputManager.GetCapture();
    if (target == nullptr)
    {
        target = FindWidgetAt(event.GetPosition());
    }
    // A press outside every widget leaves no capture holder.
    m_inputManager.SetCapture(target);
    if (target == nullptr)
    {
        return;
    }
    if (m_hover == nullptr && HitsInside(*target, event))
    {
        // The press puts the widget under the pointer even when no move came first (a first click into a
        // window that is not active): it is hovered, so a drag off it reports the leave and a release there
        // runs no action.
        m_hover = target;
    }
    // The result is not checked, because nothing follows the delivery.
    Deliver(*target, down, event);
}

void CLightWidgetAdapter::CMouseTarget::Release(const IMouseEvent& event, TMouseOperation up,
                                                TMouseOperation click)
{
    ILightWidget* const target = FindTarget(event);
    // The watch lets a release handler that removes the widget stop the click.
    const CWatch watch(*this, target);
    if (target != nullptr)
    {
        // Only the widget that took the press gets the click, wherever the release happens.
        const bool captured = m_inputManager.HasCapture(target);
        // If the up handler destroyed the adapter, no member may be touched below.
        if (!Deliver(*target, up, event))
        {
            return;
        }
        if (captured && watch.Get() != nullptr && !Deliver(*target, click, event))
        {
            return;
        }
    }
    // The capture ends only when no button is left held. Example: releasing the right button while
    // the left is still down keeps the capture.
    if (!event.IsAnyButtonDown())
    {
        m_inputManager.SetCapture(nullptr);
    }
}

void CLightWidgetAdapter::CMouseTarget::DoubleClick(const IMouseEvent& event, TMouseOperation operation)
{
    // A double click changes neither the capture nor the hover.
    if (ILightWidget* target = FindTarget(event))
    {
        Deliver(*target, operation, event);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    Press(event, &IMouseTarget::OnLeftButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    Release(event, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    DoubleClick(event, &IMouseTarget::OnLeftDoubleClick);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    Press(event, &IMouseTarget::OnRightButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    Release(event, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick);
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    DoubleClick(event, &IMouseTarget::OnRightDoubleClick);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    // The widget under the point replaces any earlier hover, with no leave sent to the old one;
    // the hover is null when no widget is found.
    m_hover = FindWidgetAt(event.GetPosition());
    if (m_hover != nullptr)
    {
        Deliver(*m_hover, &IMouseTarget::OnMouseEnter, event);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    // The target is watched across every delivery below and read again after each one, so it is
    // null if a handler removed it from the tree.
    const CWatch watch(*this, FindTarget(event));
    ILightWidget* target = watch.Get();
    // A capture holder still marked as under the pointer, which the move has taken outside its hit
    // area, hears a leave in its own coordinates.
    if (target != nullptr && m_inputManager.HasCapture(target) && target->IsMouseOver() &&
        !HitsInside(*target, event))
    {
        m_hover = nullptr;
        if (!DeliverTranslatedLeave(*target, event))
        {
            return;
        }
        target = watch.Get();
    }
    if (ILightWidget* const hover = m_hover)
    {
        // The pointer is still over the same widget, so it gets just the move.
        if (hover == target)
        {
            Deliver(*target, &IMouseTarget::OnMouseMove, event);
            return;
        }
        // The hover is cleared before the leave, so no handler sees a stale hover.
        m_hover = nullptr;
        // The old widget's coordinates are not the new one's: it hears the plain event.
        if (!DeliverLeave(*hover, Private::CEvent(event.GetNativeEvent())))
        {
            return;
        }
        target = watch.Get();
    }
    // With nothing under the pointer and no capture holder, no widget is hovered.
    if (target == nullptr)
    {
        m_hover = nullptr;
        return;
    }
    if (m_inputManager.HasCapture(target) && !HitsInside(*target, event))
    {
        // Outside its own hit area the capture holder is told of the move but not entered.
        Deliver(*target, &IMouseTarget::OnMouseMove, event);
        return;
    }
    // Example: the pointer moves from widget A onto widget B. A heard the leave above, and B now
    // becomes the hover.
    m_hover = target;
    Deliver(*target, &IMouseTarget::OnMouseEnter, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseNotify(const IMouseEvent& event)
{
    if (ILightWidget* under = FindWidgetAt(event.GetPosition()))
    {
        Deliver(*under, &IMouseTarget::OnMouseNotify, event);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(const IEvent& event)
{
    // The hovered widget hears the leave with the event untranslated, and the hover is cleared
    // before the call.
    if (ILightWidget* const hover = std::exchange(m_hover, nullptr))
    {
        hover->GetInputMouseTarget().OnMouseLeave(event);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    // A drag is dropped when no widget holds the capture.
    const CWatch watch(*this, m_inputManager.GetCapture());
    if (watch.Get() == nullptr)
    {
        return;
    }
    // The drag has come back into the holder's hit area, so the holder becomes the hover and is
    // entered before it hears the drag.
    if (m_hover == nullptr && HitsInside(*watch.Get(), event))
    {
        m_hover = watch.Get();
        // The watch is checked after each delivery, because a handler may have removed the holder
        // from the tree.
        if (!Deliver(*m_hover, &IMouseTarget::OnMouseEnter, event) || watch.Get() == nullptr)
        {
            return;
        }
    }
    if (!Deliver(*watch.Get(), &IMouseTarget::OnMouseDrag, event) || watch.Get() == nullptr)
    {
        return;
    }
    ILightWidget& capture = *watch.Get();
    // The drag has moved out of the hit area while the holder was hovered, so the holder hears a
    // translated leave after the drag.
    if (m_hover != nullptr && capture.IsMouseOver() && !HitsInside(capture, event))
    {
        m_hover = nullptr;
        DeliverTranslatedLeave(capture, event);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    // The wheel event is passed on untranslated, in the adapter's coordinates.
    if (ILightWidget* focus = m_inputManager.GetFocus())
    {
        focus->GetInputMouseTarget().OnMouseWheel(event);
    }
}

// Keyboard target

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    // A key is dropped when no widget has the focus.
    if (ILightWidget* focus = m_inputManager.GetFocus())
    {
        focus->GetInputKeyboardTarget().OnKeyDown(event);
    }
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_inputManager.GetFocus())
    {
        focus->GetInputKeyboardTarget().OnKeyUp(event);
    }
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyNotify(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_inputManager.GetFocus())
    {
        focus->GetInputKeyboardTarget().OnKeyNotify(event);
    }
}

bool CLightWidgetAdapter::CKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    // Without a focused widget the answer is false; otherwise the focused widget decides.
    ILightWidget* focus = m_inputManager.GetFocus();
    return focus != nullptr && focus->GetInputKeyboardTarget().AcceptsKey(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusIn(const IEvent& event)
{
    // The manager tells the focused widget and marks the change as native, so that SetFocus leaves
    // the view alone.
    m_inputManager.OnNativeFocusIn(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusOut(const IEvent&)
{
    // The manager clears the focus without asking the native view, which has already lost it.
    m_inputManager.OnNativeFocusOut();
}

} // namespace Zindel::GUI
