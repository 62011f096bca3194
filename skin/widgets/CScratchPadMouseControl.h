// The mouse handling of the scratch pad and the joystick: x and y dragged together, z on the wheel.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "datamodel/controls/IParamControl.h"
#include "gui/CInputTargets.h"
#include "skin/widgets/CGUISysParamFineEditDialog.h"

#include <memory>

namespace Zindel::GUI
{
class ILightWidget;
}

namespace Zindel::DataModel::GUIWidgets
{

// Each handler does its work and then passes the event on to the delegate. A drag moves x with the
// horizontal and y with the vertical motion (up raises y), each over its own pixel range and fine ratio,
// in one gesture per axis from the press to the release; z takes no part in it. The wheel moves z in a
// gesture per step. Option-click resets x, y and z in one gesture each; a right press resets them and its
// release ends their gestures. A double click opens the edit window of z while z editing is on. Every
// end closes only a gesture that this control began, so an open edit window's gesture is left alone.
// The widget and the controls are not owned and must outlive the mouse control. GUI thread only.
class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
    CScratchPadMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                            Controls::IParamControl& x, Controls::IParamControl& y,
                            Controls::IParamControl& z);
    CScratchPadMouseControl(const CScratchPadMouseControl&) = delete;
    CScratchPadMouseControl& operator=(const CScratchPadMouseControl&) = delete;
    // Closes its edit window and ends the gestures it still holds.
    ~CScratchPadMouseControl() override;

    void SetXPixelRange(int pixels) { m_pixelRanges[kX] = static_cast<float>(pixels); }
    void SetYPixelRange(int pixels) { m_pixelRanges[kY] = static_cast<float>(pixels); }
    void SetZPixelRange(int pixels) { m_pixelRanges[kZ] = static_cast<float>(pixels); }
    float GetXPixelRange() const { return m_pixelRanges[kX]; }
    float GetYPixelRange() const { return m_pixelRanges[kY]; }
    float GetZPixelRange() const { return m_pixelRanges[kZ]; }
    void SetZEnabled(bool enabled) { m_zEdit = enabled; }
    bool IsZEnabled() const { return m_zEdit; }
    bool IsDragging() const { return m_dragging; }
    CGUISysParamFineEditDialog* GetEditDialog() const { return m_editDialog.get(); }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

private:
    enum EAxis
    {
        kX = 0,
        kY = 1,
        kZ = 2,
        kAxes = 3,
    };

    // Fine mode of x and y from Shift; true when either is now in fine mode.
    bool ApplyDragFineMode(bool shift);
    void EndOwnCaptures(bool (&began)[kAxes]);

    GUI::ILightWidget& m_widget;
    Controls::IParamControl* m_controls[kAxes];
    bool m_dragging = false;
    bool m_fine = false;
    Core::C2DPoint m_origin;
    Core::C2DPoint m_lastPoint;
    float m_startPositions[2] = {0.0f, 0.0f};
    float m_pixelRanges[kAxes] = {40.0f, 40.0f, 40.0f};
    bool m_zEdit = true;
    // Which gestures the drag and the right press began, so their releases end those and no other.
    bool m_dragCaptures[kAxes] = {false, false, false};
    bool m_rightCaptures[kAxes] = {false, false, false};
    std::unique_ptr<CGUISysParamFineEditDialog> m_editDialog;
};

} // namespace Zindel::DataModel::GUIWidgets
