// A timer provider whose timers tick on one thread and whose commands run on another.
#pragma once

#include "core/events/ICommand.h"
#include "core/system/CCriticalSection.h"
#include "core/threads/IThreadInvoker.h"
#include "core/timers/ITimerProvider.h"

#include <memory>
#include <unordered_map>

namespace Zindel::System
{

// Each tick of the base provider posts the command to the target invoker, unless an earlier
// tick still waits there: a slow target receives at most one waiting tick per timer, plus
// one more after every 16 skipped ticks, never a backlog. A waiting tick whose timer was
// removed, or whose provider was destroyed, does not run.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    class CThreadSyncCommandAdapter;

    // Neither provider nor invoker is owned; both must outlive this object.
    CTimerWithThreadSynchronization(ITimerProvider* base, IThreadInvoker* target);
    CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
    CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

    bool AddTimer(int periodMs, Core::ICommand* command) override;
    // Returns once the base provider no longer ticks the timer; a tick already forwarded to
    // the target is then skipped.
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;
    // Removes every timer from the base provider.
    ~CTimerWithThreadSynchronization() override;

    // What the forwarded ticks share with this provider; it outlives the provider while a
    // forwarded tick holds it. Its lock is held while a forwarded tick runs its command, by
    // AddTimer and RemoveTimer, and by the destructor.
    struct SShared
    {
        CCriticalSection lock;
        bool alive = true;
        std::unordered_map<Core::ICommand*, std::unique_ptr<CThreadSyncCommandAdapter>> adapters;
    };

private:
    ITimerProvider* m_base;
    IThreadInvoker* m_target;
    std::shared_ptr<SShared> m_shared;
};

// The command that the base provider ticks for one user command.
class CTimerWithThreadSynchronization::CThreadSyncCommandAdapter : public virtual Core::ICommand
{
public:
    CThreadSyncCommandAdapter(Core::ICommand* command, const std::shared_ptr<SShared>& owner,
                              IThreadInvoker* target);

    // On the timer thread: forwards the tick unless one is still waiting.
    void Execute() override;
    ~CThreadSyncCommandAdapter() override = default;

    // On the target thread, before the user command runs: no tick waits any more.
    void OnForwardedTick();

private:
    Core::ICommand* m_command;
    // Weak: the shared part owns the adapters.
    std::weak_ptr<SShared> m_owner;
    IThreadInvoker* m_target;
    bool m_done = true;
    CCriticalSection m_lock;
    int m_skipped = 0;
};

} // namespace Zindel::System
