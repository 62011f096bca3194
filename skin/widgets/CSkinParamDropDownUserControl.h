// The reset handling of menu buttons: a right click, "d" or "D" resets the parameter; every other event
// goes on to the action button's control.
#pragma once

#include "datamodel/controls/IParamControl.h"
#include "gui/CInputTargets.h"

namespace Zindel::DataModel::GUIWidgets
{

// The delegates receive every event after this control's own work. The control is not owned and must
// outlive this one. GUI thread only.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                                  Controls::IParamControl& control);
    CSkinParamDropDownUserControl(const CSkinParamDropDownUserControl&) = delete;
    CSkinParamDropDownUserControl& operator=(const CSkinParamDropDownUserControl&) = delete;
    ~CSkinParamDropDownUserControl() override = default;

    // Passed on first, then the reset in one gesture.
    void OnRightClick(const GUI::IMouseEvent& event) override;
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    // "d" or "D" resets without a gesture; every key is then passed on.
    void OnKeyDown(const GUI::IKeyEvent& event) override;

private:
    Controls::IParamControl& m_control;
};

} // namespace Zindel::DataModel::GUIWidgets
