// The scratch pad's keyboard control: steps and pages on x and y, steps on z, reset and the edit window.
#include "skin/widgets/CScratchPadKeyboardControl.h"

#include "gui/ILightWidget.h"
#include "skin/widgets/ParamKnobInput.h"

namespace Zindel::DataModel::GUIWidgets
{

using ParamKnobInput::IsCharacter;

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* delegate,
                                                       GUI::ILightWidget& widget, Controls::IParamControl& x,
                                                       Controls::IParamControl& y, Controls::IParamControl& z)
    : CKeyboardTarget(delegate), m_widget(widget), m_controls{&x, &y, &z}
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl()
{
    m_editDialog.reset();
    // Only the axes whose flag is still set are ended, which are the gestures a key press began
    // and no accepted release has closed yet. Other gestures open on the controls are left as they
    // are.
    for (int axis = 0; axis < kAxes; ++axis)
    {
        if (m_keyCaptures[axis])
        {
            m_controls[axis]->EndCapture();
        }
    }
}

float CScratchPadKeyboardControl::GetStep(const Controls::IParamControl& viewer, float pixelRange)
{
    float step = 0.0f;
    // When GetPositionsStep supplies a step, that step is returned unchanged, and the pixel range
    // and fine mode play no part.
    if (ParamKnobInput::GetPositionsStep(viewer, step))
    {
        return step;
    }
    // A zero range would divide by zero, so the step is 0 and the move changes nothing.
    if (pixelRange == 0.0f)
    {
        return 0.0f;
    }
    // Example: with a pixel range of 40 the step is 0.025, and in fine mode with a fine factor of
    // 10 it becomes 0.0025.
    step = 1.0f / pixelRange;
    // A fine factor of 0 or less is ignored, which leaves the coarse step.
    if (viewer.IsFineMode() && viewer.GetFineFactor() > 0)
    {
        step /= static_cast<float>(viewer.GetFineFactor());
    }
    return step;
}

void CScratchPadKeyboardControl::MoveByPages(Controls::IParamControl& viewer, int count, float pixelRange)
{
    // The viewer is matched against the three controls so that the right capture flag is set. A
    // viewer that is none of them is not moved at all.
    for (int axis = 0; axis < kAxes; ++axis)
    {
        if (m_controls[axis] == &viewer)
        {
            // The flag is OR-ed so that a press which begins no gesture cannot clear a flag set by
            // an earlier press.
            m_keyCaptures[axis] = ParamKnobInput::BeginOwnCapture(viewer) || m_keyCaptures[axis];
            // Example: count 2, key step factor 10, pixel range 40 and no discrete step give 2 ×
            // 10 × 0.025 = 0.5.
            viewer.SetPosition(viewer.GetPosition() + static_cast<float>(count) * viewer.GetKeyStepFactor() *
                                                          GetStep(viewer, pixelRange));
            return;
        }
    }
}

void CScratchPadKeyboardControl::MoveBySteps(EAxis axis, float steps)
{
    Controls::IParamControl& control = *m_controls[axis];
    // OR-ing keeps a flag set by an earlier press, so the release still ends that gesture even
    // when this call begins none.
    m_keyCaptures[axis] = ParamKnobInput::BeginOwnCapture(control) || m_keyCaptures[axis];
    control.SetPosition(control.GetPosition() + steps * GetStep(control, m_pixelRanges[axis]));
}

void CScratchPadKeyboardControl::ApplyFineModes(bool shift)
{
    for (Controls::IParamControl* control : m_controls)
    {
        // Shift switches all three controls, z included, so every step that follows uses the fine
        // step.
        control->SetFineMode(shift);
    }
}

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // Fine mode is set before any move, so GetStep already sees the Shift state of this event.
    ApplyFineModes(event.IsModifierDown(GUI::kShiftModifier));
    // Each move is scaled by the repeat count, so one event can stand for several steps.
    const int repeats = event.GetRepeatCount();
    switch (event.GetKeyCode())
    {
    case GUI::IKeyEvent::kUpKey:
        MoveBySteps(kY, static_cast<float>(repeats));
        break;
    case GUI::IKeyEvent::kDownKey:
        MoveBySteps(kY, static_cast<float>(-repeats));
        break;
    case GUI::IKeyEvent::kRightKey:
        MoveBySteps(kX, static_cast<float>(repeats));
        break;
    case GUI::IKeyEvent::kLeftKey:
        MoveBySteps(kX, static_cast<float>(-repeats));
        break;
    case GUI::IKeyEvent::kPageUpKey:
        MoveByPages(*m_controls[kY], repeats, m_pixelRanges[kY]);
        break;
    case GUI::IKeyEvent::kPageDownKey:
        MoveByPages(*m_controls[kY], -repeats, m_pixelRanges[kY]);
        break;
    default:
    {
        // Example: with 3 repeats on a reversed z, "+" moves z by -3 steps and "-" by +3.
        const int raise = m_controls[kZ]->IsReversed() ? -repeats : repeats;
        if (IsCharacter(event, '+'))
        {
            MoveBySteps(kZ, static_cast<float>(raise));
        }
        else if (IsCharacter(event, '-'))
        {
            MoveBySteps(kZ, static_cast<float>(-raise));
        }
        else if (IsCharacter(event, 'D') || IsCharacter(event, 'd'))
        {
            // The reset runs directly on all three controls and begins no gesture here.
            for (Controls::IParamControl* control : m_controls)
            {
                control->ResetToDefault();
            }
        }
        else if ((IsCharacter(event, 'E') || IsCharacter(event, 'e')) && m_zEdit)
        {
            // The window opens at the centre of the widget's graphics, using integer halves: a 200
            // × 101 size gives the point (100, 50).
            const Core::C2DSize size = m_widget.GetGraphics().GetSize();
            ParamKnobInput::OpenEditWindow(m_editDialog, *m_controls[kZ], m_widget,
                                           Core::C2DPoint(size.width / 2, size.height / 2));
        }
        break;
    }
    }
    // Every key is passed on to the delegate, whether it was handled here or not.
    CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    // Only the release of an accepted key ends gestures. The release of any other key leaves them
    // open.
    if (AcceptsKey(event))
    {
        for (int axis = 0; axis < kAxes; ++axis)
        {
            if (m_keyCaptures[axis])
            {
                m_keyCaptures[axis] = false;
                m_controls[axis]->EndCapture();
            }
        }
    }
    // This runs for every release, accepted or not, so the fine mode of all three controls follows
    // the release's Shift state.
    ApplyFineModes(event.IsModifierDown(GUI::kShiftModifier));
    CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    // The knob keys are accepted here in addition to whatever the base class accepts.
    return ParamKnobInput::IsKnobKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CScratchPadKeyboardControl::OnFocusOut(const GUI::IEvent& event)
{
    // Losing focus only reaches the base class. Gestures held by key presses stay open until an
    // accepted key is released or the control is destroyed.
    CKeyboardTarget::OnFocusOut(event);
}

} // namespace Zindel::DataModel::GUIWidgets
