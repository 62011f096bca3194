// Benchmarks of multiple links: one source change combined from four curves into the targets.
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/links/CMultipleCaptureCurveLink.h"
#include "datamodel/links/CMultipleCaptureParamLink.h"
#include "datamodel/params/CCaptureParam.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/TFunction.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{

using namespace Zindel::DataModel::Objects;
namespace Library = Zindel::Math::FunctionsLibrary;

// A curve of a few library functions, standing in for one band's response: sin, then square, then exp.
std::unique_ptr<Zindel::Math::IFunction> MakeBandFunction()
{
    Zindel::Math::CFunctionsComposition composition(3, 0);
    composition.SetFunction(0, Zindel::Math::TFunction<&Library::Sin>::GetInstance());
    composition.SetFunction(1, Zindel::Math::TFunction<&Library::Square>::GetInstance());
    composition.SetFunction(2, Zindel::Math::TFunction<&Library::Exp>::GetInstance());
    return std::unique_ptr<Zindel::Math::IFunction>(composition.Clone());
}

// Four band curves summed into a total curve: one band changes, the sum is rebuilt from clones of all
// four and the total takes its own clone. The counters show the allocations of one change.
void CurveMultipleLinkOneChangeOfFourSources(benchmark::State& state)
{
    std::array<CCaptureCurve, 4> bands;
    const std::unique_ptr<Zindel::Math::IFunction> function = MakeBandFunction();
    for (CCaptureCurve& band : bands)
    {
        band.SetValue(*function);
    }
    CCaptureCurve total;
    CMultipleCaptureCurveLink link;
    for (CCaptureCurve& band : bands)
    {
        link.AddSource(&band);
    }
    link.AddTarget(&total);
    link.SetEnabled(true);

    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        bands[1].SetValue(*function);
    }
    state.counters["allocations/change"] =
        benchmark::Counter(static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(total.GetValue().GetValue(0.5f));
}
BENCHMARK(CurveMultipleLinkOneChangeOfFourSources);

// Four parameters reduced to their normalized mean in two targets: combining allocates nothing.
void ParamMultipleLinkOneChangeOfFourSources(benchmark::State& state)
{
    std::array<CCaptureParam, 4> sources;
    std::array<CCaptureParam, 2> targets;
    CMultipleCaptureParamLink link;
    for (CCaptureParam& source : sources)
    {
        source.GetParamInfo().SetMax(1.0f);
        link.AddSource(&source);
    }
    for (CCaptureParam& target : targets)
    {
        target.GetParamInfo().SetMax(100.0f);
        link.AddTarget(&target);
    }
    link.SetMuxFunction(&MuxMean);
    link.SetNormalized(true);
    link.SetEnabled(true);

    float value = 0.0f;
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        value = 1.0f - value;
        sources[2].SetValue(value);
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    benchmark::DoNotOptimize(targets[0].GetValue());
}
BENCHMARK(ParamMultipleLinkOneChangeOfFourSources);

} // namespace
