// Time of our sine and cosine, one argument and two at once, against the C library's sin and cos.
#include "dsp/SineCosine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

// Angles as the sections use them, 2 pi f / fs in [0, pi / divisor]: the whole half turn, or the first
// quarter of it (frequencies below an eighth of the rate), which needs no reduction.
std::vector<double> Angles(const benchmark::State& state)
{
    const double divisor = static_cast<double>(state.range(0));
    std::vector<double> angles(1024);
    for (std::size_t i = 0; i < angles.size(); ++i)
    {
        angles[i] = 3.141592653589793 / divisor * static_cast<double>(i) / static_cast<double>(angles.size());
    }
    return angles;
}

// Each benchmark reports time per (sine, cosine) pair of one argument.
void BM_SinCosScalar(benchmark::State& state)
{
    const std::vector<double> angles = Angles(state);
    for (auto _ : state)
    {
        for (double x : angles)
        {
            double s, c;
            Zindel::Audio::DSP::SinCos(x, s, c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(angles.size()));
}
BENCHMARK(BM_SinCosScalar)->Arg(1)->Arg(4);

void BM_SinCosTwoLanes(benchmark::State& state)
{
    const std::vector<double> angles = Angles(state);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < angles.size(); i += 2)
        {
            __m128d s, c;
            Zindel::Audio::DSP::SinCos(_mm_loadu_pd(&angles[i]), s, c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(angles.size()));
}
BENCHMARK(BM_SinCosTwoLanes)->Arg(1)->Arg(4);

void BM_SinCosCLibrary(benchmark::State& state)
{
    const std::vector<double> angles = Angles(state);
    for (auto _ : state)
    {
        for (double x : angles)
        {
            double s = std::sin(x);
            double c = std::cos(x);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(angles.size()));
}
BENCHMARK(BM_SinCosCLibrary)->Arg(1)->Arg(4);

} // namespace
