// What a test does inside the application's modal runs, with a watchdog that aborts a run nobody ends.
#pragma once

#include "platform/AppKit/AppKit.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ZindelTesting
{

// While it lives, every modal run calls the step at each of its passes (pass 0 when the run starts). When
// the script is not over within the watchdog time, the watchdog aborts the innermost run from its own
// thread and the test fails, instead of hanging.
class CModalScript
{
public:
    using TStep = std::function<void(id window, NSUInteger pass)>;

    explicit CModalScript(TStep step, int watchdogMs = kRunLoopWatchdogMs)
        : m_step(std::move(step)), m_watchdog([this, watchdogMs] { Watch(watchdogMs); })
    {
        ZindelAppKitSetModalHook(&CModalScript::Hook, this);
    }
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;
    ~CModalScript()
    {
        ZindelAppKitSetModalHook(nullptr, nullptr);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_over = true;
        }
        m_changed.notify_all();
        m_watchdog.join();
        EXPECT_FALSE(m_timedOut) << "a modal run was still going on at the watchdog's time";
    }

private:
    static void Hook(id window, NSUInteger pass, void* info)
    {
        static_cast<CModalScript*>(info)->m_step(window, pass);
    }

    void Watch(int watchdogMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::milliseconds(watchdogMs), [this] { return m_over; }))
        {
            m_timedOut = true;
            ZindelSend<void>(NSApp, sel_registerName("abortModal"));
        }
    }

    TStep m_step;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_over = false;
    bool m_timedOut = false;
    std::thread m_watchdog;
};

} // namespace ZindelTesting
