// The text drawer: painting, measuring and automatic sizing of one line of text.
#include "graphics/CTextDrawer.h"

#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"

namespace Zindel::Graphics
{

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;

CTextDrawer::CTextDrawer(Zindel::Core::TIConstValue<const char*>& text)
    : m_text(text), m_font(CFont::GetDefaultFont().Clone())
{
    // Connected before sizing, so later text changes redraw and re-fit.
    m_text.GetValueChangedEvent().Connect(m_textCommand);
    UpdateAutoSize();
}

CTextDrawer::~CTextDrawer()
{
    m_text.GetValueChangedEvent().Disconnect(m_textCommand);
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion*)
{
    const C2DRectangle area(C2DPoint(0, 0), GetSize());
    // The surface state is saved and restored around the paint, so its pen, font and background
    // settings do not outlive it.
    surface.SaveState();
    surface.SetPenColor(m_textColor);
    surface.SetTransparentBackground(m_transparent);
    surface.SelectFont(*m_font);
    if (!m_transparent)
    {
        surface.SetFillColor(m_backgroundColor);
        surface.FillRectangle(area);
    }
    surface.DrawText(m_text.GetValue(), area, m_format);
    surface.RestoreState();
}

C2DSize CTextDrawer::GetTextSize(int widthLimit, IDrawSurface* surface) const
{
    return MeasureText(m_text.GetValue(), m_format, widthLimit, m_font.get(), surface);
}

void CTextDrawer::UpdateAutoSize()
{
    if (!m_autoWidth && !m_autoHeight)
    {
        return;
    }
    const C2DSize current = GetSize();
    // When the width is automatic, 0 is passed as the limit; otherwise the current width is.
    C2DSize size = GetTextSize(m_autoWidth ? 0 : current.width);
    // Each axis that is not automatic keeps its current extent.
    if (!m_autoHeight)
    {
        size.height = current.height;
    }
    if (!m_autoWidth)
    {
        size.width = current.width;
    }
    SetSize(size);
}

void CTextDrawer::SetFont(const IFont& font)
{
    // Cloned before the old clone goes: the argument may be the drawer's own font.
    m_font.reset(font.Clone());
    // The redraw is requested before resizing, so the old area is covered too.
    RequestRedraw();
    UpdateAutoSize();
}

void CTextDrawer::SetTextFormat(const int format[3])
{
    // One by one: the argument may be the drawer's own format.
    for (int i = 0; i < 3; ++i)
    {
        m_format[i] = format[i];
    }
    RequestRedraw();
    UpdateAutoSize();
}

void CTextDrawer::SetAutoSize(bool width, bool height)
{
    // Only a change of either flag re-fits the size.
    if (width != m_autoWidth || height != m_autoHeight)
    {
        m_autoWidth = width;
        m_autoHeight = height;
        UpdateAutoSize();
    }
}

void CTextDrawer::SetAutoSize(bool autoSize)
{
    SetAutoSize(autoSize, autoSize);
}

unsigned int CTextDrawer::GetTextColor() const
{
    // Packs r into the low byte, then g, then b; for example, r=1, g=2, b=3 gives 1 + 512 + 196608
    // = 197121.
    return m_textColor.r + m_textColor.g * 256u + m_textColor.b * 65536u;
}

void CTextDrawer::OnTextChanged()
{
    // A new text both repaints and re-fits any automatic dimension.
    RequestRedraw();
    UpdateAutoSize();
}

} // namespace Zindel::Graphics
