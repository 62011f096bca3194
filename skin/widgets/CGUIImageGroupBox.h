// The light widget that draws a nine-part frame around the widgets placed inside it.
#pragma once

#include "gui/CLightWidget.h"
#include "skin/widgets/CImageGroupBoxGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

// Shows nothing of the model and lets the mouse through to what lies beneath it unless it is made mouse
// sensitive again.
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    ~CGUIImageGroupBox() override;

    CImageGroupBoxGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;

private:
    CImageGroupBoxGraphics m_drawer;
};

} // namespace Zindel::DataModel::GUIWidgets
