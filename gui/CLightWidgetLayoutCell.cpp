// The light widget's layout cell: its size from the graphics and the placement of the widget.
#include "gui/CLightWidgetLayoutCell.h"

namespace Zindel::GUI
{

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing,
                                               int layoutType)
    : CGroupLayoutCell(widget.GetGraphics().GetSize().width, widget.GetGraphics().GetSize().height, hMargin,
                       vMargin, spacing, layoutType),
      m_widget(widget), m_widgetShown(widget.IsVisible())
{
    SetFitSize(false);
}

CLightWidgetLayoutCell::~CLightWidgetLayoutCell()
{
    FollowGraphicsSize(false);
}

void CLightWidgetLayoutCell::UpdateSize()
{
    if (!m_sizeTaken)
    {
        // Inside a size update: stored without a relayout of its own.
        StoreFixedSize(m_widget.GetGraphics().GetSize());
        m_sizeTaken = true;
    }
    CGroupLayoutCell::UpdateSize();
}

void CLightWidgetLayoutCell::PlaceAt(const Core::C2DPoint& position)
{
    // A copy: the widget's listeners may move what the caller's reference points to.
    const Core::C2DPoint at = position;
    m_widget.Show(IsDisplayed() && m_widgetShown);
    m_widget.SetPosition(at);
    m_placing = true;
    m_widget.GetGraphics().SetSize(GetSize());
    m_placing = false;
    CGroupLayoutCell::PlaceAt(Core::C2DPoint(0, 0));
    StorePosition(at);
}

void CLightWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    // Taken first: the relayout that follows updates the size.
    m_sizeTaken = true;
    CGroupLayoutCell::SetFixedSize(size);
}

void CLightWidgetLayoutCell::SetWidgetShown(bool shown)
{
    m_widgetShown = shown;
    m_widget.Show(shown && IsDisplayed());
}

void CLightWidgetLayoutCell::FollowGraphicsSize(bool follow)
{
    if (follow == m_following)
    {
        return;
    }
    m_following = follow;
    Core::IEventProvider& event = m_widget.GetGraphics().GetSizeChangedEvent();
    if (follow)
    {
        event.Connect(m_graphicsSizeCommand);
    }
    else
    {
        event.Disconnect(m_graphicsSizeCommand);
    }
}

void CLightWidgetLayoutCell::OnGraphicsSizeChanged()
{
    if (!m_placing)
    {
        SetFixedSize(m_widget.GetGraphics().GetSize());
    }
}

} // namespace Zindel::GUI
