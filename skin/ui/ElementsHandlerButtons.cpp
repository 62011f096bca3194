// The element handlers of the clicked widgets: parameter buttons, toggle switches, menu buttons and action
// buttons, each with its invisible variant.
#include "core/attributes/NamedAttributeReaders.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/ImageBinding.h"
#include "skin/ui/PropertySets.h"
#include "skin/ui/SkinBuildSteps.h"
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

namespace A = AttributeNames;

namespace
{

using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
using namespace DataModel::GUIWidgets;

using TBuild = bool (*)(ISkinBuildContext&, const IConstNamedAttributes&);

// Each element's start: its text style, then its build.
class CButtonElements
{
public:
    // The context is held by reference, so the handler created in AddButtonElements must not be
    // used after the build context it wraps is gone.
    explicit CButtonElements(ISkinBuildContext& context) : m_context(context) {}
    // Each element row instantiates Start with its own build function as a template argument, so
    // one handler type serves all eight element kinds and a row only needs a member pointer.
    template <TBuild kBuild>
    bool Start(const IConstNamedAttributes& attributes)
    {
        // The push happens before kBuild runs, so the build already sees this element's text
        // style. It also happens when the build then fails.
        m_context.PushTextStyle(attributes);
        // The element's start result is exactly the build function's result.
        return kBuild(m_context, attributes);
    }

private:
    ISkinBuildContext& m_context;
};

// Each param widget is constructed against the target model's fallback parameter, so it holds a
// usable parameter before ConnectParamById runs with the element's id attribute.
TParam& PlaceholderParam(ISkinBuildContext& context)
{
    return context.GetModelContext().GetTargetModel().GetFallbackParam();
}

// This is the action counterpart of PlaceholderParam. Action buttons start from the target model's
// fallback action until ConnectActionById runs.
DataModel::Objects::IConstAction& PlaceholderAction(ISkinBuildContext& context)
{
    return context.GetModelContext().GetTargetModel().GetFallbackAction();
}

// On unless exactly "false".
bool ReadLoop(const IConstNamedAttributes& attributes)
{
    return !IsAttributeEqual(attributes, A::kLoop, "false");
}

// The area of an invisible element: -1 (or absence) follows the cell, any other value is fixed, a
// negative one at 0.
bool AddInvisibleWidget(ISkinBuildContext& context, GUI::ILightWidget* widget,
                        const IConstNamedAttributes& attributes)
{
    // The default of -1 makes an absent attribute and an explicit -1 behave the same way.
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    // For example, width 40 with height absent gives a fixed 40x0 area whose height fits the cell.
    // Width -5 gives a fixed width of 0 that does not fit, because only exactly -1 turns fitting
    // on.
    return AddWidget(context, widget, attributes, EMouseDefault::kSensitive,
                     SCellSize::Fixed(Core::C2DSize(std::max(width, 0), std::max(height, 0)))
                         .FitWidth(width == -1)
                         .FitHeight(height == -1));
}

// The strip of each state into the knob graphics, the normal one first; then one frame's size.
void LoadStripImages(ISkinBuildContext& context, CParamKnobGraphics& graphics,
                     const IConstNamedAttributes& attributes)
{
    // The table is static, so it is built once. Its order sets the order in which BindImage is
    // called for the states.
    static const struct
    {
        const char* suffix;
        int state;
    } kStates[] = {{"", PushableWidget::Normal},
                   {"_disabled", PushableWidget::Disabled},
                   {"_hover", PushableWidget::Hover},
                   {"_focus", PushableWidget::Focus},
                   {"_pushed", PushableWidget::Pushed}};
    // One file search is built from the element's attributes and reused for all five states.
    CSkinParser::CFileSearch search(context.GetParser(), attributes);
    for (const auto& state : kStates)
    {
        CNameParts parts;
        // The normal state has an empty suffix and gets a one-part name of just the image
        // attribute. The other states get two parts, for example the image attribute plus
        // "_hover".
        parts.SetSize(*state.suffix != '\0' ? 2 : 1, true);
        parts[0] = A::kImage;
        if (*state.suffix != '\0')
        {
            parts[1] = state.suffix;
        }
        // The state number tells BindImage which state of the graphics this strip fills.
        BindImage(context, graphics, search, parts, state.state);
    }
    // This runs only after all five strips are bound, so a caller that reads GetSize afterwards
    // gets the size based on every bound strip.
    graphics.UpdateSize();
}

// Both the settings and the placement are always attempted. The element fails if either of them
// fails.
bool BuildImageParamButton(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    // The unique_ptr owns the widget until AddWidget receives it, so an exception before that
    // point still frees it.
    auto widget = std::make_unique<CGUIImageParamButton>(PlaceholderParam(context));
    ConnectParamById(context, widget->GetParamControl(), attributes);
    CParamKnobGraphics& graphics = widget->GetGraphics();
    // Without the attribute the strip is taken to hold 2 images.
    graphics.SetImagesCount(GetIntAttribute(attributes, A::kImagesCount, 2));
    // Only exactly "horizontal" gives orientation 0. Any other value, and an absent attribute,
    // gives 1.
    graphics.SetFramesOrientation(IsAttributeEqual(attributes, A::kImageOrientation, "horizontal") ? 0 : 1);
    widget->SetLoop(ReadLoop(attributes));
    // The result is kept rather than returned early, so a widget with bad settings is still
    // placed.
    const bool settings = ApplyParamControlSettings(context, widget->GetParamControl(), attributes, nullptr);
    // This runs after the images count and orientation are set, so the graphics already carry them
    // when the strips are bound.
    LoadStripImages(context, graphics, attributes);
    // The size is read after UpdateSize inside LoadStripImages, so the cell is fixed to one frame
    // of the strip.
    const Core::C2DSize size = graphics.GetSize();
    // release hands the raw pointer to AddWidget, and from here the unique_ptr owns nothing.
    const bool placed =
        AddWidget(context, widget.release(), attributes, EMouseDefault::kSensitive, SCellSize::Fixed(size));
    return settings && placed;
}

// Unlike the param button, the settings are applied before the parameter is connected. There is no
// loop or strip setup, and the images come from LoadStateImages.
bool BuildImageParamToggleSwitch(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIImageParamToggleSwitch>(PlaceholderParam(context));
    const bool settings = ApplyParamControlSettings(context, widget->GetParamControl(), attributes, nullptr);
    ConnectParamById(context, widget->GetParamControl(), attributes);
    // The result of LoadStateImages is ignored here, so a missing image does not fail this
    // element.
    LoadStateImages(context, widget->GetGraphics(), attributes);
    const Core::C2DSize size = widget->GetGraphics().GetSize();
    const bool placed =
        AddWidget(context, widget.release(), attributes, EMouseDefault::kSensitive, SCellSize::Fixed(size));
    return settings && placed;
}

// This builds the same way as the toggle switch, with an added step that configures the
// drop-down's value text.
bool BuildImageParamMenuButton(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIImageParamDropDownList>(PlaceholderParam(context));
    const bool settings = ApplyParamControlSettings(context, widget->GetParamControl(), attributes, nullptr);
    // The value-text attributes go to the text maker of the drop-down action's viewer. This
    // matches the kValueText group listed in this element's row.
    context.GetModelContext().ReadValueTextAttributes(
        widget->GetDropDownAction().GetTextViewer().GetTextMaker(), attributes);
    ConnectParamById(context, widget->GetParamControl(), attributes);
    LoadStateImages(context, widget->GetGraphics(), attributes);
    const Core::C2DSize size = widget->GetGraphics().GetSize();
    const bool placed =
        AddWidget(context, widget.release(), attributes, EMouseDefault::kSensitive, SCellSize::Fixed(size));
    return settings && placed;
}

// An invisible button has no graphics, so its area comes from the width and height attributes
// through AddInvisibleWidget.
bool BuildInvisibleParamButton(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleParamButton>(PlaceholderParam(context));
    ConnectParamById(context, widget->GetParamControl(), attributes);
    widget->SetLoop(ReadLoop(attributes));
    const bool settings = ApplyParamControlSettings(context, widget->GetParamControl(), attributes, nullptr);
    // AddInvisibleWidget is the left operand, so the widget is placed even when the settings
    // failed.
    return AddInvisibleWidget(context, widget.release(), attributes) && settings;
}

// This is the toggle switch without images: settings, connection, then an area from the width and
// height attributes.
bool BuildInvisibleParamToggleSwitch(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleParamToggleSwitch>(PlaceholderParam(context));
    const bool settings = ApplyParamControlSettings(context, widget->GetParamControl(), attributes, nullptr);
    ConnectParamById(context, widget->GetParamControl(), attributes);
    return AddInvisibleWidget(context, widget.release(), attributes) && settings;
}

// This is the invisible counterpart of BuildImageParamMenuButton, with the same value-text step
// and no images.
bool BuildInvisibleParamMenuButton(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleParamDropDownList>(PlaceholderParam(context));
    const bool settings = ApplyParamControlSettings(context, widget->GetParamControl(), attributes, nullptr);
    context.GetModelContext().ReadValueTextAttributes(
        widget->GetDropDownAction().GetTextViewer().GetTextMaker(), attributes);
    ConnectParamById(context, widget->GetParamControl(), attributes);
    return AddInvisibleWidget(context, widget.release(), attributes) && settings;
}

// An action button has no param settings. Its result combines image loading with placement.
bool BuildImageActionButton(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIImageActionButton>(PlaceholderAction(context));
    ConnectActionById(context, widget->GetActionHolder(), attributes);
    // Unlike the param toggle switch and menu buttons, a failed image load makes this element
    // fail.
    const bool images = LoadStateImages(context, widget->GetGraphics(), attributes);
    const Core::C2DSize size = widget->GetGraphics().GetSize();
    const bool placed =
        AddWidget(context, widget.release(), attributes, EMouseDefault::kSensitive, SCellSize::Fixed(size));
    return images && placed;
}

// Only the placement result counts, since there are no settings or images to check.
bool BuildInvisibleActionButton(ISkinBuildContext& context, const IConstNamedAttributes& attributes)
{
    auto widget = std::make_unique<CGUIInvisibleActionButton>(PlaceholderAction(context));
    ConnectActionById(context, widget->GetActionHolder(), attributes);
    return AddInvisibleWidget(context, widget.release(), attributes);
}

} // namespace

// This registers eight elements, param and action buttons each in image and invisible form, all
// closed by EndWidget.
void AddButtonElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    using TRow = TElementRow<CButtonElements>;
    using E = CButtonElements;
    static constexpr const char* kSection = "Buttons";
    static constexpr const char* kParamIds[] = {A::kParamId};
    // Action elements accept two attribute names for their id, while param elements accept only
    // one.
    static constexpr const char* kActionIds[] = {A::kActionId, A::kAction};
    static constexpr const char* kImageParamToggleSwitchAttributes[] = {A::kFineRatio};
    static constexpr const SAttributeGroup* kImageParamToggleSwitchGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell,  &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kImageStates5};
    static constexpr const char* kImageParamMenuButtonAttributes[] = {A::kFineRatio};
    static constexpr const SAttributeGroup* kImageParamMenuButtonGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kValueText,  &G::kImageStates5};
    static constexpr const char* kInvisibleParamButtonAttributes[] = {A::kFineRatio, A::kLoop};
    static constexpr const SAttributeGroup* kInvisibleParamButtonGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kDisplay};
    static constexpr const char* kInvisibleParamToggleSwitchAttributes[] = {A::kFineRatio};
    static constexpr const SAttributeGroup* kInvisibleParamToggleSwitchGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kDisplay};
    static constexpr const char* kInvisibleParamMenuButtonAttributes[] = {A::kFineRatio};
    static constexpr const SAttributeGroup* kInvisibleParamMenuButtonGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kValueText};
    // Only the image param button lists orientation and images count, which are the extra
    // attributes its build reads.
    static constexpr const char* kImageParamButtonAttributes[] = {A::kFineRatio, A::kImageOrientation,
                                                                  A::kImagesCount, A::kLoop};
    static constexpr const SAttributeGroup* kImageParamButtonGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell,  &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kImageStates5};
    static constexpr const SAttributeGroup* kImageActionButtonGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kImageStates5};
    static constexpr const SAttributeGroup* kInvisibleActionButtonGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget};
    // Each param element gets the control-value property set, while both action rows leave their
    // property sets out.
    static constexpr const SPropertySet* kImageParamButtonProperties[] = {&PropertySets::kControlValue};
    static constexpr const SPropertySet* kImageParamMenuButtonProperties[] = {&PropertySets::kControlValue};
    static constexpr const SPropertySet* kImageParamToggleSwitchProperties[] = {&PropertySets::kControlValue};
    static constexpr const SPropertySet* kInvisibleParamButtonProperties[] = {&PropertySets::kControlValue};
    static constexpr const SPropertySet* kInvisibleParamMenuButtonProperties[] = {
        &PropertySets::kControlValue};
    static constexpr const SPropertySet* kInvisibleParamToggleSwitchProperties[] = {
        &PropertySets::kControlValue};
    // Each row holds the element's description, its start member and its end function. The action
    // rows give no extra attributes and omit the trailing fields.
    static constexpr TRow kRows[] = {
        {{"IMAGE_PARAM_BUTTON", kSection, kParamIds, kImageParamButtonAttributes, kImageParamButtonGroups,
          nullptr, kImageParamButtonProperties},
         &E::Start<&BuildImageParamButton>,
         &EndWidget},
        {{"IMAGE_PARAM_TOGGLE_SWITCH", kSection, kParamIds, kImageParamToggleSwitchAttributes,
          kImageParamToggleSwitchGroups, nullptr, kImageParamToggleSwitchProperties},
         &E::Start<&BuildImageParamToggleSwitch>,
         &EndWidget},
        {{"IMAGE_PARAM_MENU_BUTTON", kSection, kParamIds, kImageParamMenuButtonAttributes,
          kImageParamMenuButtonGroups, nullptr, kImageParamMenuButtonProperties},
         &E::Start<&BuildImageParamMenuButton>,
         &EndWidget},
        {{"INVISIBLE_PARAM_BUTTON", kSection, kParamIds, kInvisibleParamButtonAttributes,
          kInvisibleParamButtonGroups, nullptr, kInvisibleParamButtonProperties},
         &E::Start<&BuildInvisibleParamButton>,
         &EndWidget},
        {{"INVISIBLE_PARAM_TOGGLE_SWITCH", kSection, kParamIds, kInvisibleParamToggleSwitchAttributes,
          kInvisibleParamToggleSwitchGroups, nullptr, kInvisibleParamToggleSwitchProperties},
         &E::Start<&BuildInvisibleParamToggleSwitch>,
         &EndWidget},
        {{"INVISIBLE_PARAM_MENU_BUTTON", kSection, kParamIds, kInvisibleParamMenuButtonAttributes,
          kInvisibleParamMenuButtonGroups, nullptr, kInvisibleParamMenuButtonProperties},
         &E::Start<&BuildInvisibleParamMenuButton>,
         &EndWidget},
        {{"IMAGE_ACTION_BUTTON", kSection, kActionIds, {}, kImageActionButtonGroups},
         &E::Start<&BuildImageActionButton>,
         &EndWidget},
        {{"INVISIBLE_ACTION_BUTTON", kSection, kActionIds, {}, kInvisibleActionButtonGroups},
         &E::Start<&BuildInvisibleActionButton>,
         &EndWidget},
    };
    // One handler object, wrapping this context, is shared by the start member of every row.
    AddElementRows(registry, context, std::make_shared<CButtonElements>(context), kRows);
}

} // namespace Zindel::SkinEngine
