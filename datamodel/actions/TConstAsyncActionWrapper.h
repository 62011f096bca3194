// An action whose execution posts a member call of its target to a thread invoker.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/threads/TAsyncCommand.h"
#include "datamodel/actions/CActionInfo.h"
#include "datamodel/actions/IConstAction.h"

namespace Zindel::DataModel::Objects
{

// Execute returns at once; the call runs later on the invoker's thread, and not at all once the action
// is gone. The enabled state is the target's own when a getter is given (with the event that announces
// its changes), else always enabled. A disabled action posts nothing. The target and the invoker must
// outlive the action.
template <class C>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
    using TMethod = void (C::*)();
    using TEnabledGetter = bool (C::*)() const;
    using TEventGetter = Core::IEventProvider& (C::*)();

    TConstAsyncActionWrapper(System::IThreadInvoker& invoker, C& target, TMethod method,
                             const char* name = nullptr, TEnabledGetter isEnabled = nullptr,
                             TEventGetter enabledChangedEvent = nullptr)
        : m_info(name), m_command(invoker, target, method), m_target(&target), m_isEnabled(isEnabled),
          m_enabledChangedEvent(enabledChangedEvent)
    {
    }
    TConstAsyncActionWrapper(const TConstAsyncActionWrapper&) = delete;
    TConstAsyncActionWrapper& operator=(const TConstAsyncActionWrapper&) = delete;
    ~TConstAsyncActionWrapper() override = default;

    bool IsEnabled() const override { return m_isEnabled == nullptr || (m_target->*m_isEnabled)(); }
    Core::IEventProvider& GetEnabledChangedEvent() override
    {
        return m_enabledChangedEvent != nullptr ? (m_target->*m_enabledChangedEvent)() : m_ownEvent;
    }
    const IConstActionInfo& GetInfo() const override { return m_info; }
    CActionInfo& GetActionInfo() { return m_info; }
    void Execute() override
    {
        if (IsEnabled())
        {
            m_command.Execute();
        }
    }

private:
    CActionInfo m_info;
    System::TAsyncCommand<C> m_command;
    C* m_target;
    TEnabledGetter m_isEnabled;
    TEventGetter m_enabledChangedEvent;
    // Never notified: the event of an action that is always enabled.
    Core::CEventProvider m_ownEvent;
};

} // namespace Zindel::DataModel::Objects
