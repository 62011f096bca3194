// The table cell: rows of cells, where the n-th displayed cell of every row lies in column n.
#include "gui/layout/CTableLayoutCell.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace Zindel::Layout
{

// Rows are owned by the table's row list; each keeps the table so that it can remove itself and
// release its cells.
class CTableLayoutCell::CRow : public virtual ITableLayoutRow
{
public:
    CRow(CTableLayoutCell& table_, const SRowSettings& settings_) : settings(settings_), table(&table_) {}
    CRow(const CRow&) = delete;
    CRow& operator=(const CRow&) = delete;
    // Deletes the owned cells without clearing them.
    ~CRow() override
    {
        // The entries are moved out first, so the row holds no cells while they are released.
        TEntries entries;
        entries.swap(cells);
        for (SEntry& entry : entries)
        {
            // The holder returned deletes an owned cell here.
            table->Release(entry, true);
        }
    }

    // RemoveRow deletes this row, so nothing of it may be used once the call returns.
    void Remove() override { table->RemoveRow(this); }

    // Exactly one of the three kinds holds, and fixed wins: a fixed height of 30 with a relative
    // height of 0.5 is a fixed row.
    bool IsFixed() const { return settings.fixedHeight >= 0; }
    bool IsRelative() const { return !IsFixed() && settings.relativeHeight >= 0.0f; }
    bool IsAuto() const { return !IsFixed() && !IsRelative(); }

    TEntries cells;
    SRowSettings settings;
    // The cells added to the row, displayed or not.
    int cellCount = 0;
    CTableLayoutCell* table;
};

// Rows are appended until SetCurrentRow or SetInsertAfter moves the row insertion point.
CTableLayoutCell::CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin,
                                   int columnSpacing, int rowSpacing)
    : CBaseGroupLayoutCell(hMargin, vMargin), m_columnSpacing(columnSpacing), m_rowSpacing(rowSpacing),
      m_rowInsert(m_rows.end())
{
    // Stored without a relayout: nothing is laid out yet.
    CBaseGroupLayoutCell::SetFixedSize(Core::C2DSize(fixedWidth, fixedHeight));
}

CTableLayoutCell::~CTableLayoutCell()
{
    // With layout off, Clear's InvalidateLayout only marks the cell dirty instead of relaying out
    // a table being destroyed.
    EnableLayout(false);
    Clear();
}

void CTableLayoutCell::AddRow(const SRowSettings& settings)
{
    // The new row becomes the current row, and its cells are appended at its end.
    const auto row = m_rows.insert(m_rowInsert, std::make_unique<CRow>(*this, settings));
    // The row insertion point stays right behind the new row, which is now the current row.
    m_cellInsert = (*row)->cells.end();
    ++m_rowCount;
    NoteStructureChange();
    InvalidateLayout();
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    const auto found = FindRow(row);
    if (found == m_rows.end())
    {
        // An unknown or null row still moves the insertion to the end of the last row.
        MoveToEnd();
        return;
    }
    std::unique_ptr<CRow> doomed = std::move(*found);
    m_rows.erase(found);
    --m_rowCount;
    // Only a row at least as long as the column count can lower it: with rows of 3 and 5 cells,
    // removing the 3-cell row keeps 5 columns.
    if (doomed->cellCount >= m_columnCount)
    {
        m_columnCount = LargestCellCount();
    }
    // Before anything runs that may call back into the table.
    MoveToEnd();
    NoteStructureChange();
    doomed.reset();
    InvalidateLayout();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
    if (row == static_cast<ITableLayoutRow*>(CurrentRow()))
    {
        return;
    }
    const auto found = FindRow(row);
    if (found == m_rows.end())
    {
        // An unknown or null row leaves no current row, so AddChild refuses cells until a row is
        // chosen or added.
        m_rowInsert = m_rows.begin();
        return;
    }
    m_rowInsert = std::next(found);
    m_cellInsert = (*found)->cells.end();
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() const
{
    return CurrentRow();
}

// Cells go into the current row only, at the cell insertion point.
ILayoutOptions* CTableLayoutCell::AddChild(ILayoutCell* cell, const ILayoutOptions& options, int owned)
{
    CRow* row = CurrentRow();
    if (cell == nullptr || row == nullptr)
    {
        return nullptr;
    }
    // The cell insertion point stays right behind the new entry.
    SEntry& entry = *row->cells.emplace(m_cellInsert, cell, options, owned);
    ++row->cellCount;
    // Hidden cells count too, so the column count can exceed the displayed cells of every row.
    m_columnCount = std::max(m_columnCount, row->cellCount);
    NoteStructureChange();
    return Adopt(entry);
}

void CTableLayoutCell::RemoveChild(ILayoutCell* cell, bool destroy)
{
    if (cell == nullptr)
    {
        return;
    }
    // Every row is searched and only the first match is removed.
    for (const std::unique_ptr<CRow>& row : m_rows)
    {
        const auto found = std::find_if(row->cells.begin(), row->cells.end(),
                                        [cell](const SEntry& entry) { return entry.cell == cell; });
        if (found == row->cells.end())
        {
            continue;
        }
        std::unique_ptr<ILayoutCell> doomed = Release(*found, destroy);
        row->cells.erase(found);
        --row->cellCount;
        m_columnCount = LargestCellCount();
        // In the current row the insertion point may have been the erased entry, so it returns to
        // the row's end; in other rows it points elsewhere and is left alone.
        if (row.get() == CurrentRow())
        {
            m_cellInsert = row->cells.end();
        }
        NoteStructureChange();
        doomed.reset();
        InvalidateLayout();
        return;
    }
}

void CTableLayoutCell::SetInsertAfter(ILayoutCell* cell)
{
    if (cell == GetInsertAfter())
    {
        return;
    }
    // Null means the front of the current row.
    if (cell == nullptr)
    {
        // Without a current row there is no row to point into.
        if (CRow* row = CurrentRow())
        {
            m_cellInsert = row->cells.begin();
        }
        return;
    }
    for (auto row = m_rows.begin(); row != m_rows.end(); ++row)
    {
        TEntries& cells = (*row)->cells;
        const auto found = std::find_if(cells.begin(), cells.end(),
                                        [cell](const SEntry& entry) { return entry.cell == cell; });
        if (found != cells.end())
        {
            // The found cell's row becomes the current row, with insertion right after the cell.
            m_rowInsert = std::next(row);
            m_cellInsert = std::next(found);
            return;
        }
    }
    // An unknown cell sends insertion to the end of the last row.
    MoveToEnd();
}

ILayoutCell* CTableLayoutCell::GetInsertAfter() const
{
    const CRow* row = CurrentRow();
    if (row == nullptr)
    {
        return nullptr;
    }
    if (m_cellInsert == row->cells.end())
    {
        return row->cells.empty() ? nullptr : row->cells.back().cell;
    }
    return m_cellInsert == row->cells.begin() ? nullptr : std::prev(m_cellInsert)->cell;
}

void CTableLayoutCell::Clear()
{
    TRows rows;
    rows.swap(m_rows);
    m_rowInsert = m_rows.end();
    m_columnCount = 0;
    m_rowCount = 0;
    // Emptying both arrays keeps their counts equal to the zero row and column counts, which
    // PlaceAt checks.
    m_columnWidths.SetSize(0, true);
    m_rowHeights.SetSize(0, true);
    NoteStructureChange();
    // The rows are deleted after the change is recorded; their destructors release owned cells
    // without clearing them.
    rows.clear();
    InvalidateLayout();
}

void CTableLayoutCell::EnableLayout(bool enable)
{
    // The table's own flag is set before its cells'; the loop stops if a cell's relayout changes
    // the rows or cells.
    CLayoutCell::EnableLayout(enable);
    const unsigned structure = GetStructure();
    for (const std::unique_ptr<CRow>& row : m_rows)
    {
        for (SEntry& entry : row->cells)
        {
            if (entry.cell != nullptr)
            {
                entry.cell->EnableLayout(enable);
            }
            if (StructureChangedSince(structure))
            {
                return;
            }
        }
    }
}

void CTableLayoutCell::ComputeContentSize(bool updateChildren)
{
    // Without columns the content size keeps its last value and the arrays keep their old sizes.
    if (m_columnCount == 0)
    {
        return;
    }
    m_columnWidths.SetSize(m_columnCount, true);
    std::fill_n(m_columnWidths.GetData(), m_columnCount, 0);
    m_rowHeights.SetSize(m_rowCount, true);
    int j = 0;
    for (const std::unique_ptr<CRow>& row : m_rows)
    {
        int& height = m_rowHeights[j++];
        // Auto rows take the tallest displayed cell; fixed rows are overwritten below; relative
        // rows keep the height ApplyRelativeSizes gave them unless the children are updated.
        if (row->IsAuto())
        {
            height = 0;
        }
        int column = 0;
        for (const SEntry& entry : row->cells)
        {
            // The n-th displayed cell of a row lies in column n; hidden cells take no column.
            if (!TakesPart(entry) || column >= m_columnCount)
            {
                continue;
            }
            Core::C2DSize size;
            if (!Measure(entry, updateChildren, size))
            {
                return;
            }
            int& width = m_columnWidths[column++];
            width = std::max(width, size.width);
            if (row->IsAuto())
            {
                height = std::max(height, size.height);
            }
        }
        if (row->IsFixed())
        {
            height = row->settings.fixedHeight;
        }
        else if (row->IsRelative() && updateChildren)
        {
            // Decided when the table is placed, from its own height.
            height = 0;
        }
    }
    const int* widths = m_columnWidths.GetData();
    const int* heights = m_rowHeights.GetData();
    // Two columns of 40 and 60 with spacing 5 and margin 3 give a width of 5 + 6 + 100 = 111;
    // heights add up the same way.
    SetContentSize(Core::C2DSize((m_columnCount - 1) * m_columnSpacing + 2 * GetHMargin() +
                                     std::accumulate(widths, widths + m_columnCount, 0),
                                 (m_rowCount - 1) * m_rowSpacing + 2 * GetVMargin() +
                                     std::accumulate(heights, heights + m_rowCount, 0)));
}

void CTableLayoutCell::PlaceAt(const Core::C2DPoint& position)
{
    // A copy: the caller may pass a position that a cell's relayout moves.
    const Core::C2DPoint at = position;
    StorePosition(at);
    // Without a content size computed since the rows or columns changed, there is nothing to place by.
    if (m_columnCount != m_columnWidths.GetCount() || m_rowCount != m_rowHeights.GetCount())
    {
        return;
    }
    if (ApplyRelativeSizes())
    {
        PlaceRows(at);
    }
}

bool CTableLayoutCell::ApplyRelativeSizes()
{
    const Core::C2DSize own = GetSize();
    const int innerWidth = own.width - 2 * GetHMargin();
    const int innerHeight = own.height - 2 * GetVMargin();
    bool changed = false;
    int j = 0;
    for (const std::unique_ptr<CRow>& row : m_rows)
    {
        int& height = m_rowHeights[j++];
        if (row->IsRelative())
        {
            // An inner height of 200 and a relative height of 0.25 give a row of about 50.
            height = ToPixels(static_cast<float>(innerHeight) * row->settings.relativeHeight);
            // Any relative row counts as a change, so the content size is recomputed; without
            // updating the children it keeps these heights.
            changed = true;
        }
        // Relative to the table's inner width, not to the cell's column.
        const Core::C2DSize box(innerWidth, height);
        for (const SEntry& entry : row->cells)
        {
            if (!TakesPart(entry))
            {
                continue;
            }
            if (!Resize(entry, RelativeSize(entry, box), changed))
            {
                return false;
            }
        }
    }
    if (changed)
    {
        ComputeContentSize(false);
    }
    return true;
}

void CTableLayoutCell::PlaceRows(const Core::C2DPoint& position)
{
    const unsigned structure = GetStructure();
    const Core::C2DSize own = GetSize();
    const Core::C2DSize content = GetContentSize();
    // Rows start after the margin, shifted by the internal alignment when the table is larger than
    // its content.
    int y = position.y + GetVMargin() + InternalOffset(GetInternalVAlign(), own.height, content.height);
    const int x0 = position.x + GetHMargin() + InternalOffset(GetInternalHAlign(), own.width, content.width);
    int j = 0;
    for (const std::unique_ptr<CRow>& row : m_rows)
    {
        const int rowHeight = m_rowHeights[j++];
        int x = x0;
        int column = 0;
        for (const SEntry& entry : row->cells)
        {
            if (entry.cell == nullptr)
            {
                continue;
            }
            if (!entry.cell->GetDisplay())
            {
                // A hidden cell goes to the origin and takes no column.
                entry.cell->PlaceAt(Core::C2DPoint());
            }
            else if (column < m_columnCount)
            {
                // Aligned inside its column and row; the margins are the table's only.
                const int columnWidth = m_columnWidths[column++];
                const Core::C2DSize size = entry.cell->GetSize();
                entry.cell->PlaceAt(
                    Core::C2DPoint(AlignedStart(entry.options.GetHAlign(), x, columnWidth, size.width, 0),
                                   AlignedStart(entry.options.GetVAlign(), y, rowHeight, size.height, 0)));
                x += columnWidth + m_columnSpacing;
            }
            if (StructureChangedSince(structure))
            {
                return;
            }
        }
        // Each row advances by its height and the row spacing, even when all its cells are hidden.
        y += rowHeight + m_rowSpacing;
    }
}

CTableLayoutCell::TRows::iterator CTableLayoutCell::FindRow(const ITableLayoutRow* row)
{
    return std::find_if(m_rows.begin(), m_rows.end(),
                        [row](const std::unique_ptr<CRow>& candidate) {
                            // A null row never matches.
                            return row != nullptr &&
                                   static_cast<const ITableLayoutRow*>(candidate.get()) == row;
                        });
}

CTableLayoutCell::CRow* CTableLayoutCell::CurrentRow() const
{
    // The current row is the one just before the row insertion point; at the front there is none.
    return m_rowInsert == m_rows.begin() ? nullptr : std::prev(m_rowInsert)->get();
}

void CTableLayoutCell::MoveToEnd()
{
    m_rowInsert = m_rows.end();
    // With no rows the cell insertion point keeps its old value, which nothing reads while there
    // is no current row.
    if (!m_rows.empty())
    {
        m_cellInsert = m_rows.back()->cells.end();
    }
}

int CTableLayoutCell::LargestCellCount() const
{
    // No rows give zero columns.
    int largest = 0;
    for (const std::unique_ptr<CRow>& row : m_rows)
    {
        largest = std::max(largest, row->cellCount);
    }
    return largest;
}

} // namespace Zindel::Layout
