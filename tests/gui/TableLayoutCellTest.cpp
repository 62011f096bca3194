// Tests of the table cell: columns across rows, fixed and relative rows, and its rows and insertion points.
#include "gui/layout/CTableLayoutCell.h"
#include "support/FakeLayoutCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <vector>

namespace
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::Layout::CLayoutOptions;
using Zindel::Layout::CTableLayoutCell;
using Zindel::Layout::ILayoutOptions;
using Zindel::Layout::ITableLayoutRow;
using ZindelTesting::CFakeLayoutCell;

using SRowSettings = CTableLayoutCell::SRowSettings;

// wanted is the fake cell's size. options runs on the options AddChild returns, and hidden turns
// the cell's display off.
struct SCell
{
    C2DSize wanted;
    std::function<void(ILayoutOptions&)> options = nullptr;
    bool hidden = false;
};

struct SRow
{
    SRowSettings settings;
    std::vector<SCell> cells;
};

// Tables whose cells the fixture keeps (unowned).
class TableLayoutCell : public ::testing::Test
{
protected:
    // std::list never moves its elements, so the returned reference stays valid as more tables are
    // made.
    CTableLayoutCell& Make(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int columnSpacing,
                           int rowSpacing)
    {
        return m_tables.emplace_back(fixedWidth, fixedHeight, hMargin, vMargin, columnSpacing, rowSpacing);
    }
    CFakeLayoutCell& Add(CTableLayoutCell& table, const SCell& cell)
    {
        // The display flag is set before AddChild. The last argument 0 leaves ownership with the
        // fixture.
        CFakeLayoutCell& added = m_cells.emplace_back(cell.wanted);
        added.SetDisplay(!cell.hidden);
        ILayoutOptions* options = table.AddChild(&added, CLayoutOptions(), 0);
        // AddChild returns null when the cell is not added, for example without a current row, and
        // then the callback is skipped.
        if (cell.options && options != nullptr)
        {
            cell.options(*options);
        }
        return added;
    }
    // The cells, row by row.
    std::vector<std::vector<CFakeLayoutCell*>> AddRows(CTableLayoutCell& table, const std::vector<SRow>& rows)
    {
        std::vector<std::vector<CFakeLayoutCell*>> cells;
        for (const SRow& row : rows)
        {
            // Each row is added before its cells so that they go into it as the current row.
            table.AddRow(row.settings);
            cells.emplace_back();
            for (const SCell& cell : row.cells)
            {
                cells.back().push_back(&Add(table, cell));
            }
        }
        return cells;
    }

private:
    std::list<CFakeLayoutCell> m_cells;
    std::list<CTableLayoutCell> m_tables;
};

const SRowSettings kAuto;

// A fixed row: fraction -1 with a height. Relative gives the reverse, a fraction with height -1.
SRowSettings Fixed(int height)
{
    return {-1.0f, height};
}

SRowSettings Relative(float fraction)
{
    return {fraction, -1};
}

// Without any row, AddChild refuses a cell and null alike, insertion points have nothing to
// follow, and the size stays 0 x 0.
TEST_F(TableLayoutCell, CellsNeedARow)
{
    CTableLayoutCell& table = Make(0, 0, 0, 0, 0, 0);
    CFakeLayoutCell cell(C2DSize(5, 5));
    EXPECT_EQ(table.AddChild(&cell, CLayoutOptions(), 0), nullptr);
    EXPECT_EQ(table.AddChild(nullptr, CLayoutOptions(), 0), nullptr);
    EXPECT_FALSE(cell.HasParent());
    EXPECT_EQ(table.GetColumnCount(), 0);
    EXPECT_EQ(table.GetInsertAfter(), nullptr);
    // Nothing to insert into, nothing to point at.
    table.SetInsertAfter(nullptr);
    table.SetInsertAfter(&cell);
    table.UpdatePosition();
    EXPECT_EQ(table.GetSize(), C2DSize(0, 0));
}

TEST_F(TableLayoutCell, ContentSize)
{
    // A cell whose display is off.
    const auto hidden = [](C2DSize size) { return SCell{size, nullptr, true}; };
    const struct
    {
        const char* name;
        std::vector<SRow> rows;
        C2DSize content;
    } cases[] = {
        // Margins (2, 1), column spacing 5, row spacing 3 throughout.
        // Columns 30 and 20: 30 + 5 + 20 + 2 x 2.
        {"columns as wide as their widest cell",
         {{kAuto, {{{10, 4}}, {{20, 6}}}}, {kAuto, {{{30, 8}}}}},
         {59, 19}},
        // Column 0 is the 10 of the second cell; column 1 stays 0 wide.
        {"a hidden cell holds no column",
         {{kAuto, {hidden({50, 50}), {{10, 4}}}}, {kAuto, {{{30, 8}}}}},
         {39, 17}},
        {"a fixed row keeps its height", {{Fixed(40), {{{10, 90}}}}, {kAuto, {{{10, 12}}}}}, {14, 57}},
        {"a relative row counts 0 while its cells are updated",
         {{Relative(0.5f), {{{10, 90}}}}, {kAuto, {{{10, 12}}}}},
         {14, 17}},
        {"an empty row still counts its spacing", {{kAuto, {{{10, 12}}}}, {kAuto, {}}}, {14, 17}},
        {"relative cell extents count 0",
         {{kAuto, {{{10, 4}, [](ILayoutOptions& o) { o.SetRelativeWidth(0.1f); }}, {{20, 6}}}}},
         {29, 8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fixed sizes of 0 let the table take its content size, so the size equals the content.
        CTableLayoutCell& table = Make(0, 0, 2, 1, 5, 3);
        AddRows(table, c.rows);
        table.UpdateSize();
        EXPECT_EQ(table.GetContentSize(), c.content);
        EXPECT_EQ(table.GetSize(), c.content);
    }
}

TEST_F(TableLayoutCell, CellsAreAlignedInsideTheirColumnAndRow)
{
    const struct
    {
        int hAlign;
        int vAlign;
        C2DPoint position;
    } cases[] = {
        // The cell is 10 x 10 in a column 30 wide and a fixed row 40 high, the table at (100, 200) with
        // margins (2, 1).
        {0, 0, {102, 201}},
        {1, 1, {112, 216}},
        {2, 2, {122, 231}},
        {5, -1, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hAlign << ", " << c.vAlign);
        CTableLayoutCell& table = Make(0, 0, 2, 1, 5, 3);
        const auto cells = AddRows(table, {{Fixed(40),
                                            {{{10, 10},
                                              [&](ILayoutOptions& o)
                                              {
                                                  o.SetHAlign(c.hAlign);
                                                  o.SetVAlign(c.vAlign);
                                              }}}},
                                           {kAuto, {{{30, 5}}}}});
        table.Layout(C2DPoint(100, 200));
        EXPECT_EQ(cells[0][0]->GetPosition(), c.position);
        // The next row starts below the fixed one.
        EXPECT_EQ(cells[1][0]->GetPosition(), C2DPoint(102, 201 + 40 + 3));
    }
}

TEST_F(TableLayoutCell, PositionsAndFlexPlayNoPartInATable)
{
    CTableLayoutCell& table = Make(0, 0, 0, 0, 0, 0);
    const auto cells = AddRows(table, {{kAuto,
                                        {{{10, 10},
                                          [](ILayoutOptions& o)
                                          {
                                              o.SetHPosition(70);
                                              o.SetFlex(1.0f);
                                          }},
                                         {{10, 10}}}}});
    table.UpdatePosition();
    // Position 70 and flex are ignored, so the cells simply sit side by side, giving 20 x 10.
    EXPECT_EQ(table.GetSize(), C2DSize(20, 10));
    EXPECT_EQ(cells[0][0]->GetPosition(), C2DPoint(0, 0));
    EXPECT_EQ(cells[0][1]->GetPosition(), C2DPoint(10, 0));
}

TEST_F(TableLayoutCell, ARelativeRowTakesItsShareOfTheTableWhenPlaced)
{
    // A fixed height of 110 with vertical margins 5 leaves 100, and half of that is 50 for the
    // relative row.
    CTableLayoutCell& table = Make(0, 110, 0, 5, 0, 0);
    table.SetFitHeight(false);
    const auto cells = AddRows(
        table, {{Relative(0.5f), {{{10, 90}, [](ILayoutOptions& o) { o.SetRelativeHeight(1.0f); }}}}});
    table.UpdatePosition();
    EXPECT_EQ(cells[0][0]->GetSize(), C2DSize(10, 50));
    // Recomputed after placing, the row now counts its 50.
    EXPECT_EQ(table.GetContentSize(), C2DSize(10, 60));
}

TEST_F(TableLayoutCell, RelativeCellWidthsAreFractionsOfTheTableNotOfTheColumn)
{
    // 208 minus 2 x 4 of margin leaves 200, and 0.25 of it is 50, wider than the 30 of the column.
    CTableLayoutCell& table = Make(208, 0, 4, 0, 0, 0);
    table.SetFitWidth(false);
    const auto cells =
        AddRows(table, {{kAuto, {{{10, 10}, [](ILayoutOptions& o) { o.SetRelativeWidth(0.25f); }}}},
                        {kAuto, {{{30, 5}}}}});
    table.UpdatePosition();
    EXPECT_EQ(cells[0][0]->GetSize(), C2DSize(50, 10));
}

TEST_F(TableLayoutCell, InternalAlignmentMovesTheWholeTableInItsFixedSize)
{
    CTableLayoutCell& table = Make(100, 50, 2, 1, 0, 0);
    table.SetFitSize(false);
    // Centred across and at the far end down, as the expected offsets show.
    table.SetInternalAlign(1, 2);
    const auto cells = AddRows(table, {{kAuto, {{{20, 10}}}}});
    table.UpdatePosition();
    // Content (24, 12): (100 - 24) / 2 and 50 - 12.
    EXPECT_EQ(cells[0][0]->GetPosition(), C2DPoint(2 + 38, 1 + 38));
}

TEST_F(TableLayoutCell, RemovingARowOrTheLastCellOfTheWidestRowShrinksTheTable)
{
    CTableLayoutCell& table = Make(0, 0, 2, 1, 5, 3);
    const auto cells =
        AddRows(table, {{kAuto, {{{10, 4}}, {{20, 6}}}}, {kAuto, {{{30, 8}}}}, {kAuto, {{{5, 5}}}}});
    ITableLayoutRow* last = table.GetCurrentRow();
    // With layout enabled, each change below resizes the table without an update call. Rows of 6,
    // 8 and 5: 6 + 3 + 8 + 3 + 5 + 2 = 27.
    table.EnableLayout(true);
    ASSERT_EQ(table.GetSize(), C2DSize(59, 27));

    last->Remove();
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetSize(), C2DSize(59, 19));

    // The first column alone is 30 + 4 = 34 wide. The first row falls to 4, giving 4 + 3 + 8 + 2 =
    // 17. After RemoveChild with false, the cell still reports a parent.
    table.RemoveChild(cells[0][1], false);
    EXPECT_EQ(table.GetColumnCount(), 1);
    EXPECT_EQ(table.GetSize(), C2DSize(34, 17));
    EXPECT_TRUE(cells[0][1]->HasParent());
}

TEST_F(TableLayoutCell, RemovingTheLastRowKeepsTheContentSizeAsClearDoes)
{
    const struct
    {
        const char* name;
        std::function<void(CTableLayoutCell&)> empty;
    } cases[] = {
        {"clear", [](CTableLayoutCell& t) { t.Clear(); }},
        {"remove the row", [](CTableLayoutCell& t) { t.RemoveRow(t.GetCurrentRow()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTableLayoutCell& table = Make(0, 0, 2, 1, 5, 3);
        int destroyed = 0;
        table.AddRow(kAuto);
        // The last argument 1 hands the new cell to the table, which deletes it when emptied.
        // destroyed counts that deletion.
        table.AddChild(new CFakeLayoutCell(C2DSize(10, 4), &destroyed), CLayoutOptions(), 1);
        CFakeLayoutCell& kept = Add(table, {{20, 6}});
        table.EnableLayout(true);
        const C2DSize content = table.GetContentSize();

        c.empty(table);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(kept.clears, 0);
        EXPECT_EQ(table.GetRowCount(), 0);
        EXPECT_EQ(table.GetColumnCount(), 0);
        EXPECT_EQ(table.GetCurrentRow(), nullptr);
        // Emptying keeps the last measured content size instead of dropping to the margins.
        EXPECT_EQ(table.GetContentSize(), content);
        EXPECT_EQ(table.GetSize(), content);

        // A new cell brings the measuring back.
        AddRows(table, {{kAuto, {{{7, 7}}}}});
        // The single 7 x 7 cell plus margins: 7 + 4 and 7 + 2.
        EXPECT_EQ(table.GetSize(), C2DSize(11, 9));
    }
}

TEST_F(TableLayoutCell, WithoutACurrentRowTheNextRowGoesFirst)
{
    CTableLayoutCell& table = Make(0, 0, 0, 0, 0, 0);
    const auto cells = AddRows(table, {{kAuto, {{{10, 10}}}}, {kAuto, {{{10, 20}}}}});
    // With no current row, AddChild refuses cells until a row is added, and that row goes before
    // the existing ones.
    table.SetCurrentRow(nullptr);
    EXPECT_EQ(table.GetCurrentRow(), nullptr);
    EXPECT_EQ(table.GetInsertAfter(), nullptr);
    CFakeLayoutCell stray(C2DSize(1, 1));
    EXPECT_EQ(table.AddChild(&stray, CLayoutOptions(), 0), nullptr);

    const auto first = AddRows(table, {{kAuto, {{{10, 5}}}}});
    table.UpdatePosition();
    // The rows stack with no spacing: 0, then 5, then 5 + 10 = 15.
    EXPECT_EQ(first[0][0]->GetPosition().y, 0);
    EXPECT_EQ(cells[0][0]->GetPosition().y, 5);
    EXPECT_EQ(cells[1][0]->GetPosition().y, 15);
}

TEST_F(TableLayoutCell, InsertionPointsFollowTheCellGivenInAnyRow)
{
    CTableLayoutCell& table = Make(0, 0, 0, 0, 0, 0);
    const auto cells = AddRows(table, {{kAuto, {{{10, 10}}, {{10, 10}}}}, {kAuto, {{{10, 10}}}}});
    ITableLayoutRow* second = table.GetCurrentRow();

    // Pointing at a cell of the first row makes that row current.
    table.SetInsertAfter(cells[0][0]);
    EXPECT_EQ(table.GetInsertAfter(), cells[0][0]);
    EXPECT_NE(table.GetCurrentRow(), second);
    CFakeLayoutCell& middle = Add(table, {{10, 10}});
    table.SetInsertAfter(nullptr);
    EXPECT_EQ(table.GetInsertAfter(), nullptr);
    // With a null insertion point, the cell goes to the front of the current row, giving the x
    // order 0, 10, 20, 30 below.
    CFakeLayoutCell& front = Add(table, {{10, 10}});
    table.UpdatePosition();
    EXPECT_EQ(front.GetPosition().x, 0);
    EXPECT_EQ(cells[0][0]->GetPosition().x, 10);
    EXPECT_EQ(middle.GetPosition().x, 20);
    EXPECT_EQ(cells[0][1]->GetPosition().x, 30);

    // A cell of no row: the end of the last row.
    CFakeLayoutCell stranger(C2DSize(1, 1));
    // A cell in no row moves the insertion point to the last cell of the last row.
    table.SetInsertAfter(&stranger);
    EXPECT_EQ(table.GetCurrentRow(), second);
    EXPECT_EQ(table.GetInsertAfter(), cells[1][0]);

    table.SetCurrentRow(table.GetCurrentRow());
    EXPECT_EQ(table.GetCurrentRow(), second);
}

TEST_F(TableLayoutCell, ARowOfAnotherTableIsIgnored)
{
    CTableLayoutCell& table = Make(0, 0, 0, 0, 0, 0);
    CTableLayoutCell& other = Make(0, 0, 0, 0, 0, 0);
    AddRows(table, {{kAuto, {{{10, 10}}}}, {kAuto, {{{10, 10}}}}});
    AddRows(other, {{kAuto, {{{10, 10}}}}});
    ITableLayoutRow* foreign = other.GetCurrentRow();

    table.RemoveRow(foreign);
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(other.GetRowCount(), 1);
    // A foreign row is ignored by RemoveRow, but setting it as current leaves no current row.
    table.SetCurrentRow(foreign);
    EXPECT_EQ(table.GetCurrentRow(), nullptr);
}

TEST_F(TableLayoutCell, DestroyingATableDeletesOnlyItsOwnedCells)
{
    int destroyed = 0;
    CFakeLayoutCell kept(C2DSize(1, 1));
    {
        CTableLayoutCell table(0, 0, 0, 0, 0, 0);
        table.AddRow(kAuto);
        table.AddChild(new CFakeLayoutCell(C2DSize(1, 1), &destroyed), CLayoutOptions(), 1);
        table.AddRow(kAuto);
        table.AddChild(&kept, CLayoutOptions(), 0);
        // The owned cell is deleted. The unowned cell has layout disabled but is not cleared.
        table.EnableLayout(true);
        EXPECT_TRUE(kept.IsLayoutEnabled());
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(kept.IsLayoutEnabled());
    EXPECT_EQ(kept.clears, 0);
}

TEST_F(TableLayoutCell, ACellChangeRelaysOutTheTable)
{
    CTableLayoutCell& table = Make(0, 0, 0, 0, 5, 0);
    const auto cells = AddRows(table, {{kAuto, {{{10, 10}}, {{10, 10}}}}, {kAuto, {{{10, 10}}}}});
    table.EnableLayout(true);

    // Column 0 grows to 30: 30 + 5 + 10 = 45 wide and 10 + 10 = 20 high. The second cell moves to
    // 30 + 5 = 35.
    cells[1][0]->Want(C2DSize(30, 10));
    EXPECT_EQ(table.GetSize(), C2DSize(45, 20));
    EXPECT_EQ(cells[0][1]->GetPosition().x, 35);

    // Hiding a cell relays out at once, without an update call.
    cells[0][0]->SetDisplay(false);
    EXPECT_EQ(cells[0][1]->GetPosition().x, 10);
}

} // namespace
