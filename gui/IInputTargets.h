// The targets to which a native widget hands its mouse, keyboard, and window and life-cycle events.
#pragma once

#include "gui/IEvent.h"

namespace Zindel::GUI
{

class IMouseTarget
{
public:
    virtual void OnLeftButtonDown(const IMouseEvent& event) = 0;
    virtual void OnLeftButtonUp(const IMouseEvent& event) = 0;
    // After the release of a press that was seen: a single click, then a double click.
    virtual void OnLeftClick(const IMouseEvent& event) = 0;
    virtual void OnLeftDoubleClick(const IMouseEvent& event) = 0;
    virtual void OnRightButtonDown(const IMouseEvent& event) = 0;
    virtual void OnRightButtonUp(const IMouseEvent& event) = 0;
    virtual void OnRightClick(const IMouseEvent& event) = 0;
    virtual void OnRightDoubleClick(const IMouseEvent& event) = 0;
    virtual void OnMouseEnter(const IMouseEvent& event) = 0;
    // Moved with no button held.
    virtual void OnMouseMove(const IMouseEvent& event) = 0;
    // Not raised by the native layer; passed on like the others.
    virtual void OnMouseNotify(const IMouseEvent& event) = 0;
    // A mouse event when a pointer move noticed it, a plain event when the platform reported the exit.
    virtual void OnMouseLeave(const IEvent& event) = 0;
    // Moved with a button held.
    virtual void OnMouseDrag(const IMouseEvent& event) = 0;
    virtual void OnMouseWheel(const IMouseWheelEvent& event) = 0;
    virtual ~IMouseTarget() = default;
};

class IKeyboardTarget
{
public:
    // Key presses and releases arrive only after AcceptsKey answered true.
    virtual void OnKeyDown(const IKeyEvent& event) = 0;
    virtual void OnKeyUp(const IKeyEvent& event) = 0;
    // Not raised by the native layer; passed on.
    virtual void OnKeyNotify(const IKeyEvent& event) = 0;
    // False sends the key to the platform's own handling instead.
    virtual bool AcceptsKey(const IKeyEvent& event) = 0;
    virtual void OnFocusIn(const IEvent& event) = 0;
    virtual void OnFocusOut(const IEvent& event) = 0;
    virtual ~IKeyboardTarget() = default;
};

class IWidgetBaseEventsTarget
{
public:
    virtual void OnSize(const ISizeEvent& event) = 0;
    virtual void OnMove(const IPositionEvent& event) = 0;
    virtual void OnEnable(const IEnableEvent& event) = 0;
    // Not raised by the native layer.
    virtual void OnOtherEvent(const IEvent& event) = 0;
    virtual ~IWidgetBaseEventsTarget() = default;
};

class IWidgetEventsTarget : public IWidgetBaseEventsTarget
{
public:
    // False makes the creator destroy the native object again at once.
    virtual bool OnCreate(const IWindowCreateEvent& event) = 0;
    virtual void OnDestroy(const IEvent& event) = 0;
    // The native view moved into another window or out of one; answers the default handling's result.
    virtual void* OnWindowChanged(const IEvent& event) = 0;
    ~IWidgetEventsTarget() override = default;
};

} // namespace Zindel::GUI
