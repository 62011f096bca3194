// The text light widget: its drawer set up in the system's text colours.
#include "gui/CTextLightWidget.h"

#include "gui/GUIUtils.h"

namespace Zindel::GUI::LightWidgets
{

CTextLightWidget::CTextLightWidget(bool transparent)
{
    m_drawer.SetTransparent(transparent);
    m_drawer.SetBackgroundColor(GUIUtils::GetSystemColorValue(2));
    m_drawer.SetTextColor(GUIUtils::GetSystemColorValue(0));
    ConnectGraphicsEvents();
}

CTextLightWidget::~CTextLightWidget()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::GUI::LightWidgets
