// Benchmarks of the parameter timer proxy: an idle tick, and a source change that only raises a flag.
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/proxies/CCaptureParamTimerProxy.h"

#include <benchmark/benchmark.h>

namespace
{

using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CCaptureParamTimerProxy;
using Zindel::System::CManualTimerProvider;

// A tick of a proxy whose source has not changed: what every published parameter costs the GUI
// thread at each refresh.
void IdleProxyTick(benchmark::State& state)
{
    CManualTimerProvider timers;
    CCaptureParam source;
    CCaptureParamTimerProxy proxy(source, timers);
    for (auto _ : state)
    {
        proxy.OnTimer();
    }
    benchmark::DoNotOptimize(proxy.IsCaptured());
}
BENCHMARK(IdleProxyTick);

// A host write of the source with a proxy listening: the proxy's share is one flag store.
void SourceChangeWithProxy(benchmark::State& state)
{
    CManualTimerProvider timers;
    CCaptureParam source;
    source.GetParamInfo().SetMax(1.0f);
    CCaptureParamTimerProxy proxy(source, timers);
    float value = 0.0f;
    for (auto _ : state)
    {
        value = 1.0f - value;
        source.SetValue(value);
    }
    benchmark::DoNotOptimize(source.GetValue());
}
BENCHMARK(SourceChangeWithProxy);

// The same write with nobody listening, as a yardstick.
void SourceChangeWithoutProxy(benchmark::State& state)
{
    CCaptureParam source;
    source.GetParamInfo().SetMax(1.0f);
    float value = 0.0f;
    for (auto _ : state)
    {
        value = 1.0f - value;
        source.SetValue(value);
    }
    benchmark::DoNotOptimize(source.GetValue());
}
BENCHMARK(SourceChangeWithoutProxy);

} // namespace
