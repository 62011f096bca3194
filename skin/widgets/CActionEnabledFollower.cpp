// The action-following part of action buttons: enabled state and reconnection.
#include "skin/widgets/CActionEnabledFollower.h"

#include "gui/ILightWidget.h"

namespace Zindel::DataModel::GUIWidgets
{

CActionEnabledFollower::CActionEnabledFollower(GUI::ILightWidget& widget, TActionHolder& action)
    : m_widget(widget), m_action(action)
{
}

CActionEnabledFollower::~CActionEnabledFollower()
{
    // Nothing is connected before Start, so an unstarted follower disconnects nothing.
    if (!m_started)
    {
        return;
    }
    m_action.GetAfterChangeEvent().Disconnect(m_changedCommand);
    m_action.GetBeforeChangeEvent().Disconnect(m_changingCommand);
    m_action.Get().GetEnabledChangedEvent().Disconnect(m_enabledCommand);
}

void CActionEnabledFollower::Start()
{
    if (m_started)
    {
        return;
    }
    m_started = true;
    // This connects to the current action and syncs the widget once, so the widget is right before
    // any change event arrives.
    m_action.Get().GetEnabledChangedEvent().Connect(m_enabledCommand);
    OnActionEnabledChanged();
    m_action.GetAfterChangeEvent().Connect(m_changedCommand);
    m_action.GetBeforeChangeEvent().Connect(m_changingCommand);
}

void CActionEnabledFollower::OnActionChanging()
{
    // Before the holder swaps actions, the old action's enabled event is disconnected.
    // OnActionChanged connects to the new one, so only one action is followed at a time.
    m_action.Get().GetEnabledChangedEvent().Disconnect(m_enabledCommand);
}

void CActionEnabledFollower::OnActionChanged()
{
    m_action.Get().GetEnabledChangedEvent().Connect(m_enabledCommand);
    OnActionEnabledChanged();
}

void CActionEnabledFollower::OnActionEnabledChanged()
{
    m_widget.SetEnabled(m_action.Get().IsEnabled());
}

} // namespace Zindel::DataModel::GUIWidgets
