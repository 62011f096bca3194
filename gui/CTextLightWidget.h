// The windowless label: a light widget that owns its text and draws it with a text drawer.
#pragma once

#include "datamodel/capture/CCaptureText.h"
#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"

namespace Zindel::GUI::LightWidgets
{

// Starts with the empty text in the platform's text colours. The owner changes the text through the text
// object; the drawer repaints and resizes the widget by itself.
class CTextLightWidget : public CLightWidget
{
public:
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    Graphics::CTextDrawer& GetGraphics() override { return m_drawer; }
    using CLightWidget::GetGraphics;
    DataModel::CCaptureText& GetText() { return m_text; }

private:
    // Declared before the drawer, which reads it until it goes.
    DataModel::CCaptureText m_text{""};
    Graphics::CTextDrawer m_drawer{m_text};
};

} // namespace Zindel::GUI::LightWidgets
