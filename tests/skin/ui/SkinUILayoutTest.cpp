// The layout elements and attributes of skins: the cells COLUMN, ROW, LAYER_STACK, CELL and TABLE build,
// the placement they ask of their parent, what they publish, and the layout cells of widgets.
#include "SkinUIFactoryFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "datamodel/params/CCaptureParam.h"
#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"

#include "skin/ui/LayoutElements.h"
#include "skin/ui/SkinBuildSteps.h"
#include "support/AttributesOf.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using SkinEngine::CLayoutElements;
using SkinEngine::GetTypedObject;
using SkinEngine::TConstParam;
using SkinEngine::TParam;
using TValues = TAttributeValues;

// Wraps the body in a SKIN whose MODEL lists `referenced` verbatim as the exposed object ids. The
// parse tests pass the property names they later look up, such as "e.layout_type".
std::string SkinExposing(const std::string& body, const std::string& referenced = "")
{
    return "<SKIN><MODEL><EXPOSED_OBJECTS object_ids=\"" + referenced + "\"/></MODEL>" + body + "</SKIN>";
}

// A fixed 200 x 100 row that keeps the options it hands out for each child.
class CRecordingGroup : public Layout::CGroupLayoutCell
{
public:
    CRecordingGroup() : CGroupLayoutCell(200, 100, 0, 0, 0, Layout::kLayoutHorizontal)
    {
        // Fitting is turned off on both axes, so the row stays 200 x 100 whatever its children
        // ask. The flex test depends on that fixed width of 200.
        SetFitWidth(false);
        SetFitHeight(false);
    }
    Layout::ILayoutOptions* AddChild(Layout::ILayoutCell* child, const Layout::ILayoutOptions& options,
                                     int owned) override
    {
        // The base adds the child first, so the pointer recorded here is the options object the
        // group itself keeps and will lay out with.
        Layout::ILayoutOptions* stored = CGroupLayoutCell::AddChild(child, options, owned);
        children.push_back(child);
        // The dynamic_cast yields null if the stored options are not a CLayoutOptions. LastOptions
        // dereferences whatever is recorded here.
        this->options.push_back(dynamic_cast<Layout::CLayoutOptions*>(stored));
        return stored;
    }

    // Parallel to `options`: entry i of each belongs to the same child. Neither vector is ever
    // cleared, so tests compare counts before and after a step rather than absolute sizes.
    std::vector<Layout::ILayoutCell*> children;
    std::vector<Layout::CLayoutOptions*> options;
};

// Makes a light widget drawn by a colour drawer of the given size. Callers hand it to
// data.AddLightWidget before building a cell around it.
GUI::LightWidgets::CGraphicsLightWidget* NewBox(int width, int height)
{
    auto* drawer = new Graphics::CColorDrawer(Graphics::CColor(9, 9, 9), true);
    drawer->SetSize(Core::C2DSize(width, height));
    return new GUI::LightWidgets::CGraphicsLightWidget(drawer, 1);
}

// Elements started directly on the handler, inside a recording parent.
class CSkinUILayoutTest : public CSkinUIFactoryTest
{
protected:
    // Every element a test starts on the handler becomes a child of the recording parent, so its
    // placement options can be read back through `parent`.
    CSkinUILayoutTest() { Handler().PushLayoutCell(&parent); }
    // This body runs before the `parent` member is destroyed, so the handler is cleared while the
    // cell it still refers to is alive.
    ~CSkinUILayoutTest() override
    {
        Model().DisconnectAll();
        Handler().Clear();
    }

    // Returns null when no parameter of that name was published. The tests use that null to check
    // which properties exist.
    TParam* Property(const char* name)
    {
        return GetTypedObject<TParam>(Model().GetObjectsDictionary(), name, false);
    }
    // Puts a capture parameter under the name beforehand, so a later attempt by a layout element
    // to publish under the same name is refused.
    void Occupy(const char* name) { Model().AddParam(name, new DataModel::Objects::CCaptureParam(), 1, 1); }
    // The group cell a layout element started with the values, now the current parent.
    Layout::CGroupLayoutCell* Group(const TValues& values, int layoutType = Layout::kLayoutVertical)
    {
        // On success the new group is pushed as the handler's layout parent. Each caller must
        // close it with EndLayout so that the next element is again a child of `parent`.
        EXPECT_TRUE(CLayoutElements(Handler()).OnGroup(Attributes(values), layoutType));
        return dynamic_cast<Layout::CGroupLayoutCell*>(Handler().GetLayoutParent());
    }
    // These are the placement options the newest element asked of its parent, not settings held by
    // the element's own cell.
    Layout::CLayoutOptions& LastOptions() { return *parent.options.back(); }

    CRecordingGroup parent;
};

using CSkinUILayoutParseTest = CSkinUIFactoryTest;

// Types read back from the published "layout_type" are ROW 0, COLUMN 1 and LAYER_STACK 2. For
// CELL, only the exact lower-case "row" and "layer_stack" change the type, so "Row", "column" and
// an empty value all give 1.
TEST_F(CSkinUILayoutParseTest, EachLayoutElementBuildsItsLayoutType)
{
    static const struct
    {
        const char* element;
        float type;
    } kCases[] = {
        {R"(<COLUMN id="e"/>)", 1},
        {R"(<ROW id="e"/>)", 0},
        {R"(<LAYER_STACK id="e"/>)", 2},
        {R"(<CELL id="e"/>)", 1},
        {R"(<CELL id="e" layout_type="row"/>)", 0},
        {R"(<CELL id="e" layout_type="layer_stack"/>)", 2},
        {R"(<CELL id="e" layout_type="Row"/>)", 1},
        {R"(<CELL id="e" layout_type="column"/>)", 1},
        {R"(<CELL id="e" layout_type=""/>)", 1},
        // The element's own type wins over the attribute.
        {R"(<ROW id="e" layout_type="layer_stack"/>)", 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.element);
        // Each case parses into an empty skin; otherwise the repeated id "e" would make the parse
        // fail as a duplicate.
        data.Clear();
        ASSERT_TRUE(Parse(SkinExposing(c.element, "e.layout_type")));
        TConstParam* type =
            GetTypedObject<TConstParam>(data.GetSkinModel().GetObjectsDictionary(), "e.layout_type", false);
        ASSERT_NE(type, nullptr);
        EXPECT_FLOAT_EQ(type->GetValue(), c.type);
    }
}

// With no size the group fits both axes. A width or height, whether pixels or percent, turns
// fitting off on that axis. "margin" sets both margins and "h_margin" or "v_margin" override one
// of them. "12px" reads as 12, while an unreadable value leaves the value that was there. In these
// empty fitted columns the height comes out as twice the vertical margin, e.g. 4 gives 8, while
// the width stays 0.
TEST_F(CSkinUILayoutTest, GroupSizesMarginsAndSpacingFollowTheAttributes)
{
    static const struct
    {
        TValues values;
        bool fitWidth, fitHeight;
        Core::C2DSize size;
        int hMargin, vMargin, spacing;
    } kCases[] = {
        {{}, true, true, {0, 0}, 0, 0, 0},
        {{{"width", "120"}}, false, true, {120, 0}, 0, 0, 0},
        {{{"width", "50%"}, {"height", "30"}}, false, false, {50, 30}, 0, 0, 0},
        {{{"margin", "4"}}, true, true, {0, 8}, 4, 4, 0},
        {{{"margin", "4"}, {"h_margin", "2"}}, true, true, {0, 8}, 2, 4, 0},
        {{{"margin", "12px"}, {"v_margin", "abc"}}, true, true, {0, 24}, 12, 12, 0},
        {{{"margin", "abc"}, {"spacing", "7"}}, true, true, {0, 0}, 0, 0, 7},
        // Negative values are passed on as read.
        {{{"h_margin", "-3"}, {"height", "-5"}, {"spacing", "-2"}}, true, false, {0, -5}, -3, 0, -2},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(c.size.width) + "x" + testing::PrintToString(c.size.height));
        // Each case gets a fresh group under `parent`, because the previous case's group was ended
        // at the bottom of the loop.
        Layout::CGroupLayoutCell* cell = Group(c.values);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->IsFitWidth(), c.fitWidth);
        EXPECT_EQ(cell->IsFitHeight(), c.fitHeight);
        // Sizes are compared only after UpdateSize has recomputed them from the attributes and
        // margins.
        cell->UpdateSize();
        EXPECT_EQ(cell->GetSize(), c.size);
        EXPECT_EQ(cell->GetHMargin(), c.hMargin);
        EXPECT_EQ(cell->GetVMargin(), c.vMargin);
        EXPECT_EQ(cell->GetSpacing(), c.spacing);
        ASSERT_TRUE(EndLayout(Handler()));
    }
}

// Alignment codes: left/top 0, centre 1, right/bottom 2. Unknown words such as "middle" or "Top"
// keep the default 1. Any h_position or v_position marks the position as set, even an unreadable
// one, which then reads 0. A relative size is a fraction, "50%" giving 0.5, and -1 means none.
// Flex defaults to 0 and an unreadable flex stays 0.
TEST_F(CSkinUILayoutTest, PlacementOptionsFollowTheAttributes)
{
    static const struct
    {
        TValues values;
        int hAlign, vAlign;
        bool hSet, vSet;
        int hPosition, vPosition;
        float relativeWidth, relativeHeight, flex;
    } kCases[] = {
        {{}, 1, 1, false, false, 0, 0, -1, -1, 0},
        {{{"h_align", "left"}, {"v_align", "bottom"}}, 0, 2, false, false, 0, 0, -1, -1, 0},
        {{{"h_align", "right"}, {"v_align", "top"}}, 2, 0, false, false, 0, 0, -1, -1, 0},
        {{{"h_align", "middle"}, {"v_align", "Top"}}, 1, 1, false, false, 0, 0, -1, -1, 0},
        {{{"h_position", "30"}, {"v_position", "abc"}}, 1, 1, true, true, 30, 0, -1, -1, 0},
        {{{"width", "50%"}, {"height", "30%"}}, 1, 1, false, false, 0, 0, 0.5f, 0.3f, 0},
        {{{"width", "%"}, {"height", "ab%"}}, 1, 1, false, false, 0, 0, -1, -1, 0},
        {{{"width", "50"}, {"height", "5%0"}}, 1, 1, false, false, 0, 0, -1, -1, 0},
        // A "%" away from the number, or a number that is none, makes no relative size.
        {{{"width", "5x%"}, {"height", "nan%"}}, 1, 1, false, false, 0, 0, -1, -1, 0},
        {{{"flex", "2.5"}}, 1, 1, false, false, 0, 0, -1, -1, 2.5f},
        {{{"flex", "x"}}, 1, 1, false, false, 0, 0, -1, -1, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(c.values.size()) + " attributes, h " +
                     testing::PrintToString(c.hAlign));
        ASSERT_NE(Group(c.values), nullptr);
        // Options come from the recording parent, because placement is stored by the parent for
        // each child.
        const Layout::CLayoutOptions& options = LastOptions();
        EXPECT_EQ(options.GetHAlign(), c.hAlign);
        EXPECT_EQ(options.GetVAlign(), c.vAlign);
        EXPECT_EQ(options.IsHPositionSet(), c.hSet);
        EXPECT_EQ(options.IsVPositionSet(), c.vSet);
        EXPECT_EQ(options.GetHPosition(), c.hPosition);
        EXPECT_EQ(options.GetVPosition(), c.vPosition);
        EXPECT_FLOAT_EQ(options.GetRelativeWidth(), c.relativeWidth);
        EXPECT_FLOAT_EQ(options.GetRelativeHeight(), c.relativeHeight);
        EXPECT_FLOAT_EQ(options.GetFlex(), c.flex);
        ASSERT_TRUE(EndLayout(Handler()));
    }
}

// Internal alignment uses the same 0/1/2 codes, with case-sensitive words, so "Right" keeps 1. Of
// the display values tried, only "false" hides; "no" leaves the group displayed.
TEST_F(CSkinUILayoutTest, InternalAlignmentAndDisplayFollowTheAttributes)
{
    static const struct
    {
        TValues values;
        int hAlign, vAlign;
        bool display;
    } kCases[] = {
        {{}, 1, 1, true},
        {{{"internal_h_align", "right"}, {"internal_v_align", "top"}}, 2, 0, true},
        {{{"internal_h_align", "left"}, {"internal_v_align", "bottom"}}, 0, 2, true},
        {{{"internal_h_align", "Right"}, {"display", "false"}}, 1, 1, false},
        {{{"display", "no"}}, 1, 1, true},
    };
    for (const auto& c : kCases)
    {
        Layout::CGroupLayoutCell* cell = Group(c.values);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetInternalHAlign(), c.hAlign);
        EXPECT_EQ(cell->GetInternalVAlign(), c.vAlign);
        EXPECT_EQ(cell->GetDisplay(), c.display);
        ASSERT_TRUE(EndLayout(Handler()));
    }
}

TEST_F(CSkinUILayoutTest, ALayoutSharesItsRoomByFlexAndRelativeSizes)
{
    // In the 200 x 100 row: a fixed 20, a half of the width and two flexible columns 1:3 in the rest.
    auto& handler = Handler();
    // Worked example in the 200 wide row with no spacing. The fixed column takes 20 and the 50%
    // column takes 100. The remaining 80 is split 1:3 by flex into 20 and 60, which gives lefts of
    // 0, 20, 120 and 140.
    std::vector<Layout::CGroupLayoutCell*> cells;
    for (const TValues& values : {TValues{{"width", "20"}}, TValues{{"width", "50%"}}, TValues{{"flex", "1"}},
                                  TValues{{"flex", "3"}}})
    {
        cells.push_back(Group(values));
        ASSERT_TRUE(EndLayout(handler));
    }
    // Enabling the parent's layout places the four closed groups; their sizes and positions are
    // read only afterwards.
    parent.EnableLayout(true);
    std::vector<int> widths;
    std::vector<int> lefts;
    for (Layout::CGroupLayoutCell* cell : cells)
    {
        widths.push_back(cell->GetSize().width);
        lefts.push_back(cell->GetPosition().x);
    }
    EXPECT_EQ(widths, (std::vector<int>{20, 100, 20, 60}));
    EXPECT_EQ(lefts, (std::vector<int>{0, 20, 120, 140}));
}

// The cells are 10 x 10 in two rows and two columns. With spacing 5 the size is 10+5+10 = 25 each
// way. A spacing of -1 falls back to "spacing". With h_spacing 2 the width is 22. With h 3, v 4
// and margin 1 the size is 23+2 = 25 by 24+2 = 26.
TEST_F(CSkinUILayoutTest, TableSpacingDefaultsToSpacingAndEarlyCellsGetARow)
{
    static const struct
    {
        TValues values;
        Core::C2DSize size;
    } kCases[] = {
        {{{"spacing", "5"}}, {25, 25}},
        {{{"spacing", "5"}, {"h_spacing", "-1"}, {"v_spacing", "-1"}}, {25, 25}},
        {{{"spacing", "5"}, {"h_spacing", "2"}}, {22, 25}},
        {{{"h_spacing", "3"}, {"v_spacing", "4"}, {"margin", "1"}}, {25, 26}},
    };
    auto& handler = Handler();
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(c.size.width));
        ASSERT_TRUE(CLayoutElements(handler).OnTable(Attributes(c.values)));
        // OnTable makes the table both the current layout parent and the handler's table, which
        // the following cells and rows attach to.
        auto* table = dynamic_cast<Layout::CTableLayoutCell*>(handler.GetLayoutParent());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(handler.GetTable(), table);
        // One cell before any TABLE_ROW, then a row of two: two rows, two columns of 10 x 10 cells.
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column <= row; ++column)
            {
                ASSERT_NE(Group({{"width", "10"}, {"height", "10"}}), nullptr);
                ASSERT_TRUE(EndLayout(handler));
            }
            // After the first single cell, an empty TABLE_ROW is opened and closed before the two
            // further cells; the table ends up with two rows and two columns.
            if (row == 0)
            {
                ASSERT_TRUE(CLayoutElements(handler).OnTableRow(Attributes({})));
                ASSERT_TRUE(CLayoutElements(handler).OnTableRowEnd());
            }
        }
        EXPECT_EQ(table->GetRowCount(), 2);
        EXPECT_EQ(table->GetColumnCount(), 2);
        table->UpdateSize();
        EXPECT_EQ(table->GetSize(), c.size);
        // Ending the table clears the handler's table and makes `parent` the layout parent again,
        // ready for the next case.
        ASSERT_TRUE(CLayoutElements(handler).OnTableEnd());
        EXPECT_EQ(handler.GetTable(), nullptr);
        EXPECT_EQ(handler.GetLayoutParent(), &parent);
    }
}

// The first row's height in a table 100 high. "30%" gives 30 of 100 and "30" gives 30 pixels.
// "3%0" reads as 3. An empty or unreadable height leaves the row as high as its 10 pixel cell.
TEST_F(CSkinUILayoutTest, TableRowHeightsAreFractionsOrPixels)
{
    static const struct
    {
        const char* height;
        int pixels;
    } kCases[] = {
        {"30%", 30}, {"30", 30}, {"3%0", 3}, {"", 10}, {"abc", 10},
    };
    auto& handler = Handler();
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.height);
        // The top internal alignment keeps the rows at the table's top, so the second row's y
        // equals the first row's height.
        ASSERT_TRUE(
            CLayoutElements(handler).OnTable(Attributes({{"height", "100"}, {"internal_v_align", "top"}})));
        ASSERT_TRUE(CLayoutElements(handler).OnTableRow(Attributes({{"height", c.height}})));
        Layout::CGroupLayoutCell* cell = Group({{"width", "10"}, {"height", "10"}});
        ASSERT_TRUE(EndLayout(handler));
        ASSERT_TRUE(CLayoutElements(handler).OnTableRowEnd());
        ASSERT_TRUE(CLayoutElements(handler).OnTableRow(Attributes({})));
        Layout::CGroupLayoutCell* below = Group({{"width", "10"}, {"height", "10"}});
        ASSERT_TRUE(EndLayout(handler));
        ASSERT_TRUE(CLayoutElements(handler).OnTableRowEnd());
        auto* table = dynamic_cast<Layout::CTableLayoutCell*>(handler.GetLayoutParent());
        ASSERT_NE(table, nullptr);
        table->EnableLayout(true);
        // Laid out at the origin, so the positions below are relative to the table.
        table->Layout(Core::C2DPoint(0, 0));
        // The next row starts where this one ends; its cell sits in its middle.
        EXPECT_EQ(below->GetPosition().y, c.pixels);
        // A 10 high cell is centred in its row: in a 30 row it sits at (30 - 10) / 2 = 10, and in
        // a 3 row at (3 - 10) / 2, which truncates to -3.
        EXPECT_EQ(cell->GetPosition().y, (c.pixels - 10) / 2);
        ASSERT_TRUE(CLayoutElements(handler).OnTableEnd());
    }
}

TEST_F(CSkinUILayoutTest, ReferencedGroupPropertiesArePublishedOnce)
{
    // Only referenced names are published. The table is given four, of which the test finds
    // h_margin and v_align but never layout_type or spacing.
    Reference({"c.h_margin", "c.v_margin", "c.internal_h_align", "c.display", "c.layout_type", "c.spacing",
               "c.h_align", "c.flex", "t.h_margin", "t.layout_type", "t.spacing", "t.v_align"});
    // "margin" 3 publishes both margins as 3. "min_h_margin" lowers only h_margin's minimum to -5;
    // the other margins and spacing keep a minimum of -100, and alignment, display, type and flex
    // have 0.
    ASSERT_NE(Group({{"id", "c"},
                     {"margin", "3"},
                     {"min_h_margin", "-5"},
                     {"spacing", "6"},
                     {"internal_h_align", "right"},
                     {"h_align", "left"},
                     {"flex", "2"},
                     {"display", "false"}},
                    Layout::kLayoutStack),
              nullptr);
    ASSERT_TRUE(EndLayout(Handler()));
    ASSERT_TRUE(CLayoutElements(Handler()).OnTable(
        Attributes({{"id", "t"}, {"h_margin", "4"}, {"v_align", "bottom"}})));
    ASSERT_TRUE(CLayoutElements(Handler()).OnTableEnd());
    static const struct
    {
        const char* name;
        float value;
        float min;
    } kCases[] = {
        {"c.h_margin", 3, -5},   {"c.v_margin", 3, -100}, {"c.internal_h_align", 2, 0}, {"c.display", 0, 0},
        {"c.layout_type", 2, 0}, {"c.spacing", 6, -100},  {"c.h_align", 0, 0},          {"c.flex", 2, 0},
        {"t.h_margin", 4, -100}, {"t.v_align", 2, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        TParam* property = Property(c.name);
        ASSERT_NE(property, nullptr);
        EXPECT_FLOAT_EQ(property->GetValue(), c.value);
        EXPECT_FLOAT_EQ(property->GetInfo().GetMin(), c.min);
    }
    // A table has no layout type or spacing; nothing unreferenced exists.
    for (const char* name : {"t.layout_type", "t.spacing", "c.internal_v_align", "c.v_align", "t.display"})
    {
        // Unreferenced names such as c.v_align are absent, and so are the table's layout type and
        // spacing.
        EXPECT_EQ(Property(name), nullptr) << name;
    }
    // A write reaches the cell.
    Property("c.spacing")->SetValue(9);
    // The first child of `parent` is the group "c", so its spacing shows that a write to the
    // published property reaches the cell.
    EXPECT_EQ(dynamic_cast<Layout::CGroupLayoutCell*>(parent.children.front())->GetSpacing(), 9);
}

TEST_F(CSkinUILayoutTest, RefusedPublicationsFailRowsButNotTablesAndKeepTheCell)
{
    static const struct
    {
        const char* occupied;
        bool table;
        bool result;
    } kCases[] = {
        {"x.spacing", false, false}, {"x.h_margin", false, false}, {"x.flex", false, false},
        {"x.h_margin", true, true},  {"x.display", true, true},    {"x.h_align", true, false},
    };
    // A refused h_margin, spacing or flex fails a group. For a table, only a refused h_align fails
    // it, while h_margin and display refusals still return true. In every case the cell is added
    // and left as the layout parent.
    Reference({"x.h_margin", "x.display", "x.spacing", "x.h_align", "x.flex"});
    auto& handler = Handler();
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::string(c.occupied) + (c.table ? " of a table" : " of a row"));
        // Each case resets the model, so the occupied parameter is the only one that can clash.
        Model().DisconnectAll();
        Model().Clear();
        Occupy(c.occupied);
        const size_t before = parent.children.size();
        const auto attributes = Attributes({{"id", "x"}});
        const bool result = c.table ? CLayoutElements(handler).OnTable(attributes)
                                    : CLayoutElements(handler).OnGroup(attributes, Layout::kLayoutHorizontal);
        EXPECT_EQ(result, c.result);
        // Even when the call fails, exactly one child is added and it becomes the current parent,
        // so the end call below is always needed.
        EXPECT_EQ(parent.children.size(), before + 1);
        EXPECT_EQ(handler.GetLayoutParent(), parent.children.back());
        ASSERT_TRUE(c.table ? CLayoutElements(handler).OnTableEnd() : EndLayout(handler));
    }
}

TEST_F(CSkinUILayoutParseTest, DuplicateIdsFailASecondRowButNotASecondTable)
{
    // The second ROW's "r.spacing" publication is refused and fails the parse; the second TABLE's
    // refused "t.h_margin" does not.
    EXPECT_FALSE(Parse(SkinExposing(R"(<ROW id="r"/><ROW id="r"/>)", "r.spacing")));
    EXPECT_TRUE(Parse(SkinExposing(R"(<TABLE id="t"/><TABLE id="t"/>)", "t.h_margin")));
}

// If a cell fits an axis, that axis follows the content, e.g. 0 here, whatever size is asked. If
// it does not fit, a Fixed size applies 50 or 40. FollowingContent instead keeps the widget's own
// 20 width. Layout type, margins and spacing are read as for groups, including the case-sensitive
// "Row" falling back to 1.
TEST_F(CSkinUILayoutTest, WidgetCellsReadTheirLayoutAndApplyTheSizeOnlyWhereTheyDoNotFit)
{
    static const struct
    {
        TValues values;
        bool fitWidth, fitHeight, applySize;
        int layoutType, hMargin, vMargin, spacing;
        Core::C2DSize size;
    } kCases[] = {
        // Fitting both ways leaves the size alone whatever is asked; else the widget's own size is
        // kept unless the size is asked for.
        {{}, true, true, true, 1, 0, 0, 0, {0, 0}},
        {{{"layout_type", "row"}, {"margin", "4"}}, false, true, false, 0, 4, 4, 0, {20, 0}},
        {{{"layout_type", "layer_stack"}, {"margin", "4"}, {"h_margin", "2"}},
         false,
         true,
         true,
         2,
         2,
         4,
         0,
         {50, 0}},
        {{{"layout_type", "Row"}, {"margin", "12px"}, {"spacing", "3"}},
         false,
         false,
         true,
         1,
         12,
         12,
         3,
         {50, 40}},
        {{{"margin", "abc"}}, true, false, true, 1, 0, 0, 0, {0, 40}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(c.size.width) + "x" + testing::PrintToString(c.size.height));
        auto* widget = NewBox(20, 10);
        // The widget is handed to the skin data before a cell is built around it.
        data.AddLightWidget(widget);
        const SkinEngine::SCellSize cellSize =
            (c.applySize ? SkinEngine::SCellSize::Fixed({50, 40})
                         : SkinEngine::SCellSize::FollowingContent({50, 40}))
                .FitWidth(c.fitWidth)
                .FitHeight(c.fitHeight);
        GUI::CLightWidgetLayoutCell* cell =
            CreateLayoutCell(Handler(), *widget, Attributes(c.values), cellSize);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(parent.children.back(), cell);
        // The widget cell is pushed as the layout parent, hence the PopLayoutCell at the end of
        // each case.
        EXPECT_EQ(Handler().GetLayoutParent(), cell);
        EXPECT_EQ(cell->IsFitWidth(), c.fitWidth);
        EXPECT_EQ(cell->IsFitHeight(), c.fitHeight);
        EXPECT_EQ(cell->GetLayoutType(), c.layoutType);
        EXPECT_EQ(cell->GetHMargin(), c.hMargin);
        EXPECT_EQ(cell->GetVMargin(), c.vMargin);
        EXPECT_EQ(cell->GetSpacing(), c.spacing);
        // No internal alignment attribute is given, so it stays centred at 1.
        EXPECT_EQ(cell->GetInternalHAlign(), 1);
        cell->UpdateSize();
        EXPECT_EQ(cell->GetSize(), c.size);
        Handler().PopLayoutCell();
    }
}

TEST_F(CSkinUILayoutTest, AWidgetCellRunsBothStepsAndFailsWhenEitherFails)
{
    static const struct
    {
        const char* id;
        const char* occupied;
        bool built;
        bool spacingPublished;
    } kCases[] = {
        {"w", nullptr, true, true},
        // The group step fails: the placement still runs.
        {"w", "w.h_margin", false, false},
        // The placement fails after the group step published.
        {"w", "w.h_align", false, true},
        {"w", "w.visible", false, true},
        {nullptr, nullptr, true, false},
    };
    Reference({"w.h_margin", "w.spacing", "w.h_align", "w.visible"});
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::string(c.id != nullptr ? c.id : "no id") + " " +
                     (c.occupied != nullptr ? c.occupied : ""));
        Model().DisconnectAll();
        Model().Clear();
        if (c.occupied != nullptr)
        {
            Occupy(c.occupied);
        }
        auto* widget = NewBox(20, 10);
        data.AddLightWidget(widget);
        const auto attributes =
            c.id != nullptr ? Attributes({{"id", c.id}, {"h_align", "right"}}) : Attributes({});
        const size_t before = parent.children.size();
        GUI::CLightWidgetLayoutCell* cell =
            CreateLayoutCell(Handler(), *widget, attributes, SkinEngine::SCellSize::Fixed({50, 40}));
        EXPECT_EQ(cell != nullptr, c.built);
        // Even a failed build adds exactly one child and leaves it as the parent, so the pop below
        // runs in every case.
        ASSERT_EQ(parent.children.size(), before + 1);
        EXPECT_EQ(Handler().GetLayoutParent(), parent.children.back());
        EXPECT_EQ(Property("w.spacing") != nullptr, c.spacingPublished);
        const bool occupiesVisible = c.occupied != nullptr && std::string(c.occupied) == "w.visible";
        // w.visible exists afterwards only when the cell was built with an id, or when the test
        // occupied that name itself.
        EXPECT_EQ(Property("w.visible") != nullptr, (c.built && c.id != nullptr) || occupiesVisible);
        Handler().PopLayoutCell();
    }
}

TEST_F(CSkinUILayoutTest, VisibleShowsAndHidesTheWidgetWhereItsBranchIsDisplayed)
{
    Reference({"shown.visible", "hidden.visible", "inner.visible"});
    auto& handler = Handler();
    auto* shown = NewBox(10, 10);
    auto* hidden = NewBox(10, 10);
    data.AddLightWidget(shown);
    data.AddLightWidget(hidden);
    // What "visible" "false" left on the widget before its cell was built.
    hidden->Show(false);
    ASSERT_NE(
        CreateLayoutCell(handler, *shown, Attributes({{"id", "shown"}}), SkinEngine::SCellSize::Fitted()),
        nullptr);
    handler.PopLayoutCell();
    ASSERT_NE(
        CreateLayoutCell(handler, *hidden, Attributes({{"id", "hidden"}}), SkinEngine::SCellSize::Fitted()),
        nullptr);
    handler.PopLayoutCell();
    // A duplicate id fails the second element and leaves the first property in place.
    auto* twin = NewBox(10, 10);
    data.AddLightWidget(twin);
    // The twin reuses "shown", so its publication is refused and the call returns null. The cell
    // is still pushed, so it is popped as well.
    EXPECT_EQ(
        CreateLayoutCell(handler, *twin, Attributes({{"id", "shown"}}), SkinEngine::SCellSize::Fitted()),
        nullptr);
    handler.PopLayoutCell();
    // Under an undisplayed column.
    ASSERT_NE(Group({{"display", "false"}}), nullptr);
    auto* inner = NewBox(10, 10);
    data.AddLightWidget(inner);
    ASSERT_NE(
        CreateLayoutCell(handler, *inner, Attributes({{"id", "inner"}}), SkinEngine::SCellSize::Fitted()),
        nullptr);
    handler.PopLayoutCell();
    ASSERT_TRUE(EndLayout(handler));

    TParam* shownVisible = Property("shown.visible");
    TParam* hiddenVisible = Property("hidden.visible");
    TParam* innerVisible = Property("inner.visible");
    ASSERT_NE(shownVisible, nullptr);
    ASSERT_NE(hiddenVisible, nullptr);
    ASSERT_NE(innerVisible, nullptr);
    EXPECT_FLOAT_EQ(shownVisible->GetInfo().GetDefault(), 1);
    EXPECT_FLOAT_EQ(hiddenVisible->GetInfo().GetDefault(), 0);
    EXPECT_FLOAT_EQ(hiddenVisible->GetValue(), 0);

    // A write of 0.5 shows the widget and reads back as 1, so the property holds only 0 or 1.
    hiddenVisible->SetValue(0.5f);
    EXPECT_TRUE(hidden->IsVisible());
    EXPECT_FLOAT_EQ(hiddenVisible->GetValue(), 1);
    shownVisible->SetValue(0);
    EXPECT_FALSE(shown->IsVisible());
    EXPECT_FLOAT_EQ(shownVisible->GetValue(), 0);
    // The property reads 1, but the widget stays invisible because its enclosing group is not
    // displayed.
    innerVisible->SetValue(1);
    EXPECT_FLOAT_EQ(innerVisible->GetValue(), 1);
    EXPECT_FALSE(inner->IsVisible());
}

} // namespace
} // namespace ZindelTesting
