// The skin model's hot paths: exposure masks against many patterns, typed lookups, and storing and
// restoring the persistent parameters.
#include "datamodel/params/CCaptureParam.h"
#include "skin/model/CSkinModel.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::SkinEngine::CSkinModel;
using Zindel::SkinEngine::CSkinModelExposure;
using Zindel::SkinEngine::GetTypedObject;
using Zindel::SkinEngine::TParam;

// The five masks of 2,000 ids against 200 patterns and as many exact ids: one iteration is all of them.
void ExposureMasks(benchmark::State& state)
{
    CSkinModelExposure exposure;
    for (int i = 0; i < 200; ++i)
    {
        const std::string group = "group" + std::to_string(i);
        exposure.Reference((group + ".knob*").c_str());
        exposure.Reference((group + ".fader" + std::to_string(i)).c_str());
    }
    std::vector<std::string> ids;
    for (int i = 0; i < 2000; ++i)
    {
        ids.push_back("group" + std::to_string(i % 250) + ".knob" + std::to_string(i));
    }
    for (auto _ : state)
    {
        int total = 0;
        for (const std::string& id : ids)
        {
            total += exposure.GetParamMask(id.c_str()) + exposure.GetCurveMask(id.c_str()) +
                     exposure.GetSurfaceMask(id.c_str()) + exposure.GetMask(id.c_str());
            total += exposure.IsReferenced(id.c_str()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(ExposureMasks)->Unit(benchmark::kMillisecond);

// A lookup of a registered parameter among 2,000 objects.
void TypedLookup(benchmark::State& state)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    for (int i = 0; i < 2000; ++i)
    {
        model.AddParam(("param" + std::to_string(i)).c_str(), new CCaptureParam, 1, 1);
    }
    auto& objects = model.GetObjectsDictionary();
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(GetTypedObject<TParam>(objects, "param1234", true));
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
}
BENCHMARK(TypedLookup);

// StoreState then RestoreState of the given number of persistent parameters.
void StoreAndRestoreParams(benchmark::State& state)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        const std::string id = "param" + std::to_string(i);
        auto* param = new CCaptureParam;
        param->GetParamInfo().SetMax(1.0f);
        model.AddParam(id.c_str(), param, 1, 1);
        model.MakePersistent(id.c_str(), true);
    }
    for (auto _ : state)
    {
        CSkinModel::CState snapshot;
        model.StoreState(snapshot);
        model.RestoreState(snapshot);
        benchmark::DoNotOptimize(snapshot.params.size());
    }
}
BENCHMARK(StoreAndRestoreParams)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
