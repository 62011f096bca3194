// The light widget that shows a string of the model and follows its changes.
#pragma once

#include "datamodel/controls/CStringViewer.h"
#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"

namespace Zindel::DataModel::GUIWidgets
{

// Read-only: clicks change nothing and are handed to the default targets. The viewer can be connected to
// another string later; the string given first must outlive the widget or be replaced before it goes.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    // A transparent widget paints only the glyphs.
    CGUIStringViewer(Controls::IConstCaptureString& string, bool transparent);
    CGUIStringViewer(const CGUIStringViewer&) = delete;
    CGUIStringViewer& operator=(const CGUIStringViewer&) = delete;
    ~CGUIStringViewer() override;

    Graphics::CTextDrawer& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CStringViewer& GetStringViewer() { return m_viewer; }

private:
    // Declared before the drawer, which reads the text until it goes.
    Controls::CStringViewer m_viewer;
    Graphics::CTextDrawer m_drawer{m_viewer};
};

} // namespace Zindel::DataModel::GUIWidgets
