// A thread invoker that forwards synchronous calls and runs asynchronous ones in batches from a timer.
#include "core/timers/CThreadInvokerSerializer.h"

#include "core/system/CAutoLock.h"

#include <optional>

namespace Zindel::System
{

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* wrapped, ITimerProvider* timers,
                                                   int periodMs)
    : m_timers(timers), m_wrapped(wrapped), m_period(periodMs)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    if (m_registered.load())
    {
        Stop();
    }
    Clear();
}

bool CThreadInvokerSerializer::Invoke(Core::ICommand* command, bool destroyAfter)
{
    if (m_wrapped == nullptr)
    {
        // A refusal still honours destroyAfter, as IThreadInvoker requires: the flag is 1 only
        // when the caller gave the command up.
        Core::TOwnership<Core::ICommand> refused(command, destroyAfter ? 1 : 0);
        return false;
    }
    return m_wrapped->Invoke(command, destroyAfter);
}

bool CThreadInvokerSerializer::InvokeAsync(Core::ICommand* command, bool destroyAfter)
{
    if (command == nullptr)
    {
        return false;
    }
    Core::CAutoLock lock(m_queueLock);
    m_queue.emplace_back(command, destroyAfter ? 1 : 0);
    return true;
}

void CThreadInvokerSerializer::Start()
{
    if (m_registered.load() || m_timers == nullptr)
    {
        return;
    }
    // Set before AddTimer so that a tick arriving at once finds the serializer started and runs
    // the queue.
    m_registered.store(true);
    m_timers->AddTimer(m_period, this);
}

void CThreadInvokerSerializer::Stop()
{
    // Cleared first, so a batch in progress stops before its next command; the provider is told
    // destroy false because it never owns the serializer.
    m_registered.store(false);
    if (m_timers != nullptr)
    {
        Core::ICommand* self = this;
        m_timers->RemoveTimer(self, false);
    }
}

void CThreadInvokerSerializer::SetRefreshTime(int ms)
{
    if (ms == m_period)
    {
        return;
    }
    m_period = ms;
    if (m_registered.load() && m_timers != nullptr)
    {
        Core::ICommand* self = this;
        // Added again so the provider uses the new period; when not started only the stored value
        // changes.
        m_timers->RemoveTimer(self, false);
        m_timers->AddTimer(m_period, this);
    }
}

int CThreadInvokerSerializer::GetRefreshTime() const
{
    return m_period;
}

void CThreadInvokerSerializer::Execute()
{
    Core::CAutoLock run(m_runLock);
    while (m_registered.load())
    {
        std::optional<Core::TOwnership<Core::ICommand>> entry;
        {
            // The queue lock is held only while taking the front entry, so a command that calls
            // InvokeAsync can queue more work, which this same batch then runs.
            Core::CAutoLock lock(m_queueLock);
            if (m_queue.empty())
            {
                return;
            }
            entry.emplace(std::move(m_queue.front()));
            m_queue.pop_front();
        }
        entry->Get()->Execute();
    }
}

void CThreadInvokerSerializer::Clear()
{
    std::deque<Core::TOwnership<Core::ICommand>> dropped;
    {
        Core::CAutoLock run(m_runLock);
        Core::CAutoLock lock(m_queueLock);
        // Swapped out under both locks, run lock first; the dropped commands are released when
        // dropped goes out of scope, after both locks are freed.
        dropped.swap(m_queue);
    }
}

} // namespace Zindel::System
