// Compiling skin formulas, evaluating a compiled one, and setting a parameter then evaluating.
#include "formula/CFormulaCompiler.h"
#include "formula/FormulaSyntax.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace Zindel::Math;

// Fifty formulas of the kinds skins write: sums, calls, comparisons and dotted names.
const char* const kSkinFormulas[] = {
    "band1.gain + 12",
    "(x - 20) / (20000 - 20)",
    "max(0, min(1, x))",
    "log(x / 20) / log(1000)",
    "exp(x * 6.9) * 20",
    "x > 0.5",
    "band2.freq * 2 ^ (x - 1)",
    "round(x * 100) / 100",
    "-x",
    "abs(x - 0.5) * 2",
    "sin(x * pi) * 0.5 + 0.5",
    "x * x * (3 - 2 * x)",
    "a.b + c.d - e.f",
    "x >= 0 && x <= 1",
    "!(x == 0)",
    "floor(x * 8) / 8",
    "sqrt(x)",
    "width - 2 * margin",
    "height / 2 + offset.y",
    "x <> 0 or y = 1",
    "20 * log(x) / log(10)",
    "(x + 1) * (x - 1)",
    "tanh(x * 3)",
    "ceil(x * 4) / 4",
    "min(x, 2) + max(x, -2)",
    "x / (1 + abs(x))",
    "0.5 + 0.5 * cos(x)",
    "knob.value * 270 - 135",
    "band3.q * 0.1",
    "x ^ 2",
    "1 / (1 + exp(-x))",
    "gain.min + x * gain.range",
    "(x < 0) * -1 + (x > 0)",
    "x * 0.01",
    "100 - x",
    "pos.x + pos.w / 2",
    "cosh(x) - sinh(x)",
    "max(a, b) - min(a, b)",
    "x * 2 + 1",
    "(x - lo) / (hi - lo)",
    "true",
    "false or x",
    "pi * 2 * x",
    "tan(x / 4)",
    "x == 1 and y == 2",
    "layout.spacing * 3",
    "-(x - 1) ^ 2 + 1",
    ".5 * x + .25",
    "label.size.w + 4",
    "sqrt(x * x + y * y)",
};

// One iteration compiles all fifty formulas, so the reported time covers the whole set.
void CompileSkinFormulas(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const char* text : kSkinFormulas)
        {
            // The unique_ptr deletes each compiled formula before the next text, so one pass's
            // results are never accumulated.
            std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> formula(
                CFormulaCompiler::CompileParametrizedBinaryFunction(text, "x", "y"));
            benchmark::DoNotOptimize(formula.get());
            // A null result marks the run as failed; the report then shows the error instead of a
            // time.
            if (formula == nullptr)
            {
                state.SkipWithError("a formula failed to compile");
            }
        }
    }
    // A plain count of fifty: a 2.5 ms iteration means about 50 µs per formula.
    state.counters["formulas"] = static_cast<double>(std::size(kSkinFormulas));
}
BENCHMARK(CompileSkinFormulas)->Unit(benchmark::kMillisecond);

// Parsing alone, with the hand-written recogniser the compiler uses and with the generated one.
template <class TParse>
void ParseSkinFormulas(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const char* text : kSkinFormulas)
        {
            // Parsing happens in the constructor; reading Succeeded keeps that work from being
            // removed.
            const TParse parse(text);
            benchmark::DoNotOptimize(parse.Succeeded());
        }
    }
}
// Both recognisers read the same fifty texts, so their times compare directly.
BENCHMARK_TEMPLATE(ParseSkinFormulas, Formula::CFormulaParse)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ParseSkinFormulas, Formula::CGeneratedFormulaParse)->Unit(benchmark::kMillisecond);

void EvaluateCompiledFormula(benchmark::State& state)
{
    // Compiled once, before the timed loop, so only GetValue is measured.
    std::unique_ptr<IFunction> function(CFormulaCompiler::CompileFunction("sin(x)*0.5+0.5", "x"));
    float x = 0.0f;
    // The count is read before the loop and subtracted after it, so a nonzero counter shows that
    // evaluation itself allocates.
    const long before = ZindelTesting::ThreadAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(function->GetValue(x));
        // The argument moves at each call, so no two evaluations see the same x.
        x += 0.001f;
    }
    state.counters["allocations"] = static_cast<double>(ZindelTesting::ThreadAllocations() - before);
}
BENCHMARK(EvaluateCompiledFormula);

void SetParamThenEvaluate(benchmark::State& state)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
        CFormulaCompiler::CompileParametrizedFunction("a * x + a", "x"));
    float value = 0.0f;
    for (auto _ : state)
    {
        // The parameter is looked up by name on every iteration, and that lookup is part of the
        // measured cost.
        formula->SetParam("a", value);
        // At x = 2 the formula gives 3a: when value is 1, the result is 3.
        benchmark::DoNotOptimize(formula->GetFunction()->GetValue(2.0f));
        value += 1.0f;
    }
}
BENCHMARK(SetParamThenEvaluate);

} // namespace
