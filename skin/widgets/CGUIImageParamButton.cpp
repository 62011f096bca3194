// The image parameter button: its parts put together and their starting values.
#include "skin/widgets/CGUIImageParamButton.h"

namespace Zindel::DataModel::GUIWidgets
{

namespace
{
constexpr int kDefaultFrames = 2;
} // namespace

CGUIImageParamButton::CGUIImageParamButton(Controls::ICaptureParam& param) : m_control(param)
{
    SetAutoFocus(true);
    m_graphics.SetImagesCount(kDefaultFrames);
    ConnectGraphicsEvents();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    m_userControl.Release();
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
