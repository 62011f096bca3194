// Timings of the GUI thread's services: commands sent to a pumping GUI loop from another thread, and one
// pass of the loop with a hundred due timers.
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/COSXTimerProvider.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/objc/message.h"
#include "support/Listener.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Zindel::GUI::COSXThreadInvoker;
using Zindel::GUI::COSXTimerProvider;
using ZindelTesting::CListener;

id CurrentThread()
{
    return ZindelSend<id>(reinterpret_cast<id>(objc_getClass("NSThread")), sel_registerName("currentThread"));
}

void Nothing(CFRunLoopTimerRef, void*) {}

// A GUI thread that waits in its run loop and runs what arrives, as the host's main loop does. A distant
// timer keeps the loop waiting instead of finding nothing to run.
class CGUIThread
{
public:
    CGUIThread()
        : m_thread(
              [this]
              {
                  CFRunLoopTimerRef keepAlive = CFRunLoopTimerCreate(
                      nullptr, CFAbsoluteTimeGetCurrent() + 1e6, 1e6, 0, 0, &Nothing, nullptr);
                  CFRunLoopAddTimer(CFRunLoopGetCurrent(), keepAlive, kCFRunLoopDefaultMode);
                  {
                      std::lock_guard<std::mutex> lock(m_mutex);
                      m_object = CurrentThread();
                      m_runLoop = CFRunLoopGetCurrent();
                      m_ready.notify_all();
                  }
                  while (!m_stop)
                  {
                      CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1e6, false);
                  }
                  CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), keepAlive, kCFRunLoopDefaultMode);
                  CFRelease(keepAlive);
              })
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_object != nil; });
    }
    CGUIThread(const CGUIThread&) = delete;
    CGUIThread& operator=(const CGUIThread&) = delete;
    ~CGUIThread()
    {
        m_stop = true;
        CFRunLoopStop(m_runLoop);
        m_thread.join();
    }

    id Object() const { return m_object; }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    id m_object = nil;
    CFRunLoopRef m_runLoop = nullptr;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

double Percentile(std::vector<double>& values, double fraction)
{
    if (values.empty())
    {
        return 0;
    }
    const auto at =
        values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// One command at a time, from this thread to a waiting GUI loop: the time from InvokeAsync until the
// command starts on the GUI thread (the manual time), with its median and 99th percentile.
void BM_InvokeAsyncLatencyToAWaitingGUILoop(benchmark::State& state)
{
    CGUIThread gui;
    COSXThreadInvoker invoker(gui.Object());
    std::atomic<int64_t> ranAt{0};
    std::vector<double> latencies;
    latencies.reserve(200000);
    for (auto _ : state)
    {
        ranAt.store(0);
        const Clock::time_point posted = Clock::now();
        invoker.InvokeAsync(new CListener([&] { ranAt.store(Clock::now().time_since_epoch().count()); }),
                            true);
        int64_t ran = 0;
        while ((ran = ranAt.load()) == 0)
        {
            std::this_thread::yield();
        }
        const double seconds =
            std::chrono::duration<double>(Clock::time_point(Clock::duration(ran)) - posted).count();
        latencies.push_back(seconds * 1e6);
        state.SetIterationTime(seconds);
    }
    state.counters["median us"] = Percentile(latencies, 0.5);
    state.counters["p99 us"] = Percentile(latencies, 0.99);
}
BENCHMARK(BM_InvokeAsyncLatencyToAWaitingGUILoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Bursts of 10,000 commands from this thread; an iteration ends when the GUI loop has run them all.
void BM_InvokeAsyncThroughputToAPumpingGUILoop(benchmark::State& state)
{
    constexpr int kBurst = 10000;
    CGUIThread gui;
    COSXThreadInvoker invoker(gui.Object());
    std::atomic<int> ran{0};
    for (auto _ : state)
    {
        ran.store(0);
        for (int i = 0; i < kBurst; ++i)
        {
            invoker.InvokeAsync(new CListener([&] { ran.fetch_add(1, std::memory_order_relaxed); }), true);
        }
        while (ran.load() < kBurst)
        {
            std::this_thread::yield();
        }
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_InvokeAsyncThroughputToAPumpingGUILoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hundred 10 ms timers, all due at each pass of the loop on virtual time; their commands only count.
void BM_OneLoopPassWithAHundredDueTimers(benchmark::State& state)
{
    constexpr int kTimers = 100;
    ZindelCFUseVirtualTime(true, 1000.0);
    int ticks = 0;
    {
        COSXTimerProvider timers(CFRunLoopGetCurrent());
        std::vector<std::unique_ptr<CListener>> commands;
        for (int i = 0; i < kTimers; ++i)
        {
            commands.push_back(std::make_unique<CListener>([&] { ++ticks; }));
            timers.AddTimer(10, commands.back().get());
        }
        for (auto _ : state)
        {
            ZindelCFAdvanceVirtualTime(0.010);
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
        }
        for (auto& command : commands)
        {
            Zindel::Core::ICommand* pointer = command.get();
            timers.RemoveTimer(pointer, false);
        }
    }
    ZindelCFUseVirtualTime(false, 0);
    state.counters["timers fired per pass"] =
        static_cast<double>(ticks) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_OneLoopPassWithAHundredDueTimers)->Unit(benchmark::kMicrosecond);

} // namespace
