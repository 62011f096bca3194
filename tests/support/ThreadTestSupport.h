// Helpers of the thread and timer tests: commands made of functions, signals with time-outs,
// and a probe that tells when another thread is blocked.
#pragma once

#include "core/events/ICommand.h"
#include "core/timers/ITimerProvider.h"
#include "support/Listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace ThreadTestSupport
{

// Generous: only a broken implementation ever waits this long.
constexpr int patience = 5000;

using CLambdaCommand = ZindelTesting::CListener;

// A flag that one thread raises and another waits for, with a time-out that is reported.
class CSignal
{
public:
    void Set()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
        m_changed.notify_all();
    }
    // True when set within the time.
    bool WaitFor(int ms = patience)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_set; });
    }
    bool IsSet()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_set;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};

// Counts its runs (after running an optional action) and lets a test wait for a count.
class CCountingCommand : public Zindel::Core::ICommand
{
public:
    explicit CCountingCommand(std::function<void(int run)> action = nullptr) : m_action(std::move(action)) {}

    void Execute() override
    {
        int run = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            run = m_count + 1;
        }
        if (m_action)
        {
            m_action(run);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_count = run;
        m_changed.notify_all();
    }

    int GetCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

    // True once the count reached at least n within the time.
    bool WaitFor(int n, int ms = patience)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_count >= n; });
    }

private:
    std::function<void(int)> m_action;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

inline pid_t CurrentThreadId()
{
    return gettid();
}

// The scheduler state of a thread of this process ('R' running, 'S' sleeping, ...), or 0
// when it has ended.
inline char ThreadState(pid_t thread)
{
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
    char stat[512] = {};
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0)
    {
        return 0;
    }
    const ssize_t length = read(file, stat, sizeof(stat) - 1);
    close(file);
    if (length <= 0)
    {
        return 0;
    }
    // The state follows the command name, which is in parentheses and may hold spaces.
    const char* nameEnd = std::strrchr(stat, ')');
    return nameEnd != nullptr && nameEnd[1] == ' ' ? nameEnd[2] : 0;
}

// True once the thread sleeps in the kernel (a wait on a lock or an event), within the time;
// false when it ends or keeps running. The threads probed take no contended lock on their
// way to the wait of interest, so a sleeping thread has reached it.
inline bool WaitUntilThreadSleeps(pid_t thread, int ms = patience)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const char state = ThreadState(thread);
        if (state == 'S' || state == 'D')
        {
            return true;
        }
        if (state == 0)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return false;
}

// For a command with a timer and one without: removing it keeps it, removing it again with destroy deletes
// it and nulls the pointer. `added` runs after the timer is added, `removed` after both removals.
inline void ExpectRemovalDestroysOnlyWhenAsked(Zindel::System::ITimerProvider& timers,
                                               const std::function<void()>& added = {},
                                               const std::function<void()>& removed = {})
{
    for (const bool withTimer : {true, false})
    {
        SCOPED_TRACE(withTimer ? "with a timer" : "without a timer");
        std::atomic<int> destroyed{0};
        auto* command = new CLambdaCommand([] {}, &destroyed);
        if (withTimer)
        {
            ASSERT_TRUE(timers.AddTimer(10, command));
            if (added)
            {
                added();
            }
        }
        Zindel::Core::ICommand* pointer = command;
        timers.RemoveTimer(pointer, false);
        EXPECT_EQ(pointer, command);
        EXPECT_EQ(destroyed, 0);
        timers.RemoveTimer(pointer, true);
        EXPECT_EQ(pointer, nullptr);
        EXPECT_EQ(destroyed, 1);
        if (removed)
        {
            removed();
        }
    }
}

} // namespace ThreadTestSupport
