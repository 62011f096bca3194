// The momentary switch's control: on while held by the mouse or a key, off when let go.
#include "skin/widgets/CToggleSwitchUserControl.h"

#include "gui/ILightWidget.h"
#include "skin/widgets/ButtonKeys.h"

namespace Zindel::DataModel::GUIWidgets
{

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* mouseDelegate,
                                                   GUI::IKeyboardTarget* keyboardDelegate,
                                                   GUI::ILightWidget& /*widget*/,
                                                   Controls::IParamControl& control,
                                                   CPushableWidgetState& state)
    : CMouseTarget(mouseDelegate), CKeyboardTarget(keyboardDelegate), m_control(control), m_state(state)
{
}

void CToggleSwitchUserControl::SetOn(bool on)
{
    if (on == m_on)
    {
        return;
    }
    m_on = on;
    if (on)
    {
        m_control.BeginCapture();
        m_control.SetPosition(1.0f);
    }
    else
    {
        m_control.SetPosition(0.0f);
        m_control.EndCapture();
    }
    m_state.SetPushed(on);
}

void CToggleSwitchUserControl::Release()
{
    m_onWhenLeft = false;
    SetOn(false);
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    SetOn(true);
    CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    SetOn(false);
    m_onWhenLeft = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // The second press of a double click comes without a button-down: it is a whole press and release.
    SetOn(true);
    CMouseTarget::OnLeftButtonDown(event);
    SetOn(false);
    m_onWhenLeft = false;
    CMouseTarget::OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CToggleSwitchUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    SetOn(m_onWhenLeft);
    CMouseTarget::OnMouseEnter(event);
}

void CToggleSwitchUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    m_onWhenLeft = m_on;
    SetOn(false);
    CMouseTarget::OnMouseLeave(event);
}

bool CToggleSwitchUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return IsPressKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CToggleSwitchUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsPressKey(event))
    {
        SetOn(true);
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsPressKey(event))
    {
        SetOn(false);
        // A hold that the pointer carried out of the switch is over: coming back holds nothing.
        m_onWhenLeft = false;
    }
    CKeyboardTarget::OnKeyUp(event);
}

void CToggleSwitchUserControl::OnFocusOut(const GUI::IEvent& event)
{
    CKeyboardTarget::OnFocusOut(event);
}

} // namespace Zindel::DataModel::GUIWidgets
