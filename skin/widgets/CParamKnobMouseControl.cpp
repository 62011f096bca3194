// The knob's mouse control: drags with fine mode, wheel steps, resets and the edit window.
#include "skin/widgets/CParamKnobMouseControl.h"

#include "gui/ILightWidget.h"
#include "skin/widgets/ParamKnobInput.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{
// Every mouse handler sets fine mode from this Shift state.
bool ShiftDown(const GUI::IMouseEvent& event)
{
    return event.IsModifierDown(GUI::kShiftModifier);
}
} // namespace

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                                               CPushableWidgetState& state, Controls::IParamControl& control)
    : CMouseTarget(delegate), m_widget(widget), m_control(control), m_state(state)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

// With Option held, the value resets inside a gesture that is ended at once, and only if this call
// began it, so a gesture already open stays open; no drag starts. Otherwise the start position,
// origin point and fine mode are kept for OnMouseDrag.
void CParamKnobMouseControl::StartDragOrReset(const GUI::IMouseEvent& event, bool began)
{
    ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
    if (event.IsModifierDown(GUI::kAltModifier))
    {
        const bool resetBegan = ParamKnobInput::BeginOwnCapture(m_control);
        m_control.ResetToDefault();
        if (resetBegan)
        {
            m_control.EndCapture();
        }
        return;
    }
    m_dragging = true;
    m_startPosition = m_control.GetPosition();
    m_origin = event.GetPosition();
    m_lastPoint = m_origin;
    m_fine = m_control.IsFineMode();
    // BeginOwnCapture runs on every press; the flag is also set when the derived control began the
    // gesture, or when it was already set, so the release ends it.
    m_dragCapture = ParamKnobInput::BeginOwnCapture(m_control) || began || m_dragCapture;
    m_state.SetPushed(true);
}

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    StartDragOrReset(event);
    CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
    // An Option-click leaves m_dragging false, so its release ends no gesture and leaves the
    // pushed state alone.
    if (m_dragging)
    {
        m_dragging = false;
        if (m_dragCapture)
        {
            m_dragCapture = false;
            m_control.EndCapture();
        }
        m_state.SetPushed(false);
    }
    CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
    // The edit window opens where the double click landed.
    ParamKnobInput::OpenEditWindow(m_editDialog, m_control, m_widget, event.GetPosition());
    CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
    // The reset's gesture stays open until the right button's release, which ends it only when
    // this press began it.
    m_rightCapture = ParamKnobInput::BeginOwnCapture(m_control) || m_rightCapture;
    m_control.ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
    if (m_rightCapture)
    {
        m_rightCapture = false;
        m_control.EndCapture();
    }
    CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_dragging)
    {
        const float factor = ParamKnobInput::ApplyFineMode(m_control, ShiftDown(event));
        const bool fine = m_control.IsFineMode();
        // On a change of fine mode, the drag restarts from the last pointer point and the present
        // value, so the new factor applies only to movement from there.
        if (fine != m_fine)
        {
            // Going on from where the pointer and the value are now, so the value never jumps.
            m_origin = m_lastPoint;
            m_startPosition = m_control.GetPosition();
        }
        const Core::C2DPoint point = event.GetPosition();
        // Vertically the delta is origin.y minus point.y. With a pixel range of 60, a factor of 1
        // and a start position of 0.2, a delta of 30 sets 0.2 + 30 / 60 = 0.7.
        const int delta = m_horizontal ? point.x - m_origin.x : m_origin.y - point.y;
        // A pixel range of 0 leaves the value where it is while the drag goes on.
        if (m_pixelRange != 0.0f)
        {
            m_control.SetPosition(m_startPosition + factor * static_cast<float>(delta) / m_pixelRange);
        }
        m_lastPoint = point;
        m_fine = fine;
    }
    // The delegate hears every pointer move alike.
    CMouseTarget::OnMouseMove(event);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    const float factor = ParamKnobInput::ApplyFineMode(m_control, event.IsModifierDown(GUI::kShiftModifier));
    const float ticks = static_cast<float>(event.GetDelta());
    float delta = 0.0f;
    float step = 0.0f;
    // Example: a continuous parameter, 2 ticks, a pixel range of 60 and a factor of 1 give 2 / 60,
    // about 0.033.
    if (ParamKnobInput::GetPositionsStep(m_control, step))
    {
        delta = ticks * step;
    }
    else if (m_pixelRange != 0.0f)
    {
        delta = ticks / m_pixelRange * factor;
    }
    // Each wheel event is its own gesture, ended here only if this call began it.
    const bool began = ParamKnobInput::BeginOwnCapture(m_control);
    m_control.SetPosition(m_control.GetPosition() + delta);
    if (began)
    {
        m_control.EndCapture();
    }
    // Fine mode goes off after each wheel event, whatever the Shift state.
    m_control.SetFineMode(false);
    CMouseTarget::OnMouseWheel(event);
}

} // namespace Zindel::DataModel::GUIWidgets
