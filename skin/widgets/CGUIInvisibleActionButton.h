// The invisible action button: the image action button without pictures, taking the mouse over its whole
// area; and the invisible menu button built on it.
#pragma once

#include "core/ownership/TRefHolder.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/C2DEmptyGraphics.h"
#include "skin/widgets/CActionButtonUserControl.h"
#include "skin/widgets/CActionEnabledFollower.h"
#include "skin/widgets/CDropDownListButtonAction.h"
#include "skin/widgets/CPushableWidgetState.h"
#include "skin/widgets/CSkinParamDropDownUserControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// Enabled exactly while its action is, with auto focus; its state is kept although nothing shows it. The
// action is never owned: it must outlive the button or be replaced through the holder's Connect first.
// GUI thread only.
class CGUIInvisibleActionButton : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleActionButton(Objects::IConstAction& action);
    CGUIInvisibleActionButton(const CGUIInvisibleActionButton&) = delete;
    CGUIInvisibleActionButton& operator=(const CGUIInvisibleActionButton&) = delete;
    ~CGUIInvisibleActionButton() override;

    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_userControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_userControl; }

    TActionHolder& GetActionHolder() { return m_action; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CActionButtonUserControl& GetUserControl() { return m_userControl; }

private:
    TActionHolder m_action;
    CPushableWidgetState m_state{*this};
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CActionButtonUserControl m_userControl{&CLightWidget::GetMouseTarget(),
                                           &CLightWidget::GetKeyboardTarget(), *this, m_action, m_state};
    CActionEnabledFollower m_follower{*this, m_action};
};

// Opens the same menu of positions as the image menu button; the action is built before the button and
// destroyed after it. The parameter is not owned. GUI thread only.
class CGUIInvisibleParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>,
                                       public CGUIInvisibleActionButton
{
public:
    explicit CGUIInvisibleParamDropDownList(Controls::ICaptureParam& param);
    CGUIInvisibleParamDropDownList(const CGUIInvisibleParamDropDownList&) = delete;
    CGUIInvisibleParamDropDownList& operator=(const CGUIInvisibleParamDropDownList&) = delete;
    // Out of line so that one object file holds the vtables; g++ otherwise leaves a construction vtable
    // undefined when linking with sanitizers.
    ~CGUIInvisibleParamDropDownList() override;

    GUI::IMouseTarget& GetMouseTarget() override { return m_dropDownControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_dropDownControl; }

    CDropDownListButtonAction& GetDropDownAction() { return m_held; }
    Controls::CParamControl& GetParamControl() { return m_held.GetParamControl(); }

private:
    CSkinParamDropDownUserControl m_dropDownControl{&GetUserControl(), &GetUserControl(),
                                                    m_held.GetParamControl()};
};

} // namespace Zindel::DataModel::GUIWidgets
