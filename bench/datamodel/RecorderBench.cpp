// Benchmarks of the recorders over time: one tick of a surface recorder and of a curve recorder.
#include "core/timers/CManualClock.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/recorders/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/recorders/CCurveFromParamOverTime.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/TFunction.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace Zindel::DataModel::Objects;
namespace Library = Zindel::Math::FunctionsLibrary;

// One tick of a surface recorder over a response-like curve (sin, square, exp) with a full ring of 100
// curves: the clone that enters the ring and the one that leaves it are the tick's only allocation and
// release.
void SurfaceRecorderTick(benchmark::State& state)
{
    Zindel::System::CManualClock clock;
    Zindel::System::CManualTimerProvider timers;
    Zindel::Math::CFunctionsComposition composition(3, 0);
    composition.SetFunction(0, Zindel::Math::TFunction<&Library::Sin>::GetInstance());
    composition.SetFunction(1, Zindel::Math::TFunction<&Library::Square>::GetInstance());
    composition.SetFunction(2, Zindel::Math::TFunction<&Library::Exp>::GetInstance());
    CCaptureCurve curve;
    curve.SetValue(composition);
    CCaptureSurfaceFromCurveOverTime recorder(&curve, timers, clock);
    for (int i = 0; i < 128; ++i)
    {
        clock.AdvanceMilliseconds(100.0);
        recorder.OnTimer();
    }

    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        clock.AdvanceMilliseconds(100.0);
        recorder.OnTimer();
    }
    state.counters["allocations/tick"] =
        benchmark::Counter(static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(recorder.GetValue().GetValue(-1.0f, 0.5f));
}
BENCHMARK(SurfaceRecorderTick);

// One tick of a curve recorder: a sample appended to its ring, with no allocation.
void CurveRecorderTick(benchmark::State& state)
{
    Zindel::System::CManualClock clock;
    Zindel::System::CManualTimerProvider timers;
    CCaptureParam param;
    CCurveFromParamOverTime recorder(&param, timers, clock);
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        clock.AdvanceMilliseconds(50.0);
        recorder.OnTimer();
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    benchmark::DoNotOptimize(recorder.GetValue().GetValue(-1.0f));
}
BENCHMARK(CurveRecorderTick);

} // namespace
