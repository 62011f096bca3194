// The placement options a container keeps for each child, notifying their changes.
#include "gui/layout/CLayoutOptions.h"

namespace Zindel::Layout
{

CLayoutOptions::CLayoutOptions(const CLayoutOptions& other) : ILayoutOptions()
{
    CopyValuesFrom(other);
}

// Assignment writes the values without notifying this object's listeners.
CLayoutOptions& CLayoutOptions::operator=(const CLayoutOptions& other)
{
    CopyValuesFrom(other);
    return *this;
}

void CLayoutOptions::CopyValuesFrom(const ILayoutOptions& other)
{
    m_hAlign = other.GetHAlign();
    m_vAlign = other.GetVAlign();
    m_position.Set(other.GetHPosition(), other.GetVPosition());
    m_relativeWidth = other.GetRelativeWidth();
    m_relativeHeight = other.GetRelativeHeight();
    m_flex = other.GetFlex();
    // From any other kind of options both flags end up false, so the copied position values count
    // as unset.
    const auto* options = dynamic_cast<const CLayoutOptions*>(&other);
    m_hPositionSet = options != nullptr && options->m_hPositionSet;
    m_vPositionSet = options != nullptr && options->m_vPositionSet;
}

void CLayoutOptions::SetVAlign(int align)
{
    if (align != m_vAlign)
    {
        m_vAlign = align;
        m_changed.Notify();
    }
}

void CLayoutOptions::SetHAlign(int align)
{
    if (align != m_hAlign)
    {
        m_hAlign = align;
        m_changed.Notify();
    }
}

void CLayoutOptions::SetHPosition(int x)
{
    // The first call notifies even when x equals the stored value, because it also sets the flag.
    if (m_hPositionSet && m_position.x == x)
    {
        return;
    }
    m_position.x = x;
    m_hPositionSet = true;
    m_changed.Notify();
}

void CLayoutOptions::SetVPosition(int y)
{
    if (m_vPositionSet && m_position.y == y)
    {
        return;
    }
    m_position.y = y;
    m_vPositionSet = true;
    m_changed.Notify();
}

void CLayoutOptions::SetRelativeWidth(float fraction)
{
    StoreFloat(m_relativeWidth, fraction);
}

void CLayoutOptions::SetRelativeHeight(float fraction)
{
    StoreFloat(m_relativeHeight, fraction);
}

void CLayoutOptions::SetFlex(float flex)
{
    StoreFloat(m_flex, flex);
}

// An ordered comparison: a NaN compares equal to everything, so it is never stored.
void CLayoutOptions::StoreFloat(float& field, float value)
{
    // A field at -1 given 0.5 is stored and notifies; the same value again changes nothing.
    if (value < field || value > field)
    {
        field = value;
        m_changed.Notify();
    }
}

} // namespace Zindel::Layout
