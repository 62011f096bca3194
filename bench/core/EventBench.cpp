// Benchmarks of notifying listeners, unlocked and under a lock shared by two threads.
#include "core/events/CEventProvider.h"
#include "core/events/CMTEventProvider.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

class CCounter : public Zindel::Core::ICommand
{
public:
    void Execute() override { benchmark::DoNotOptimize(++count); }
    long count = 0;
};

void NotifyListeners(benchmark::State& state)
{
    Zindel::Core::CEventProvider provider;
    std::vector<CCounter> listeners(static_cast<size_t>(state.range(0)));
    for (CCounter& listener : listeners)
    {
        provider.Connect(listener);
    }
    for (auto _ : state)
    {
        provider.Notify();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(NotifyListeners)->Arg(1)->Arg(10)->Arg(100);

// Both threads notify the same provider; the shared listener runs under the provider's lock.
Zindel::System::CMTEventProvider g_shared;
CCounter g_sharedListener;

void NotifyLockedProviderUnderContention(benchmark::State& state)
{
    if (state.thread_index() == 0)
    {
        g_shared.Connect(g_sharedListener);
    }
    for (auto _ : state)
    {
        g_shared.Notify();
    }
    if (state.thread_index() == 0)
    {
        g_shared.Disconnect(g_sharedListener);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NotifyLockedProviderUnderContention)->Threads(1)->Threads(2)->UseRealTime();

} // namespace
