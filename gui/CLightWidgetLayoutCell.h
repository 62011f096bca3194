// The layout cell of a light widget: it takes the size of the widget's graphics, places the widget and lays
// out its own children inside it.
#pragma once

#include "gui/ILightWidget.h"
#include "gui/layout/CGroupLayoutCell.h"

namespace Zindel::GUI
{

// The children are placed in the widget's coordinates, from its origin. The graphics' size is taken once, at
// the first size update; later changes of it reach the cell only through SetFixedSize, and each placement
// gives the graphics the cell's size back. The widget is not owned.
class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // layoutType is a Layout::ELayoutType; neither dimension fits the content.
    CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing, int layoutType);
    ~CLightWidgetLayoutCell() override = default;

    void UpdateSize() override;
    // Shows the widget only while the cell is displayed and the widget's own wish is to be shown.
    void PlaceAt(const Core::C2DPoint& position) override;
    void SetFixedSize(const Core::C2DSize& size) override;

    // The wish survives hidden branches: a branch that is displayed again shows the widget again.
    virtual void SetWidgetShown(bool shown);
    virtual bool IsWidgetShown() const { return m_widgetShown; }

private:
    ILightWidget& m_widget;
    bool m_sizeTaken = false;
    bool m_widgetShown;
};

} // namespace Zindel::GUI
