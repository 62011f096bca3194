// The default targets of every native widget: they hand the native message behind an event to the
// widget's window procedure, that is to the platform's own handling.
#pragma once

#include "gui/IInputTargets.h"
#include "gui/IObject.h"

namespace Zindel::GUI
{

// The window procedure is the owner's, not owned.
class CNativeMouseTarget : public IMouseTarget
{
public:
    explicit CNativeMouseTarget(IWindowProc* windowProc) : m_windowProc(windowProc) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    // The press and release already went to the platform; the click is the toolkit's own.
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override;
    // Entering, moving and leaving are the toolkit's own notifications.
    void OnMouseEnter(const IMouseEvent&) override {}
    void OnMouseMove(const IMouseEvent&) override {}
    void OnMouseNotify(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent&) override {}
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;
    ~CNativeMouseTarget() override = default;

private:
    IWindowProc* m_windowProc;
};

// Accepts no key, so the platform handles every key itself.
class CNativeKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CNativeKeyboardTarget(IWindowProc* windowProc) : m_windowProc(windowProc) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyNotify(const IKeyEvent& event) override;
    bool AcceptsKey(const IKeyEvent&) override { return false; }
    void OnFocusIn(const IEvent& event) override;
    void OnFocusOut(const IEvent& event) override;
    ~CNativeKeyboardTarget() override = default;

private:
    IWindowProc* m_windowProc;
};

class CNativeWidgetEventsHandler : public IWidgetEventsTarget
{
public:
    explicit CNativeWidgetEventsHandler(IWindowProc* windowProc) : m_windowProc(windowProc) {}

    void OnSize(const ISizeEvent&) override {}
    void OnMove(const IPositionEvent&) override {}
    void OnEnable(const IEnableEvent&) override {}
    void OnOtherEvent(const IEvent&) override {}
    // The widget keeps its native object.
    bool OnCreate(const IWindowCreateEvent&) override { return true; }
    void OnDestroy(const IEvent&) override {}
    // The window procedure gives no result back, so these answer null once it ran.
    void* OnWindowChanged(const IEvent& event) override;
    virtual void* OnNativeEvent(const IEvent& event);
    ~CNativeWidgetEventsHandler() override = default;

private:
    IWindowProc* m_windowProc;
};

} // namespace Zindel::GUI
