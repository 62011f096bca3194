// The costs of links and collections in a skin: one change through a 16-source multi-link, a collection
// growing from 0 to 64 items of 10 elements, and the link phase of a model of thousands of links.
#include "BenchSkinUI.h"
#include "ModelBuilds.h"
#include "core/events/TReturnCommand.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/model/TypedObjects.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{

using namespace Zindel::SkinEngine;

// Budget: 20 us. One source of sixteen changes and the target takes their mean again.
void MultiLinkOneChangeOfSixteenSources(benchmark::State& state)
{
    std::string body;
    std::string sources;
    for (int i = 0; i < 16; ++i)
    {
        const std::string id = "s" + std::to_string(i);
        body += "<PARAM id=\"" + id + "\" min=\"0\" max=\"16\" default=\"" + std::to_string(i) + "\"/>";
        sources += (i > 0 ? ";" : "") + id;
    }
    body += R"(<PARAM id="mean" min="0" max="16"/><PARAM_MULTI_LINK from=")" + sources + R"(" to="mean"/>)";
    SkinBench::CBuiltModel built(body);
    auto* source = GetTypedObject<TParam>(built.model.GetObjectsDictionary(), "s5", false);
    auto* mean = GetTypedObject<TParam>(built.model.GetObjectsDictionary(), "mean", false);
    if (!built.built || source == nullptr || mean == nullptr)
    {
        state.SkipWithError("the model did not build");
        return;
    }
    float value = 5.0f;
    for (auto _ : state)
    {
        value = value == 5.0f ? 13.0f : 5.0f;
        source->SetValue(value);
    }
    // The sixteen defaults sum to 120; the last write moved one of them by value - 5.
    if (mean->GetValue() != (120.0f + value - 5.0f) / 16.0f)
    {
        state.SkipWithError("the target missed the change");
    }
}
BENCHMARK(MultiLinkOneChangeOfSixteenSources)->Unit(benchmark::kMicrosecond);

// The collection's place: a column that counts its layout passes.
class CCountingColumn : public Zindel::Layout::CGroupLayoutCell
{
public:
    CCountingColumn() : CGroupLayoutCell(0, 0, 0, 0, 0, Zindel::Layout::kLayoutVertical) {}
    void PlaceAt(const Zindel::Core::C2DPoint& position) override
    {
        ++passes;
        CGroupLayoutCell::PlaceAt(position);
    }
    int passes = 0;
};

// A skin whose PLACE element puts the counting column under the collection.
class CCollectionSkin : public SkinBench::CBenchSkinUI
{
public:
    ~CCollectionSkin()
    {
        data.Clear();
        column.Clear();
    }

    bool Build(const std::string& body)
    {
        const std::string path = folder.Join("skin.xml");
        std::ofstream(path, std::ios::binary) << "<SKIN>" << body << "</SKIN>";
        if (!factory.PreParse(path.c_str()))
        {
            return false;
        }
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        using TStart = Zindel::Core::TArgReturnCommand<CCollectionSkin, bool,
                                                       const Zindel::Containers::IConstNamedAttributes&>;
        using TEnd = Zindel::Core::TReturnCommand<CCollectionSkin, bool>;
        parser.RegisterStartHandler("PLACE", new TStart(this, &CCollectionSkin::OnPlaceStart));
        parser.RegisterEndHandler("PLACE", new TEnd(this, &CCollectionSkin::OnPlaceEnd));
        const bool parsed = parser.ParseFile(path.c_str());
        column.EnableLayout(true);
        return parsed && log.GetMessageCount(0) == 0;
    }
    TParam* Param(const char* id)
    {
        return GetTypedObject<TParam>(data.GetSkinModel().GetObjectsDictionary(), id, false);
    }

    CCountingColumn column;

private:
    bool OnPlaceStart(const Zindel::Containers::IConstNamedAttributes&)
    {
        factory.GetHandler().PushLayoutCell(&column);
        return true;
    }
    bool OnPlaceEnd()
    {
        factory.GetHandler().PopLayoutCell();
        return true;
    }
};

// Budget: 100 ms for the 64 items, laid out once. Each item: a row, its model and parameter, three grids
// and four cells.
void CollectionCountFromZeroTo64(benchmark::State& state)
{
    CCollectionSkin skin;
    const bool built = skin.Build(R"(<MODEL><EXPOSED_OBJECTS object_ids="bands.count"/></MODEL>
      <PLACE><COLLECTION id="bands" item_name="band" count="0" max_count="64">
        <ROW><MODEL><PARAM id="$band$.gain" min="-20" max="20" persistent="true"/></MODEL>
          <GRID width="8" height="8"/><GRID width="8" height="8"/><GRID width="8" height="8"/>
          <CELL width="4"/><CELL width="4"/><CELL width="4"/><CELL width="4"/></ROW>
      </COLLECTION></PLACE>)");
    TParam* count = skin.Param("bands.count");
    if (!built || count == nullptr)
    {
        state.SkipWithError("the skin did not build");
        return;
    }
    int passes = 0;
    for (auto _ : state)
    {
        skin.column.passes = 0;
        count->SetValue(64);
        passes = skin.column.passes;
        state.PauseTiming();
        const bool grown = skin.Param("bands[63].gain") != nullptr;
        count->SetValue(0);
        state.ResumeTiming();
        if (!grown || passes != 1)
        {
            state.SkipWithError("the items were not built, or not laid out exactly once");
            break;
        }
    }
    state.counters["layout_passes"] = passes;
}
BENCHMARK(CollectionCountFromZeroTo64)->Unit(benchmark::kMillisecond);

// Budget: 20 ms for 5,000 links, and linear: each link joins a source parameter to a target parameter of
// its own.
void LinkPhaseOfAModelOfLinks(benchmark::State& state)
{
    const int links = static_cast<int>(state.range(0));
    CTempFolder folder;
    std::string text = "<MODEL>\n";
    for (int i = 0; i < links; ++i)
    {
        const std::string n = std::to_string(i);
        text += "<PARAM id=\"a" + n + "\" max=\"10\" default=\"3\"/><PARAM id=\"b" + n +
                "\" max=\"20\"/><PARAM_LINK from=\"a" + n + "\" to=\"b" + n + "\" normalized=\"true\"/>\n";
    }
    text += "</MODEL>\n";
    const std::string path = folder.Join("links.xml");
    std::ofstream(path, std::ios::binary) << text;
    const double linkSeconds = SkinBench::BuildModelEveryIteration(
        state, path,
        [&](CSkinModel& model)
        {
            // The link copied 3 of 10 into the range of 20.
            auto* last = GetTypedObject<TParam>(model.GetObjectsDictionary(),
                                                ("b" + std::to_string(links - 1)).c_str(), false);
            return last != nullptr && last->GetValue() == 6.0f;
        },
        "the model did not link cleanly");
    state.counters["link_us_per_link"] = benchmark::Counter(linkSeconds * 1e6 / links);
}
BENCHMARK(LinkPhaseOfAModelOfLinks)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
