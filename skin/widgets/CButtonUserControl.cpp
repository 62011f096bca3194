// The parameter button's control: press, step at the release, resets and keys.
#include "skin/widgets/CButtonUserControl.h"

#include "gui/ILightWidget.h"
#include "skin/widgets/ButtonKeys.h"
#include "skin/widgets/ParamKnobInput.h"

#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// Only a character key whose character is exactly 'd' resets; no other key code or character
// matches.
bool IsResetKey(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == GUI::IKeyEvent::kCharacterKey && event.GetChar() == 'd';
}

} // namespace

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* mouseDelegate,
                                       GUI::IKeyboardTarget* keyboardDelegate, GUI::ILightWidget& widget,
                                       Controls::IParamControl& control, CPushableWidgetState& state)
    : CMouseTarget(mouseDelegate), CKeyboardTarget(keyboardDelegate), m_widget(widget), m_control(control),
      m_state(state)
{
}

// Rounds the current position to the nearest index, then moves one index up. For example, with 5
// visible steps, last is 4 and position 0.5 gives index 2, so the new position is 3/4 = 0.75; at
// position 1 the index is 4, so the position wraps to 0 while looping and stays put otherwise.
void CButtonUserControl::Step()
{
    const float positions = std::trunc(m_control.GetVisibleStepsCount());
    // The negated comparison also returns for a NaN or negative count.
    if (!(positions > 1.0f))
    {
        // Continuous, or a single position: nothing to step to.
        return;
    }
    const float last = positions - 1.0f;
    const double index = std::trunc(static_cast<double>(m_control.GetPosition() * last) + 0.5);
    if (index < static_cast<double>(last))
    {
        m_control.SetPosition(static_cast<float>((index + 1.0) / static_cast<double>(last)));
    }
    else if (m_loop)
    {
        m_control.SetPosition(0.0f);
    }
}

void CButtonUserControl::SetPushed(bool pushed, bool apply)
{
    // The flag rather than the shown state: a button disabled while held still ends its gesture.
    if (pushed == m_state.IsPushed())
    {
        return;
    }
    // Because of the early return, each BeginCapture here is matched by exactly one EndCapture on
    // the way back to unpushed.
    if (pushed)
    {
        m_control.BeginCapture();
    }
    else
    {
        if (apply)
        {
            Step();
        }
        m_control.EndCapture();
    }
    // The flag is set last, after the gesture calls, and it is what the early return at the next
    // call compares against.
    m_state.SetPushed(pushed);
}

// Clearing the remembered press first means a later mouse enter restores nothing.
void CButtonUserControl::Release()
{
    m_pushedWhenLeft = false;
    SetPushed(false, false);
}

void CButtonUserControl::Press(const GUI::IMouseEvent& event)
{
    // Fine mode follows Shift on every press, including the Option-click reset.
    ParamKnobInput::ApplyFineMode(m_control, event.IsModifierDown(GUI::kShiftModifier));
    if (event.IsModifierDown(GUI::kAltModifier))
    {
        // EndCapture is called only when BeginOwnCapture reports that it opened the gesture, so a
        // gesture opened elsewhere stays open. The button is not pushed, so the matching release
        // finds nothing to end.
        const bool began = ParamKnobInput::BeginOwnCapture(m_control);
        m_control.ResetToDefault();
        if (began)
        {
            m_control.EndCapture();
        }
        return;
    }
    SetPushed(true, true);
}

void CButtonUserControl::ReleaseLeft(const GUI::IMouseEvent& event)
{
    ParamKnobInput::ApplyFineMode(m_control, event.IsModifierDown(GUI::kShiftModifier));
    // The step applies only if the pointer is still over the widget. If the pointer left,
    // OnMouseLeave already ended the gesture and this call returns early.
    SetPushed(false, m_widget.IsMouseOver());
    m_pushedWhenLeft = false;
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    // The button's own handling runs before the base class passes the event on to the delegate.
    Press(event);
    CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    ReleaseLeft(event);
    CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // The second press of a double click comes without a button-down: it is a whole click of its own.
    Press(event);
    ReleaseLeft(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    // BeginOwnCapture sits on the left of the `||`, so it runs on every right press. A flag that
    // is already set stays set, so the gesture it marks is still ended on release.
    m_rightCapture = ParamKnobInput::BeginOwnCapture(m_control) || m_rightCapture;
    m_control.ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    // Ends the gesture only when a right press began it.
    if (m_rightCapture)
    {
        m_rightCapture = false;
        m_control.EndCapture();
    }
    CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    // Re-entering with a remembered press begins a new gesture. With nothing remembered, this
    // returns early because the button was released on leaving.
    SetPushed(m_pushedWhenLeft, false);
    CMouseTarget::OnMouseEnter(event);
}

void CButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // The pushed state is read before SetPushed clears it.
    m_pushedWhenLeft = m_state.IsPushed();
    SetPushed(false, false);
    CMouseTarget::OnMouseLeave(event);
}

// The button claims its reset and press keys; any other key is left to the base class.
bool CButtonUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return IsResetKey(event) || IsPressKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // The reset check comes first, so a key that is a reset key never presses. A repeated key-down
    // on a held button returns early in SetPushed.
    if (IsResetKey(event))
    {
        m_control.ResetToDefault();
    }
    else if (IsPressKey(event))
    {
        SetPushed(true, true);
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsPressKey(event))
    {
        SetPushed(false, true);
        // A key press that the pointer carried out of the button is over: coming back presses nothing.
        m_pushedWhenLeft = false;
    }
    CKeyboardTarget::OnKeyUp(event);
}

void CButtonUserControl::OnFocusOut(const GUI::IEvent& event)
{
    // Only passes the event on; the push state is left as it is.
    CKeyboardTarget::OnFocusOut(event);
}

} // namespace Zindel::DataModel::GUIWidgets
