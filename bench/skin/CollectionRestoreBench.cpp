// The cost of a collection count that a saved state brings back: the cap of a persistent collection whose
// items hold one parameter each, restored into a model part and into the widget part of a skin.
#include "BenchSkinUI.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/TypedObjects.h"
#include "support/AllocationCounter.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

namespace
{

using namespace Zindel::SkinEngine;

constexpr int kCap = 65536;

// A snapshot that holds only the count of the collection "rows".
CSkinModel::CState CountSnapshot(int count)
{
    CSkinModel::CState state;
    state.collectionCounts.emplace_back("rows.count", count);
    return state;
}

// The bytes of the heap in use, chunk overheads included.
long HeapInUse()
{
    return static_cast<long>(mallinfo2().uordblks);
}

// Restores the count from none to the argument, then (untimed) back to none.
template <class TModelOf>
void RestoreCountsOf(benchmark::State& state, CSkinModel& model, TModelOf lastItemParam)
{
    const int count = static_cast<int>(state.range(0));
    const CSkinModel::CState grown = CountSnapshot(count);
    const CSkinModel::CState emptied = CountSnapshot(0);
    long allocations = 0;
    long kept = 0;
    for (auto _ : state)
    {
        const long before = ZindelTesting::CountedAllocations();
        const long heapBefore = HeapInUse();
        model.RestoreState(grown);
        allocations = ZindelTesting::CountedAllocations() - before;
        kept = HeapInUse() - heapBefore;
        state.PauseTiming();
        const bool built = lastItemParam(count - 1) != nullptr;
        model.RestoreState(emptied);
        state.ResumeTiming();
        if (!built)
        {
            state.SkipWithError("the restored items were not built");
            break;
        }
    }
    state.counters["items"] = count;
    state.counters["allocations_per_item"] = static_cast<double>(allocations) / count;
    state.counters["bytes_kept_per_item"] = static_cast<double>(kept) / count;
}

const char* const kItem = R"(<PARAM id="$row$.v" max="1" persistent="true"/>)";

std::string Collection()
{
    return std::string(R"(<COLLECTION id="rows" item_name="row" count="0" max_count=")") +
           std::to_string(kCap) + R"(" persistent="true">)" + kItem + "</COLLECTION>";
}

// Budget: 1 s for the cap. The collection of a model file.
void RestoreCollectionCountOfAModel(benchmark::State& state)
{
    CTempFolder folder;
    const std::string path = folder.Join("model.xml");
    std::ofstream(path, std::ios::binary) << "<MODEL>" << Collection() << "</MODEL>";
    Zindel::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CSkinModel model(nullptr, nullptr, &log);
    CSkinModelFactory factory(&log, parser, model);
    // Built as a plug-in builds its model files: only what is referred to, persistent or exposed.
    if (!factory.ParseModel(path.c_str(), true) || log.GetMessageCount(0) != 0)
    {
        state.SkipWithError("the model did not build");
        return;
    }
    RestoreCountsOf(state, model,
                    [&model](int last)
                    {
                        const std::string id = "rows[" + std::to_string(last) + "].v";
                        return GetTypedObject<TParam>(model.GetObjectsDictionary(), id.c_str(), false);
                    });
}
BENCHMARK(RestoreCollectionCountOfAModel)->Arg(4096)->Arg(kCap)->Unit(benchmark::kMillisecond);

// The same items built from a model file whose collection has the count at load, for comparison with
// their restore: the whole parse of the file, the model's clearing untimed.
void BuildCollectionOfAModel(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CTempFolder folder;
    const std::string path = folder.Join("model.xml");
    std::ofstream(path, std::ios::binary)
        << "<MODEL>"
        << R"(<COLLECTION id="rows" item_name="row" count=")" << count << R"(" max_count=")" << kCap
        << R"(" persistent="true">)" << kItem << "</COLLECTION></MODEL>";
    long allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            Zindel::CoreUtilities::CMemMessageLog log;
            CSkinParser parser(&log);
            CSkinModel model(nullptr, nullptr, &log);
            CSkinModelFactory factory(&log, parser, model);
            state.ResumeTiming();
            const long before = ZindelTesting::CountedAllocations();
            const bool built = factory.ParseModel(path.c_str(), true);
            allocations = ZindelTesting::CountedAllocations() - before;
            state.PauseTiming();
            const std::string last = "rows[" + std::to_string(count - 1) + "].v";
            if (!built ||
                GetTypedObject<TParam>(model.GetObjectsDictionary(), last.c_str(), false) == nullptr)
            {
                state.SkipWithError("the items were not built");
                break;
            }
        }
        state.ResumeTiming();
    }
    state.counters["items"] = count;
    state.counters["allocations_per_item"] = static_cast<double>(allocations) / count;
}
BENCHMARK(BuildCollectionOfAModel)->Arg(4096)->Arg(kCap)->Unit(benchmark::kMillisecond);

// Budget: 1 s for the cap. The collection of a skin's widget part, whose items each hold a MODEL.
void RestoreCollectionCountOfASkin(benchmark::State& state)
{
    SkinBench::CBenchSkinUI skin;
    const std::string path = skin.folder.Join("skin.xml");
    std::ofstream(path, std::ios::binary)
        << "<SKIN>"
        << std::string(R"(<COLLECTION id="rows" item_name="row" count="0" max_count=")") +
               std::to_string(kCap) + R"(" persistent="true"><MODEL>)" + kItem + "</MODEL></COLLECTION>"
        << "</SKIN>";
    if (!skin.factory.Parse(path.c_str()) || skin.log.GetMessageCount(0) != 0)
    {
        state.SkipWithError("the skin did not build");
        return;
    }
    CSkinModel& model = skin.data.GetSkinModel();
    RestoreCountsOf(state, model,
                    [&model](int last)
                    {
                        const std::string id = "rows[" + std::to_string(last) + "].v";
                        return GetTypedObject<TParam>(model.GetObjectsDictionary(), id.c_str(), false);
                    });
    skin.data.Clear();
}
BENCHMARK(RestoreCollectionCountOfASkin)->Arg(4096)->Arg(kCap)->Unit(benchmark::kMillisecond);

// The same items built from the skin at load, for comparison with their restore: the skin's whole
// widget pass with its initial count, the clearing untimed.
void BuildCollectionOfASkin(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    long allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            SkinBench::CBenchSkinUI skin;
            const std::string path = skin.folder.Join("skin.xml");
            std::ofstream(path, std::ios::binary)
                << "<SKIN>"
                << R"(<COLLECTION id="rows" item_name="row" count=")" << count << R"(" max_count=")" << kCap
                << R"(" persistent="true"><MODEL>)" << kItem << "</MODEL></COLLECTION></SKIN>";
            state.ResumeTiming();
            const long before = ZindelTesting::CountedAllocations();
            const bool built = skin.factory.Parse(path.c_str());
            allocations = ZindelTesting::CountedAllocations() - before;
            state.PauseTiming();
            skin.data.Clear();
            if (!built)
            {
                state.SkipWithError("the skin did not build");
                break;
            }
        }
        state.ResumeTiming();
    }
    state.counters["items"] = count;
    state.counters["allocations_per_item"] = static_cast<double>(allocations) / count;
}
BENCHMARK(BuildCollectionOfASkin)->Arg(4096)->Arg(kCap)->Unit(benchmark::kMillisecond);

} // namespace
