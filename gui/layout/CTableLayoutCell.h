// The table cell: rows of cells, where the n-th displayed cell of every row lies in column n.
// GUI thread only, like every cell; a published property that changes a group reaches it there.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "gui/layout/CBaseGroupLayoutCell.h"
#include "gui/layout/ITableLayoutRow.h"

#include <list>
#include <memory>

namespace Zindel::Layout
{

// A column is as wide as its widest cell; a row is as high as its highest cell unless it has a fixed
// height, or a height relative to the table's. The cell operations of IGroupLayoutCell work on the
// current row.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    // A row is fixed with a fixed height of 0 or more, relative with a relative height of 0 or more
    // (and no fixed height), and sized by its cells otherwise.
    struct SRowSettings
    {
        float relativeHeight = -1.0f;
        int fixedHeight = -1;
    };

    CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int columnSpacing,
                     int rowSpacing);
    CTableLayoutCell(const CTableLayoutCell&) = delete;
    CTableLayoutCell& operator=(const CTableLayoutCell&) = delete;
    // Turns layout off everywhere, then clears.
    ~CTableLayoutCell() override;

    // Inserts a row at the row insertion point and makes it the current row.
    void AddRow(const SRowSettings& settings);
    // Deletes the row, with its owned cells; a row of another table is ignored.
    virtual void RemoveRow(ITableLayoutRow* row);
    // Null, or a row of another table, leaves no current row: the next AddRow inserts first.
    virtual void SetCurrentRow(ITableLayoutRow* row);
    virtual ITableLayoutRow* GetCurrentRow() const;

    // Null without a current row.
    ILayoutOptions* AddChild(ILayoutCell* cell, const ILayoutOptions& options, int owned) override;
    void RemoveChild(ILayoutCell* cell, bool destroy) override;
    // Finds the cell in any row, which becomes the current row.
    void SetInsertAfter(ILayoutCell* cell) override;
    ILayoutCell* GetInsertAfter() const override;
    // Deletes every row and its owned cells; the content size stays until a cell is added again.
    void Clear() override;
    // The table first, then its cells.
    void EnableLayout(bool enable) override;
    void PlaceAt(const Core::C2DPoint& position) override;
    void ComputeContentSize(bool updateChildren) override;

    int GetColumnCount() const { return m_columnCount; }
    int GetRowCount() const { return m_rowCount; }

private:
    class CRow;
    using TRows = std::list<std::unique_ptr<CRow>>;
    using TEntries = std::list<SEntry>;
    // One entry per column or per row; grown and shrunk to the exact count, since tables change
    // rarely and stay small.
    using TSizes = Core::TDynamicVector<int, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    static bool TakesPart(const SEntry& entry) { return entry.cell != nullptr && entry.cell->GetDisplay(); }

    TRows::iterator FindRow(const ITableLayoutRow* row);
    CRow* CurrentRow() const;
    // The last row becomes the current row, with the cell insertion point at its end.
    void MoveToEnd();
    int LargestCellCount() const;
    // Returns false when the cells changed under it.
    bool ApplyRelativeSizes();
    void PlaceRows(const Core::C2DPoint& position);

    int m_columnSpacing;
    int m_rowSpacing;
    int m_columnCount = 0;
    int m_rowCount = 0;
    TSizes m_columnWidths;
    TSizes m_rowHeights;
    TRows m_rows;
    // The current row is the row before the row insertion point; the cell insertion point lies in it.
    TRows::iterator m_rowInsert;
    TEntries::iterator m_cellInsert;
};

} // namespace Zindel::Layout
