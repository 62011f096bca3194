// Helpers of the multi-thread proxy tests: an owner thread and a client thread, and a proxy that lives on
// the client thread.
#pragma once

#include "LinkTestSupport.h"
#include "core/threads/CMessageLoop.h"
#include "core/timers/CManualTimerProvider.h"
#include "core/timers/CThreadInvokerSerializer.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace MTProxyTestSupport
{

// The owner's thread, where the sources live, and the client's thread, where the proxies live. As in the
// GUI, what the proxies post for the client waits in a batching invoker until the test runs a batch on
// the client's thread. Both threads are joined when this goes.
class CProxyThreads
{
public:
    CProxyThreads()
    {
        owner.Start();
        client.Start();
        OnClient([this] { reading.Start(); });
    }

    ~CProxyThreads()
    {
        OnClient(
            [this]
            {
                reading.Stop();
                reading.Clear();
            });
        client.Stop();
        owner.Stop();
    }

    CProxyThreads(const CProxyThreads&) = delete;
    CProxyThreads& operator=(const CProxyThreads&) = delete;

    // Runs the action on the owner's thread and waits for it.
    void OnOwner(const std::function<void()>& action) { Run(owner, action); }
    void OnClient(const std::function<void()>& action) { Run(client, action); }
    // Runs, on the client's thread, everything the proxies have posted for it so far.
    void RunClientBatch()
    {
        OnClient([this] { timers.Fire(); });
    }

    Zindel::System::CMessageLoop owner;
    Zindel::System::CMessageLoop client;
    // The client's timers, used on its thread only; they run the batches.
    Zindel::System::CManualTimerProvider timers;
    // The proxies' reading-side invoker.
    Zindel::System::CThreadInvokerSerializer reading{&client, &timers, 50};

private:
    static void Run(Zindel::System::CMessageLoop& loop, const std::function<void()>& action)
    {
        ThreadTestSupport::CLambdaCommand command(action);
        ASSERT_TRUE(loop.Invoke(&command, false));
    }
};

// A proxy created, used and destroyed on the client's thread, with a log of its events: "B" begin
// capture, "V" value changed, "E" end capture.
template <class TProxy>
class CClientProxy
{
public:
    template <class TSource>
    CClientProxy(CProxyThreads& threads, TSource& source) : m_threads(threads)
    {
        threads.OnClient(
            [this, &source]
            {
                m_proxy = std::make_unique<TProxy>(&source, &m_threads.reading, &m_threads.owner);
                m_log = std::make_unique<LinkTestSupport::CEventLog>();
                m_log->WatchObject(*m_proxy);
            });
    }

    ~CClientProxy() { Destroy(); }

    CClientProxy(const CClientProxy&) = delete;
    CClientProxy& operator=(const CClientProxy&) = delete;

    void Destroy()
    {
        m_threads.OnClient(
            [this]
            {
                m_log.reset();
                m_proxy.reset();
            });
    }

    // Runs the action with the proxy on the client's thread.
    void On(const std::function<void(TProxy&)>& action)
    {
        m_threads.OnClient([&] { action(*m_proxy); });
    }

    // What the proxy notified since the last call.
    std::string Take()
    {
        std::string taken;
        m_threads.OnClient([&] { taken = m_log->Take(); });
        return taken;
    }

    // Runs a client batch, then tells what the proxy notified.
    std::string Batch()
    {
        m_threads.RunClientBatch();
        return Take();
    }

    bool IsCaptured()
    {
        bool captured = false;
        On([&](TProxy& proxy) { captured = proxy.IsCaptured(); });
        return captured;
    }

private:
    CProxyThreads& m_threads;
    std::unique_ptr<TProxy> m_proxy;
    std::unique_ptr<LinkTestSupport::CEventLog> m_log;
};

} // namespace MTProxyTestSupport
