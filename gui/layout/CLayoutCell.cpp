// The part every layout cell shares: size, position, parent, display and the relayout protocol.
#include "gui/layout/CLayoutCell.h"

#include "gui/layout/IGroupLayoutCell.h"

#include <utility>

namespace Zindel::Layout
{

namespace
{

// A new cell is dirty; the flag itself starts clean.
Core::CDirty MakeDirty()
{
    Core::CDirty dirty;
    dirty.SetDirty();
    return dirty;
}

} // namespace

CLayoutCell::CLayoutCell() : m_dirty(MakeDirty()) {}

void CLayoutCell::SetSize(const Core::C2DSize& size)
{
    if (size == m_size)
    {
        return;
    }
    m_size = size;
    m_dirty.SetDirty();
    m_sizeChanged.Notify();
}

void CLayoutCell::Layout(const Core::C2DPoint& position)
{
    UpdateSize();
    PlaceAt(position);
}

void CLayoutCell::UpdatePosition()
{
    // A copy: placing stores the position while it is read.
    const Core::C2DPoint position = m_position;
    Layout(position);
}

void CLayoutCell::DetachFromParent()
{
    if (m_parent == nullptr)
    {
        return;
    }
    m_parent->RemoveChild(this, false);
    m_parent = nullptr;
}

void CLayoutCell::SetDisplay(bool display)
{
    if (display == m_display)
    {
        return;
    }
    m_display = display;
    m_displayChanged = true;
    InvalidateLayout();
}

bool CLayoutCell::IsDisplayed() const
{
    return m_display && (m_parent == nullptr || m_parent->IsDisplayed());
}

void CLayoutCell::EnableLayout(bool enable)
{
    m_layoutEnabled = enable;
    if (enable && m_dirty.IsDirty())
    {
        InvalidateLayout();
    }
}

void CLayoutCell::InvalidateLayout()
{
    m_dirty.SetDirty();
    if (!m_layoutEnabled)
    {
        return;
    }
    const Core::C2DSize before = m_size;
    UpdateSize();
    // Taken before anything is called: the parent's relayout may remove and delete this cell.
    const bool displayChanged = std::exchange(m_displayChanged, false);
    if ((displayChanged || m_size != before) && m_parent != nullptr)
    {
        m_parent->InvalidateLayout();
    }
    else
    {
        const Core::C2DPoint position = m_position;
        PlaceAt(position);
    }
}

} // namespace Zindel::Layout
