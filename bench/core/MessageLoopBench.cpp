// Benchmarks of the message loop: the synchronous round trip, timer lateness, and an idle loop's CPU.
#include "core/events/ICommand.h"
#include "core/threads/CMessageLoopThread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace
{

using TClock = std::chrono::steady_clock;

// Wraps any callable as a command, so that a lambda can be handed to the loop's Invoke and
// AddTimer by address; in each benchmark here the command is declared before the loop, so it
// outlives the loop.
class CFunctionCommand : public Zindel::Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> function) : m_function(std::move(function)) {}
    void Execute() override { m_function(); }

private:
    std::function<void()> m_function;
};

// 10,000 synchronous calls from this thread to the loop and back.
void InvokeRoundTrip(benchmark::State& state)
{
    Zindel::System::CMessageLoopThread loop;
    long runs = 0;
    // The count is bumped on the loop's thread, and DoNotOptimize keeps the increment from being
    // dropped.
    CFunctionCommand command([&runs] { benchmark::DoNotOptimize(++runs); });
    constexpr int calls = 10000;
    for (auto _ : state)
    {
        for (int i = 0; i < calls; ++i)
        {
            loop.Invoke(&command, false);
        }
    }
    state.SetItemsProcessed(state.iterations() * calls);
    // A rate over the total call count, inverted, is seconds per call, and kIs1000 makes its unit
    // prefixes decimal: 2e-6 s per call shows as 2u.
    state.counters["us_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * calls,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(InvokeRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// How late each run of a periodic timer starts, measured from the start of the run before
// it (the period counts from there), over 40 runs.
void TimerLateness(benchmark::State& state)
{
    // The timer period in milliseconds, taken from Arg 10, 25 or 50.
    const int period = static_cast<int>(state.range(0));
    constexpr size_t runs = 40;
    double sum = 0.0;
    double worst = 0.0;
    size_t measured = 0;
    for (auto _ : state)
    {
        std::mutex mutex;
        std::condition_variable finished;
        std::vector<TClock::time_point> starts;
        starts.reserve(runs);
        CFunctionCommand timer(
            [&]
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Only the first 40 starts are kept, so runs that come before RemoveTimer still
                // notify but add nothing.
                if (starts.size() < runs)
                {
                    starts.push_back(TClock::now());
                }
                finished.notify_all();
            });
        Zindel::System::CMessageLoopThread loop;
        loop.AddTimer(period, &timer);
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The predicate absorbs spurious wakeups and returns only once 40 starts are recorded.
            finished.wait(lock, [&] { return starts.size() >= runs; });
        }
        Zindel::Core::ICommand* command = &timer;
        // The timer is removed before the vector, mutex and lambda it uses leave scope at the end
        // of the iteration.
        loop.RemoveTimer(command, false);
        for (size_t i = 1; i < starts.size(); ++i)
        {
            const double interval =
                std::chrono::duration<double, std::milli>(starts[i] - starts[i - 1]).count();
            // With a 10 ms period and starts 10.4 ms apart, late is 0.4 ms; an early run gives a
            // negative value, which lowers the mean but not the worst, since worst starts at 0.
            const double late = interval - period;
            sum += late;
            worst = std::max(worst, late);
            ++measured;
        }
    }
    // Each iteration adds 39 intervals, one fewer than its 40 starts.
    state.counters["mean_late_ms"] = measured == 0 ? 0.0 : sum / static_cast<double>(measured);
    state.counters["max_late_ms"] = worst;
}
BENCHMARK(TimerLateness)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double ThreadCpuMilliseconds(clockid_t clock)
{
    timespec used{};
    clock_gettime(clock, &used);
    // For example, 1 s and 500000 ns give 1000.5 ms.
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

// CPU time that a loop without timers and commands uses over one second.
void IdleLoopCpu(benchmark::State& state)
{
    double used = 0.0;
    for (auto _ : state)
    {
        Zindel::System::CMessageLoopThread loop;
        clockid_t loopClock{};
        // pthread_self must be called on the loop's thread to name it, and loopClock is read only
        // after the Invoke call returns.
        CFunctionCommand find([&loopClock] { pthread_getcpuclockid(pthread_self(), &loopClock); });
        loop.Invoke(&find, false);
        const double before = ThreadCpuMilliseconds(loopClock);
        // The loop thread's CPU time is sampled across one second of this thread's sleep.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        used = ThreadCpuMilliseconds(loopClock) - before;
    }
    state.counters["loop_cpu_ms_per_s"] = used;
}
BENCHMARK(IdleLoopCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
