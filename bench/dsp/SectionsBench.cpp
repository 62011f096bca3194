// Time per sample of each section in 512-sample blocks, with constant and with ramping parameters, and of
// the biquad loops alone.
#include "dsp/BiquadLoop.h"
#include "dsp/CAudioStream.h"
#include "dsp/CDynamicParamsVariations.h"
#include "dsp/CFilterBypassManager.h"
#include "dsp/CGain.h"
#include "dsp/CHighShelfFilter.h"
#include "dsp/CLowShelfFilter.h"
#include "dsp/CParamsValues.h"
#include "dsp/CPeakFilter.h"
#include "dsp/SectionFormulas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace Zindel::Audio::DSP::Filters;

// Every benchmark here runs one block of this many samples per iteration, and CountSamples divides
// the iteration time by this same number.
constexpr int kBlock = 512;

// Start values and per-sample increments of each section's parameters.
struct CSectionSetup
{
    // One value per parameter, in the order SetParams takes them; its size is the parameter count
    // that ProcessSection uses throughout.
    std::vector<float> start;
    // Must be at least as long as start, since ProcessSection indexes both with the same count.
    std::vector<float> increment;
};

// Declared only: the four specialisations below are the sole definitions, so any other section
// type fails to link.
template <class TFilter>
CSectionSetup SetupOf();

template <>
CSectionSetup SetupOf<CGain>()
{
    return {{-6.0f}, {0.001f}};
}
template <>
CSectionSetup SetupOf<CLowShelfFilter>()
{
    // Ramped, the first value climbs 0.5 per sample, from 300 to 556 over one 512-sample block.
    return {{300.0f, 6.0f}, {0.5f, 0.001f}};
}
template <>
CSectionSetup SetupOf<CHighShelfFilter>()
{
    return {{3000.0f, -6.0f}, {0.5f, 0.001f}};
}
template <>
CSectionSetup SetupOf<CPeakFilter>()
{
    // The middle value moves a tenth as fast as the last, drifting only 0.0512 over a block.
    return {{1000.0f, 1.0f, 6.0f}, {0.5f, 0.0001f, 0.001f}};
}

// Time per sample, shown as a counter beside the time per block.
void CountSamples(benchmark::State& state)
{
    // The per-iteration count of kBlock turned into a rate and inverted gives time per sample: a
    // 5.12 µs block shows as 10 ns.
    state.counters["per_sample"] = benchmark::Counter(kBlock, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

// Ramping starts every block from the same values with the same increments, as a host's ramp would.
template <class TFilter, bool Ramping>
void ProcessSection(benchmark::State& state)
{
    // The setup is fetched once, so the vectors stay alive for the pointers handed to SetParams
    // below.
    const CSectionSetup setup = SetupOf<TFilter>();
    const int count = static_cast<int>(setup.start.size());
    TFilter filter;
    filter.Init(nullptr, true, 44100.0);
    filter.SetParams(CParamsValues(count, setup.start.data()));
    // Row 0 takes the start values and row 1 the increments; nothing changes them inside the timed
    // loop.
    CDynamicParamsVariations variations(2, count);
    for (int index = 0; index < count; ++index)
    {
        variations.GetAt(0).SetValue(index, setup.start[static_cast<size_t>(index)]);
        variations.GetAt(1).SetValue(index, setup.increment[static_cast<size_t>(index)]);
    }
    std::vector<float> samples(kBlock);
    for (int i = 0; i < kBlock; ++i)
    {
        // A sine at 0.05 radians per sample with amplitude 0.5.
        samples[static_cast<size_t>(i)] = static_cast<float>(std::sin(0.05 * i) * 0.5);
    }
    CAudioStream stream(samples.data(), 0, kBlock, 1, false);
    // The same streams are passed as input and output, so processing is in place and each block
    // filters the previous block's output.
    CAudioStreams streams(1, &stream, false);
    for (auto _ : state)
    {
        // Ramping is a template argument, so each instantiation passes either the variations or
        // nullptr on every block.
        filter.Process(streams, streams, kBlock, Ramping ? &variations : nullptr);
        benchmark::DoNotOptimize(samples.data());
        // Together with DoNotOptimize, this keeps the writes to samples from being dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    CountSamples(state);
}

// Each section is registered twice, once with constant parameters and once ramping: eight
// benchmarks in all.
BENCHMARK_TEMPLATE(ProcessSection, CGain, false);
BENCHMARK_TEMPLATE(ProcessSection, CGain, true);
BENCHMARK_TEMPLATE(ProcessSection, CLowShelfFilter, false);
BENCHMARK_TEMPLATE(ProcessSection, CLowShelfFilter, true);
BENCHMARK_TEMPLATE(ProcessSection, CHighShelfFilter, false);
BENCHMARK_TEMPLATE(ProcessSection, CHighShelfFilter, true);
BENCHMARK_TEMPLATE(ProcessSection, CPeakFilter, false);
BENCHMARK_TEMPLATE(ProcessSection, CPeakFilter, true);

// The bypass cross-fade around a peak section, switched every block so that it always fades.
void CrossFadeAroundPeak(benchmark::State& state)
{
    CPeakFilter peak;
    peak.Init(nullptr, true, 44100.0);
    CFilterBypassManager manager;
    manager.SetSampleRate(44100.0);
    manager.SetFadeDuration(1000.0f);
    // Input and output are separate, and the input is constant, so the peak section's output never
    // feeds back into the next block.
    std::vector<float> in(kBlock, 0.25f);
    std::vector<float> out(kBlock);
    CAudioStream inStream(in.data(), 0, kBlock, 1, false);
    CAudioStream outStream(out.data(), 0, kBlock, 1, false);
    CAudioStreams inputs(1, &inStream, false);
    CAudioStreams outputs(1, &outStream, false);
    bool bypass = false;
    for (auto _ : state)
    {
        // The flag flips before each call: the first block switches to bypassed, and every later
        // block reverses the previous switch.
        bypass = !bypass;
        manager.SetBypass(bypass);
        manager.Process(peak, inputs, outputs, kBlock, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    CountSamples(state);
}

BENCHMARK(CrossFadeAroundPeak);

// The loop with fixed coefficients alone, in place at stride 1.
void FixedBiquadLoop(benchmark::State& state)
{
    using namespace Zindel::Audio::DSP::Algorithm;
    // Computed once, outside the timed loop, so only ProcessBiquad is measured.
    const CBiquadCoefficients k = Formulas::PeakCoefficients(0.1f, 0.5f, 2.0f);
    CBiquadMemory memory;
    std::vector<float> samples(kBlock);
    for (int i = 0; i < kBlock; ++i)
    {
        samples[static_cast<size_t>(i)] = static_cast<float>(std::sin(0.05 * i) * 0.5);
    }
    for (auto _ : state)
    {
        // The same buffer serves as source and destination; memory carries the filter state from
        // one block to the next.
        ProcessBiquad(k, memory, samples.data(), 1, samples.data(), 1, kBlock);
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    CountSamples(state);
}

BENCHMARK(FixedBiquadLoop);

// The ramping loop alone with the peak's formula after every sample.
void RampingBiquadLoop(benchmark::State& state)
{
    using namespace Zindel::Audio::DSP::Algorithm;
    CBiquadMemory memory;
    std::vector<float> samples(kBlock);
    for (int i = 0; i < kBlock; ++i)
    {
        samples[static_cast<size_t>(i)] = static_cast<float>(std::sin(0.05 * i) * 0.5);
    }
    for (auto _ : state)
    {
        // Reset at each iteration, so every block ramps over the same range: after 512 steps, w
        // ends near 0.1 + 512 × 1e-5 = 0.10512.
        float w = 0.1f;
        CBiquadCoefficients k = Formulas::PeakCoefficients(w, 0.5f, 2.0f);
        ProcessBiquadRamp(k, memory, samples.data(), 1, samples.data(), 1, kBlock,
                          [&w](int, CBiquadCoefficients& next)
                          {
                              w = w + 1e-5f;
                              // The coefficients are recomputed inside the callback, so their cost
                              // is part of the timed loop.
                              next = Formulas::PeakCoefficients(w, 0.5f, 2.0f);
                          });
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    CountSamples(state);
}

BENCHMARK(RampingBiquadLoop);

} // namespace
