// Pieces that the settings panes build their content from: descriptions, fonts, texts and layout cells.
#pragma once

#include "datamodel/objects/CParamInfo.h"
#include "graphics/IFont.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CTextLightWidget.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"

#include <memory>

namespace Zindel::Audio::Plugin::SettingsPaneParts
{

// Boolean kind, 0 to 1, default 0.
DataModel::Objects::CParamInfo BooleanInfo();

// The root light widget of a pane's background: it fills its area with the system's text background
// colour. Owned by the caller (the background adapter).
GUI::ILightWidget* NewBackgroundRoot();

// The text drawer's font at 14 pixels; the title font is it in bold (700), the italic title it in
// bold italic.
struct SFonts
{
    SFonts();
    std::unique_ptr<Graphics::IFont> plain;
    std::unique_ptr<Graphics::IFont> title;
    std::unique_ptr<Graphics::IFont> italicTitle;
};

Layout::CLayoutOptions Aligned(int hAlign, int vAlign);

// Hands the cell to the group, which owns it from then on; a refused cell is deleted.
void AddOwned(Layout::IGroupLayoutCell& group, std::unique_ptr<Layout::ILayoutCell> cell,
              const Layout::ILayoutOptions& options);

std::unique_ptr<GUI::CWidgetLayoutCell> WidgetCell(GUI::IWidget& widget);
std::unique_ptr<GUI::CLightWidgetLayoutCell> LightCell(GUI::ILightWidget& widget);
// A group cell of the given layout type with no children; a size of 0 follows the content.
std::unique_ptr<Layout::CGroupLayoutCell> GroupCell(int layoutType, int spacing, int fixedHeight = 0);

// A transparent text owned by the canvas, in the font when one is given (else the default font).
GUI::LightWidgets::CTextLightWidget& AddText(GUI::ILightWidget& canvas, const char* text,
                                             const Graphics::IFont* font);

} // namespace Zindel::Audio::Plugin::SettingsPaneParts
