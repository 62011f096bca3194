// The mouse-coordinates pad: its parts put together.
#include "skin/widgets/CGUIParamMouseCoordinates.h"

namespace Zindel::DataModel::GUIWidgets
{

// Nothing is ever drawn, so the graphics' events stay unconnected; keys go to the default target.
CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::ICaptureParam& x, Controls::ICaptureParam& y)
    : m_x(x), m_y(y)
{
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates() = default;

} // namespace Zindel::DataModel::GUIWidgets
