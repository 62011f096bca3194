// The image parameter toggle switch: its parts put together and their starting values.
#include "skin/widgets/CGUIImageParamToggleSwitch.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::ICaptureParam& param) : m_control(param)
{
    SetAutoFocus(true);
    m_control.SetStepsCount(2);
    ConnectGraphicsEvents();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
    m_userControl.Release();
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
