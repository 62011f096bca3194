// Benchmarks of links: a change travelling through a parameter link, and idle timed links ticking.
#include "core/timers/CManualClock.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/links/CCaptureParamLink.h"
#include "datamodel/links/CCaptureParamTimeLink.h"
#include "datamodel/params/CCaptureParam.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CCaptureParamLink;
using Zindel::DataModel::Objects::CCaptureParamTimeLink;

// A source and a target parameter of range [0, 1] with an enabled, normalized link between them.
struct SLinkedPair
{
    SLinkedPair()
    {
        source.GetParamInfo().SetMax(1.0f);
        target.GetParamInfo().SetMax(1.0f);
        link.SetNormalized(true);
        link.SetEnabled(true);
    }

    CCaptureParam source;
    CCaptureParam target;
    CCaptureParamLink link{&source, &target};
};

// One source change mapped into the target, among range(0) other linked pairs of the same model: the
// time stays flat and nothing is allocated.
void ChangeThroughParamLink(benchmark::State& state)
{
    std::vector<std::unique_ptr<SLinkedPair>> others;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        others.push_back(std::make_unique<SLinkedPair>());
    }
    SLinkedPair pair;
    float value = 0.0f;
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        value = 1.0f - value;
        pair.source.SetValue(value);
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
    benchmark::DoNotOptimize(pair.target.GetValue());
}
BENCHMARK(ChangeThroughParamLink)->Arg(0)->Arg(1000);

// One tick of 100 enabled timed links with nothing to glide: what a model's animated links cost its
// thread every 50 ms.
void IdleTimedLinksTick(benchmark::State& state)
{
    Zindel::System::CManualTimerProvider timers;
    Zindel::System::CManualClock clock;
    constexpr int kLinks = 100;
    std::vector<std::unique_ptr<CCaptureParam>> params;
    std::vector<std::unique_ptr<CCaptureParamTimeLink>> links;
    for (int i = 0; i < kLinks; ++i)
    {
        params.push_back(std::make_unique<CCaptureParam>());
        params.push_back(std::make_unique<CCaptureParam>());
        links.push_back(std::make_unique<CCaptureParamTimeLink>(timers, params[2 * i].get(),
                                                                params[2 * i + 1].get(), clock));
        links.back()->SetEnabled(true);
    }
    const long allocationsBefore = ZindelTesting::CountedAllocations();
    for (auto _ : state)
    {
        for (const auto& link : links)
        {
            link->OnTimer();
        }
    }
    state.counters["allocations"] =
        static_cast<double>(ZindelTesting::CountedAllocations() - allocationsBefore);
}
BENCHMARK(IdleTimedLinksTick);

} // namespace
