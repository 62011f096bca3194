// Taking a skin down while something outside a collection's item reads one of the item's objects: a link
// or a widget of the skin, at closing, at a reload and when the item goes at run time.
#include "SkinWindowFixture.h"

#include "datamodel/collections/ICollection.h"
#include "graphics/CFont.h"

#include <gtest/gtest.h>

namespace Zindel::SkinEngine
{
namespace
{

using ZindelTesting::CSkinWindowTest;

class SkinTeardown : public CSkinWindowTest
{
protected:
    void SetUp() override
    {
        // The default font that text widgets draw with is made once per process.
        Graphics::CFont::GetDefaultFont();
        CSkinWindowTest::SetUp();
    }
};

// A model collection of one item whose parameter "c[0].g" (7) is read from outside the item, and the
// parameter "out" that the readers write.
const char* const kItemModel = R"(<MODEL><PARAM id="out" min="0" max="10" default="0"/>
    <COLLECTION id="c" count="1" max_count="4"><PARAM id="$item_id$.g" min="0" max="10" default="7"/></COLLECTION>
    %s</MODEL>%s)";

struct SReader
{
    const char* what;
    const char* model;
    const char* widgets;
};
const SReader kReaders[] = {
    {"a link from the item", R"(<PARAM_LINK from="c[0].g" to="out"/>)", ""},
    {"a widget showing the item", "", R"(<PARAM_TEXT param_id="c[0].g"/>)"},
    {"a link and a widget", R"(<PARAM_LINK from="c[0].g" to="out"/>)", R"(<PARAM_TEXT param_id="c[0].g"/>)"},
};

std::string ItemSkin(const SReader& reader)
{
    std::string text = kItemModel;
    text.replace(text.find("%s"), 2, reader.model);
    text.replace(text.find("%s"), 2, reader.widgets);
    return text;
}

TEST_F(SkinTeardown, ClosingTheWindowLetsGoOfTheItemsReadFromOutsideBeforeTheyGo)
{
    for (const SReader& reader : kReaders)
    {
        SCOPED_TRACE(reader.what);
        ASSERT_TRUE(Open(WriteSkin(ItemSkin(reader), R"(width="100" height="40")")));
        ASSERT_TRUE(harness->RunCycle());
        ASSERT_NE(Param("c[0].g"), nullptr);
        if (reader.model[0] != '\0')
        {
            EXPECT_EQ(Param("out")->GetValue(), 7.0f) << "the link works while the window is open";
            Param("c[0].g")->SetValue(3.0f);
            EXPECT_EQ(Param("out")->GetValue(), 3.0f);
        }
        window->DestroySystemObject();
        EXPECT_EQ(Param("c[0].g"), nullptr);
        // The window opens again on the same skin, from its saved state.
        ASSERT_TRUE(Open(WriteSkin(ItemSkin(reader), R"(width="100" height="40")")));
        ASSERT_NE(Param("c[0].g"), nullptr);
        window->DestroySystemObject();
    }
}

TEST_F(SkinTeardown, AnItemRemovedAtRunTimeIsLetGoOfByItsReaders)
{
    for (const SReader& reader : kReaders)
    {
        SCOPED_TRACE(reader.what);
        ASSERT_TRUE(Open(WriteSkin(ItemSkin(reader), R"(width="100" height="40")")));
        ASSERT_TRUE(harness->RunCycle());
        auto* collection = GetTypedObject<DataModel::ICollection>(Model().GetObjectsDictionary(), "c", false);
        ASSERT_NE(collection, nullptr);
        collection->SetCount(0);
        EXPECT_EQ(Param("c[0].g"), nullptr);
        ASSERT_TRUE(harness->RunCycle());
        const float written = Param("out")->GetValue();
        // The item comes back with its default; a reader that let go does not follow it, and nothing that
        // was freed is touched on the way.
        collection->SetCount(1);
        ASSERT_NE(Param("c[0].g"), nullptr);
        Param("c[0].g")->SetValue(5.0f);
        EXPECT_EQ(Param("out")->GetValue(), written);
        ASSERT_TRUE(harness->RunCycle());
        window->DestroySystemObject();
    }
}

TEST_F(SkinTeardown, ASkinThatFailsAfterItsItemsWereBuiltIsClearedSafely)
{
    for (const SReader& reader : kReaders)
    {
        SCOPED_TRACE(reader.what);
        // The widget pass fails on a row outside a table, after the model and its items were built.
        std::string text = ItemSkin(reader) + "<TABLE_ROW/>";
        ZindelAppKitResetAlerts();
        window->ShowLog(false);
        const std::string path = WriteSkin(text, R"(width="100" height="40")");
        window->PreParseSkin(path.c_str());
        EXPECT_FALSE(window->Create(root, path.c_str(), true));
        window->DestroySystemObject();
        EXPECT_EQ(Param("c[0].g"), nullptr);
        ASSERT_TRUE(Open(WriteSkin(ItemSkin(reader), R"(width="100" height="40")")));
        ASSERT_NE(Param("c[0].g"), nullptr);
        window->DestroySystemObject();
    }
}

} // namespace
} // namespace Zindel::SkinEngine
