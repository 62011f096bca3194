// The layout cell of a native widget: it takes the widget's size, places the widget and lays out the
// widget's own children inside it.
#pragma once

#include "gui/IObject.h"
#include "gui/layout/CGroupLayoutCell.h"

namespace Zindel::GUI
{

// The cell holds one inner cell at the widget's client origin, which holds the child cells: they are placed
// in the widget's own coordinates. The widget's size is taken once, at the first size update; later changes
// reach the cell only through SetFixedSize. Neither the widget nor the container is owned.
class CWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // Margins, spacing and layout type (a Layout::ELayoutType) are the inner cell's, for the children.
    CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, int layoutType);
    ~CWidgetLayoutCell() override;

    // Children go to the inner cell.
    void Clear() override;
    Layout::ILayoutOptions* AddChild(Layout::ILayoutCell* child, const Layout::ILayoutOptions& options,
                                     int owned) override;
    // A fitting dimension adds the widget's border around the content.
    void UpdateSize() override;
    // Shows the widget only while the cell is displayed and the widget's own wish is to be shown.
    void PlaceAt(const Core::C2DPoint& position) override;
    void SetFixedSize(const Core::C2DSize& size) override;
    // Aligns the children inside the widget.
    void SetInternalAlign(int hAlign, int vAlign) override;

    // Removes the child from the inner cell, deleting it when the inner cell owns it.
    virtual void RemoveChild(Layout::ILayoutCell* child);
    using CGroupLayoutCell::RemoveChild;
    // The wish survives hidden branches: a branch that is displayed again shows the widget again.
    virtual void SetWidgetShown(bool shown);
    virtual bool IsWidgetShown() const { return m_widgetShown; }

    // The widget that encloses this one in the layout, whose window position offsets a widget with a native
    // view: a light widget's cells place in its coordinates, the native view in its host's.
    void SetContainer(IWidgetBase* container) { m_container = container; }

private:
    IWidget& m_widget;
    IWidgetBase* m_container = nullptr;
    Layout::CGroupLayoutCell m_inner;
    bool m_sizeTaken = false;
    bool m_widgetShown;
};

} // namespace Zindel::GUI
