// The key handling of knobs and of the widgets built on them: arrows, pages, "+", "-", reset and edit keys.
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

// Each handler does its work and then passes the event on to the delegate. Up and Right move one position
// up, Down and Left one down, Page Up and Page Down five; "+" raises and "-" lowers the value even on a
// reversed configuration; "D" resets, "E" opens the edit window at the widget's top-left corner. A key
// that moves the value opens a gesture that lasts until a key release; a release ends only a gesture that
// a key press opened, so releasing Shift during a drag leaves the drag's gesture alone. The widget and the
// control are not owned and must outlive the control. GUI thread only.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* delegate, GUI::ILightWidget& widget,
                              Controls::IParamControl& control);
    CParamKnobKeyboardControl(const CParamKnobKeyboardControl&) = delete;
    CParamKnobKeyboardControl& operator=(const CParamKnobKeyboardControl&) = delete;
    // Closes its edit window, which ends that window's gesture.
    ~CParamKnobKeyboardControl() override;

    void SetPixelRange(int pixels) { m_pixelRange = static_cast<float>(pixels); }
    float GetPixelRange() const { return m_pixelRange; }
    // One position of a discrete configuration; a pixel's worth of drag of a continuous one (0 with a
    // pixel range of 0), divided by the fine ratio in fine mode.
    float GetStep() const;
    // Moves by `count` pages of the page step factor's number of steps, inside a gesture.
    void MoveByPages(int count);
    CGUISysParamFineEditDialog* GetEditDialog() const { return m_editDialog.get(); }

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnFocusOut(const GUI::IEvent& event) override;

private:
    // Opens the gesture unless one is open; remembers whether this control opened it.
    void BeginKeyCapture();
    void MoveBySteps(float steps);

    Controls::IParamControl& m_control;
    float m_pixelRange = 60.0f;
    std::unique_ptr<CGUISysParamFineEditDialog> m_editDialog;
    GUI::ILightWidget& m_widget;
    bool m_keyCapture = false;
};

} // namespace Zindel::DataModel::GUIWidgets
