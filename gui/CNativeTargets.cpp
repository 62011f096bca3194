// The default targets of every native widget, which hand events to the window procedure.
#include "gui/CNativeTargets.h"

namespace Zindel::GUI
{

namespace
{

// Every forwarding handler in this file comes through here. It passes the native message behind
// the event, not the toolkit event, so the platform sees what it sent.
void CallWindowProc(IWindowProc* windowProc, const IEvent& event)
{
    // A target built with a null window procedure drops each event quietly instead of failing.
    if (windowProc != nullptr)
    {
        windowProc->WindowProc(event.GetNativeEvent());
    }
}

} // namespace

// The mouse handlers here forward press, release, click, double click, notify, drag and wheel
// unchanged. The right click, enter, move and leave handlers in the header forward nothing.
void CNativeMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnMouseNotify(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

// Key and focus events all go to the platform unchanged, whatever AcceptsKey answers.
void CNativeKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeKeyboardTarget::OnKeyNotify(const IKeyEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeKeyboardTarget::OnFocusIn(const IEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void CNativeKeyboardTarget::OnFocusOut(const IEvent& event)
{
    CallWindowProc(m_windowProc, event);
}

void* CNativeWidgetEventsHandler::OnWindowChanged(const IEvent& event)
{
    CallWindowProc(m_windowProc, event);
    // The answer is null whether or not a window procedure was set.
    return nullptr;
}

void* CNativeWidgetEventsHandler::OnNativeEvent(const IEvent& event)
{
    CallWindowProc(m_windowProc, event);
    return nullptr;
}

} // namespace Zindel::GUI
