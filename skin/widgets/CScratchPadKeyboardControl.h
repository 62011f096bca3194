// The key handling of the scratch pad and the joystick: arrows move x and y, "+" and "-" move z.
#pragma once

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

// Each handler does its work and then passes the event on to the delegate. Right and Left step x, Up and
// Down step y, Page Up and Page Down move y by pages, "+" raises and "-" lowers z (also on a reversed
// configuration), "D" resets all three, "E" opens the edit window of z at the widget's centre while z
// editing is on. A key that moves an axis opens a gesture on it that lasts until the release of an
// accepted key, which ends only gestures that key presses opened. Shift is not a key of this control.
// The widget and the controls are not owned and must outlive the keyboard control. GUI thread only.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* delegate, GUI::ILightWidget& widget,
                               Controls::IParamControl& x, Controls::IParamControl& y,
                               Controls::IParamControl& z);
    CScratchPadKeyboardControl(const CScratchPadKeyboardControl&) = delete;
    CScratchPadKeyboardControl& operator=(const CScratchPadKeyboardControl&) = delete;
    // Closes its edit window and ends the gestures its keys still hold.
    ~CScratchPadKeyboardControl() override;

    void SetXPixelRange(int pixels) { m_pixelRanges[kX] = static_cast<float>(pixels); }
    void SetYPixelRange(int pixels) { m_pixelRanges[kY] = static_cast<float>(pixels); }
    void SetZPixelRange(int pixels) { m_pixelRanges[kZ] = static_cast<float>(pixels); }
    float GetXPixelRange() const { return m_pixelRanges[kX]; }
    float GetYPixelRange() const { return m_pixelRanges[kY]; }
    float GetZPixelRange() const { return m_pixelRanges[kZ]; }
    void SetZEnabled(bool enabled) { m_zEdit = enabled; }
    bool IsZEnabled() const { return m_zEdit; }
    CGUISysParamFineEditDialog* GetEditDialog() const { return m_editDialog.get(); }

    // One position of a discrete configuration; else 1 / range (0 for a range of 0), divided by the
    // viewer's fine ratio in fine mode.
    static float GetStep(const Controls::IParamControl& viewer, float pixelRange);
    // Moves the viewer by `count` pages of the page step factor's number of steps, inside a gesture.
    void MoveByPages(Controls::IParamControl& viewer, int count, float pixelRange);

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnFocusOut(const GUI::IEvent& event) override;

private:
    enum EAxis
    {
        kX = 0,
        kY = 1,
        kZ = 2,
        kAxes = 3,
    };

    void MoveBySteps(EAxis axis, float steps);
    void ApplyFineModes(bool shift);

    GUI::ILightWidget& m_widget;
    Controls::IParamControl* m_controls[kAxes];
    float m_pixelRanges[kAxes] = {40.0f, 40.0f, 40.0f};
    bool m_zEdit = true;
    bool m_keyCaptures[kAxes] = {false, false, false};
    std::unique_ptr<CGUISysParamFineEditDialog> m_editDialog;
};

} // namespace Zindel::DataModel::GUIWidgets
