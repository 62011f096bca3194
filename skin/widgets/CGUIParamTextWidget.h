// The read-only text of a parameter's value, redrawn whenever that text changes.
#pragma once

#include "datamodel/controls/CParamTextViewer.h"
#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"

namespace Zindel::DataModel::GUIWidgets
{

// Shows "{text_value} {unit}" in the system's text colours. It takes no input: clicks reach whatever
// lies beneath it. The viewer can be connected to another parameter later; the value format chosen
// for the first parameter stays.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    explicit CGUIParamTextWidget(Controls::IConstCaptureParam& param);
    CGUIParamTextWidget(const CGUIParamTextWidget&) = delete;
    CGUIParamTextWidget& operator=(const CGUIParamTextWidget&) = delete;
    ~CGUIParamTextWidget() override;

    Graphics::CTextDrawer& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CParamTextViewer& GetTextViewer() { return m_viewer; }

private:
    // Declared before the drawer, which reads the text until it goes.
    Controls::CParamTextViewer m_viewer;
    Graphics::CTextDrawer m_drawer{m_viewer};
};

} // namespace Zindel::DataModel::GUIWidgets
