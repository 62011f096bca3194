// The UI factory's cost: both passes over a generated skin whose MODEL holds 500 parameters, and its build.
#include "BenchSkinUI.h"
#include "GeneratedSkins.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Budget: 20 ms for 500 parameters.
void BM_SkinUIFactoryBothPassesAndBuild(benchmark::State& state)
{
    SkinBench::CBenchSkinUI skin;
    const std::string path =
        SkinBench::WriteParametersSkin(skin.folder, static_cast<int>(state.range(0)), "skin");
    for (auto _ : state)
    {
        const bool built = skin.factory.PreParse(path.c_str()) && skin.factory.Parse(path.c_str());
        state.PauseTiming();
        if (!built)
        {
            state.SkipWithError("the skin did not build");
            break;
        }
        skin.factory.Reset();
        skin.parser.ResetHandlers();
        skin.data.Clear();
        skin.log.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SkinUIFactoryBothPassesAndBuild)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
