// Times the publication of the plug-in objects, the proxies of a model on another thread and one timer
// tick of a publication with nothing changed.
#include "support/PluginConnectionsFixture.h"

#include "core/threads/CMessageLoop.h"
#include "core/timers/CManualTimerProvider.h"
#include "core/timers/CThreadInvokerSerializer.h"
#include "datamodel/params/CCaptureParam.h"
#include "plugin_gui/PluginObjects.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/ModelTransfer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using Zindel::SkinEngine::CSkinModel;

// 128 host parameters, 8 outputs, 128 MIDI settings each way, no registry: every name is published.
void PublishEverything(benchmark::State& state)
{
    ZindelTesting::CFakePlugin plugin(128, 8, 0, 128, 128);
    Zindel::System::CManualTimerProvider timers;
    for (auto _ : state)
    {
        auto model = std::make_unique<CSkinModel>(&timers, nullptr, nullptr);
        Zindel::Audio::Plugin::PublishPluginObjects(plugin.Record(), *model, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr);
        benchmark::DoNotOptimize(model.get());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PublishEverything)->Unit(benchmark::kMillisecond);

// 200 exposed parameters of a model whose thread is a message loop; one round trip per proxy.
void ProxiesOfAModelOnAnotherThread(benchmark::State& state)
{
    Zindel::System::CMessageLoop loop;
    loop.Start();
    Zindel::System::CManualTimerProvider timers;
    Zindel::System::CThreadInvokerSerializer reading(nullptr, &timers, 50);
    CSkinModel source(nullptr, &loop, nullptr);
    source.SetName("shared");
    for (int i = 0; i < 200; ++i)
    {
        const std::string id = "p" + std::to_string(i);
        source.AddParam(id.c_str(), new Zindel::DataModel::Objects::CCaptureParam, 1, 1);
        source.Expose(id.c_str());
    }
    for (auto _ : state)
    {
        auto target = std::make_unique<CSkinModel>(&timers, &reading, nullptr);
        benchmark::DoNotOptimize(Zindel::SkinEngine::AddModelMTProxies(*target, source, nullptr));
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ProxiesOfAModelOnAnotherThread)->Unit(benchmark::kMillisecond);

// The plug-in's seven host parameters published without a registry: one tick of every timer with no
// source changed.
void TickWithNothingChanged(benchmark::State& state)
{
    ZindelTesting::CFakePlugin plugin(7, 0, 0, 7, 0);
    Zindel::System::CManualTimerProvider timers;
    CSkinModel model(&timers, nullptr, nullptr);
    Zindel::Audio::Plugin::PublishPluginObjects(plugin.Record(), model, nullptr, nullptr, nullptr, nullptr,
                                                nullptr);
    timers.Fire();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(timers.Fire());
    }
    state.counters["timers"] = timers.GetTimerCount();
}
BENCHMARK(TickWithNothingChanged)->Unit(benchmark::kMicrosecond);

} // namespace
