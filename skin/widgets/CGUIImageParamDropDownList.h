// The image menu button: an image action button whose action pops up the menu of a parameter's positions.
#pragma once

#include "core/ownership/TRefHolder.h"
#include "skin/widgets/CDropDownListButtonAction.h"
#include "skin/widgets/CGUIImageActionButton.h"
#include "skin/widgets/CSkinParamDropDownUserControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// The action is held by a base built before the button and destroyed after it. The parameter is not
// owned: it must outlive the button or be replaced through the parameter control's Connect first. GUI
// thread only.
class CGUIImageParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>,
                                   public CGUIImageActionButton
{
public:
    explicit CGUIImageParamDropDownList(Controls::ICaptureParam& param);
    CGUIImageParamDropDownList(const CGUIImageParamDropDownList&) = delete;
    CGUIImageParamDropDownList& operator=(const CGUIImageParamDropDownList&) = delete;
    ~CGUIImageParamDropDownList() override = default;

    GUI::IMouseTarget& GetMouseTarget() override { return m_dropDownControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_dropDownControl; }

    CDropDownListButtonAction& GetDropDownAction() { return m_held; }
    Controls::CParamControl& GetParamControl() { return m_held.GetParamControl(); }

private:
    CSkinParamDropDownUserControl m_dropDownControl{&GetUserControl(), &GetUserControl(),
                                                    m_held.GetParamControl()};
};

} // namespace Zindel::DataModel::GUIWidgets
