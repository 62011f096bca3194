// The mouse and key handling of momentary switches: the parameter is at its top while the switch is held.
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

// Holding the switch (the left button, Return, an arrow or a page key) begins a gesture and moves the
// parameter to position 1; letting it go moves it back to 0 and ends the gesture. Leaving the switch while
// holding it lets it go; coming back with the button still held holds it again. Focus loss changes
// nothing. Each handler then passes the event on to the delegate. The widget, the control and the state
// are not owned and must outlive it. GUI thread only.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                             GUI::ILightWidget& widget, Controls::IParamControl& control,
                             CPushableWidgetState& state);
    CToggleSwitchUserControl(const CToggleSwitchUserControl&) = delete;
    CToggleSwitchUserControl& operator=(const CToggleSwitchUserControl&) = delete;
    ~CToggleSwitchUserControl() override = default;

    // Nothing when the switch already is as asked.
    void SetOn(bool on);
    bool IsOn() const { return m_on; }
    // Lets the switch go and forgets a hold the pointer carried away, so that nothing stays held.
    void Release();

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    void OnFocusOut(const GUI::IEvent& event) override;

private:
    bool m_on = false;
    bool m_onWhenLeft = false;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
};

} // namespace Zindel::DataModel::GUIWidgets
