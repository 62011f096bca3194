// Benchmarks of evaluating library function objects through their interfaces, counting allocations.
#include "tests/support/AllocationCounter.h"

#include "core/runtime/CObjectsFactory.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{

using namespace Zindel::Math;

// Inputs spread over a curve's usual range, so that no branch is always taken.
std::array<float, 256> MakeInputs()
{
    std::array<float, 256> inputs{};
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        inputs[i] = -4.0f + 8.0f * static_cast<float>(i) / static_cast<float>(inputs.size());
    }
    return inputs;
}

// One evaluation per iteration, so the time is that of one call through the interface. The object
// comes from the factory, so the compiler cannot see its class. Allocations are counted over one
// untimed pass, apart from the benchmark's own.
template <class TFunctionClass>
void EvaluateFunction(benchmark::State& state)
{
    const std::unique_ptr<IFunction> function(
        Zindel::Runtime::CreateObject<IFunction>(TFunctionClass::kClassId));
    const std::array<float, 256> inputs = MakeInputs();
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (const float x : inputs)
    {
        benchmark::DoNotOptimize(function->GetValue(x));
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(function->GetValue(inputs[i++ % inputs.size()]));
    }
}

template <class TFunctionClass>
void EvaluateBinaryFunction(benchmark::State& state)
{
    const std::unique_ptr<IBinaryFunction> function(
        Zindel::Runtime::CreateObject<IBinaryFunction>(TFunctionClass::kClassId));
    const std::array<float, 256> inputs = MakeInputs();
    const auto y = [&](size_t i) { return inputs[inputs.size() - 1 - i % inputs.size()]; };
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        benchmark::DoNotOptimize(function->GetValue(inputs[i], y(i)));
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(function->GetValue(inputs[i % inputs.size()], y(i)));
        ++i;
    }
}

BENCHMARK_TEMPLATE(EvaluateFunction, TFunction<&FunctionsLibrary::Identity>);
BENCHMARK_TEMPLATE(EvaluateFunction, TFunction<&FunctionsLibrary::Round>);
BENCHMARK_TEMPLATE(EvaluateFunction, TFunction<&FunctionsLibrary::Sin>);
BENCHMARK_TEMPLATE(EvaluateFunction, TFunction<&FunctionsLibrary::NormLog2>);
BENCHMARK_TEMPLATE(EvaluateFunction, TFunction<&FunctionsLibrary::TodB>);
BENCHMARK_TEMPLATE(EvaluateFunction, TFunction<&FunctionsLibrary::FromdB>);
BENCHMARK_TEMPLATE(EvaluateBinaryFunction, TBinaryFunction<&FunctionsLibrary::Sum>);
BENCHMARK_TEMPLATE(EvaluateBinaryFunction, TBinaryFunction<&FunctionsLibrary::LowerThan>);
BENCHMARK_TEMPLATE(EvaluateBinaryFunction, TBinaryFunction<&FunctionsLibrary::Module>);
BENCHMARK_TEMPLATE(EvaluateBinaryFunction, TBinaryFunction<&FunctionsLibrary::Power>);

} // namespace
