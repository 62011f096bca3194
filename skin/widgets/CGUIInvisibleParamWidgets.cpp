// The invisible parameter button and toggle switch: their parts put together and their starting values.
#include "skin/widgets/CGUIInvisibleParamButton.h"
#include "skin/widgets/CGUIInvisibleParamToggleSwitch.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::ICaptureParam& param) : m_control(param)
{
    SetAutoFocus(true);
    ConnectGraphicsEvents();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    m_userControl.Release();
    DisconnectGraphicsEvents();
}

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::ICaptureParam& param)
    : m_control(param)
{
    SetAutoFocus(true);
    m_control.SetStepsCount(2);
    ConnectGraphicsEvents();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch()
{
    m_userControl.Release();
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
