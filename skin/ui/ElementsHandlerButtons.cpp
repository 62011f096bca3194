// The element handlers of the clicked widgets: parameter buttons, toggle switches, menu buttons and action
// buttons, each with its invisible variant.
#include "core/attributes/NamedAttributeReaders.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/ImageBinding.h"
#include "skin/widgets/CGUIImageActionButton.h"
#include "skin/widgets/CGUIImageParamButton.h"
#include "skin/widgets/CGUIImageParamDropDownList.h"
#include "skin/widgets/CGUIImageParamToggleSwitch.h"
#include "skin/widgets/CGUIInvisibleActionButton.h"
#include "skin/widgets/CGUIInvisibleParamButton.h"
#include "skin/widgets/CGUIInvisibleParamToggleSwitch.h"

#include <algorithm>
#include <memory>

namespace Zindel::SkinEngine
{

namespace
{

using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
using namespace DataModel::GUIWidgets;

using TBuild = bool (*)(CSkinUIElementsHandler&, const IConstNamedAttributes&);

// The start handler of one element: the element's text style, then its build.
class CButtonStartHandler : public TStartHandler
{
public:
    CButtonStartHandler(CSkinUIElementsHandler& handler, TBuild build) : m_handler(handler), m_build(build) {}
    bool Execute(const IConstNamedAttributes& attributes) override
    {
        m_handler.PushTextStyle(attributes);
        return m_build(m_handler, attributes);
    }

private:
    CSkinUIElementsHandler& m_handler;
    TBuild m_build;
};

TParam& PlaceholderParam(CSkinUIElementsHandler& handler)
{
    return handler.GetModelFactory().GetTargetModel().GetFallbackParam();
}

DataModel::Objects::IConstAction& PlaceholderAction(CSkinUIElementsHandler& handler)
{
    return handler.GetModelFactory().GetTargetModel().GetFallbackAction();
}

// On unless exactly "false".
bool ReadLoop(const IConstNamedAttributes& attributes)
{
    return !IsAttributeEqual(attributes, "loop", "false");
}

// The area of an invisible element: -1 (or absence) follows the cell, any other value is fixed, a
// negative one at 0.
bool AddInvisibleWidget(CSkinUIElementsHandler& handler, GUI::ILightWidget* widget,
                        const IConstNamedAttributes& attributes)
{
    const int width = GetIntAttribute(attributes, "width", -1);
    const int height = GetIntAttribute(attributes, "height", -1);
    return handler.AddWidget(widget, attributes, true, Core::C2DSize(std::max(width, 0), std::max(height, 0)),
                             width == -1, height == -1, true);
}

// The strip of each state into the knob graphics, the normal one first; then one frame's size.
void LoadStripImages(CSkinUIElementsHandler& handler, CParamKnobGraphics& graphics,
                     const IConstNamedAttributes& attributes)
{
    static const struct
    {
        const char* suffix;
        int state;
    } kStates[] = {{"", PushableWidget::Normal},
                   {"_disabled", PushableWidget::Disabled},
                   {"_hover", PushableWidget::Hover},
                   {"_focus", PushableWidget::Focus},
                   {"_pushed", PushableWidget::Pushed}};
    CSkinParser::CFileSearch search(handler.GetParser(), attributes);
    for (const auto& state : kStates)
    {
        CNameParts parts;
        parts.SetSize(*state.suffix != '\0' ? 2 : 1, true);
        parts[0] = "image";
        if (*state.suffix != '\0')
        {
            parts[1] = state.suffix;
        }
        CSkinUIElementsHandler::BindImage(handler, graphics, search, parts, state.state);
    }
    graphics.UpdateSize();
}

bool BuildImageParamButton(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIImageParamButton>(PlaceholderParam(handler));
    handler.ConnectParamById(widget->GetParamControl(), attributes);
    CParamKnobGraphics& graphics = widget->GetGraphics();
    graphics.SetImagesCount(GetIntAttribute(attributes, "images_count", 2));
    graphics.SetFramesOrientation(IsAttributeEqual(attributes, "image_orientation", "horizontal") ? 0 : 1);
    widget->SetLoop(ReadLoop(attributes));
    const bool settings = handler.ApplyParamControlSettings(widget->GetParamControl(), attributes, nullptr);
    LoadStripImages(handler, graphics, attributes);
    const Core::C2DSize size = graphics.GetSize();
    const bool placed = handler.AddWidget(widget.release(), attributes, true, size, false, false, true);
    return settings && placed;
}

bool BuildImageParamToggleSwitch(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIImageParamToggleSwitch>(PlaceholderParam(handler));
    const bool settings = handler.ApplyParamControlSettings(widget->GetParamControl(), attributes, nullptr);
    handler.ConnectParamById(widget->GetParamControl(), attributes);
    handler.LoadStateImages(widget->GetGraphics(), attributes);
    const Core::C2DSize size = widget->GetGraphics().GetSize();
    const bool placed = handler.AddWidget(widget.release(), attributes, true, size, false, false, true);
    return settings && placed;
}

bool BuildImageParamMenuButton(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIImageParamDropDownList>(PlaceholderParam(handler));
    const bool settings = handler.ApplyParamControlSettings(widget->GetParamControl(), attributes, nullptr);
    handler.GetModelFactory().ReadValueTextAttributes(
        widget->GetDropDownAction().GetTextViewer().GetTextMaker(), attributes);
    handler.ConnectParamById(widget->GetParamControl(), attributes);
    handler.LoadStateImages(widget->GetGraphics(), attributes);
    const Core::C2DSize size = widget->GetGraphics().GetSize();
    const bool placed = handler.AddWidget(widget.release(), attributes, true, size, false, false, true);
    return settings && placed;
}

bool BuildInvisibleParamButton(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleParamButton>(PlaceholderParam(handler));
    handler.ConnectParamById(widget->GetParamControl(), attributes);
    widget->SetLoop(ReadLoop(attributes));
    const bool settings = handler.ApplyParamControlSettings(widget->GetParamControl(), attributes, nullptr);
    return AddInvisibleWidget(handler, widget.release(), attributes) && settings;
}

bool BuildInvisibleParamToggleSwitch(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleParamToggleSwitch>(PlaceholderParam(handler));
    const bool settings = handler.ApplyParamControlSettings(widget->GetParamControl(), attributes, nullptr);
    handler.ConnectParamById(widget->GetParamControl(), attributes);
    return AddInvisibleWidget(handler, widget.release(), attributes) && settings;
}

bool BuildInvisibleParamMenuButton(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleParamDropDownList>(PlaceholderParam(handler));
    const bool settings = handler.ApplyParamControlSettings(widget->GetParamControl(), attributes, nullptr);
    handler.GetModelFactory().ReadValueTextAttributes(
        widget->GetDropDownAction().GetTextViewer().GetTextMaker(), attributes);
    handler.ConnectParamById(widget->GetParamControl(), attributes);
    return AddInvisibleWidget(handler, widget.release(), attributes) && settings;
}

bool BuildImageActionButton(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIImageActionButton>(PlaceholderAction(handler));
    handler.ConnectActionById(widget->GetActionHolder(), attributes);
    const bool images = handler.LoadStateImages(widget->GetGraphics(), attributes);
    const Core::C2DSize size = widget->GetGraphics().GetSize();
    const bool placed = handler.AddWidget(widget.release(), attributes, true, size, false, false, true);
    return images && placed;
}

bool BuildInvisibleActionButton(CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleActionButton>(PlaceholderAction(handler));
    handler.ConnectActionById(widget->GetActionHolder(), attributes);
    return AddInvisibleWidget(handler, widget.release(), attributes);
}

} // namespace

void CSkinUIElementsHandler::RegisterButtonHandlers()
{
    using TEnd = Core::TReturnCommand<CSkinUIElementsHandler, bool>;
    static const struct
    {
        const char* name;
        TBuild build;
    } kElements[] = {
        {"IMAGE_PARAM_BUTTON", &BuildImageParamButton},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &BuildImageParamToggleSwitch},
        {"IMAGE_PARAM_MENU_BUTTON", &BuildImageParamMenuButton},
        {"INVISIBLE_PARAM_BUTTON", &BuildInvisibleParamButton},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &BuildInvisibleParamToggleSwitch},
        {"INVISIBLE_PARAM_MENU_BUTTON", &BuildInvisibleParamMenuButton},
        {"IMAGE_ACTION_BUTTON", &BuildImageActionButton},
        {"INVISIBLE_ACTION_BUTTON", &BuildInvisibleActionButton},
    };
    for (const auto& element : kElements)
    {
        m_parser->RegisterStartHandler(element.name, new CButtonStartHandler(*this, element.build));
        m_parser->RegisterEndHandler(element.name, new TEnd(this, &CSkinUIElementsHandler::OnWidgetEnd));
    }
}

} // namespace Zindel::SkinEngine
