// Tests of containers whose children change while the container measures or places them.
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CTableLayoutCell.h"
#include "support/FakeLayoutCell.h"
#include "support/Listener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using Zindel::Core::C2DSize;
using Zindel::Layout::CBaseGroupLayoutCell;
using Zindel::Layout::CGroupLayoutCell;
using Zindel::Layout::CLayoutOptions;
using Zindel::Layout::CTableLayoutCell;
using Zindel::Layout::kLayoutHorizontal;
using ZindelTesting::CFakeLayoutCell;
using ZindelTesting::CListener;

// A row of three owned cells 10, 20 and 30 wide, in a group or in a one-row table, laid out with layout on.
struct SRowOfThree
{
    // Layout is switched on only after all three cells are added; each test then starts its own
    // pass through InvalidateLayout or UpdatePosition.
    explicit SRowOfThree(bool table)
    {
        if (table)
        {
            // The table gets its one row before any child is added to it.
            auto cell = std::make_unique<CTableLayoutCell>(0, 0, 0, 0, 0, 0);
            cell->AddRow({});
            container = std::move(cell);
        }
        else
        {
            container = std::make_unique<CGroupLayoutCell>(0, 0, 0, 0, 0, kLayoutHorizontal);
        }
        for (int width : {10, 20, 30})
        {
            cells.push_back(AddCell(width));
        }
        container->EnableLayout(true);
    }

    // The container is handed the raw cell, while the returned pointer is kept only to reach the
    // cell later; it dangles once the container removes that cell with deletion.
    CFakeLayoutCell* AddCell(int width)
    {
        auto* cell = new CFakeLayoutCell(C2DSize(width, 10), &destroyed);
        container->AddChild(cell, CLayoutOptions(), 1);
        return cell;
    }

    // Each fake cell holds a pointer to this counter and raises it when destroyed, so a test reads
    // how many cells were deleted.
    int destroyed = 0;
    std::unique_ptr<CBaseGroupLayoutCell> container;
    std::vector<CFakeLayoutCell*> cells;
};

// The parameter tells a table from a group.
class LayoutReentry : public ::testing::TestWithParam<bool>
{
protected:
    LayoutReentry() : row(GetParam()) {}

    SRowOfThree row;
};

// Widths 10, 20 and 30 add to 60. Cell 0 removing cell 2 leaves 10 + 20 = 30, cell 2 removing cell
// 0 leaves 50, cell 1 removing itself leaves 40, and adding a 5 wide cell makes 65. After a clear
// the group is 0 wide while the table still reports 60.
TEST_P(LayoutReentry, ChildrenRemovedOrAddedWhileBeingPlacedLeaveAConsistentLayout)
{
    struct SCase
    {
        const char* name;
        // Index of the cell whose onPlace hook runs action in the middle of the pass.
        int hooked;
        std::function<void(SRowOfThree&)> action;
        int destroyed;
        // Group and table differ only after a clear: the table keeps its content size.
        int groupWidth;
        int tableWidth;
    };
    const SCase cases[] = {
        {"a cell removes a later one", 0, [](SRowOfThree& t) { t.container->RemoveChild(t.cells[2], true); },
         1, 30, 30},
        {"a cell removes an earlier one", 2,
         [](SRowOfThree& t) { t.container->RemoveChild(t.cells[0], true); }, 1, 50, 50},
        {"a cell removes and deletes itself", 1,
         [](SRowOfThree& t) { t.container->RemoveChild(t.cells[1], true); }, 1, 40, 40},
        {"a cell clears its container", 0, [](SRowOfThree& t) { t.container->Clear(); }, 3, 0, 60},
        {"a cell adds one", 1, [](SRowOfThree& t) { t.AddCell(5); }, 0, 65, 65},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh row per case, so no hook or removal carries over; fresh and c both outlive the
        // pass the hook runs in.
        SRowOfThree fresh(GetParam());
        fresh.cells[static_cast<size_t>(c.hooked)]->onPlace = [&fresh, &c] { c.action(fresh); };
        // With layout on, invalidating runs the pass at once, and placing the hooked cell fires
        // the action inside it.
        fresh.container->InvalidateLayout();
        EXPECT_EQ(fresh.destroyed, c.destroyed);
        EXPECT_EQ(fresh.container->GetSize().width, GetParam() ? c.tableWidth : c.groupWidth);
        // The disturbed pass still ends with the container clean.
        EXPECT_FALSE(fresh.container->IsDirty());
    }
}

TEST_P(LayoutReentry, ACellDetachingItselfWhilePlacedLeavesItsContainer)
{
    // Removing the middle cell leaves 10 + 30 = 40, with the third cell moved up to x = 10.
    // Detaching deletes nothing, so the test deletes the cell itself at the end.
    CFakeLayoutCell* detaching = row.cells[1];
    detaching->onPlace = [detaching] { detaching->DetachFromParent(); };
    row.container->InvalidateLayout();
    EXPECT_FALSE(detaching->HasParent());
    EXPECT_EQ(row.container->GetSize().width, 40);
    EXPECT_EQ(row.cells[2]->GetPosition().x, 10);
    EXPECT_EQ(row.destroyed, 0);
    delete detaching;
}

// The container measures the first cell, whose new size reaches a listener that takes that very cell out.
TEST_P(LayoutReentry, ACellLeavingWhileTheContainerMeasuresItLeavesAConsistentLayout)
{
    CFakeLayoutCell* leaving = row.cells[0];
    // Shrinking the cell first makes the pass change its size, so the size-changed event fires
    // while the container measures it.
    leaving->SetSize(C2DSize(1, 1));
    bool fired = false;
    CListener remover(
        [this, leaving, &fired]
        {
            // std::exchange lets the removal happen on the first notification only, even if the
            // size changes again later in the pass.
            if (!std::exchange(fired, true))
            {
                // false keeps the cell alive; it is deleted at the end, after the listener has
                // been disconnected from it.
                row.container->RemoveChild(leaving, false);
            }
        });
    leaving->GetSizeChangedEvent().Connect(remover);
    row.container->InvalidateLayout();
    leaving->GetSizeChangedEvent().Disconnect(remover);
    EXPECT_TRUE(fired);
    // Without the first cell the row is 20 + 30 = 50 wide, the second cell starts at 0 and the
    // third at 20.
    EXPECT_EQ(row.container->GetSize().width, 50);
    EXPECT_EQ(row.cells[1]->GetPosition().x, 0);
    EXPECT_EQ(row.cells[2]->GetPosition().x, 20);
    delete leaving;
}

TEST_P(LayoutReentry, WithLayoutOffAnInterruptedPassLeavesTheContainerDirtyForTheNext)
{
    // With layout off, invalidating only marks the container dirty, and UpdatePosition runs the
    // pass.
    row.container->EnableLayout(false);
    row.container->InvalidateLayout();
    row.cells[1]->onPlace = [this] { row.container->RemoveChild(row.cells[1], true); };
    row.container->UpdatePosition();
    // The pass cut short by the removal leaves the container dirty, so the next UpdatePosition
    // lays out the two cells left: 10 + 30 = 40, with the third cell at 10.
    EXPECT_TRUE(row.container->IsDirty());
    row.container->UpdatePosition();
    EXPECT_FALSE(row.container->IsDirty());
    EXPECT_EQ(row.container->GetSize().width, 40);
    EXPECT_EQ(row.cells[2]->GetPosition().x, 10);
}

// Names each instance Table or Group after its parameter.
INSTANTIATE_TEST_SUITE_P(GroupAndTable, LayoutReentry, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Table" : "Group"; });

} // namespace
