// The standard action: a command held or owned, run only while the action is enabled.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/ownership/TOwnership.h"
#include "datamodel/actions/CActionInfo.h"
#include "datamodel/actions/IConstAction.h"

namespace Zindel::DataModel::Objects
{

// Starts enabled, with an empty description. Being a command itself, an action can listen to any
// event (a click, a menu entry) and then runs its command only while enabled. No lock: used on the
// GUI thread.
class CAction : public virtual IAction
{
public:
    // The command may be null (an action that only names a choice); owned 1: the action deletes it.
    CAction(Core::ICommand* command, int owned);
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // Destroys the event without notifying, then the command when owned, then the description.
    ~CAction() override = default;
    const IConstActionInfo& GetInfo() const override;
    // Notifies the enabled-changed event when the state changes.
    void SetEnabled(bool enabled) override;
    // Runs the command when enabled and there is one; otherwise does nothing.
    void Execute() override;

    // For the owner that names the action (name, comment, graphics).
    CActionInfo& GetActionInfo();

private:
    // Declared in this order so that the event goes first, the description last.
    CActionInfo m_info;
    Core::TOwnership<Core::ICommand> m_command;
    Core::CEventProvider m_enabledChangedEvent;
    bool m_enabled = true;
};

} // namespace Zindel::DataModel::Objects
