// Benchmarks of the multi-thread proxies: the getters the GUI calls on every redraw, and a write that
// goes from the client's thread to the owner's and back.
#include "core/threads/CMessageLoop.h"
#include "core/timers/CManualTimerProvider.h"
#include "core/timers/CThreadInvokerSerializer.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/objects/CCaptureString.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/proxies/MTProxies.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{

using Zindel::DataModel::CConstCurveMTProxy;
using Zindel::DataModel::CConstParamMTProxy;
using Zindel::DataModel::CConstStringMTProxy;
using Zindel::DataModel::CParamMTProxy;
using Zindel::DataModel::Objects::CCaptureCurve;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CCaptureString;

// The owner's thread runs the sources; the benchmark's thread is the client, whose batching invoker
// never runs here (nothing in these benchmarks posts to it).
struct SThreads
{
    SThreads() { owner.Start(); }

    Zindel::System::CMessageLoop owner;
    Zindel::System::CManualTimerProvider timers;
    Zindel::System::CThreadInvokerSerializer reading{nullptr, &timers, 50};
};

void ReportAllocations(benchmark::State& state, long before)
{
    state.counters["allocations/op"] =
        benchmark::Counter(static_cast<double>(ZindelTesting::CountedAllocations() - before),
                           benchmark::Counter::kAvgIterations);
}

// What a widget pays to read a published parameter, string or curve: no lock, no allocation.
void ParamProxyGetValue(benchmark::State& state)
{
    SThreads threads;
    CCaptureParam source;
    CConstParamMTProxy proxy(&source, &threads.reading, &threads.owner);
    const long before = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(proxy.GetValue());
        benchmark::DoNotOptimize(proxy.IsCaptured());
    }
    ReportAllocations(state, before);
}
BENCHMARK(ParamProxyGetValue);

void StringProxyGetValue(benchmark::State& state)
{
    SThreads threads;
    CCaptureString source;
    source.SetValue("Peak");
    CConstStringMTProxy proxy(&source, &threads.reading, &threads.owner);
    const long before = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(proxy.GetValue());
    }
    ReportAllocations(state, before);
}
BENCHMARK(StringProxyGetValue);

void CurveProxyGetValue(benchmark::State& state)
{
    SThreads threads;
    CCaptureCurve source;
    CConstCurveMTProxy proxy(&source, &threads.reading, &threads.owner);
    const long before = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(proxy.GetValue().GetValue(0.5f));
    }
    ReportAllocations(state, before);
}
BENCHMARK(CurveProxyGetValue);

// A knob turned through the proxy: cached and notified here, written on the owner's thread while this
// thread waits; the source's answer equals the cache, so nothing comes back.
void ParamProxyWriteRoundTrip(benchmark::State& state)
{
    SThreads threads;
    CCaptureParam source;
    source.GetParamInfo().SetMax(1.0f);
    CParamMTProxy proxy(&source, &threads.reading, &threads.owner);
    float value = 0.0f;
    const long before = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        value = 1.0f - value;
        proxy.SetValue(value);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(proxy.GetValue());
}
BENCHMARK(ParamProxyWriteRoundTrip);

} // namespace
