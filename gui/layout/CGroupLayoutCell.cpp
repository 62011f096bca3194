// The group cell: children in a row, in a column or stacked on each other.
#include "gui/layout/CGroupLayoutCell.h"

#include <algorithm>
#include <iterator>

namespace Zindel::Layout
{

namespace
{

// A row measures and places along x, a column along y; the other axis is across.
int& Along(Core::C2DSize& size, bool horizontal)
{
    // Returns a reference so that ApplyFlex can change only the along dimension of a size in
    // place.
    return horizontal ? size.width : size.height;
}

int Along(const Core::C2DSize& size, bool horizontal)
{
    return horizontal ? size.width : size.height;
}

int Across(const Core::C2DSize& size, bool horizontal)
{
    return horizontal ? size.height : size.width;
}

int Along(const Core::C2DPoint& point, bool horizontal)
{
    return horizontal ? point.x : point.y;
}

int Across(const Core::C2DPoint& point, bool horizontal)
{
    return horizontal ? point.y : point.x;
}

// Turns along and across back into x and y: vertically, along 10 and across 3 give the point (3,
// 10).
Core::C2DPoint MakePoint(int along, int across, bool horizontal)
{
    return horizontal ? Core::C2DPoint(along, across) : Core::C2DPoint(across, along);
}

Core::C2DSize MakeSize(int along, int across, bool horizontal)
{
    return horizontal ? Core::C2DSize(along, across) : Core::C2DSize(across, along);
}

} // namespace

// The insertion point starts at the end, so children are appended until SetInsertAfter moves it.
CGroupLayoutCell::CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing,
                                   int layoutType)
    : CBaseGroupLayoutCell(hMargin, vMargin), m_insert(m_entries.end()), m_spacing(spacing),
      m_layoutType(layoutType)
{
    // Stored without a relayout: nothing is laid out yet.
    CBaseGroupLayoutCell::SetFixedSize(Core::C2DSize(fixedWidth, fixedHeight));
}

CGroupLayoutCell::~CGroupLayoutCell()
{
    // The entries are moved into a local list and the insertion point reset before any child is
    // released, so the group already lists no children while they are let go.
    TEntries entries;
    entries.swap(m_entries);
    m_insert = m_entries.end();
    for (SEntry& entry : entries)
    {
        // The holder returned deletes an owned child here.
        Release(entry, true);
    }
}

ILayoutOptions* CGroupLayoutCell::AddChild(ILayoutCell* child, const ILayoutOptions& options, int owned)
{
    // A null child changes nothing and gets no options back.
    if (child == nullptr)
    {
        return nullptr;
    }
    // Inserting before the insertion point leaves it right behind the new entry, so that consecutive
    // additions keep their order.
    SEntry& entry = *m_entries.emplace(m_insert, child, options, owned);
    // Recorded so that a loop over the entries that is running now, such as EnableLayout or
    // PlaceLine, sees the change through StructureChangedSince and stops; no relayout is started
    // here.
    NoteStructureChange();
    return Adopt(entry);
}

void CGroupLayoutCell::RemoveChild(ILayoutCell* child, bool destroy)
{
    // The lambda never matches a null child, so removing null only resets the insertion point.
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [child](const SEntry& entry) { return child != nullptr && entry.cell == child; });
    // Reset whether or not the child is found, which also keeps the insertion point off the entry
    // about to be erased.
    m_insert = m_entries.end();
    if (found == m_entries.end())
    {
        return;
    }
    // The child is deleted only after its entry is erased and the change recorded, so the group no
    // longer lists it while it is destroyed; the relayout comes last.
    std::unique_ptr<ILayoutCell> doomed = Release(*found, destroy);
    m_entries.erase(found);
    NoteStructureChange();
    doomed.reset();
    InvalidateLayout();
}

// With entries A, B and C, SetInsertAfter(A) points the insertion point at B, so the next AddChild
// lands between A and B.
void CGroupLayoutCell::SetInsertAfter(ILayoutCell* child)
{
    if (child == GetInsertAfter())
    {
        return;
    }
    if (child == nullptr)
    {
        // Null means the front: the next child becomes the first.
        m_insert = m_entries.begin();
        return;
    }
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [child](const SEntry& entry) { return entry.cell == child; });
    // An unknown child sends the insertion point to the end, so later children are appended.
    m_insert = found == m_entries.end() ? found : std::next(found);
}

// The child just before the insertion point, or null at the front and for an empty group.
ILayoutCell* CGroupLayoutCell::GetInsertAfter() const
{
    if (m_insert == m_entries.end())
    {
        return m_entries.empty() ? nullptr : m_entries.back().cell;
    }
    return m_insert == m_entries.begin() ? nullptr : std::prev(m_insert)->cell;
}

void CGroupLayoutCell::Clear()
{
    TEntries entries;
    entries.swap(m_entries);
    m_insert = m_entries.end();
    // Recorded before any child is cleared or deleted, so a loop running over the old entries
    // stops.
    NoteStructureChange();
    for (SEntry& entry : entries)
    {
        // Each child is cleared before it is released, so nested groups empty out as well.
        entry.cell->Clear();
        // The holder returned deletes an owned child here.
        Release(entry, true);
    }
    entries.clear();
    InvalidateLayout();
}

void CGroupLayoutCell::EnableLayout(bool enable)
{
    // If a child's relayout adds or removes entries, the loop stops rather than walk a changed
    // list.
    const unsigned structure = GetStructure();
    for (SEntry& entry : m_entries)
    {
        if (entry.cell != nullptr)
        {
            entry.cell->EnableLayout(enable);
        }
        if (StructureChangedSince(structure))
        {
            break;
        }
    }
    CLayoutCell::EnableLayout(enable);
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    if (spacing != m_spacing)
    {
        m_spacing = spacing;
        InvalidateLayout();
    }
}

void CGroupLayoutCell::SetLayoutType(int layoutType)
{
    if (layoutType != m_layoutType)
    {
        m_layoutType = layoutType;
        InvalidateLayout();
    }
}

// Any layout type other than horizontal or vertical is laid out as a stack.
void CGroupLayoutCell::ComputeContentSize(bool updateChildren)
{
    switch (m_layoutType)
    {
    case kLayoutHorizontal:
        ComputeLine(updateChildren, true);
        break;
    case kLayoutVertical:
        ComputeLine(updateChildren, false);
        break;
    default:
        ComputeStack(updateChildren);
        break;
    }
}

void CGroupLayoutCell::ComputeLine(bool updateChildren, bool horizontal)
{
    const int marginAlong = horizontal ? GetHMargin() : GetVMargin();
    const int marginAcross = horizontal ? GetVMargin() : GetHMargin();
    // An empty group needs only its two margins along and nothing across; a group whose children
    // are all hidden ends up with the same size.
    if (m_entries.empty())
    {
        SetContentSize(MakeSize(2 * marginAlong, 0, horizontal));
        return;
    }
    int along = marginAlong;
    int across = 0;
    bool any = false;
    for (const SEntry& entry : m_entries)
    {
        if (!TakesPart(entry))
        {
            continue;
        }
        any = true;
        Core::C2DSize size;
        // When Measure fails, the content size keeps its last value.
        if (!Measure(entry, updateChildren, size))
        {
            return;
        }
        const Core::C2DPoint position(entry.options.GetHPosition(), entry.options.GetVPosition());
        const bool alongSet = horizontal ? entry.options.IsHPositionSet() : entry.options.IsVPositionSet();
        const bool acrossSet = horizontal ? entry.options.IsVPositionSet() : entry.options.IsHPositionSet();
        // A fixed position restarts the flow there.
        along = (alongSet ? Along(position, horizontal) : along) + Along(size, horizontal) + m_spacing;
        // A placed child needs its offset, its size and one margin; an unplaced one its size and
        // both margins: with margin 4 and height 12, 20 unplaced or 26 at offset 10.
        const int need = acrossSet ? Across(position, horizontal) + marginAcross + Across(size, horizontal)
                                   : Across(size, horizontal) + 2 * marginAcross;
        across = std::max(across, need);
    }
    if (any)
    {
        // Takes back the spacing added after the last displayed child.
        along -= m_spacing;
    }
    SetContentSize(MakeSize(along + marginAlong, across, horizontal));
}

void CGroupLayoutCell::ComputeStack(bool updateChildren)
{
    // Each displayed child needs a box by the same rule as across a line; the content is the
    // largest such box in each dimension.
    Core::C2DSize content;
    for (const SEntry& entry : m_entries)
    {
        if (!TakesPart(entry))
        {
            continue;
        }
        Core::C2DSize size;
        if (!Measure(entry, updateChildren, size))
        {
            return;
        }
        const int width = entry.options.IsHPositionSet()
                              ? entry.options.GetHPosition() + GetHMargin() + size.width
                              : size.width + 2 * GetHMargin();
        const int height = entry.options.IsVPositionSet()
                               ? entry.options.GetVPosition() + GetVMargin() + size.height
                               : size.height + 2 * GetVMargin();
        content.Set(std::max(content.width, width), std::max(content.height, height));
    }
    SetContentSize(content);
}

void CGroupLayoutCell::PlaceAt(const Core::C2DPoint& position)
{
    // A copy: the caller may pass a position that a child's relayout moves.
    const Core::C2DPoint at = position;
    // Stored before anything else, so a child that reads this cell's position during its own
    // placement sees the new one.
    StorePosition(at);
    // Summed by ApplyRelativeSizes over the displayed children.
    float flexTotal = 0.0f;
    if (!ApplyRelativeSizes(flexTotal))
    {
        return;
    }
    // A stack ignores flex: each child keeps its size.
    const bool line = m_layoutType == kLayoutHorizontal || m_layoutType == kLayoutVertical;
    if (!line)
    {
        PlaceStack(at);
        return;
    }
    const bool horizontal = m_layoutType == kLayoutHorizontal;
    // Flex is spread only when some displayed child has a non-zero flex.
    if (flexTotal != 0.0f && !ApplyFlex(flexTotal))
    {
        return;
    }
    PlaceLine(at, horizontal);
}

bool CGroupLayoutCell::ApplyRelativeSizes(float& flexTotal)
{
    const Core::C2DSize own = GetSize();
    // The inner box, without the margins, is what relative sizes are taken from.
    const Core::C2DSize box(own.width - 2 * GetHMargin(), own.height - 2 * GetVMargin());
    bool changed = false;
    for (const SEntry& entry : m_entries)
    {
        if (!TakesPart(entry))
        {
            continue;
        }
        flexTotal += entry.options.GetFlex();
        if (!Resize(entry, RelativeSize(entry, box), changed))
        {
            return false;
        }
    }
    if (changed)
    {
        // Recomputed without updating the children, so the content size reflects the new child
        // sizes before flex or placement reads it.
        ComputeContentSize(false);
    }
    return true;
}

bool CGroupLayoutCell::ApplyFlex(float flexTotal)
{
    const bool horizontal = m_layoutType == kLayoutHorizontal;
    const int own = Along(GetSize(), horizontal);
    const int content = Along(GetContentSize(), horizontal);
    // No free space, nothing to share.
    if (own == content)
    {
        return true;
    }
    // Free space per unit of flex; it is negative when the content is larger than the cell, so
    // children shrink.
    const float ratio = static_cast<float>(own - content) / flexTotal;
    // What rounding took from or gave to one share is passed to the next, so the shares add up to the
    // free space.
    float carry = 0.0f;
    bool changed = false;
    for (const SEntry& entry : m_entries)
    {
        const float flex = entry.options.GetFlex();
        if (!TakesPart(entry) || flex == 0.0f)
        {
            continue;
        }
        // Free space 10 over three children of flex 1 gives shares 3.33, 3.67 (with the carry) and
        // 3.0, rounded half away from zero to 3, 4 and 3, which add up to 10.
        const float share = ratio * flex + carry;
        const double rounded =
            share >= 0.0f ? static_cast<double>(share) + 0.5 : static_cast<double>(share) - 0.5;
        const int pixels = ToPixels(rounded);
        carry = share - static_cast<float>(pixels);
        Core::C2DSize size = entry.cell->GetSize();
        // The share is added to the child's current along size.
        Along(size, horizontal) = ToPixels(static_cast<double>(Along(size, horizontal)) + pixels);
        if (!Resize(entry, size, changed))
        {
            return false;
        }
    }
    if (changed)
    {
        ComputeContentSize(false);
    }
    return true;
}

Core::C2DPoint CGroupLayoutCell::ChildPosition(const SEntry& entry, const Core::C2DPoint& position) const
{
    const Core::C2DSize own = GetSize();
    const Core::C2DSize size = entry.cell->GetSize();
    const CLayoutOptions& options = entry.options;
    // A set position is an offset from the cell's own origin and ignores the margin; otherwise the
    // child is aligned inside the cell with the margin on both sides.
    const int x = options.IsHPositionSet()
                      ? position.x + options.GetHPosition()
                      : AlignedStart(options.GetHAlign(), position.x, own.width, size.width, GetHMargin());
    const int y = options.IsVPositionSet()
                      ? position.y + options.GetVPosition()
                      : AlignedStart(options.GetVAlign(), position.y, own.height, size.height, GetVMargin());
    return Core::C2DPoint(x, y);
}

void CGroupLayoutCell::PlaceLine(const Core::C2DPoint& position, bool horizontal)
{
    const unsigned structure = GetStructure();
    const int internalAlign = horizontal ? GetInternalHAlign() : GetInternalVAlign();
    // The flow starts after the margin, shifted by the internal alignment when the cell is larger
    // than its content.
    int along =
        Along(position, horizontal) + (horizontal ? GetHMargin() : GetVMargin()) +
        InternalOffset(internalAlign, Along(GetSize(), horizontal), Along(GetContentSize(), horizontal));
    for (const SEntry& entry : m_entries)
    {
        if (entry.cell == nullptr)
        {
            continue;
        }
        if (!entry.cell->GetDisplay())
        {
            // A hidden child is placed at the origin and takes no room in the flow.
            entry.cell->PlaceAt(Core::C2DPoint());
        }
        else
        {
            const bool alongSet =
                horizontal ? entry.options.IsHPositionSet() : entry.options.IsVPositionSet();
            const int extent = Along(entry.cell->GetSize(), horizontal);
            const Core::C2DPoint aligned = ChildPosition(entry, position);
            if (alongSet)
            {
                // A child with a set position along restarts the flow there, and the children
                // after it follow it.
                along = Along(aligned, horizontal);
            }
            entry.cell->PlaceAt(MakePoint(along, Across(aligned, horizontal), horizontal));
            along += extent + m_spacing;
        }
        if (StructureChangedSince(structure))
        {
            return;
        }
    }
}

void CGroupLayoutCell::PlaceStack(const Core::C2DPoint& position)
{
    const unsigned structure = GetStructure();
    for (const SEntry& entry : m_entries)
    {
        if (entry.cell == nullptr)
        {
            continue;
        }
        // Each child is placed on its own from the cell's origin; hidden children go through the
        // same rule as displayed ones.
        entry.cell->PlaceAt(ChildPosition(entry, position));
        if (StructureChangedSince(structure))
        {
            return;
        }
    }
}

} // namespace Zindel::Layout
