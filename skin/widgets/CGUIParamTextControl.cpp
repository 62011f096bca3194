// The parameter text control: its parts put together and its first colours.
#include "skin/widgets/CGUIParamTextControl.h"

#include "gui/GUIUtils.h"

namespace Zindel::DataModel::GUIWidgets
{

using GUI::GUIUtils::kSystemTextBackgroundColor;
using GUI::GUIUtils::kSystemTextColor;

CGUIParamTextControl::CGUIParamTextControl(Controls::ICaptureParam& param, bool transparent)
    : m_control(param), m_textViewer(param)
{
    SetAutoFocus(true);
    SetMouseSensitive(true);
    ConnectGraphicsEvents();
    Graphics::CTextDrawer& text = m_graphics.GetTextDrawer();
    text.SetTransparent(transparent);
    text.SetBackgroundColor(GUI::GUIUtils::GetSystemColorValue(kSystemTextBackgroundColor));
    // Kept until the state first changes; the state colours follow from then on.
    text.SetTextColor(GUI::GUIUtils::GetSystemColorValue(kSystemTextColor));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    DisconnectGraphicsEvents();
}

void CGUIParamTextControl::SetPixelRange(int pixels)
{
    m_mouseControl.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

void CGUIParamTextControl::SetHorizontal(bool horizontal)
{
    m_mouseControl.SetHorizontal(horizontal);
}

} // namespace Zindel::DataModel::GUIWidgets
