// Tests of the COLLECTION and FOREACH elements of a model and of the items their content builds.
#include "core/serialization/CMemDataObject.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/TimedModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace
{

using namespace Zindel;
using namespace Zindel::SkinEngine;
using ZindelTesting::CTimedModel;

// A collection "bands" whose items each hold a parameter "bands[i].gain".
std::string Bands(const std::string& attributes)
{
    return R"(<COLLECTION id="bands" item_name="band" )" + attributes +
           R"(><PARAM id="$band$.gain" max="10" default="1" persistent="true"/></COLLECTION>)";
}

// Items without content: counts them, so that large counts are cheap to check.
class CSlotCounter : public ISkinCollectionItemFactory
{
public:
    int GetCount() const override { return slots; }
    void BeginResize(int delta) override { slots += delta > 0 ? delta : 0; }
    void CreateItem(int, const Containers::IConstNamedAttributes&) override {}
    void DestroyItem(int) override {}
    ISkinCollectionItem* GetItem(int) override { return nullptr; }
    void EndResize(int delta) override { slots += delta < 0 ? delta : 0; }

    int slots = 0;
};

int Count(CTimedModel& m, const char* id)
{
    auto* collection = m.Find<DataModel::IConstCollection>(id);
    return collection != nullptr ? collection->GetCount() : -1;
}

TEST(CollectionElements, InitialCountsAreBounded)
{
    struct CCase
    {
        const char* attributes;
        int count;
    } const cases[] = {
        {R"(count="3")", 3},
        {R"(count="3" min_count="5")", 5},
        {R"(count="10" max_count="4")", 4},
        {R"(count="1" min_count="6" max_count="2")", 2},
        {R"(count="-1")", 0},
        // Read as a large count, not wrapped below 0; the bound of 65,536 items is checked without
        // building them below.
        {R"(count="2147483648" max_count="3")", 3},
        {R"(count="abc")", 0},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CTimedModel m;
        ASSERT_TRUE(m.Parse(Bands(c.attributes))) << m.Problems();
        EXPECT_EQ(Count(m, "bands"), c.count);
        const std::string last = "bands[" + std::to_string(c.count - 1) + "].gain";
        const std::string beyond = "bands[" + std::to_string(c.count) + "].gain";
        if (c.count > 0)
        {
            EXPECT_NE(m.Find<TParam>(last.c_str()), nullptr);
        }
        EXPECT_EQ(m.Find<TParam>(beyond.c_str()), nullptr);
    }
}

TEST(CollectionElements, CountParameterIsWritableWithinItsRange)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(Bands(R"(count="3" min_count="1" max_count="6")")));
    TParam& count = m.Param("bands.count");
    EXPECT_EQ(count.GetInfo().GetMin(), 1);
    EXPECT_EQ(count.GetInfo().GetMax(), 6);
    for (const auto& [written, read] : {std::pair{5.0f, 5},
                                        {2.7f, 2},
                                        {-1.0f, 1},
                                        {2147483648.0f, 6},
                                        {std::numeric_limits<float>::quiet_NaN(), 6},
                                        {0.0f, 1}})
    {
        count.SetValue(written);
        EXPECT_EQ(Count(m, "bands"), read) << written;
        EXPECT_EQ(count.GetValue(), read);
        // The items follow: the last one exists, the one after it is gone from the model.
        EXPECT_NE(m.Find<TParam>(("bands[" + std::to_string(read - 1) + "].gain").c_str()), nullptr);
        EXPECT_EQ(m.Find<TParam>(("bands[" + std::to_string(read) + "].gain").c_str()), nullptr);
    }
}

TEST(CollectionElements, CountsAreSetBeforeTheLinksRun)
{
    CTimedModel m;
    // The link writes 2 into the count after the count phase gave 4; the items' links see the owner's
    // objects.
    ASSERT_TRUE(m.Parse(R"(<PARAM id="n" max="10" default="2"/><PARAM id="src" max="10" default="7"/>)"
                        R"(<PARAM_LINK from="n" to="bands.count"/>)"
                        R"(<COLLECTION id="bands" count="4"><PARAM id="$item_id$.gain" max="10"/>)"
                        R"(<PARAM_LINK from="src" to="$item_id$.gain"/></COLLECTION>)"))
        << m.Problems();
    EXPECT_EQ(Count(m, "bands"), 2);
    EXPECT_EQ(m.Value("bands[1].gain"), 7);
}

TEST(CollectionElements, ForEachMirrorsTheSmallestSource)
{
    const std::string sources =
        R"(<COLLECTION id="a" count="4"><PARAM id="$item_id$.x" max="1"/></COLLECTION>)"
        R"(<COLLECTION id="b" count="2"><PARAM id="$item_id$.x" max="1"/></COLLECTION>)";
    CTimedModel m;
    ASSERT_TRUE(m.Parse(sources + R"(<FOREACH id="f" collection_id="a;b" item_name="band">)"
                                  R"(<PARAM_LINK from="$a_band$.x" to="$b_band$.x"/></FOREACH>)"))
        << m.Problems();
    EXPECT_EQ(Count(m, "f"), 2);
    // The count is published read-only.
    EXPECT_EQ(m.Find<TParam>("f.count"), nullptr);
    ASSERT_NE(m.Find<TConstParam>("f.count"), nullptr);
    m.Param("a[1].x").SetValue(0.5f);
    EXPECT_EQ(m.Value("b[1].x"), 0.5f);

    m.Find<DataModel::ICollection>("b")->SetCount(6);
    EXPECT_EQ(Count(m, "f"), 4);
    EXPECT_EQ(m.Find<TConstParam>("f.count")->GetValue(), 4);
    m.Find<DataModel::ICollection>("a")->SetCount(1);
    EXPECT_EQ(Count(m, "f"), 1);
}

TEST(CollectionElements, RefusedElementsAndUnknownSources)
{
    struct CCase
    {
        const char* element;
        const char* problems;
    } const cases[] = {
        {R"(<COLLECTION count="2"><PARAM id="$item_id$.x"/></COLLECTION>)",
         "Cannot create collection, id field is empty.\n"},
        {R"(<FOREACH id="f"><PARAM id="$item_id$.x"/></FOREACH>)",
         "Cannot create \"foreach\" collection, collection_id field is empty.\n"},
        {R"(<FOREACH id="f" collection_id="nowhere"><PARAM id="$item_id$.x"/></FOREACH>)",
         "nowhere: Unknown identifier (object does not exist).\n"},
        {R"(<PARAM id="p"/><FOREACH collection_id="p"/>)",
         "p: Unknown read only collection identifier (wrong object type).\n"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        CTimedModel m;
        EXPECT_FALSE(m.Parse(c.element));
        EXPECT_EQ(m.Problems(), std::string(c.problems) + "Fatal error: model parsing failed\n");
        EXPECT_EQ(Count(m, "f"), m.Find<DataModel::IConstCollection>("f") != nullptr ? 0 : -1);
    }

    // An empty id is allowed: the collection is built, kept without a name, its count published as ".count".
    CTimedModel m;
    ASSERT_TRUE(m.Parse(R"(<COLLECTION id="" count="2"><PARAM id="$item_id$.x"/></COLLECTION>)"))
        << m.Problems();
    EXPECT_NE(m.Find<TParam>("[1].x"), nullptr);
    EXPECT_EQ(m.Value(".count"), 2);
}

TEST(CollectionElements, PreParseReferencesWhatItemsUse)
{
    CTimedModel m;
    // "src" is referenced only from inside the items; the wildcard replay records it and the items' ids.
    ASSERT_TRUE(m.Parse(R"(<PARAM id="src" max="10" default="3"/><PARAM id="unused"/>)"
                        R"(<COLLECTION id="bands" count="2"><PARAM id="$item_id$.gain" max="10"/>)"
                        R"(<PARAM_LINK from="src" to="$item_id$.gain"/></COLLECTION>)",
                        true))
        << m.Problems();
    EXPECT_EQ(m.Value("bands[1].gain"), 3);
    EXPECT_EQ(m.Find<TParam>("unused"), nullptr);
}

TEST(CollectionElements, ItemObjectsLiveInBothModelsAndLeaveWithTheirItem)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(Bands(R"(count="3" persistent="true")")));
    EXPECT_NE(m.model.GetPersistentObjectsDictionary().GetObject("bands[2].gain"), nullptr);
    m.Param("bands[2].gain").SetValue(9);

    CSkinModel::CState state;
    m.model.StoreState(state);
    m.Find<DataModel::ICollection>("bands")->SetCount(1);
    EXPECT_EQ(m.model.GetObjectsDictionary().GetObject("bands[2].gain"), nullptr);
    EXPECT_EQ(m.model.GetPersistentObjectsDictionary().GetObject("bands[2].gain"), nullptr);

    // Restoring brings the count back first, then the new item's value.
    m.model.RestoreState(state);
    EXPECT_EQ(Count(m, "bands"), 3);
    EXPECT_EQ(m.Value("bands[2].gain"), 9);
}

TEST(CollectionElements, EveryItemPlaysContentThatDefinesATemplateOrVariable)
{
    // Such content leaves a definition behind in the parser that plays it: each item needs its own.
    for (const char* content : {R"(<TEMPLATE id="T"><PARAM id="$band$.t"/></TEMPLATE><T/>)",
                                R"(<VARIABLE id="v" value="t"/><PARAM id="$band$.$v$"/>)"})
    {
        SCOPED_TRACE(content);
        CTimedModel m;
        ASSERT_TRUE(m.Parse(std::string(R"(<COLLECTION id="bands" item_name="band" count="3">)") + content +
                            "</COLLECTION>"))
            << m.Problems();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NE(m.Find<TParam>(("bands[" + std::to_string(i) + "].t").c_str()), nullptr) << i;
        }
    }
}

// Collections nested in items share the outermost collection's budget of items, so nesting cannot
// multiply the items a skin builds: with a budget of 11, three rows of four cells build eleven items in
// all, the slots past it stay empty, and a removed row gives its items back.
TEST(CollectionElements, NestedCollectionsShareOneItemBudget)
{
    CTimedModel m;
    m.factory.SetCollectionItemLimit(11);
    ASSERT_TRUE(m.Parse(R"(<COLLECTION id="rows" item_name="row" count="3">)"
                        R"(<COLLECTION id="$row$.cells" item_name="cell" count="4">)"
                        R"(<PARAM id="$cell$.v"/></COLLECTION></COLLECTION>)"))
        << m.Problems();
    const auto built = [&m]
    {
        int cells = 0;
        for (int row = 0; row < 3; ++row)
        {
            for (int cell = 0; cell < 4; ++cell)
            {
                const std::string id =
                    "rows[" + std::to_string(row) + "].cells[" + std::to_string(cell) + "].v";
                cells += m.Find<TParam>(id.c_str()) != nullptr ? 1 : 0;
            }
        }
        return cells;
    };
    // Rows 0 and 1 with their four cells each, then row 2 with the one item left: no cells.
    EXPECT_EQ(built(), 8);
    EXPECT_NE(m.Find<TParam>("rows[1].cells[3].v"), nullptr);
    EXPECT_EQ(Count(m, "rows[2].cells"), 4);
    EXPECT_EQ(m.Find<TParam>("rows[2].cells[0].v"), nullptr);

    m.Find<DataModel::ICollection>("rows")->SetCount(1);
    m.Find<DataModel::ICollection>("rows")->SetCount(2);
    EXPECT_EQ(built(), 8);
    EXPECT_NE(m.Find<TParam>("rows[1].cells[3].v"), nullptr);
}

TEST(CollectionElements, RestoredCountsAreBounded)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(R"(<COLLECTION id="c" count="1" persistent="true"/>)"
                        R"(<COLLECTION id="b" count="2" min_count="1" max_count="6" persistent="true"/>)"));
    // The model items would cost a model each; the counters show that the items follow the bounded count.
    auto* counter = new CSlotCounter;
    auto* bounded = new CSlotCounter;
    for (const auto& [id, items] : {std::pair{"c", counter}, {"b", bounded}})
    {
        auto* collection = dynamic_cast<CSkinCollection*>(m.Find<DataModel::ICollection>(id));
        ASSERT_NE(collection, nullptr);
        collection->SetItemFactory(items);
    }
    struct CCase
    {
        const char* id;
        int stored;
        int count;
    } const cases[] = {
        {"c", -1, 0},
        {"c", 1 << 30, CSkinCollectionBase::kMaxCount},
        {"c", 7, 7},
        {"c", INT_MAX, CSkinCollectionBase::kMaxCount},
        // A collection's own bounds hold for a stored count as they do for its count parameter.
        {"b", 4, 4},
        {"b", 0, 1},
        {"b", -5, 1},
        {"b", 7, 6},
        {"b", INT_MAX, 6},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.stored));
        CSkinModel::CState state;
        state.collectionCounts.emplace_back((std::string(c.id) + ".count").c_str(), c.stored);
        m.model.RestoreState(state);
        EXPECT_EQ(Count(m, c.id), c.count);
        EXPECT_EQ((c.id[0] == 'c' ? counter : bounded)->slots, c.count);
    }
}

} // namespace
