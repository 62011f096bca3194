// Collections in the widget part of a skin: items built at the collection's place by their own handler,
// following count changes with one layout pass each, their model objects shared with the skin's model,
// and the report of an item's errors.
#include "SkinUIFactoryFixture.h"

#include "core/events/TReturnCommand.h"
#include "core/log/IMessageLog.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/TypedObjects.h"
#include "skin/ui/CSkinUICollectionItemFactory.h"
#include "skin/ui/ISkinWidgetOpenList.h"
#include "support/Listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using SkinEngine::GetTypedObject;
using SkinEngine::TParam;

// A standalone group that mirrors its children in order and counts its layout passes.
class CProbeGroup : public Layout::CGroupLayoutCell
{
public:
    CProbeGroup() : CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical) {}
    Layout::ILayoutOptions* AddChild(Layout::ILayoutCell* child, const Layout::ILayoutOptions& options,
                                     int owned) override
    {
        // A new child goes right after the insertion point, at the front when there is none.
        Layout::ILayoutCell* after = GetInsertAfter();
        const auto place = after == nullptr ? children.begin()
                                            : std::next(std::find(children.begin(), children.end(), after));
        children.insert(place, child);
        return CGroupLayoutCell::AddChild(child, options, owned);
    }
    void RemoveChild(Layout::ILayoutCell* child, bool destroy) override
    {
        children.erase(std::remove(children.begin(), children.end(), child), children.end());
        CGroupLayoutCell::RemoveChild(child, destroy);
    }
    void PlaceAt(const Core::C2DPoint& position) override
    {
        ++passes;
        CGroupLayoutCell::PlaceAt(position);
    }

    std::vector<Layout::ILayoutCell*> children;
    int passes = 0;
};

// Skins whose PROBE element makes the probe group the layout parent of its content.
class CSkinCollectionsTest : public CSkinUIFactoryTest
{
protected:
    ~CSkinCollectionsTest() override
    {
        data.Clear();
        probe.Clear();
    }

    // Both passes, with the PROBE element added to the widget pass.
    bool Build(const std::string& body, const std::string& referenced = "")
    {
        const std::string path = Write("<SKIN><MODEL><EXPOSED_OBJECTS object_ids=\"" + referenced +
                                       "\"/></MODEL>" + body + "</SKIN>");
        if (!factory.PreParse(path.c_str()))
        {
            return false;
        }
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        using TStart =
            Core::TArgReturnCommand<CSkinCollectionsTest, bool, const Containers::IConstNamedAttributes&>;
        using TEnd = Core::TReturnCommand<CSkinCollectionsTest, bool>;
        parser.RegisterStartHandler("PROBE", new TStart(this, &CSkinCollectionsTest::OnProbeStart));
        parser.RegisterEndHandler("PROBE", new TEnd(this, &CSkinCollectionsTest::OnProbeEnd));
        const bool parsed = parser.ParseFile(path.c_str());
        // The probe stands outside the skin's tree: its layout is enabled here, as the build does the root's.
        probe.EnableLayout(true);
        // Items report their own errors apart: the skin's log has none.
        return parsed && log.GetMessageCount(Core::IMessageLog::kError) == 0;
    }
    bool OnProbeStart(const Containers::IConstNamedAttributes&)
    {
        Handler().PushLayoutCell(&probe);
        return true;
    }
    bool OnProbeEnd()
    {
        Handler().PopLayoutCell();
        return true;
    }

    template <class I>
    I* Find(const char* id)
    {
        return GetTypedObject<I>(data.GetSkinModel().GetObjectsDictionary(), id, false);
    }
    SkinEngine::CSkinCollectionBase& Collection(const char* id)
    {
        auto* collection =
            dynamic_cast<SkinEngine::CSkinCollectionBase*>(Find<DataModel::IConstCollection>(id));
        EXPECT_NE(collection, nullptr) << id;
        return *collection;
    }

    CProbeGroup probe;
};

// Cells of 1 (before), 2 (each item) and 3 (after) pixels of height tell the parts apart.
const char* const kBands = R"(<PROBE><CELL height="1"/>
  <COLLECTION id="bands" item_name="band" count="4" persistent="true">
    <CELL height="2"/><MODEL><PARAM id="$band$.gain" max="10" persistent="true"/></MODEL>
  </COLLECTION>
  <CELL height="3"/></PROBE>)";

std::vector<int> Heights(const std::vector<Layout::ILayoutCell*>& cells)
{
    std::vector<int> heights;
    for (Layout::ILayoutCell* cell : cells)
    {
        heights.push_back(cell->GetSize().height);
    }
    return heights;
}

TEST_F(CSkinCollectionsTest, CountChangesRebuildItemsAtTheCollectionsPlace)
{
    ASSERT_TRUE(Build(kBands, "bands.count"));
    EXPECT_EQ(Heights(probe.children), (std::vector<int>{1, 2, 2, 2, 2, 3}));
    const std::vector<Layout::ILayoutCell*> first = probe.children;
    TParam* count = Find<TParam>("bands.count");
    ASSERT_NE(count, nullptr);

    int changes = 0;
    CListener changed([&changes] { ++changes; });
    Collection("bands").GetChangedEvent().Connect(changed);
    struct CStep
    {
        float count;
        int changes;
        int passes;
        std::vector<Layout::ILayoutCell*> children;
    } const steps[] = {
        // Items 2 and 3 go; the others stay where they were, laid out once.
        {2, 1, 1, {first[0], first[1], first[2], first[5]}},
        // The same count again changes nothing.
        {2, 0, 0, {first[0], first[1], first[2], first[5]}},
        // The new item 2 starts where item 1 ended, before the cell that followed the collection.
        {3, 1, 1, {first[0], first[1], first[2], nullptr, first[5]}},
    };
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(step.count);
        changes = 0;
        probe.passes = 0;
        count->SetValue(step.count);
        EXPECT_EQ(changes, step.changes);
        EXPECT_EQ(probe.passes, step.passes);
        ASSERT_EQ(probe.children.size(), step.children.size());
        for (size_t i = 0; i < step.children.size(); ++i)
        {
            if (step.children[i] != nullptr)
            {
                EXPECT_EQ(probe.children[i], step.children[i]) << i;
            }
            else
            {
                // A destroyed cell's address may come back for the new one: only the live cells of the
                // step are told apart by address.
                EXPECT_EQ(std::count(step.children.begin(), step.children.end(), probe.children[i]), 0)
                    << "a new cell";
                EXPECT_EQ(probe.children[i]->GetSize().height, 2);
            }
        }
    }
    Collection("bands").GetChangedEvent().Disconnect(changed);
}

TEST_F(CSkinCollectionsTest, ItemObjectsJoinTheSkinModelUntilTheirItemGoes)
{
    ASSERT_TRUE(Build(kBands, "bands.count;bands[0].gain;bands[3].gain"));
    SkinEngine::CSkinModel& model = data.GetSkinModel();
    for (const char* id : {"bands[0].gain", "bands[3].gain"})
    {
        EXPECT_NE(Find<TParam>(id), nullptr) << id;
        EXPECT_NE(model.GetPersistentObjectsDictionary().GetObject(id), nullptr) << id;
    }
    Find<TParam>("bands[3].gain")->SetValue(7);
    SkinEngine::CSkinModel::CState state;
    model.StoreState(state);

    Find<TParam>("bands.count")->SetValue(1);
    EXPECT_NE(Find<TParam>("bands[0].gain"), nullptr);
    EXPECT_EQ(Find<TParam>("bands[3].gain"), nullptr);
    EXPECT_EQ(model.GetPersistentObjectsDictionary().GetObject("bands[3].gain"), nullptr);

    // Restoring brings the count back before the items' values.
    model.RestoreState(state);
    ASSERT_NE(Find<TParam>("bands[3].gain"), nullptr);
    EXPECT_EQ(Find<TParam>("bands[3].gain")->GetValue(), 7);
    EXPECT_EQ(probe.children.size(), 6u);
}

// Collections nested in the items of a skin's collection share its budget of items: with 11, rows 0 and 1
// get their four cells each and row 2 the last item, no cells; the empty slots leave nothing in the
// layout, and a removed row gives its items back to the next.
TEST_F(CSkinCollectionsTest, NestedCollectionsShareOneItemBudget)
{
    Handler().GetModelFactory().SetCollectionItemLimit(11);
    ASSERT_TRUE(Build(R"(<PROBE><CELL height="1"/>
  <COLLECTION id="rows" item_name="row" count="3"><CELL height="2"/>
    <COLLECTION id="$row$.cells" item_name="cell" count="4">
      <CELL height="5"/><MODEL><PARAM id="$cell$.v"/></MODEL>
    </COLLECTION>
  </COLLECTION>
  <CELL height="3"/></PROBE>)",
                      "rows.count;rows[1].cells[3].v;rows[2].cells[0].v"))
        << ::testing::PrintToString(Messages(false));
    EXPECT_NE(Find<TParam>("rows[1].cells[3].v"), nullptr);
    EXPECT_EQ(Find<TParam>("rows[2].cells[0].v"), nullptr);
    EXPECT_EQ(Collection("rows[2].cells").GetCount(), 4);
    EXPECT_EQ(Heights(probe.children), (std::vector<int>{1, 2, 5, 5, 5, 5, 2, 5, 5, 5, 5, 2, 3}));

    Find<TParam>("rows.count")->SetValue(1);
    Find<TParam>("rows.count")->SetValue(2);
    EXPECT_NE(Find<TParam>("rows[1].cells[3].v"), nullptr);
    EXPECT_EQ(Heights(probe.children), (std::vector<int>{1, 2, 5, 5, 5, 5, 2, 5, 5, 5, 5, 3}));
}

TEST_F(CSkinCollectionsTest, ForEachItemsNameTheirSourcesItems)
{
    ASSERT_TRUE(Build(R"(<PROBE>
      <COLLECTION id="a" count="4"><CELL height="2"/></COLLECTION>
      <COLLECTION id="b" count="2"><CELL height="2"/></COLLECTION>
      <FOREACH id="f" collection_id="a;b" item_name="band"><CELL height="5"/>
        <MODEL><PARAM id="$band$.x"/><PARAM id="$a_band$.y"/><PARAM id="$b_band$.z"/></MODEL>
      </FOREACH></PROBE>)",
                      "f[1].x;a[1].y;b[1].z;f[3].x"));
    EXPECT_EQ(Collection("f").GetCount(), 2);
    for (const char* id : {"f[1].x", "a[1].y", "b[1].z"})
    {
        EXPECT_NE(Find<TParam>(id), nullptr) << id;
    }
    dynamic_cast<DataModel::ICollection&>(Collection("b")).SetCount(6);
    EXPECT_EQ(Collection("f").GetCount(), 4);
    EXPECT_NE(Find<TParam>("f[3].x"), nullptr);
    EXPECT_EQ(std::count_if(probe.children.begin(), probe.children.end(),
                            [](Layout::ILayoutCell* cell) { return cell->GetSize().height == 5; }),
              4);
}

TEST_F(CSkinCollectionsTest, EveryItemPlaysContentThatDefinesATemplate)
{
    // The template takes the item's name when its item defines it: each item needs a parser of its own.
    ASSERT_TRUE(Build(R"(<PROBE><COLLECTION id="c" item_name="band" count="3">
      <TEMPLATE id="T"><CELL height="2"/><MODEL><PARAM id="$band$.t"/></MODEL></TEMPLATE><T/>
      </COLLECTION></PROBE>)",
                      "c[*].t"));
    for (const char* id : {"c[0].t", "c[1].t", "c[2].t"})
    {
        EXPECT_NE(Find<TParam>(id), nullptr) << id;
    }
    EXPECT_EQ(probe.children.size(), 3u);
}

TEST_F(CSkinCollectionsTest, EachItemWithErrorsShowsItsOwnReport)
{
    ZindelAppKitResetAlerts();
    ASSERT_TRUE(Build(R"(<PROBE><COLLECTION id="c" count="3"><TABLE_ROW/></COLLECTION></PROBE>)"));
    ASSERT_EQ(ZindelAppKitShownAlertCount(), 3u);
    ZindelAppKitShownAlert alert{};
    ASSERT_TRUE(ZindelAppKitGetShownAlert(0, &alert));
    EXPECT_NE(std::string(alert.informativeText).find("Cannot TABLE_ROW element outside a TABLE element."),
              std::string::npos)
        << alert.informativeText;
    // The skin's own log never sees the items' messages.
    EXPECT_EQ(Count("Cannot TABLE_ROW element outside a TABLE element."), 0);
    ZindelAppKitResetAlerts();
}

// Keeps the creations queued to it without ever running them.
class CHeldOpenList : public SkinEngine::ISkinWidgetOpenList
{
public:
    void Add(const void* key, Core::ICommand* command) override
    {
        entries.emplace_back(key, std::unique_ptr<Core::ICommand>(command));
    }
    void Remove(const void* key) override
    {
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [key](const auto& queued) { return queued.first == key; });
        if (entry != entries.end())
        {
            entries.erase(entry);
        }
    }
    std::vector<const void*> Keys() const
    {
        std::vector<const void*> keys;
        for (const auto& entry : entries)
        {
            keys.push_back(entry.first);
        }
        return keys;
    }

    std::vector<std::pair<const void*, std::unique_ptr<Core::ICommand>>> entries;
};

TEST_F(CSkinCollectionsTest, ADisconnectedItemTakesItsPendingCreationsOffTheOpenList)
{
    ASSERT_TRUE(Build(R"(<PROBE><COLLECTION id="c">
        <GRID system_widget="true" width="10" height="10"/><GRID system_widget="true" width="10" height="10"/>
      </COLLECTION></PROBE>)",
                      "c.count"));
    auto* factory = dynamic_cast<SkinEngine::CSkinUICollectionItemFactory*>(Collection("c").GetItemFactory());
    ASSERT_NE(factory, nullptr);
    // As if the skin's build were still pending: the items' native widgets wait on this list.
    CHeldOpenList pending;
    factory->SetBuildContext(&pending);
    Find<TParam>("c.count")->SetValue(2);
    ASSERT_EQ(pending.entries.size(), 4u);
    const std::vector<const void*> first{pending.entries[0].first, pending.entries[1].first};

    // The item's widgets die with the clearing: nothing of theirs may stay queued.
    factory->GetItem(1)->Disconnect();
    EXPECT_EQ(pending.Keys(), first);
    factory->GetItem(1)->Disconnect();
    EXPECT_EQ(pending.Keys(), first);
    // Destroying the disconnected item leaves the other item's creations alone.
    Find<TParam>("c.count")->SetValue(1);
    EXPECT_EQ(pending.Keys(), first);
    factory->SetBuildContext(nullptr);
}

} // namespace
} // namespace ZindelTesting
