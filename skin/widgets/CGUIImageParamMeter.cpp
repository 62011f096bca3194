// The image meter: its parts put together; it ignores the mouse by default.
#include "skin/widgets/CGUIImageParamMeter.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIImageParamMeter::CGUIImageParamMeter(Controls::IConstCaptureParam& param) : m_viewer(param)
{
    m_graphics.GetDrawer().GetCatalog().SetCount(InactiveWidget::kStateCount);
    ConnectGraphicsEvents();
    SetMouseSensitive(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
