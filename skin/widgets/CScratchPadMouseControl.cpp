// The scratch pad's mouse control: two-axis drags, the wheel on z, resets and the edit window of z.
#include "skin/widgets/CScratchPadMouseControl.h"

#include "gui/ILightWidget.h"
#include "skin/widgets/ParamKnobInput.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{

// Gives the scale a fine drag applies: 1 / fine factor, so a factor of 4 gives 0.25, and a factor
// of 0 or less gives 1.
float FineFactorOf(const Controls::IParamControl& control)
{
    const int ratio = control.GetFineFactor();
    return ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

} // namespace

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : CMouseTarget(delegate), m_widget(widget), m_controls{&x, &y, &z}
{
}

CScratchPadMouseControl::~CScratchPadMouseControl()
{
    m_editDialog.reset();
    // The drag's gestures and the right press's remaining gestures are ended. Any other gesture on
    // the controls is left alone.
    EndOwnCaptures(m_dragCaptures);
    EndOwnCaptures(m_rightCaptures);
}

bool CScratchPadMouseControl::ApplyDragFineMode(bool shift)
{
    m_controls[kX]->SetFineMode(shift);
    m_controls[kY]->SetFineMode(shift);
    // This reports the modes the controls now hold rather than echoing the Shift flag.
    return m_controls[kX]->IsFineMode() || m_controls[kY]->IsFineMode();
}

// Each set flag is cleared as its gesture ends, so calling this again ends nothing a second time.
void CScratchPadMouseControl::EndOwnCaptures(bool (&began)[kAxes])
{
    for (int axis = 0; axis < kAxes; ++axis)
    {
        if (began[axis])
        {
            began[axis] = false;
            m_controls[axis]->EndCapture();
        }
    }
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (event.IsModifierDown(GUI::kAltModifier))
    {
        // Option-click keeps its flags in a local record, so every gesture this reset begins is
        // ended before the handler returns.
        bool began[kAxes] = {false, false, false};
        for (int axis = 0; axis < kAxes; ++axis)
        {
            began[axis] = ParamKnobInput::BeginOwnCapture(*m_controls[axis]);
        }
        for (Controls::IParamControl* control : m_controls)
        {
            control->ResetToDefault();
        }
        EndOwnCaptures(began);
    }
    else
    {
        // The drag records its start values and origin point. Each move then sets the positions
        // absolutely from these, rather than adding deltas.
        m_dragging = true;
        m_startPositions[kX] = m_controls[kX]->GetPosition();
        m_startPositions[kY] = m_controls[kY]->GetPosition();
        m_origin = event.GetPosition();
        m_lastPoint = m_origin;
        // m_fine keeps the mode the drag is in, so OnMouseDrag can notice when Shift changes.
        m_fine = ApplyDragFineMode(event.IsModifierDown(GUI::kShiftModifier));
        // z gets no gesture, because a drag never moves it.
        for (const int axis : {kX, kY})
        {
            m_dragCaptures[axis] = ParamKnobInput::BeginOwnCapture(*m_controls[axis]) || m_dragCaptures[axis];
        }
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_dragging)
    {
        const bool fine = ApplyDragFineMode(event.IsModifierDown(GUI::kShiftModifier));
        // A change of fine mode rebases the drag, so the new scale applies only to motion from
        // this point on.
        if (fine != m_fine)
        {
            // Going on from where the pointer and the values are now, so neither value jumps.
            m_origin = m_lastPoint;
            m_startPositions[kX] = m_controls[kX]->GetPosition();
            m_startPositions[kY] = m_controls[kY]->GetPosition();
        }
        const float factorX = fine ? FineFactorOf(*m_controls[kX]) : 1.0f;
        const float factorY = fine ? FineFactorOf(*m_controls[kY]) : 1.0f;
        const Core::C2DPoint point = event.GetPosition();
        // In float: far-apart points would overflow an int difference.
        const float dx = static_cast<float>(point.x) - static_cast<float>(m_origin.x);
        // Screen y grows downward, so the subtraction is reversed: moving up 10 pixels gives dy =
        // +10.
        const float dy = static_cast<float>(m_origin.y) - static_cast<float>(point.y);
        // A zero range leaves the axis unmoved instead of dividing by zero.
        if (m_pixelRanges[kX] != 0.0f)
        {
            // Example: with a pixel range of 40 and a fine factor of 4, 20 pixels right of the
            // origin in fine mode gives start + 20 × 0.25 / 40 = start + 0.125.
            m_controls[kX]->SetPosition(m_startPositions[kX] + dx * factorX / m_pixelRanges[kX]);
        }
        if (m_pixelRanges[kY] != 0.0f)
        {
            m_controls[kY]->SetPosition(m_startPositions[kY] + dy * factorY / m_pixelRanges[kY]);
        }
        // The last point is what a later fine-mode switch rebases from.
        m_lastPoint = point;
        m_fine = fine;
    }
    // The delegate receives the drag through OnMouseMove.
    CMouseTarget::OnMouseMove(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    // Only a drag begun by a left press has gestures to end here. An Option-click has already
    // closed its own.
    if (m_dragging)
    {
        m_dragging = false;
        EndOwnCaptures(m_dragCaptures);
    }
    // Fine mode of x and y is set from Shift even when no drag was running.
    ApplyDragFineMode(event.IsModifierDown(GUI::kShiftModifier));
    CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    for (int axis = 0; axis < kAxes; ++axis)
    {
        // Each axis is reset inside a gesture that stays open until the right button is released.
        // OR-ing keeps flags from an earlier press.
        m_rightCaptures[axis] = ParamKnobInput::BeginOwnCapture(*m_controls[axis]) || m_rightCaptures[axis];
        m_controls[axis]->ResetToDefault();
    }
    CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    EndOwnCaptures(m_rightCaptures);
    CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (m_zEdit)
    {
        ParamKnobInput::OpenEditWindow(m_editDialog, *m_controls[kZ], m_widget, event.GetPosition());
    }
    CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    Controls::IParamControl& z = *m_controls[kZ];
    // The wheel's gesture lasts only for this event. It is ended only if this call began it, so a
    // gesture already open on z is left alone.
    const bool began = ParamKnobInput::BeginOwnCapture(z);
    const float factor = ParamKnobInput::ApplyFineMode(z, event.IsModifierDown(GUI::kShiftModifier));
    const float ticks = static_cast<float>(event.GetDelta());
    float delta = 0.0f;
    float step = 0.0f;
    if (ParamKnobInput::GetPositionsStep(z, step))
    {
        // Discrete: one position per wheel tick, so 3 ticks with a step of 0.1 move z by 0.3.
        delta = ticks * step;
    }
    else if (m_pixelRanges[kZ] != 0.0f)
    {
        // Continuous: 2 ticks over a range of 40 with a factor of 1 move z by 0.05. With a zero
        // range, delta stays 0.
        delta = ticks / m_pixelRanges[kZ] * factor;
    }
    z.SetPosition(z.GetPosition() + delta);
    // Fine mode is turned off again so that it does not outlast this wheel event.
    z.SetFineMode(false);
    if (began)
    {
        z.EndCapture();
    }
    CMouseTarget::OnMouseWheel(event);
}

} // namespace Zindel::DataModel::GUIWidgets
