// The image action button: a push button that runs an action of the data model and shows one picture per
// pushable state.
#pragma once

#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CActionButtonUserControl.h"
#include "skin/widgets/CActionEnabledFollower.h"
#include "skin/widgets/CPushableWidgetState.h"

namespace Zindel::DataModel::GUIWidgets
{

// Enabled exactly while its action is, with auto focus. The action is never owned: it must outlive the
// button or be replaced through the holder's Connect first. GUI thread only.
class CGUIImageActionButton : public GUI::CLightWidget
{
public:
    explicit CGUIImageActionButton(Objects::IConstAction& action);
    CGUIImageActionButton(const CGUIImageActionButton&) = delete;
    CGUIImageActionButton& operator=(const CGUIImageActionButton&) = delete;
    ~CGUIImageActionButton() override;

    CPushableImageWidgetGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_userControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_userControl; }

    // Where the skin connects the action by identifier.
    TActionHolder& GetActionHolder() { return m_action; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CActionButtonUserControl& GetUserControl() { return m_userControl; }

private:
    TActionHolder m_action;
    CPushableWidgetState m_state{*this};
    CPushableImageWidgetGraphics m_graphics{m_state};
    CActionButtonUserControl m_userControl{&CLightWidget::GetMouseTarget(),
                                           &CLightWidget::GetKeyboardTarget(), *this, m_action, m_state};
    CActionEnabledFollower m_follower{*this, m_action};
};

} // namespace Zindel::DataModel::GUIWidgets
