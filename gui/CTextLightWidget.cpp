// The text light widget: its drawer set up in the system's text colours.
#include "gui/CTextLightWidget.h"

#include "gui/GUIUtils.h"

namespace Zindel::GUI::LightWidgets
{

namespace
{

// From the packed 0x00BBGGRR form of the system colours.
Graphics::CColor SystemColor(int kind)
{
    const unsigned int packed = GUIUtils::GetSystemColor(kind);
    return Graphics::CColor(packed & 0xFFu, (packed >> 8) & 0xFFu, (packed >> 16) & 0xFFu);
}

} // namespace

CTextLightWidget::CTextLightWidget(bool transparent)
{
    m_drawer.SetTransparent(transparent);
    m_drawer.SetBackgroundColor(SystemColor(2));
    m_drawer.SetTextColor(SystemColor(0));
    ConnectGraphicsEvents();
}

CTextLightWidget::~CTextLightWidget()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::GUI::LightWidgets
