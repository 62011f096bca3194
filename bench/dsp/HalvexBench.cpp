// Time per channel-sample of the equaliser, mono and stereo, in 512-frame blocks with constant and with
// ramping parameters, and the allocations the blocks make after the first.
#include "dsp/CAudioStream.h"
#include "dsp/CDynamicParamsVariations.h"
#include "dsp/CParamsValues.h"
#include "dsp/halvex/CHalvex.h"
#include "dsp/stereo/TStereoFromMonoFilter.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;

constexpr int kBlock = 512;
constexpr std::array<float, 6> kStart = {-3.0f, 800.0f, 1.5f, 6.0f, -4.0f, 3.0f};
// Every parameter moves, as a host's ramps of all six would move them.
constexpr std::array<float, 6> kIncrement = {0.001f, 0.5f, 0.0005f, 0.002f, -0.002f, 0.001f};
// Only the four gains move: the sections' frequencies stay.
constexpr std::array<float, 6> kGainsIncrement = {0.001f, 0.0f, 0.0f, 0.002f, -0.002f, 0.001f};

enum ERamp
{
    kStill,
    kGains,
    kAll
};

template <class TFilter>
constexpr int kChannels = 1;
template <>
constexpr int kChannels<TStereoFromMonoFilter<PluginsFilters::CHalvex>> = 2;

// Each block starts from the same values, so a ramping run stays within the parameters' ranges. Input
// and output are separate buffers, so the input never grows or decays from block to block.
template <class TFilter, ERamp Ramping>
void ProcessEqualiser(benchmark::State& state)
{
    constexpr int channels = kChannels<TFilter>;
    TFilter filter;
    filter.Init(nullptr, true, 44100.0);
    filter.SetParams(CParamsValues(6, kStart.data()));
    CDynamicParamsVariations variations(2, 6);
    for (int index = 0; index < 6; ++index)
    {
        variations.GetAt(0).SetValue(index, kStart[static_cast<size_t>(index)]);
        const auto& increments = Ramping == kGains ? kGainsIncrement : kIncrement;
        variations.GetAt(1).SetValue(index, increments[static_cast<size_t>(index)]);
    }
    std::vector<float> in(static_cast<size_t>(channels * kBlock));
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        in[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)) * 0.5);
    }
    std::array<CAudioStream, channels> inRecords;
    std::array<CAudioStream, channels> outRecords;
    for (int channel = 0; channel < channels; ++channel)
    {
        inRecords[static_cast<size_t>(channel)].Set(in.data() + channel * kBlock, 0, kBlock, 1, false);
        outRecords[static_cast<size_t>(channel)].Set(out.data() + channel * kBlock, 0, kBlock, 1, false);
    }
    CAudioStreams inputs(channels, inRecords.data(), false);
    CAudioStreams outputs(channels, outRecords.data(), false);
    const IParamsVariations* ramp = Ramping != kStill ? &variations : nullptr;
    filter.Process(inputs, outputs, kBlock, ramp);
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        filter.Process(inputs, outputs, kBlock, ramp);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    state.counters["per_channel_sample"] = benchmark::Counter(
        channels * kBlock, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using CMono = PluginsFilters::CHalvex;
using CStereo = TStereoFromMonoFilter<PluginsFilters::CHalvex>;

BENCHMARK_TEMPLATE(ProcessEqualiser, CMono, kStill);
BENCHMARK_TEMPLATE(ProcessEqualiser, CMono, kGains);
BENCHMARK_TEMPLATE(ProcessEqualiser, CMono, kAll);
BENCHMARK_TEMPLATE(ProcessEqualiser, CStereo, kStill);
BENCHMARK_TEMPLATE(ProcessEqualiser, CStereo, kGains);
BENCHMARK_TEMPLATE(ProcessEqualiser, CStereo, kAll);

// A silent slice once the ring-out of a loud block is over, as an idle instance fed silence runs it.
template <class TFilter>
void ProcessSilentSlice(benchmark::State& state)
{
    constexpr int channels = kChannels<TFilter>;
    TFilter filter;
    filter.Init(nullptr, true, 44100.0);
    filter.SetParams(CParamsValues(6, kStart.data()));
    std::vector<float> samples(static_cast<size_t>(channels * kBlock), 0.5f);
    std::array<CAudioStream, channels> records;
    for (int channel = 0; channel < channels; ++channel)
    {
        records[static_cast<size_t>(channel)].Set(samples.data() + channel * kBlock, 0, kBlock, 1, false);
    }
    CAudioStreams streams(channels, records.data(), false);
    filter.Process(streams, streams, kBlock, nullptr);
    const CDynamicParamsVariations noOrders(0, 6);
    // Bounded, so a ring-out that never ends shows as a slow slice rather than a hang.
    for (int slice = 0; slice < 100000 && filter.ProcessSilentInput(streams, kBlock, &noOrders); ++slice)
    {
    }
    for (auto _ : state)
    {
        filter.ProcessSilentInput(streams, kBlock, &noOrders);
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_channel_sample"] = benchmark::Counter(
        channels * kBlock, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(ProcessSilentSlice, CMono);
BENCHMARK_TEMPLATE(ProcessSilentSlice, CStereo);

} // namespace
