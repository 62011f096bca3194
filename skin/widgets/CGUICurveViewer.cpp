// The curve graph widget.
#include "skin/widgets/CGUICurveViewer.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUICurveViewer::CGUICurveViewer(Objects::IConstCaptureCurve& curve) : m_viewer(&curve)
{
    ConnectGraphicsEvents();
    SetMouseSensitive(false);
}

CGUICurveViewer::~CGUICurveViewer()
{
    // Runs in the destructor body, so the connections go while the drawer and viewer members still
    // exist.
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
