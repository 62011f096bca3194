// The mouse and key handling of parameter buttons: each click moves the parameter to its next position.
#pragma once

#include "datamodel/controls/IParamControl.h"
#include "gui/CInputTargets.h"
#include "skin/widgets/CPushableWidgetState.h"

namespace Zindel::GUI
{
class ILightWidget;
}

namespace Zindel::DataModel::GUIWidgets
{

// A press begins a gesture and shows the button pushed; the release inside the button steps to the next
// position in the same gesture, wrapping from the last to the first while looping. Leaving the button
// while held ends the gesture without a step, and coming back with the button held begins a new one.
// Option-click and a right click reset to the default in a gesture of their own; "d" resets; Return, the
// arrows and the page keys press and release it like the mouse. Each handler then passes the event on to
// the delegate. The widget, the control and the state are not owned and must outlive it. GUI thread only.
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CButtonUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                       GUI::ILightWidget& widget, Controls::IParamControl& control,
                       CPushableWidgetState& state);
    CButtonUserControl(const CButtonUserControl&) = delete;
    CButtonUserControl& operator=(const CButtonUserControl&) = delete;
    ~CButtonUserControl() override = default;

    void SetLoop(bool loop) { m_loop = loop; }
    bool IsLoop() const { return m_loop; }
    // Pressing begins the gesture; releasing with `apply` steps first, then ends it. Nothing happens when
    // the button already is as asked.
    void SetPushed(bool pushed, bool apply);
    // Ends a press without a step, so that a button going away while held leaves no gesture open.
    void Release();

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    void OnFocusOut(const GUI::IEvent& event) override;

private:
    void Press(const GUI::IMouseEvent& event);
    void ReleaseLeft(const GUI::IMouseEvent& event);
    void Step();

    GUI::ILightWidget& m_widget;
    bool m_pushedWhenLeft = false;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
    bool m_loop = true;
    // Whether the right press began the gesture that its release ends.
    bool m_rightCapture = false;
};

} // namespace Zindel::DataModel::GUIWidgets
