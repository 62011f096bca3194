// A command whose execution posts a member call to a thread invoker and returns at once.
#pragma once

#include "core/events/ICommand.h"
#include "core/threads/IThreadInvoker.h"

#include <atomic>
#include <memory>

namespace Zindel::System
{

// Each execution hands the invoker a new call, which the invoker destroys after it ran (or when it
// refuses it). A call still queued when this command dies runs as nothing: the target may be gone by
// then. The target and the invoker must outlive the command.
template <class C>
class TAsyncCommand : public virtual Core::ICommand
{
public:
    using TMethod = void (C::*)();

    TAsyncCommand(IThreadInvoker& invoker, C& target, TMethod method)
        : m_invoker(&invoker), m_target(&target), m_method(method)
    {
    }
    TAsyncCommand(const TAsyncCommand&) = delete;
    TAsyncCommand& operator=(const TAsyncCommand&) = delete;
    ~TAsyncCommand() override { m_alive->store(false); }

    void Execute() override
    {
        auto call = std::make_unique<CPostedCall>(m_alive, *m_target, m_method);
        m_invoker->InvokeAsync(call.release(), true);
    }

private:
    class CPostedCall : public Core::ICommand
    {
    public:
        CPostedCall(std::shared_ptr<std::atomic<bool>> alive, C& target, TMethod method)
            : m_alive(std::move(alive)), m_target(&target), m_method(method)
        {
        }
        void Execute() override
        {
            if (m_alive->load())
            {
                (m_target->*m_method)();
            }
        }

    private:
        std::shared_ptr<std::atomic<bool>> m_alive;
        C* m_target;
        TMethod m_method;
    };

    IThreadInvoker* m_invoker;
    C* m_target;
    TMethod m_method;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Zindel::System
