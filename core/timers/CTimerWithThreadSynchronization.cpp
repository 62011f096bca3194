// A timer provider whose timers tick on one thread and whose commands run on another.
#include "core/timers/CTimerWithThreadSynchronization.h"

#include "core/ownership/TOwnership.h"
#include "core/system/CAutoLock.h"

namespace Zindel::System
{

namespace
{

constexpr int maximumSkippedTicks = 16;

// A tick on its way to the target thread. It holds the provider's shared part, so it can
// tell, when it runs, whether the provider and the timer still exist.
class CForwardedTick : public virtual Core::ICommand
{
public:
    CForwardedTick(std::shared_ptr<CTimerWithThreadSynchronization::SShared> owner, Core::ICommand* command)
        : m_owner(std::move(owner)), m_command(command)
    {
    }

    void Execute() override
    {
        Core::CAutoLock lock(m_owner->lock);
        if (!m_owner->alive)
        {
            return;
        }
        const auto found = m_owner->adapters.find(m_command);
        if (found == m_owner->adapters.end())
        {
            return;
        }
        found->second->OnForwardedTick();
        m_command->Execute();
    }

private:
    std::shared_ptr<CTimerWithThreadSynchronization::SShared> m_owner;
    Core::ICommand* m_command;
};

} // namespace

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    Core::ICommand* command, const std::shared_ptr<SShared>& owner, IThreadInvoker* target)
    : m_command(command), m_owner(owner), m_target(target)
{
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
    Core::CAutoLock lock(m_lock);
    if (!m_done && m_skipped < maximumSkippedTicks)
    {
        ++m_skipped;
        return;
    }
    std::shared_ptr<SShared> owner = m_owner.lock();
    if (owner == nullptr || m_target == nullptr)
    {
        return;
    }
    m_done = false;
    m_skipped = 0;
    // The invoker owns the tick from here on, and deletes it also when it refuses it.
    if (!m_target->InvokeAsync(new CForwardedTick(std::move(owner), m_command), true))
    {
        m_done = true;
    }
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::OnForwardedTick()
{
    Core::CAutoLock lock(m_lock);
    m_done = true;
}

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* base, IThreadInvoker* target)
    : m_base(base), m_target(target), m_shared(std::make_shared<SShared>())
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    std::unordered_map<Core::ICommand*, std::unique_ptr<CThreadSyncCommandAdapter>> adapters;
    {
        Core::CAutoLock lock(m_shared->lock);
        m_shared->alive = false;
        adapters.swap(m_shared->adapters);
    }
    for (auto& [command, adapter] : adapters)
    {
        if (m_base == nullptr)
        {
            break;
        }
        Core::ICommand* ticked = adapter.get();
        m_base->RemoveTimer(ticked, false);
    }
}

bool CTimerWithThreadSynchronization::AddTimer(int periodMs, Core::ICommand* command)
{
    if (command == nullptr || m_base == nullptr)
    {
        return false;
    }
    Core::CAutoLock lock(m_shared->lock);
    std::unique_ptr<CThreadSyncCommandAdapter>& adapter = m_shared->adapters[command];
    const bool created = adapter == nullptr;
    if (created)
    {
        adapter = std::make_unique<CThreadSyncCommandAdapter>(command, m_shared, m_target);
    }
    const bool added = m_base->AddTimer(periodMs, adapter.get());
    if (!added && created)
    {
        m_shared->adapters.erase(command);
    }
    return added;
}

void CTimerWithThreadSynchronization::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    if (command == nullptr)
    {
        return;
    }
    std::unique_ptr<CThreadSyncCommandAdapter> adapter;
    {
        Core::CAutoLock lock(m_shared->lock);
        const auto found = m_shared->adapters.find(command);
        if (found != m_shared->adapters.end())
        {
            adapter = std::move(found->second);
            m_shared->adapters.erase(found);
        }
    }
    if (adapter != nullptr)
    {
        // Waits while the timer thread runs the adapter; it is deleted only afterwards.
        Core::ICommand* ticked = adapter.get();
        m_base->RemoveTimer(ticked, false);
        adapter.reset();
    }
    // A command without a timer is still the caller's to have destroyed.
    if (destroy)
    {
        Core::TOwnership<Core::ICommand> destroyed(command, 1);
        command = nullptr;
    }
}

} // namespace Zindel::System
