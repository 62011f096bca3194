// The native widget's layout cell: its size from the widget and its border, and the widget's placement.
#include "gui/CWidgetLayoutCell.h"

#include "gui/layout/CLayoutOptions.h"

namespace Zindel::GUI
{

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, int layoutType)
    : CGroupLayoutCell(widget.GetSize().width, widget.GetSize().height, 0, 0, 0, Layout::kLayoutStack),
      m_widget(widget), m_inner(0, 0, hMargin, vMargin, spacing, layoutType),
      m_widgetShown(widget.IsVisible())
{
    SetFitSize(false);
    const Core::C2DRectangle client = widget.GetSystemRect();
    Layout::CLayoutOptions options;
    options.SetHAlign(Core::Align::kHCenter);
    options.SetVAlign(Core::Align::kVCenter);
    options.SetHPosition(client.x);
    options.SetVPosition(client.y);
    options.SetRelativeWidth(-1.0f);
    options.SetRelativeHeight(-1.0f);
    options.SetFlex(0.0f);
    CGroupLayoutCell::AddChild(&m_inner, options, 0);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
    // The inner cell goes before the group part that lists it.
    CGroupLayoutCell::RemoveChild(&m_inner, false);
}

void CWidgetLayoutCell::Clear()
{
    m_inner.Clear();
}

Layout::ILayoutOptions* CWidgetLayoutCell::AddChild(Layout::ILayoutCell* child,
                                                    const Layout::ILayoutOptions& options, int owned)
{
    return m_inner.AddChild(child, options, owned);
}

void CWidgetLayoutCell::RemoveChild(Layout::ILayoutCell* child)
{
    m_inner.RemoveChild(child, true);
}

void CWidgetLayoutCell::UpdateSize()
{
    if (!m_sizeTaken)
    {
        // Inside a size update: stored without a relayout of its own.
        StoreFixedSize(m_widget.GetSize());
        m_sizeTaken = true;
    }
    CGroupLayoutCell::UpdateSize();
    const bool updated = !IsDirty();
    const Core::C2DRectangle client = m_widget.GetSystemRect();
    const Core::C2DSize widget = m_widget.GetSize();
    Core::C2DSize size = GetSize();
    if (IsFitWidth())
    {
        size.width = widget.width + size.width - client.width - client.x;
    }
    if (IsFitHeight())
    {
        size.height = widget.height + size.height - client.height - client.y;
    }
    SetSize(size);
    if (updated)
    {
        // The border is part of the size just computed, not a change that needs another update.
        ClearDirty();
    }
}

void CWidgetLayoutCell::PlaceAt(const Core::C2DPoint& position)
{
    // A copy: the widget's listeners may move what the caller's reference points to.
    const Core::C2DPoint at = position;
    m_widget.Show(IsDisplayed() && m_widgetShown);
    Core::C2DPoint p = at;
    if (m_widget.GetSystemHandle() != nullptr && m_container != nullptr)
    {
        p += m_container->GetWindowPosition();
    }
    if (const IWidget* parent = m_widget.GetParentWidget())
    {
        const Core::C2DRectangle client = parent->GetSystemRect();
        p.x -= client.x;
        p.y -= client.y;
    }
    m_widget.SetPosition(p);
    m_widget.SetSize(GetSize());
    m_inner.SetSize(m_widget.GetSystemSize());
    m_inner.PlaceAt(Core::C2DPoint(0, 0));
    StorePosition(at);
}

void CWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    // Taken first: the relayout that follows updates the size.
    m_sizeTaken = true;
    CGroupLayoutCell::SetFixedSize(size);
}

void CWidgetLayoutCell::SetInternalAlign(int hAlign, int vAlign)
{
    m_inner.SetInternalAlign(hAlign, vAlign);
}

void CWidgetLayoutCell::SetWidgetShown(bool shown)
{
    m_widgetShown = shown;
    m_widget.Show(shown && IsDisplayed());
}

} // namespace Zindel::GUI
