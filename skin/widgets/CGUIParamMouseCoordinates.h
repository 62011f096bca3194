// The mouse-coordinates pad: an invisible rectangle that writes the pointer's place into two parameters.
#pragma once

#include "datamodel/controls/CParamControl.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/C2DEmptyGraphics.h"
#include "skin/widgets/CMouseCoordinatesMouseControl.h"

namespace Zindel::DataModel::GUIWidgets
{

// Draws nothing, takes the mouse over its whole area and ignores keys. The parameters are not owned:
// each must outlive the pad or be replaced through its control's Connect first. GUI thread only.
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    CGUIParamMouseCoordinates(Controls::ICaptureParam& x, Controls::ICaptureParam& y);
    CGUIParamMouseCoordinates(const CGUIParamMouseCoordinates&) = delete;
    CGUIParamMouseCoordinates& operator=(const CGUIParamMouseCoordinates&) = delete;
    ~CGUIParamMouseCoordinates() override;

    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouseControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CMouseCoordinatesMouseControl m_mouseControl{&CLightWidget::GetMouseTarget(), m_graphics, m_x, m_y};
};

} // namespace Zindel::DataModel::GUIWidgets
