// What group and table cells share: margins, fit and fixed size, internal alignment and content size.
#include "gui/layout/CBaseGroupLayoutCell.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Zindel::Layout
{

// The relayout command calls this cell's InvalidateLayout; Adopt connects it to each child's
// options, so editing a child's placement relays out the container.
CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin)
    : m_relayout(*this, &ILayoutCell::InvalidateLayout), m_hMargin(hMargin), m_vMargin(vMargin)
{
}

CBaseGroupLayoutCell::SEntry::SEntry(ILayoutCell* cell_, const ILayoutOptions& options_, int owned_)
    : cell(cell_), owned(owned_)
{
    options.CopyValuesFrom(options_);
}

// Example: fit width only, content 120x40, fixed size 0x30, gives 120x30.
void CBaseGroupLayoutCell::UpdateSize()
{
    if (!IsDirty())
    {
        return;
    }
    // The structure count is taken before measuring because children may be added or removed while
    // they update. In that case ClearDirty is skipped, so the next pass measures again.
    const unsigned structure = GetStructure();
    ComputeContentSize(true);
    if (StructureChangedSince(structure))
    {
        // The children changed under the measurement: the cell stays dirty for the next pass.
        return;
    }
    Core::C2DSize size = m_contentSize;
    if (!m_fitWidth)
    {
        size.width = m_fixedSize.width;
    }
    if (!m_fitHeight)
    {
        size.height = m_fixedSize.height;
    }
    SetSize(size);
    ClearDirty();
}

// Only a real change invalidates, so setting a property to its current value causes no relayout.
template <class T>
void CBaseGroupLayoutCell::Store(T& field, const T& value)
{
    if (field != value)
    {
        field = value;
        InvalidateLayout();
    }
}

void CBaseGroupLayoutCell::SetInternalAlign(int hAlign, int vAlign)
{
    if (hAlign != m_internalHAlign || vAlign != m_internalVAlign)
    {
        m_internalHAlign = hAlign;
        m_internalVAlign = vAlign;
        InvalidateLayout();
    }
}

void CBaseGroupLayoutCell::SetInternalHAlign(int align)
{
    Store(m_internalHAlign, align);
}

void CBaseGroupLayoutCell::SetInternalVAlign(int align)
{
    Store(m_internalVAlign, align);
}

void CBaseGroupLayoutCell::SetFitWidth(bool fit)
{
    Store(m_fitWidth, fit);
}

void CBaseGroupLayoutCell::SetFitSize(bool fit)
{
    if (m_fitWidth != fit || m_fitHeight != fit)
    {
        m_fitWidth = fit;
        m_fitHeight = fit;
        InvalidateLayout();
    }
}

void CBaseGroupLayoutCell::SetFitHeight(bool fit)
{
    Store(m_fitHeight, fit);
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    Store(m_fixedSize, size);
}

// Marks the cell dirty instead of invalidating, so a cell that calls this during its own
// UpdateSize does not start another layout.
void CBaseGroupLayoutCell::StoreFixedSize(const Core::C2DSize& size)
{
    if (size != m_fixedSize)
    {
        m_fixedSize = size;
        MarkDirty();
    }
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    Store(m_hMargin, margin);
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    Store(m_vMargin, margin);
}

bool CBaseGroupLayoutCell::Measure(const SEntry& entry, bool updateChildren, Core::C2DSize& size) const
{
    ILayoutCell* cell = entry.cell;
    if (!updateChildren)
    {
        size = cell->GetSize();
        return true;
    }
    // Both options are read before the child updates, because after a structure change the entry
    // may no longer exist. A negative relative value means the extent is not relative.
    const bool relativeWidth = entry.options.GetRelativeWidth() >= 0.0f;
    const bool relativeHeight = entry.options.GetRelativeHeight() >= 0.0f;
    const unsigned structure = m_structure;
    cell->UpdateSize();
    if (StructureChangedSince(structure))
    {
        return false;
    }
    size = cell->GetSize();
    if (relativeWidth)
    {
        size.width = 0;
    }
    if (relativeHeight)
    {
        size.height = 0;
    }
    return true;
}

// changed is only ever set, never cleared, so the caller starts it false and can collect it over
// several children.
bool CBaseGroupLayoutCell::Resize(const SEntry& entry, const Core::C2DSize& size, bool& changed)
{
    if (size == entry.cell->GetSize())
    {
        return true;
    }
    const unsigned structure = m_structure;
    entry.cell->SetSize(size);
    changed = true;
    return !StructureChangedSince(structure);
}

// Example: box 200x100, relative width 0.25 and relative height -1 give a width of 50, and the
// child keeps its own height.
Core::C2DSize CBaseGroupLayoutCell::RelativeSize(const SEntry& entry, const Core::C2DSize& box)
{
    Core::C2DSize size = entry.cell->GetSize();
    const float relativeWidth = entry.options.GetRelativeWidth();
    const float relativeHeight = entry.options.GetRelativeHeight();
    if (relativeWidth >= 0.0f)
    {
        size.width = ToPixels(static_cast<float>(box.width) * relativeWidth);
    }
    if (relativeHeight >= 0.0f)
    {
        size.height = ToPixels(static_cast<float>(box.height) * relativeHeight);
    }
    return size;
}

// Values are clamped before the cast, which truncates toward zero: 1.9 gives 1, -1.9 gives -1,
// 3e10 gives INT_MAX.
int CBaseGroupLayoutCell::ToPixels(double value)
{
    // A huge fraction or flex must not turn into an unrepresentable conversion.
    if (std::isnan(value))
    {
        return 0;
    }
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Example: start 10, room 100, extent 30, margin 5. Align 0 gives 15, 1 gives 45 (centring ignores
// the margin), and 2 gives 75.
int CBaseGroupLayoutCell::AlignedStart(int align, int start, int room, int extent, int margin)
{
    switch (align)
    {
    case 0:
        return start + margin;
    case 1:
        return start + (room - extent) / 2;
    case 2:
        return start + room - extent - margin;
    default:
        return 0;
    }
}

// Example: own 100, content 60. Align 1 gives 20, align 2 gives 40, and any other value gives 0.
// The result is negative when the content is larger than the own extent.
int CBaseGroupLayoutCell::InternalOffset(int align, int own, int content)
{
    switch (align)
    {
    case 1:
        return (own - content) / 2;
    case 2:
        return own - content;
    default:
        return 0;
    }
}

ILayoutOptions* CBaseGroupLayoutCell::Adopt(SEntry& entry)
{
    entry.cell->SetParent(this);
    // Followed before the relayout, which may remove the entry again.
    entry.options.GetChangedEvent().Connect(m_relayout);
    ILayoutOptions* options = &entry.options;
    InvalidateLayout();
    return options;
}

// The entry is left with a null cell either way. The returned pointer holds the cell only when the
// entry owned it and destroy is set; otherwise it is empty and the cell is left alive.
std::unique_ptr<ILayoutCell> CBaseGroupLayoutCell::Release(SEntry& entry, bool destroy)
{
    entry.options.GetChangedEvent().Disconnect(m_relayout);
    ILayoutCell* cell = std::exchange(entry.cell, nullptr);
    return std::unique_ptr<ILayoutCell>(entry.owned != 0 && destroy ? cell : nullptr);
}

} // namespace Zindel::Layout
