// Benchmarks of evaluating curves built from aggregates and recorded over time, counting allocations.
#include "tests/support/AllocationCounter.h"

#include "math/functions/CFunctionsComposition.h"
#include "math/functions/TFunction.h"
#include "math/functions/TFunctionsOperation.h"
#include "math/swept/CSweptValues.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace Zindel::Math;
namespace L = FunctionsLibrary;

constexpr int kCurvePoints = 512;

// Frequencies from 20 Hz to 22 kHz, spaced as a response graph spaces them.
std::array<float, kCurvePoints> MakeFrequencies()
{
    std::array<float, kCurvePoints> frequencies{};
    for (int i = 0; i < kCurvePoints; ++i)
    {
        frequencies[i] = 20.0f * std::pow(1100.0f, static_cast<float>(i) / (kCurvePoints - 1));
    }
    return frequencies;
}

// The shape of an equaliser's response curves: four stages, each a two-slot composition of shared
// functions that it does not own, joined by a product that does not own them either, and the product in
// decibels. One iteration draws the whole curve.
void EvaluateProductOfCompositions(benchmark::State& state)
{
    const IFunction* stageCurves[] = {TFunction<&L::Log>::GetInstance(), TFunction<&L::Sin>::GetInstance(),
                                      TFunction<&L::Tanh>::GetInstance(),
                                      TFunction<&L::NormLog2>::GetInstance()};
    std::vector<std::unique_ptr<CFunctionsComposition>> stages;
    TFunctionsOperation<&L::Product> product(4, 0);
    const TFunction<&L::FromdB> fromdB;
    for (int stage = 0; stage < 4; ++stage)
    {
        auto composition = std::make_unique<CFunctionsComposition>(2, 0);
        composition->SetFunction(0, stageCurves[stage]);
        composition->SetFunction(1, &fromdB);
        product.SetFunction(stage, composition.get());
        stages.push_back(std::move(composition));
    }
    CFunctionsComposition indB(2, 0);
    indB.SetFunction(0, &product);
    indB.SetFunction(1, TFunction<&L::TodB>::GetInstance());
    const IFunction& curve = indB;

    const std::array<float, kCurvePoints> frequencies = MakeFrequencies();
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (const float f : frequencies)
    {
        benchmark::DoNotOptimize(curve.GetValue(f));
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    for (auto _ : state)
    {
        for (const float f : frequencies)
        {
            benchmark::DoNotOptimize(curve.GetValue(f));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCurvePoints);
}

// A parameter's curve over time: 256 samples at slightly irregular refresh ticks, drawn at 512 points
// from the oldest sample's time to now. One iteration draws the whole curve.
void EvaluateSweptValues(benchmark::State& state)
{
    CSweptValues values;
    values.SetPointsCount(256);
    float time = 0.0f;
    for (int i = 0; i < 1000; ++i)
    {
        time += 0.05f + 0.002f * static_cast<float>(i % 3);
        values.AddPoint(time, std::sin(0.1f * static_cast<float>(i)));
    }
    const IFunction& curve = values;
    const float span = 12.8f;
    std::array<float, kCurvePoints> offsets{};
    for (int i = 0; i < kCurvePoints; ++i)
    {
        offsets[i] = -span + span * static_cast<float>(i) / (kCurvePoints - 1);
    }

    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (const float t : offsets)
    {
        benchmark::DoNotOptimize(curve.GetValue(t));
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    for (auto _ : state)
    {
        for (const float t : offsets)
        {
            benchmark::DoNotOptimize(curve.GetValue(t));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCurvePoints);
}

BENCHMARK(EvaluateProductOfCompositions);
BENCHMARK(EvaluateSweptValues);

} // namespace
