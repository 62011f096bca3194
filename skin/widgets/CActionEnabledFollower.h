// Keeps a widget enabled exactly while the action it is connected to is enabled, across reconnections.
#pragma once

#include "core/events/TCommand.h"
#include "skin/widgets/CActionButtonUserControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// Listens to the holder's change events and to the current action's enabled-changed event, and only
// between Start and its destruction. The widget and the holder are not owned and must outlive it; the
// holder's action must outlive the follower or be replaced through the holder first. GUI thread only.
class CActionEnabledFollower
{
public:
    CActionEnabledFollower(GUI::ILightWidget& widget, TActionHolder& action);
    CActionEnabledFollower(const CActionEnabledFollower&) = delete;
    CActionEnabledFollower& operator=(const CActionEnabledFollower&) = delete;
    // Disconnects from the holder, then from the current action.
    ~CActionEnabledFollower();

    // Follows the current action, takes its state at once, then follows the holder's changes. Once only.
    void Start();

private:
    void OnActionChanged();
    void OnActionChanging();
    void OnActionEnabledChanged();

    GUI::ILightWidget& m_widget;
    TActionHolder& m_action;
    Core::TCommand<CActionEnabledFollower> m_changedCommand{*this, &CActionEnabledFollower::OnActionChanged};
    Core::TCommand<CActionEnabledFollower> m_changingCommand{*this,
                                                             &CActionEnabledFollower::OnActionChanging};
    Core::TCommand<CActionEnabledFollower> m_enabledCommand{*this,
                                                            &CActionEnabledFollower::OnActionEnabledChanged};
    bool m_started = false;
};

} // namespace Zindel::DataModel::GUIWidgets
