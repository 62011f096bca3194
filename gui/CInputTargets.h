// Targets that pass every notification on to another target: the bases of the controls, which override
// what they handle and call the base for the rest.
#pragma once

#include "gui/IInputTargets.h"

namespace Zindel::GUI
{

// The delegate is not owned; without one every notification is ignored.
class CMouseTarget : public IMouseTarget
{
public:
    explicit CMouseTarget(IMouseTarget* delegate) : m_delegate(delegate) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseNotify(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;
    ~CMouseTarget() override = default;

private:
    IMouseTarget* m_delegate;
};

// The delegate is not owned; without one every notification is ignored and no key is accepted.
class CKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CKeyboardTarget(IKeyboardTarget* delegate) : m_delegate(delegate) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyNotify(const IKeyEvent& event) override;
    bool AcceptsKey(const IKeyEvent& event) override;
    void OnFocusIn(const IEvent& event) override;
    void OnFocusOut(const IEvent& event) override;
    ~CKeyboardTarget() override = default;

private:
    IKeyboardTarget* m_delegate;
};

// The delegate is not owned and must not be null.
class CWidgetEventsTarget : public IWidgetEventsTarget
{
public:
    explicit CWidgetEventsTarget(IWidgetEventsTarget* delegate) : m_delegate(delegate) {}

    void OnSize(const ISizeEvent& event) override;
    void OnMove(const IPositionEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;
    void OnOtherEvent(const IEvent& event) override;
    bool OnCreate(const IWindowCreateEvent& event) override;
    void OnDestroy(const IEvent& event) override;
    void* OnWindowChanged(const IEvent& event) override;
    ~CWidgetEventsTarget() override = default;

private:
    IWidgetEventsTarget* m_delegate;
};

} // namespace Zindel::GUI
