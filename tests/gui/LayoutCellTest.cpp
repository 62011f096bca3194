// Tests of what every layout cell shares: its state when new, sizes, display and the relayout protocol.
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CTableLayoutCell.h"
#include "support/EventLog.h"
#include "support/FakeLayoutCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::Layout::CGroupLayoutCell;
using Zindel::Layout::CLayoutCell;
using Zindel::Layout::CLayoutOptions;
using Zindel::Layout::CTableLayoutCell;
using Zindel::Layout::kLayoutHorizontal;
using Zindel::Layout::kLayoutStack;
using ZindelTesting::CEventLog;
using ZindelTesting::CFakeLayoutCell;

// Each kind is built by a factory and checked only through the CLayoutCell base, so the state of a
// new cell is shown to be shared by all three.
TEST(LayoutCell, NewCellIsEmptyDisplayedDirtyWithLayoutOff)
{
    struct SCase
    {
        const char* name;
        std::function<std::unique_ptr<CLayoutCell>()> make;
    };
    const SCase cases[] = {
        {"leaf", [] { return std::make_unique<CFakeLayoutCell>(C2DSize(5, 5)); }},
        {"group", [] { return std::make_unique<CGroupLayoutCell>(30, 40, 1, 2, 3, kLayoutHorizontal); }},
        {"table", [] { return std::make_unique<CTableLayoutCell>(30, 40, 1, 2, 3, 4); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CLayoutCell> cell = c.make();
        EXPECT_EQ(cell->GetSize(), C2DSize(0, 0));
        EXPECT_EQ(cell->GetPosition(), C2DPoint(0, 0));
        EXPECT_TRUE(cell->GetDisplay());
        EXPECT_TRUE(cell->IsDisplayed());
        EXPECT_FALSE(cell->IsLayoutEnabled());
        EXPECT_FALSE(cell->HasParent());
        // A new cell starts dirty even though layout is off.
        EXPECT_TRUE(cell->IsDirty());
    }
}

TEST(LayoutCell, SetSizeNotifiesAndMarksDirtyOnlyOnAChangeAndNeverRelaysOut)
{
    CFakeLayoutCell cell(C2DSize(10, 10));
    // Enabling layout on the new, dirty cell lays it out once, so it is clean before the placement
    // count is taken.
    cell.EnableLayout(true);
    ASSERT_FALSE(cell.IsDirty());
    const int placements = cell.placements;
    CEventLog log;
    log.Watch(cell.GetSizeChangedEvent(), 'S');

    // Same size: no event is raised and the cell stays clean.
    cell.SetSize(C2DSize(10, 10));
    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(cell.IsDirty());

    // A real change raises one event and marks the cell dirty, yet the unchanged placement count
    // shows that SetSize never lays it out, even with layout on.
    cell.SetSize(C2DSize(10, 11));
    EXPECT_EQ(log.Take(), "S");
    EXPECT_TRUE(cell.IsDirty());
    EXPECT_EQ(cell.GetSize(), C2DSize(10, 11));
    EXPECT_EQ(cell.placements, placements);
}

TEST(LayoutCell, WithLayoutOffInvalidatingOnlyMarksDirtyAndEnablingCatchesUp)
{
    CFakeLayoutCell cell(C2DSize(10, 10));
    // While layout is off, InvalidateLayout only sets the dirty flag.
    cell.InvalidateLayout();
    EXPECT_TRUE(cell.IsDirty());
    EXPECT_EQ(cell.updates, 0);
    EXPECT_EQ(cell.placements, 0);

    // Enabling catches up with one update and one placement, which clears the flag.
    cell.EnableLayout(true);
    EXPECT_EQ(cell.updates, 1);
    EXPECT_EQ(cell.placements, 1);
    EXPECT_FALSE(cell.IsDirty());
    EXPECT_EQ(cell.GetSize(), C2DSize(10, 10));

    // Enabling a clean cell again does nothing.
    cell.EnableLayout(true);
    EXPECT_EQ(cell.placements, 1);
}

TEST(LayoutCell, LayoutAndUpdatePositionWorkWithLayoutOff)
{
    CFakeLayoutCell cell(C2DSize(4, 6));
    cell.Layout(C2DPoint(7, 8));
    EXPECT_EQ(cell.GetSize(), C2DSize(4, 6));
    EXPECT_EQ(cell.GetPosition(), C2DPoint(7, 8));
    // Layout placed the cell once, and UpdatePosition places it again at the same point, giving 2.
    cell.UpdatePosition();
    EXPECT_EQ(cell.placements, 2);
    EXPECT_EQ(cell.GetPosition(), C2DPoint(7, 8));
}

// A group with two leaves, laid out once with layout on.
class LayoutCellInGroup : public ::testing::Test
{
protected:
    // The layout type is a parameter so that LayoutCellInStack can reuse this setup; the leaves
    // are declared before the group, so the group is built after them and destroyed before them.
    explicit LayoutCellInGroup(int layoutType = kLayoutHorizontal) : group(0, 0, 0, 0, 0, layoutType)
    {
        group.AddChild(&first, CLayoutOptions(), 0);
        group.AddChild(&second, CLayoutOptions(), 0);
        group.EnableLayout(true);
    }

    CFakeLayoutCell first{C2DSize(10, 10)};
    CFakeLayoutCell second{C2DSize(20, 20)};
    CGroupLayoutCell group;
};

TEST_F(LayoutCellInGroup, AGrownCellHandsTheRelayoutToItsParent)
{
    const int placements = second.placements;
    // Side by side: 15 + 20 = 35 wide and max(10, 20) = 20 high, and the second leaf moves to x =
    // 15 with one more placement.
    first.Want(C2DSize(15, 10));
    EXPECT_EQ(group.GetSize(), C2DSize(35, 20));
    EXPECT_EQ(second.placements, placements + 1);
    EXPECT_EQ(second.GetPosition(), C2DPoint(15, 0));
}

TEST_F(LayoutCellInGroup, ACellOfUnchangedSizeIsPlacedAgainAloneWhereItWas)
{
    const int placements = second.placements;
    const C2DPoint position = first.GetPosition();
    // Its size is unchanged, so only this cell is placed again (placement 2 after the one on
    // enabling), and the second leaf is left alone.
    first.Want(C2DSize(10, 10));
    EXPECT_EQ(first.GetPosition(), position);
    EXPECT_EQ(first.placements, 2);
    EXPECT_EQ(second.placements, placements);
}

TEST_F(LayoutCellInGroup, DetachingLeavesTheParentWhichRelaysOutWithoutTheCell)
{
    // The group relays out with the second leaf alone: 20 x 20, with that leaf back at the origin.
    first.DetachFromParent();
    EXPECT_FALSE(first.HasParent());
    EXPECT_EQ(group.GetSize(), C2DSize(20, 20));
    EXPECT_EQ(second.GetPosition(), C2DPoint(0, 0));
}

TEST_F(LayoutCellInGroup, EnablingAGroupEnablesItsChildren)
{
    EXPECT_TRUE(first.IsLayoutEnabled());
    group.EnableLayout(false);
    EXPECT_FALSE(first.IsLayoutEnabled());
    EXPECT_FALSE(second.IsLayoutEnabled());
}

class LayoutCellInStack : public LayoutCellInGroup
{
protected:
    LayoutCellInStack() : LayoutCellInGroup(kLayoutStack) {}
};

// Hiding the smaller cell of a stack changes neither its size nor the stack's, yet the stack is laid
// out again.
TEST_F(LayoutCellInStack, HidingACellRelaysOutItsParentEvenWithoutASizeChange)
{
    const int placements = second.placements;
    // In a stack the 10 x 10 leaf fits within the 20 x 20 one, so sizes stay the same, yet the
    // second leaf is placed once more.
    first.SetDisplay(false);
    EXPECT_EQ(group.GetSize(), C2DSize(20, 20));
    EXPECT_EQ(second.placements, placements + 1);
    EXPECT_FALSE(first.IsDisplayed());
}

TEST(LayoutCell, HidingARootPlacesItAgain)
{
    CFakeLayoutCell root(C2DSize(3, 3));
    // Enabling places the root once, and hiding it places it a second time; hiding it again
    // changes nothing and so places nothing.
    root.EnableLayout(true);
    root.SetDisplay(false);
    EXPECT_EQ(root.placements, 2);
    root.SetDisplay(false);
    EXPECT_EQ(root.placements, 2);
}

TEST(LayoutCell, ACellUnderAHiddenAncestorIsNotDisplayed)
{
    // Layout is never enabled here: display state follows ancestors either way.
    CGroupLayoutCell root(0, 0, 0, 0, 0, kLayoutHorizontal);
    CGroupLayoutCell middle(0, 0, 0, 0, 0, kLayoutHorizontal);
    CFakeLayoutCell leaf(C2DSize(1, 1));
    root.AddChild(&middle, CLayoutOptions(), 0);
    middle.AddChild(&leaf, CLayoutOptions(), 0);
    EXPECT_TRUE(leaf.IsDisplayed());
    root.SetDisplay(false);
    // GetDisplay reports the leaf's own flag, whereas IsDisplayed also takes hidden ancestors into
    // account.
    EXPECT_TRUE(leaf.GetDisplay());
    EXPECT_FALSE(leaf.IsDisplayed());
    EXPECT_FALSE(middle.IsDisplayed());
}

} // namespace
