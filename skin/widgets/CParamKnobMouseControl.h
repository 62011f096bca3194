// The mouse handling of knobs and of the widgets built on them: drags, the wheel, resets and the edit window.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "datamodel/controls/IParamControl.h"
#include "gui/CInputTargets.h"
#include "skin/widgets/CGUISysParamFineEditDialog.h"
#include "skin/widgets/CPushableWidgetState.h"

#include <memory>

namespace Zindel::GUI
{
class ILightWidget;
}

namespace Zindel::DataModel::GUIWidgets
{

// Each handler does its work and then passes the event on to the delegate. Dragging up (or right when
// horizontal) over the pixel range sweeps the whole range, fine ratio times as far with Shift; a drag is
// one gesture, from the left press to its release, during which the state shows pushed. Option-click and
// a right click reset to the default in a gesture of their own; a double click opens the edit window.
// The widget, the state and the control are not owned and must outlive the control. GUI thread only.
class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
    CParamKnobMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                           CPushableWidgetState& state, Controls::IParamControl& control);
    CParamKnobMouseControl(const CParamKnobMouseControl&) = delete;
    CParamKnobMouseControl& operator=(const CParamKnobMouseControl&) = delete;
    // Closes its edit window, which ends that window's gesture.
    ~CParamKnobMouseControl() override;

    void SetPixelRange(int pixels) { m_pixelRange = static_cast<float>(pixels); }
    float GetPixelRange() const { return m_pixelRange; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsDragging() const { return m_dragging; }
    // The open edit window; null when none.
    CGUISysParamFineEditDialog* GetEditDialog() const { return m_editDialog.get(); }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Ends only a gesture that its press began: the release of an Option-click ends nothing, and a drag
    // over an open edit window leaves the window's gesture alone.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    // One gesture per event: a discrete parameter moves one position per tick, a continuous one a
    // pixel's worth of drag per tick.
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

protected:
    // The knob's press, for derived controls that do their own work first; `began` tells that the derived
    // control already began the drag's gesture.
    void StartDragOrReset(const GUI::IMouseEvent& event, bool began = false);
    Controls::IParamControl& GetControl() const { return m_control; }

private:
    GUI::ILightWidget& m_widget;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
    bool m_dragging = false;
    // Whether the drag, or the right press, began the gesture that its release ends.
    bool m_dragCapture = false;
    bool m_rightCapture = false;
    bool m_fine = false;
    Core::C2DPoint m_origin;
    Core::C2DPoint m_lastPoint;
    float m_startPosition = 0.0f;
    float m_pixelRange = 60.0f;
    bool m_horizontal = false;
    std::unique_ptr<CGUISysParamFineEditDialog> m_editDialog;
};

} // namespace Zindel::DataModel::GUIWidgets
