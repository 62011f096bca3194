// Tests of the group cell: measuring rows, columns and stacks, placing children, flex, and its child list.
#include "gui/layout/CGroupLayoutCell.h"
#include "support/FakeLayoutCell.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <list>
#include <vector>

namespace
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::Layout::CGroupLayoutCell;
using Zindel::Layout::CLayoutOptions;
using Zindel::Layout::ILayoutOptions;
using Zindel::Layout::kLayoutHorizontal;
using Zindel::Layout::kLayoutStack;
using Zindel::Layout::kLayoutVertical;
using ZindelTesting::CFakeLayoutCell;

// How one child of a case is added.
struct SChild
{
    // The wanted size is what the fake cell reports when measured. Options run after AddChild, on
    // the options the group hands out. Hidden cells get SetDisplay(false) before they are added.
    C2DSize wanted;
    std::function<void(ILayoutOptions&)> options = nullptr;
    bool hidden = false;
};

// A group whose children the fixture keeps (unowned), built from a list of children.
class GroupLayoutCell : public ::testing::Test
{
protected:
    // Arguments are fixed width, fixed height, horizontal margin, vertical margin, spacing and
    // layout type. Elements of a std::list never move, so the returned reference stays valid as
    // more groups are made.
    CGroupLayoutCell& Make(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, int type)
    {
        m_group.emplace_back(fixedWidth, fixedHeight, hMargin, vMargin, spacing, type);
        return m_group.back();
    }
    CFakeLayoutCell& Add(CGroupLayoutCell& group, const SChild& child)
    {
        CFakeLayoutCell& cell = m_cells.emplace_back(child.wanted);
        cell.SetDisplay(!child.hidden);
        // Passing 0 keeps the cell owned by the fixture. The tests that pass 1 hand a heap cell to
        // the group, which deletes it on Clear or on RemoveChild with true.
        ILayoutOptions* options = group.AddChild(&cell, CLayoutOptions(), 0);
        if (child.options)
        {
            child.options(*options);
        }
        return cell;
    }
    std::vector<CFakeLayoutCell*> AddAll(CGroupLayoutCell& group, const std::vector<SChild>& children)
    {
        std::vector<CFakeLayoutCell*> cells;
        for (const SChild& child : children)
        {
            cells.push_back(&Add(group, child));
        }
        return cells;
    }

private:
    // Lists: cells stay where their group knows them. The cells go after the groups.
    std::list<CFakeLayoutCell> m_cells;
    // Declared after m_cells, so the groups are destroyed while their cells still exist.
    std::list<CGroupLayoutCell> m_group;
};

// Margins count twice along the axis only, and spacing not at all. A row with margins (5, 3)
// measures {10, 0}, a column {0, 6}, and a stack {0, 0}.
TEST_F(GroupLayoutCell, EmptyGroupsMeasureOnlyTheMarginsAlongTheirAxis)
{
    const struct
    {
        int type;
        C2DSize content;
    } cases[] = {{kLayoutHorizontal, {10, 0}}, {kLayoutVertical, {0, 6}}, {kLayoutStack, {0, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        CGroupLayoutCell& group = Make(0, 0, 5, 3, 4, c.type);
        group.UpdatePosition();
        EXPECT_EQ(group.GetContentSize(), c.content);
        EXPECT_EQ(group.GetSize(), c.content);
    }
}

// With margins (5, 2) and spacing 4, a row is as high as its tallest child plus both margins: 12 +
// 4 = 16. Hidden children count for nothing, so a row of only hidden children measures like an
// empty one.
TEST_F(GroupLayoutCell, ContentSizeOfRowsColumnsAndStacks)
{
    const auto atX = [](int x) { return [x](ILayoutOptions& o) { o.SetHPosition(x); }; };
    const auto atY = [](int y) { return [y](ILayoutOptions& o) { o.SetVPosition(y); }; };
    // More sums: with x set to 50, the row resumes at 50 + 30 + 4 + 10 + 5 = 99. The column is 2 +
    // 8 + 4 + 12 + 2 = 28 high, or 40 + 12 + 2 = 54 from y 40. The stack's third child needs 30 +
    // 5 + 2 = 37. A relative child leaves 5 + 0 + 4 + 30 + 5 = 44.
    const struct
    {
        const char* name;
        int type;
        std::vector<SChild> children;
        C2DSize content;
    } cases[] = {
        // Spacing 4, margins (5, 2) throughout.
        {"row: 5 + 20 + 4 + 30 + 5", kLayoutHorizontal, {{{20, 8}}, {{30, 12}}}, {64, 16}},
        {"row with a hidden child",
         kLayoutHorizontal,
         {{{20, 8}}, {{30, 12}}, {{99, 99}, nullptr, true}},
         {64, 16}},
        {"row with only hidden children", kLayoutHorizontal, {{{20, 8}, nullptr, true}}, {10, 0}},
        {"x position restarts the row",
         kLayoutHorizontal,
         {{{20, 8}}, {{30, 12}, atX(50)}, {{10, 8}}},
         {99, 16}},
        {"y position in a row: y + margin + h", kLayoutHorizontal, {{{20, 8}, atY(10)}}, {30, 20}},
        {"column", kLayoutVertical, {{{20, 8}}, {{30, 12}}}, {40, 28}},
        {"y position restarts the column", kLayoutVertical, {{{20, 8}}, {{30, 12}, atY(40)}}, {40, 54}},
        {"stack: largest needs, no spacing",
         kLayoutStack,
         {{{20, 8}}, {{30, 2}}, {{5, 5}, atY(30)}},
         {40, 37}},
        // A relative extent is decided at placement; until then it counts 0.
        {"relative width counts 0",
         kLayoutHorizontal,
         {{{20, 8}, [](ILayoutOptions& o) { o.SetRelativeWidth(0.5f); }}, {{30, 12}}},
         {44, 16}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGroupLayoutCell& group = Make(0, 0, 5, 2, 4, c.type);
        AddAll(group, c.children);
        group.UpdateSize();
        EXPECT_EQ(group.GetContentSize(), c.content);
    }
}

TEST_F(GroupLayoutCell, AFixedPositionMovesTheFlowOfTheFollowingChildren)
{
    // Laid out at x 100: the first child lands at 100 + 5. The second is fixed at 50 from the
    // group's origin, not from the margin, so it lands at 150. The third follows at 150 + 30 + 4 =
    // 184.
    CGroupLayoutCell& group = Make(0, 0, 5, 2, 4, kLayoutHorizontal);
    const auto cells =
        AddAll(group, {{{20, 8}}, {{30, 12}, [](ILayoutOptions& o) { o.SetHPosition(50); }}, {{10, 8}}});
    group.Layout(C2DPoint(100, 0));
    EXPECT_EQ(cells[0]->GetPosition().x, 105);
    EXPECT_EQ(cells[1]->GetPosition().x, 150);
    EXPECT_EQ(cells[2]->GetPosition().x, 184);
}

// For a row at y 200: align 0 gives 200 + 3. Align 1 centres without the margin, 200 + (31 - 10) /
// 2 = 210. Align 2 gives 200 + 31 - 3 - 10 = 218. An alignment outside 0..2 gives 0 here, not a
// position in the group.
TEST_F(GroupLayoutCell, ChildrenAreAlignedAcrossTheAxisKeepingTheMarginExceptWhenCentred)
{
    const struct
    {
        int type;
        int align;
        int expected;
    } cases[] = {
        // A row 31 high with a vertical margin of 3 at (100, 200), children 10 high.
        {kLayoutHorizontal, 0, 203},
        {kLayoutHorizontal, 1, 210},
        {kLayoutHorizontal, 2, 218},
        {kLayoutHorizontal, 7, 0},
        // A column 31 wide with a horizontal margin of 3, children 10 wide.
        {kLayoutVertical, 0, 103},
        {kLayoutVertical, 1, 110},
        {kLayoutVertical, 2, 118},
        {kLayoutVertical, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " align " << c.align);
        CGroupLayoutCell& group = Make(31, 31, 3, 3, 0, c.type);
        // Without this, the group would shrink to fit its child, and the 31 by 31 extent the
        // expected values rely on would be lost.
        group.SetFitSize(false);
        const bool row = c.type == kLayoutHorizontal;
        CFakeLayoutCell& cell = Add(
            group, {{10, 10}, [&](ILayoutOptions& o) { row ? o.SetVAlign(c.align) : o.SetHAlign(c.align); }});
        group.Layout(C2DPoint(100, 200));
        EXPECT_EQ(row ? cell.GetPosition().y : cell.GetPosition().x, c.expected);
    }
}

// The block is 20 + 4 + 30 = 54 wide inside 100 - 2 x 5 = 90, leaving 36. Centring shifts it by 18
// and right alignment by 36. Alignment 9 behaves like 0. The second child always follows at first
// + 20 + 4.
TEST_F(GroupLayoutCell, InternalAlignmentMovesTheBlockOfChildrenInAWiderGroup)
{
    const struct
    {
        int align;
        int firstX;
    } cases[] = {{0, 5}, {1, 5 + 18}, {2, 5 + 36}, {9, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.align);
        CGroupLayoutCell& group = Make(100, 0, 5, 0, 4, kLayoutHorizontal);
        group.SetFitWidth(false);
        group.SetInternalHAlign(c.align);
        const auto cells = AddAll(group, {{{20, 8}}, {{30, 8}}});
        group.UpdatePosition();
        EXPECT_EQ(cells[0]->GetPosition().x, c.firstX);
        EXPECT_EQ(cells[1]->GetPosition().x, c.firstX + 24);
    }
}

// Free space is shared in proportion to flex: 36 split 1:2 adds 12 and 24. A lone flex child takes
// all 36, giving 30 + 36 = 66. In a group 54 wide the free space is -10, split 1:1, so 20 - 5 = 15
// and 30 - 5 = 25.
TEST_F(GroupLayoutCell, FlexSharesTheFreeSpaceWithoutRoundingDrift)
{
    const auto flex = [](float f) { return [f](ILayoutOptions& o) { o.SetFlex(f); }; };
    const struct
    {
        const char* name;
        int type;
        int ownExtent;
        std::vector<SChild> children;
        std::vector<int> extents;
    } cases[] = {
        // Margin 5, spacing 4: content 64, free 36.
        {"12 and 24", kLayoutHorizontal, 100, {{{20, 8}, flex(1)}, {{30, 8}, flex(2)}}, {32, 54}},
        // Content 5 + 3 x 10 + 2 x 4 + 5 = 48, free 10: 3.33, then 3.67, then 3.0 less a rounding error.
        {"3, 4, 3 with the carry",
         kLayoutHorizontal,
         58,
         {{{10, 8}, flex(1)}, {{10, 8}, flex(1)}, {{10, 8}, flex(1)}},
         {13, 14, 13}},
        {"a child without flex keeps its size",
         kLayoutHorizontal,
         100,
         {{{20, 8}}, {{30, 8}, flex(1)}},
         {20, 66}},
        {"a smaller group shrinks its flex children",
         kLayoutHorizontal,
         54,
         {{{20, 8}, flex(1)}, {{30, 8}, flex(1)}},
         {15, 25}},
        {"columns flex their heights",
         kLayoutVertical,
         100,
         {{{8, 20}, flex(1)}, {{8, 30}, flex(2)}},
         {32, 54}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool row = c.type == kLayoutHorizontal;
        // The margin of 5 lies along the axis: horizontal for rows, vertical for columns.
        CGroupLayoutCell& group =
            row ? Make(c.ownExtent, 0, 5, 0, 4, c.type) : Make(0, c.ownExtent, 0, 5, 4, c.type);
        // Fitting is turned off only along the flex axis, so the given extent is kept and leaves
        // room to share.
        row ? group.SetFitWidth(false) : group.SetFitHeight(false);
        const auto cells = AddAll(group, c.children);
        group.UpdatePosition();
        for (size_t i = 0; i < cells.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(row ? cells[i]->GetSize().width : cells[i]->GetSize().height, c.extents[i]);
        }
    }
}

TEST_F(GroupLayoutCell, RelativeSizesAreFractionsOfTheGroupLessItsMargins)
{
    CGroupLayoutCell& group = Make(100, 50, 10, 5, 0, kLayoutHorizontal);
    // Fitting is off so the 100 by 50 extent stays. That leaves 80 by 40 inside the margins of 10
    // and 5.
    group.SetFitSize(false);
    CFakeLayoutCell& cell = Add(group, {{7, 7},
                                        [](ILayoutOptions& o)
                                        {
                                            o.SetRelativeWidth(0.5f);
                                            o.SetRelativeHeight(0.33f);
                                        }});
    group.UpdatePosition();
    // 80 x 0.5, and 40 x 0.33 = 13.2 truncated.
    EXPECT_EQ(cell.GetSize(), C2DSize(40, 13));
}

// 1e30 x 100 and infinity x 100 both exceed INT_MAX and clamp to it. Infinity x 0 is not a number
// and gives width 0.
TEST_F(GroupLayoutCell, RelativeSizesBeyondAnIntSaturate)
{
    const struct
    {
        const char* name;
        float fraction;
        int own;
        int width;
    } cases[] = {
        {"huge fraction", 1e30f, 100, INT_MAX},
        {"infinite fraction", std::numeric_limits<float>::infinity(), 100, INT_MAX},
        // Infinity times 0 is not a number.
        {"infinite fraction of nothing", std::numeric_limits<float>::infinity(), 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGroupLayoutCell& group = Make(c.own, 10, 0, 0, 0, kLayoutStack);
        group.SetFitSize(false);
        CFakeLayoutCell& cell =
            Add(group, {{7, 7}, [&](ILayoutOptions& o) { o.SetRelativeWidth(c.fraction); }});
        group.UpdatePosition();
        EXPECT_EQ(cell.GetSize().width, c.width);
    }
}

// A stack ignores flex, so the shown child stays 10 by 10. It ignores the spacing of 50 too, and
// centres the child at (100 - 10) / 2 = 45 on both axes. The hidden child adds nothing to the
// content size.
TEST_F(GroupLayoutCell, AStackIgnoresFlexAndSpacingAndPlacesHiddenChildrenToo)
{
    CGroupLayoutCell& group = Make(100, 100, 0, 0, 50, kLayoutStack);
    group.SetFitSize(false);
    CFakeLayoutCell& shown = Add(group, {{10, 10}, [](ILayoutOptions& o) { o.SetFlex(1); }});
    CFakeLayoutCell& hidden = Add(group, {{20, 20}, [](ILayoutOptions& o) { o.SetHAlign(0); }, true});
    group.UpdatePosition();
    EXPECT_EQ(group.GetContentSize(), C2DSize(10, 10));
    EXPECT_EQ(shown.GetSize(), C2DSize(10, 10));
    EXPECT_EQ(shown.GetPosition(), C2DPoint(45, 45));
    // Never measured, so still of size 0: left, and centred vertically.
    EXPECT_EQ(hidden.placements, 1);
    // x is 0 from HAlign 0, and y is 100 / 2 = 50 from centring a height of 0.
    EXPECT_EQ(hidden.GetPosition(), C2DPoint(0, 50));
}

TEST_F(GroupLayoutCell, HiddenChildrenOfARowArePlacedAtTheOrigin)
{
    CGroupLayoutCell& group = Make(0, 0, 5, 5, 4, kLayoutHorizontal);
    // The hidden child comes first but takes no room. The visible one still starts at 30 + 5 on
    // both axes.
    const auto cells = AddAll(group, {{{10, 10}, nullptr, true}, {{10, 10}}});
    group.Layout(C2DPoint(30, 30));
    EXPECT_EQ(cells[0]->GetPosition(), C2DPoint(0, 0));
    EXPECT_EQ(cells[1]->GetPosition(), C2DPoint(35, 35));
}

// With the insertion point at null, new children go first. Each addition moves the insertion point
// to the new child, so the second lands after the first. With zero margins and spacing and widths
// of 10, child i sits at x = 10 x i.
TEST_F(GroupLayoutCell, InsertingAfterNothingPutsNewChildrenFirstInCallOrder)
{
    CGroupLayoutCell& group = Make(0, 0, 0, 0, 0, kLayoutHorizontal);
    const auto old = AddAll(group, {{{10, 1}}, {{10, 1}}});
    group.SetInsertAfter(nullptr);
    EXPECT_EQ(group.GetInsertAfter(), nullptr);
    CFakeLayoutCell& first = Add(group, {{10, 1}});
    CFakeLayoutCell& second = Add(group, {{10, 1}});
    EXPECT_EQ(group.GetInsertAfter(), &second);
    // And after a given child, between it and the next.
    group.SetInsertAfter(old[0]);
    CFakeLayoutCell& middle = Add(group, {{10, 1}});
    group.UpdatePosition();
    const std::vector<const CFakeLayoutCell*> order = {&first, &second, old[0], &middle, old[1]};
    for (size_t i = 0; i < order.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(order[i]->GetPosition().x, static_cast<int>(i) * 10);
    }
}

// Neither the stranger nor null is a child. The only effect is that the insertion point becomes
// the last child: there is no relayout, since placements stays 1, and no deletion, even with true.
TEST_F(GroupLayoutCell, RemovingAStrangerOnlyMovesTheInsertionPointToTheEnd)
{
    CGroupLayoutCell& group = Make(0, 0, 0, 0, 0, kLayoutHorizontal);
    const auto cells = AddAll(group, {{{10, 1}}, {{10, 1}}});
    group.EnableLayout(true);
    group.SetInsertAfter(nullptr);
    int destroyed = 0;
    auto* stranger = new CFakeLayoutCell(C2DSize(1, 1), &destroyed);
    group.RemoveChild(stranger, true);
    group.RemoveChild(nullptr, true);
    EXPECT_EQ(group.GetInsertAfter(), cells[1]);
    EXPECT_EQ(cells[0]->placements, 1);
    EXPECT_EQ(destroyed, 0);
    delete stranger;
}

// The kept child was handed over with 1. Removing it with false neither deletes it nor clears its
// parent pointer. The group still relays out and shrinks from 30 to 20.
TEST_F(GroupLayoutCell, RemovingDeletesAnOwnedChildOnlyWhenAskedAndKeepsItsParentPointer)
{
    CGroupLayoutCell& group = Make(0, 0, 0, 0, 0, kLayoutHorizontal);
    int destroyed = 0;
    auto* kept = new CFakeLayoutCell(C2DSize(10, 1), &destroyed);
    group.AddChild(kept, CLayoutOptions(), 1);
    group.AddChild(new CFakeLayoutCell(C2DSize(20, 1), &destroyed), CLayoutOptions(), 1);
    group.EnableLayout(true);
    ASSERT_EQ(group.GetSize().width, 30);

    group.RemoveChild(kept, false);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(kept->HasParent());
    EXPECT_EQ(group.GetSize().width, 20);
    delete kept;

    // The insertion point is the remaining child. Deleting it brings the count to 2, together with
    // the manual delete above, and leaves an empty group with no insertion point.
    group.RemoveChild(group.GetInsertAfter(), true);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(group.GetInsertAfter(), nullptr);
}

// Clear deletes the child handed over with 1 and calls Clear on the fixture's child, which keeps
// its parent pointer. The group shrinks to its margins alone: 2 x 2 = 4 by 0.
TEST_F(GroupLayoutCell, ClearDeletesOwnedChildrenAndClearsTheOthers)
{
    CGroupLayoutCell& group = Make(0, 0, 2, 2, 0, kLayoutHorizontal);
    int destroyed = 0;
    group.AddChild(new CFakeLayoutCell(C2DSize(10, 1), &destroyed), CLayoutOptions(), 1);
    CFakeLayoutCell& kept = Add(group, {{10, 1}});
    group.EnableLayout(true);
    group.SetInsertAfter(nullptr);

    group.Clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept.clears, 1);
    EXPECT_TRUE(kept.HasParent());
    EXPECT_EQ(group.GetSize(), C2DSize(4, 0));
    EXPECT_EQ(group.GetInsertAfter(), nullptr);
    // The insertion point is the end again.
    CFakeLayoutCell& added = Add(group, {{3, 3}});
    EXPECT_EQ(group.GetInsertAfter(), &added);
}

// Each case uses a fresh group with margins 1, spacing 1, a horizontal layout, fitting on,
// internal alignment (0, 0) and vertical alignment 1. A setter that repeats one of these values
// must not relay out. A fixed size relays out even while fitting.
TEST_F(GroupLayoutCell, SettersAndHandedOutOptionsRelayOutOnlyOnAChange)
{
    const struct
    {
        const char* name;
        std::function<void(CGroupLayoutCell&, ILayoutOptions&)> change;
        bool relaysOut;
    } cases[] = {
        {"same spacing", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetSpacing(1); }, false},
        {"spacing", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetSpacing(2); }, true},
        {"same margins",
         [](CGroupLayoutCell& g, ILayoutOptions&)
         {
             g.SetHMargin(1);
             g.SetVMargin(1);
         },
         false},
        {"vertical margin", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetVMargin(2); }, true},
        {"same fit", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetFitSize(true); }, false},
        {"fixed size while fitting",
         [](CGroupLayoutCell& g, ILayoutOptions&) {
             g.SetFixedSize({50, 50});
         },
         true},
        {"same internal alignment", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetInternalAlign(0, 0); },
         false},
        {"internal alignment", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetInternalAlign(0, 1); }, true},
        {"same layout type", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetLayoutType(kLayoutHorizontal); },
         false},
        {"layout type", [](CGroupLayoutCell& g, ILayoutOptions&) { g.SetLayoutType(kLayoutVertical); }, true},
        {"same option", [](CGroupLayoutCell&, ILayoutOptions& o) { o.SetVAlign(1); }, false},
        {"option", [](CGroupLayoutCell&, ILayoutOptions& o) { o.SetVAlign(0); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeLayoutCell cell(C2DSize(5, 5));
        CGroupLayoutCell& group = Make(0, 0, 1, 1, 1, kLayoutHorizontal);
        ILayoutOptions* options = group.AddChild(&cell, CLayoutOptions(), 0);
        group.EnableLayout(true);
        // The count is taken after EnableLayout's own layout, so only the change under test is
        // measured.
        const int placements = cell.placements;
        c.change(group, *options);
        EXPECT_EQ(cell.placements, placements + (c.relaysOut ? 1 : 0));
    }
}

} // namespace
