// The layout cell of a light widget: it takes the size of the widget's graphics, places the widget and lays
// out its own children inside it.
#pragma once

#include "core/events/TCommand.h"
#include "gui/ILightWidget.h"
#include "gui/layout/CGroupLayoutCell.h"

namespace Zindel::GUI
{

// The children are placed in the widget's coordinates, from its origin. The graphics' size is taken once, at
// the first size update; later changes of it reach the cell only through SetFixedSize, or by themselves when
// the cell follows the graphics, and each placement gives the graphics the cell's size back. The widget is
// not owned; while the cell follows its graphics, the widget must outlive the cell.
class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // layoutType is a Layout::ELayoutType; neither dimension fits the content.
    CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing, int layoutType);
    ~CLightWidgetLayoutCell() override;

    void UpdateSize() override;
    // Shows the widget only while the cell is displayed and the widget's own wish is to be shown.
    void PlaceAt(const Core::C2DPoint& position) override;
    void SetFixedSize(const Core::C2DSize& size) override;

    // The wish survives hidden branches: a branch that is displayed again shows the widget again.
    virtual void SetWidgetShown(bool shown);
    virtual bool IsWidgetShown() const { return m_widgetShown; }

    // On: every later size the graphics take by themselves (a text that sizes itself to a new value)
    // becomes the cell's fixed size and lays the cell out again, as far up as sizes change. The size the
    // placement gives the graphics is not followed back.
    void FollowGraphicsSize(bool follow);

private:
    void OnGraphicsSizeChanged();

    ILightWidget& m_widget;
    Core::TCommand<CLightWidgetLayoutCell> m_graphicsSizeCommand{
        *this, &CLightWidgetLayoutCell::OnGraphicsSizeChanged};
    bool m_sizeTaken = false;
    bool m_widgetShown;
    bool m_following = false;
    bool m_placing = false;
};

} // namespace Zindel::GUI
