// Benchmarks of turning parameter values into display text, as every redraw of a value does.
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/objects/CParamDataToText.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamValueToText.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{

using namespace Zindel::DataModel::Objects;

// Values over a frequency knob's range, so prefixes and digit counts vary.
std::array<float, 256> MakeValues()
{
    std::array<float, 256> values{};
    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i] =
            20.0f + 16000.0f * static_cast<float>(i * i) / static_cast<float>(values.size() * values.size());
    }
    return values;
}

void ConvertOnce(const IParamValueToText& converter, float value)
{
    char* text = nullptr;
    converter.ToText(&text, value);
    benchmark::DoNotOptimize(text);
    delete[] text;
}

// One conversion per iteration, text freed as a widget would. After a warm-up pass, one untimed pass
// counts the allocations per conversion and the blocks still held afterwards (the heap's growth).
void Convert(benchmark::State& state, const IParamValueToText& converter)
{
    const std::array<float, 256> values = MakeValues();
    for (const float value : values)
    {
        ConvertOnce(converter, value);
    }
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    const long releasesBefore = ZindelTesting::CountedReleases();
    for (const float value : values)
    {
        ConvertOnce(converter, value);
    }
    const long allocations = ZindelTesting::CountedAllocations() - allocationsBefore;
    state.counters["allocations_per_call"] = static_cast<double>(allocations) / values.size();
    state.counters["heap_growth"] =
        static_cast<double>(allocations - (ZindelTesting::CountedReleases() - releasesBefore));
    size_t i = 0;
    for (auto _ : state)
    {
        ConvertOnce(converter, values[i++ % values.size()]);
    }
}

void PlainFormat(benchmark::State& state)
{
    const CParamValueToText converter("%.1f", false, "{value} Hz");
    Convert(state, converter);
}
BENCHMARK(PlainFormat);

void SignificantDigitsAndPrefix(benchmark::State& state)
{
    CParamValueToText converter("%.2f", true, "{value}Hz");
    converter.SetSignificantDigits(3);
    Convert(state, converter);
}
BENCHMARK(SignificantDigitsAndPrefix);

// The text viewers' converter: the description's own text, a blank and the unit.
void DescriptionTextAndUnit(benchmark::State& state)
{
    CParamDataToText converter("%.1f", false, "{text_value} {unit}");
    converter.SetParamInfo(
        CParamInfo(ParamKind::kReal, "Frequency", "Hz", "", nullptr, 20.0f, 16000.0f, 500.0f, true));
    Convert(state, converter);
}
BENCHMARK(DescriptionTextAndUnit);

void Enumeration(benchmark::State& state)
{
    const CEnumToText converter("Off;On", 0);
    Convert(state, converter);
}
BENCHMARK(Enumeration);

} // namespace
