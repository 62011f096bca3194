// Pieces that the settings panes build their content from.
#include "plugin_gui/SettingsPaneParts.h"

#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/GUIUtils.h"

namespace Zindel::Audio::Plugin::SettingsPaneParts
{

namespace
{
using GUI::GUIUtils::kSystemTextBackgroundColor;
// Pixel height of the plain font; the title fonts inherit it because they are cloned from the
// plain font.
constexpr int kPlainFontHeight = 14;
constexpr int kTitleFontWeight = 700;
} // namespace

DataModel::Objects::CParamInfo BooleanInfo()
{
    return DataModel::Objects::CParamInfo(0, "", "", "", nullptr, 0.0f, 1.0f, 0.0f, true);
}

GUI::ILightWidget* NewBackgroundRoot()
{
    // The system colour is read once, when the root is made; a later change of the system colour
    // does not reach an existing root.
    return new GUI::LightWidgets::CGraphicsLightWidget(
        new Graphics::CColorDrawer(GUI::GUIUtils::GetSystemColorValue(kSystemTextBackgroundColor), true), 1);
}

SFonts::SFonts()
{
    // A temporary text widget supplies the default font. Each font is a clone, so the three fonts
    // outlive the sample, which is destroyed when the constructor returns. The clones are chained,
    // so the italic title also has the bold weight and the 14-pixel height.
    GUI::LightWidgets::CTextLightWidget sample(true);
    plain.reset(sample.GetGraphics().GetFont().Clone());
    plain->SetHeight(kPlainFontHeight);
    title.reset(plain->Clone());
    title->SetWeight(kTitleFontWeight);
    italicTitle.reset(title->Clone());
    italicTitle->SetItalic(true);
}

Layout::CLayoutOptions Aligned(int hAlign, int vAlign)
{
    Layout::CLayoutOptions options;
    options.SetHAlign(hAlign);
    options.SetVAlign(vAlign);
    return options;
}

void AddOwned(Layout::IGroupLayoutCell& group, std::unique_ptr<Layout::ILayoutCell> cell,
              const Layout::ILayoutOptions& options)
{
    // A non-null answer means the group accepted the cell, and ownership is released to it.
    // Otherwise the unique pointer deletes the cell on return.
    if (group.AddChild(cell.get(), options, 1) != nullptr)
    {
        cell.release();
    }
}

std::unique_ptr<GUI::CWidgetLayoutCell> WidgetCell(GUI::IWidget& widget)
{
    return std::make_unique<GUI::CWidgetLayoutCell>(widget, 0, 0, 0, Layout::kLayoutVertical);
}

std::unique_ptr<GUI::CLightWidgetLayoutCell> LightCell(GUI::ILightWidget& widget)
{
    return std::make_unique<GUI::CLightWidgetLayoutCell>(widget, 0, 0, 0, Layout::kLayoutVertical);
}

std::unique_ptr<Layout::CGroupLayoutCell> GroupCell(int layoutType, int spacing, int fixedHeight)
{
    auto cell = std::make_unique<Layout::CGroupLayoutCell>(0, fixedHeight, 0, 0, spacing, layoutType);
    // With a fixed height, fitting to the content is turned off so that the given height holds; 0
    // leaves fitting on.
    if (fixedHeight > 0)
    {
        cell->SetFitHeight(false);
    }
    return cell;
}

GUI::LightWidgets::CTextLightWidget& AddText(GUI::ILightWidget& canvas, const char* text,
                                             const Graphics::IFont* font)
{
    auto owned = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    // The widget is released to the canvas, which owns it, before the text and the font are set on
    // it.
    GUI::LightWidgets::CTextLightWidget* label = owned.release();
    canvas.AddChild(*label, true);
    label->GetText().SetValue(text);
    if (font != nullptr)
    {
        label->GetGraphics().SetFont(*font);
    }
    return *label;
}

} // namespace Zindel::Audio::Plugin::SettingsPaneParts
