// The two grid widgets.
#include "skin/widgets/CGUIGrid.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo)
    : m_xConfig(xInfo), m_yConfig(yInfo)
{
    ConnectGraphicsEvents();
    // Not mouse sensitive, so clicks reach whatever lies beneath the grid.
    SetMouseSensitive(false);
}

CGUIGrid::~CGUIGrid()
{
    DisconnectGraphicsEvents();
}

CGUICurveGridViewer::CGUICurveGridViewer(Objects::IConstCaptureCurve& curve) : m_viewer(&curve)
{
    ConnectGraphicsEvents();
    SetMouseSensitive(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    // Undone in the destructor body, before the drawer and the curve viewer it reads are
    // destroyed.
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
