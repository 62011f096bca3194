// Targets that pass every notification on to another target.
#include "gui/CInputTargets.h"

namespace Zindel::GUI
{

// Each mouse notification goes to the delegate when one is set; without a delegate it is dropped
// and nothing else happens.
void CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnLeftButtonDown(event);
    }
}

void CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnLeftButtonUp(event);
    }
}

void CMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnLeftClick(event);
    }
}

void CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnLeftDoubleClick(event);
    }
}

void CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnRightButtonDown(event);
    }
}

void CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnRightButtonUp(event);
    }
}

void CMouseTarget::OnRightClick(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnRightClick(event);
    }
}

void CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnRightDoubleClick(event);
    }
}

void CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnMouseEnter(event);
    }
}

void CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnMouseMove(event);
    }
}

void CMouseTarget::OnMouseNotify(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnMouseNotify(event);
    }
}

// Leave carries a plain event rather than a mouse event, and it is forwarded the same way.
void CMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnMouseLeave(event);
    }
}

void CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnMouseDrag(event);
    }
}

// Wheel events follow the same rule and are forwarded only when a delegate is set.
void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnMouseWheel(event);
    }
}

// Key and focus notifications follow the mouse rule and are dropped without a delegate.
void CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnKeyDown(event);
    }
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnKeyUp(event);
    }
}

void CKeyboardTarget::OnKeyNotify(const IKeyEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnKeyNotify(event);
    }
}

// Focus changes are forwarded with the plain event they arrive with.
void CKeyboardTarget::OnFocusIn(const IEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnFocusIn(event);
    }
}

void CKeyboardTarget::OnFocusOut(const IEvent& event)
{
    if (m_delegate != nullptr)
    {
        m_delegate->OnFocusOut(event);
    }
}

// Without a delegate no key is accepted; with one, its answer is returned unchanged.
bool CKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    return m_delegate != nullptr && m_delegate->AcceptsKey(event);
}

// Unlike the mouse and keyboard targets, the widget-event forwarding does not check the delegate,
// so one must be set before any widget event arrives.
void CWidgetEventsTarget::OnSize(const ISizeEvent& event)
{
    m_delegate->OnSize(event);
}

void CWidgetEventsTarget::OnMove(const IPositionEvent& event)
{
    m_delegate->OnMove(event);
}

void CWidgetEventsTarget::OnEnable(const IEnableEvent& event)
{
    m_delegate->OnEnable(event);
}

void CWidgetEventsTarget::OnOtherEvent(const IEvent& event)
{
    m_delegate->OnOtherEvent(event);
}

void CWidgetEventsTarget::OnDestroy(const IEvent& event)
{
    m_delegate->OnDestroy(event);
}

// The delegate's answer to creation is returned unchanged.
bool CWidgetEventsTarget::OnCreate(const IWindowCreateEvent& event)
{
    return m_delegate->OnCreate(event);
}

// The pointer the delegate returns is passed back as it is.
void* CWidgetEventsTarget::OnWindowChanged(const IEvent& event)
{
    return m_delegate->OnWindowChanged(event);
}

} // namespace Zindel::GUI
