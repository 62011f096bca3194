// The image linear meter: its graphics and parts put together; it ignores the mouse by default.
#include "skin/widgets/CGUIImageParamLinearMeter.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIImageParamLinearMeterGraphics::CGUIImageParamLinearMeterGraphics(
    Controls::IParamViewer& viewer, Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
    : TGUISkinParamLinearMeterGraphics(viewer, state)
{
    UpdateState();
    UpdatePosition();
}

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::IConstCaptureParam& param) : m_viewer(param)
{
    SetMouseSensitive(false);
    ConnectGraphicsEvents();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
