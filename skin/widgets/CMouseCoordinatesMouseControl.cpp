// The mouse-coordinates control: pointer columns and rows mapped to positions.
#include "skin/widgets/CMouseCoordinatesMouseControl.h"

namespace Zindel::DataModel::GUIWidgets
{

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* delegate,
                                                             Graphics::IConst2DSize& size,
                                                             Controls::IParamControl& x,
                                                             Controls::IParamControl& y)
    : CMouseTarget(delegate), m_size(size), m_x(x), m_y(y)
{
}

CMouseCoordinatesMouseControl::~CMouseCoordinatesMouseControl() = default;

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event)
{
    const Core::C2DSize size = m_size.GetSize();
    const Core::C2DPoint point = event.GetPosition();
    // A point outside the area leaves both values as they were.
    if (point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height)
    {
        if (size.width > 1)
        {
            // Column 0 maps to 0 and column width - 1 to 1: with width 101, x = 50 gives 0.5.
            m_x.SetPosition(static_cast<float>(point.x) / static_cast<float>(size.width - 1));
        }
        if (size.height > 1)
        {
            // Rows are flipped so the bottom row gives 0: with height 11, y = 10 gives 0 and y = 0
            // gives 1.
            m_y.SetPosition(static_cast<float>(size.height - 1 - point.y) /
                            static_cast<float>(size.height - 1));
        }
    }
    // The move is passed on to the base target whether or not it fell inside the area.
    CMouseTarget::OnMouseMove(event);
}

} // namespace Zindel::DataModel::GUIWidgets
