// The knob's keyboard control: steps, pages, reset and the edit window from keys.
#include "skin/widgets/CParamKnobKeyboardControl.h"

#include "gui/ILightWidget.h"
#include "skin/widgets/ParamKnobInput.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// Every key press and release sets fine mode from this Shift state.
bool ShiftDown(const GUI::IKeyEvent& event)
{
    return event.IsModifierDown(GUI::kShiftModifier);
}

} // namespace

using ParamKnobInput::IsCharacter;

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* delegate,
                                                     GUI::ILightWidget& widget,
                                                     Controls::IParamControl& control)
    : CKeyboardTarget(delegate), m_control(control), m_widget(widget)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

// A discrete configuration uses its own position step; otherwise a step is 1 / pixel range,
// divided by the fine factor in fine mode. With a pixel range of 60 and a fine factor of 10, a
// step is 0.1 / 60, about 0.0017.
float CParamKnobKeyboardControl::GetStep() const
{
    float step = 0.0f;
    if (ParamKnobInput::GetPositionsStep(m_control, step))
    {
        return step;
    }
    // A pixel range of 0 gives a step of 0, so the keys leave a continuous value where it is.
    if (m_pixelRange == 0.0f)
    {
        return 0.0f;
    }
    float factor = 1.0f;
    // A fine factor of 0 or less keeps the full step rather than dividing by it.
    if (m_control.IsFineMode() && m_control.GetFineFactor() > 0)
    {
        factor = 1.0f / static_cast<float>(m_control.GetFineFactor());
    }
    return factor / m_pixelRange;
}

void CParamKnobKeyboardControl::BeginKeyCapture()
{
    // BeginOwnCapture runs on every press. The flag, once set, stays set until a key release ends
    // the gesture, so a later press that finds the gesture open keeps the record that a key opened
    // it.
    m_keyCapture = ParamKnobInput::BeginOwnCapture(m_control) || m_keyCapture;
}

void CParamKnobKeyboardControl::MoveBySteps(float steps)
{
    BeginKeyCapture();
    m_control.SetPosition(m_control.GetPosition() + steps * GetStep());
}

void CParamKnobKeyboardControl::MoveByPages(int count)
{
    // Count pages of key step factor steps each: with a factor of 5, a count of -2 moves by -10
    // steps.
    MoveBySteps(static_cast<float>(count) * m_control.GetKeyStepFactor());
}

void CParamKnobKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // Fine mode is applied before any move, so GetStep uses the Shift state of this press.
    ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
    // A held key's repeat count multiplies the move: three repeats of Up move three steps.
    const int repeats = event.GetRepeatCount();
    // On a reversed control, "+" and "-" move the position the other way round; arrows and page
    // keys move it the same way either way.
    const int raise = m_control.IsReversed() ? -repeats : repeats;
    switch (event.GetKeyCode())
    {
    case GUI::IKeyEvent::kUpKey:
    case GUI::IKeyEvent::kRightKey:
        MoveBySteps(static_cast<float>(repeats));
        break;
    case GUI::IKeyEvent::kDownKey:
    case GUI::IKeyEvent::kLeftKey:
        MoveBySteps(static_cast<float>(-repeats));
        break;
    case GUI::IKeyEvent::kPageUpKey:
        MoveByPages(repeats);
        break;
    case GUI::IKeyEvent::kPageDownKey:
        MoveByPages(-repeats);
        break;
    default:
        if (IsCharacter(event, '+'))
        {
            MoveBySteps(static_cast<float>(raise));
        }
        else if (IsCharacter(event, '-'))
        {
            MoveBySteps(static_cast<float>(-raise));
        }
        else if (IsCharacter(event, 'D') || IsCharacter(event, 'd'))
        {
            m_control.ResetToDefault();
        }
        else if (IsCharacter(event, 'E') || IsCharacter(event, 'e'))
        {
            // The edit window opens at the point (0, 0) of the widget.
            ParamKnobInput::OpenEditWindow(m_editDialog, m_control, m_widget, Core::C2DPoint(0, 0));
        }
        break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    // Releasing Shift turns fine mode back off.
    ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
    // Shift only switches fine mode; any other accepted key ends the gesture a key press opened.
    if (m_keyCapture && event.GetKeyCode() != GUI::IKeyEvent::kShiftKey && AcceptsKey(event))
    {
        m_keyCapture = false;
        m_control.EndCapture();
    }
    CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    // Shift too: its press and release switch fine mode.
    return event.GetKeyCode() == GUI::IKeyEvent::kShiftKey || ParamKnobInput::IsKnobKey(event) ||
           CKeyboardTarget::AcceptsKey(event);
}

void CParamKnobKeyboardControl::OnFocusOut(const GUI::IEvent& event)
{
    CKeyboardTarget::OnFocusOut(event);
}

} // namespace Zindel::DataModel::GUIWidgets
