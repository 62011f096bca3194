// The pad and parameter text elements: pads that drive two or three parameters at once, and value texts
// that are shown, or dragged like a knob.

#include "core/attributes/NamedAttributeReaders.h"
#include "core/string/CCharString.h"
#include "graphics/PushableWidgetState.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/AttributeText.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/GraphProperties.h"
#include "skin/ui/PropertySets.h"
#include "skin/ui/SkinBuildSteps.h"
#include "skin/ui/TextElements.h"
#include "skin/widgets/CGUIImageParamJoystick.h"
#include "skin/widgets/CGUIParamMouseCoordinates.h"
#include "skin/widgets/CGUIParamTextControl.h"
#include "skin/widgets/CGUIParamTextWidget.h"
#include "skin/widgets/CGUIXYZoomSelector.h"
#include "skin/widgets/CParamScratchPad.h"

#include <memory>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::GetColorAttribute;
using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
namespace Widgets = DataModel::GUIWidgets;

namespace
{

// The x, y and z attribute prefixes, indexed by axis 0 to 2. The joystick and the scratch pad
// build their control arrays in this same order, and the scratch pad builds its setter table in it
// too, so index n means the same axis everywhere.
constexpr const char* kAxisPrefixes[] = {A::kXPrefix, A::kYPrefix, A::kZPrefix};

using AttributeText::Has;

// A pad's drawn size: `width` and `height` with a missing one counted 0; a missing one fits its content.
struct SPadSize
{
    // Both readers default to -1, which marks an absent attribute. A skin that writes -1 itself is
    // therefore read the same as one that leaves the attribute out.
    explicit SPadSize(const IConstNamedAttributes& attributes)
        : width(GetIntAttribute(attributes, A::kWidth, -1)),
          height(GetIntAttribute(attributes, A::kHeight, -1))
    {
    }
    // Turns the -1 markers into zero for drawing. For example, width 120 with no height gives a
    // 120 by 0 size, and PlacePad then lets the height fit the content.
    Core::C2DSize Size() const { return Core::C2DSize(width == -1 ? 0 : width, height == -1 ? 0 : height); }

    // Kept as read, -1 included, so PlacePad can still tell which side is missing after Size() has
    // turned it into 0.
    int width;
    // The same -1 rule as width, for the vertical side.
    int height;
};

// The pad and text elements over one context; each start handler is one of its members.
class CPadElements
{
public:
    // Keeps only a reference, so the context must outlive this object, which AddPadElements shares
    // among all six registered rows.
    explicit CPadElements(ISkinBuildContext& context) : m_context(context) {}

    // Each On handler builds one widget from the start tag's attributes. It returns true only when
    // every reader and the placement succeeded. A failed reader does not stop the later steps, so
    // AddWidget is reached either way.
    bool OnZoomSelectPad(const IConstNamedAttributes& attributes);
    bool OnParamPad(const IConstNamedAttributes& attributes);
    bool OnJoystick(const IConstNamedAttributes& attributes);
    bool OnScratchPad(const IConstNamedAttributes& attributes);
    bool OnParamTextControl(const IConstNamedAttributes& attributes);
    bool OnParamText(const IConstNamedAttributes& attributes);

private:
    // The model that every handler takes its fallback parameter from, and the one the scratch
    // pad's publisher writes into.
    ISkinModel& Model() { return m_context.GetModelContext().GetTargetModel(); }
    // The path of the skin file followed by the text, as a warning.
    void Warn(const char* text);
    // Connects the control when its id attribute is there; true when it was.
    bool ConnectAxis(DataModel::Controls::CParamControl& control, const IConstNamedAttributes& attributes,
                     const char* prefix);
    // Warns when none of the x, y and z controls is connected, then reads each one's settings under its
    // prefix; true when every reader did.
    bool ApplyAxesSettings(DataModel::Controls::CParamControl* const (&controls)[3], bool connected,
                           const IConstNamedAttributes& attributes);
    // Sizes the graphics and places the pad, mouse-sensitive by default.
    bool PlacePad(GUI::ILightWidget* widget, Graphics::I2DGraphics& graphics,
                  const IConstNamedAttributes& attributes);
    // The text and value-text attributes, and the size the text asks for; true when both readers did.
    bool ApplyValueText(Graphics::CTextDrawer& text, DataModel::Controls::CParamTextViewer& viewer,
                        const IConstNamedAttributes& attributes, Core::C2DSize& size);

    // Not owned. Every helper and handler reaches the parser, the model context, the text style
    // and the layout parent through it.
    ISkinBuildContext& m_context;
};

// The message starts with the current file's path and the text is appended straight after it, so
// callers begin their text with ", " to separate the two. It is logged at warning level and
// building goes on.
void CPadElements::Warn(const char* text)
{
    Core::CCharString message(m_context.GetParser().GetCurrentFile());
    message.Append(text, false);
    m_context.LogMessage(Core::IMessageLog::kWarning, message.GetCString());
}

// Builds the id attribute name as prefix plus the id name, so the x prefix yields the x id
// attribute. The result reports only that the attribute is present; it does not reflect what
// ConnectParamById does with the id. Without the attribute, the control keeps the parameter it was
// built with.
bool CPadElements::ConnectAxis(DataModel::Controls::CParamControl& control,
                               const IConstNamedAttributes& attributes, const char* prefix)
{
    Core::CCharString name(prefix);
    name.Append(A::kParamId, false);
    if (!Has(attributes, name.GetCString()))
    {
        return false;
    }
    ConnectParamById(m_context, control, attributes, prefix);
    return true;
}

// The warning stops nothing: all three controls still get their settings. The reader is called
// before "&& settings", so one failed axis does not short-circuit the readers of the later axes.
// controls must hold three non-null controls in the order of kAxisPrefixes.
bool CPadElements::ApplyAxesSettings(DataModel::Controls::CParamControl* const (&controls)[3], bool connected,
                                     const IConstNamedAttributes& attributes)
{
    if (!connected)
    {
        Warn(", not connected to any parameter (x, y or z)");
    }
    bool settings = true;
    for (int axis = 0; axis < 3; ++axis)
    {
        settings = ApplyParamControlSettings(m_context, *controls[axis], attributes, kAxisPrefixes[axis]) &&
                   settings;
    }
    return settings;
}

// The graphics get the zero-filled size before the widget is handed on. The cell is fixed at that
// size, and each side is marked to fit where its attribute was missing. For example, width 200
// with no height gives graphics of 200 by 0 and a cell fixed at 200 wide whose height fits.
bool CPadElements::PlacePad(GUI::ILightWidget* widget, Graphics::I2DGraphics& graphics,
                            const IConstNamedAttributes& attributes)
{
    const SPadSize requested(attributes);
    graphics.SetSize(requested.Size());
    return AddWidget(
        m_context, widget, attributes, EMouseDefault::kSensitive,
        SCellSize::Fixed(requested.Size()).FitWidth(requested.width == -1).FitHeight(requested.height == -1));
}

// All six controls start on the model's fallback parameter, so a control whose id attribute is
// missing still has a parameter to work on. The results of ConnectAxis are not used here and no
// warning is logged, unlike the other pads. The text style is pushed before any reader runs.
bool CPadElements::OnZoomSelectPad(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    TParam& fallback = Model().GetFallbackParam();
    auto widget = std::make_unique<Widgets::CGUIXYZoomSelector>(fallback, fallback, fallback, fallback,
                                                                fallback, fallback);
    // Pairs each control with its attribute prefix, so connecting and reading settings walk the
    // same six entries, in the same order as kZoomIds.
    struct SControl
    {
        DataModel::Controls::CParamControl& control;
        const char* prefix;
    } const controls[] = {
        {widget->GetXControl(), A::kXPrefix},
        {widget->GetYControl(), A::kYPrefix},
        {widget->GetXZoomControl(), A::kXZoomPrefix},
        {widget->GetYZoomControl(), A::kYZoomPrefix},
        {widget->GetXOffsetControl(), A::kXOffsetPrefix},
        {widget->GetYOffsetControl(), A::kYOffsetPrefix},
    };
    for (const SControl& entry : controls)
    {
        ConnectAxis(entry.control, attributes, entry.prefix);
    }
    // The rectangle color comes from the color attribute, and is white (255, 255, 255) when that
    // attribute is absent.
    widget->GetGraphics().GetRectangleDrawer().SetColor(
        GetColorAttribute(attributes, A::kColor, Graphics::CColor(255, 255, 255)));
    // Starts true. Each control's settings call runs before "&& settings", so all six are read
    // even after an earlier failure.
    bool settings = true;
    for (const SControl& entry : controls)
    {
        settings = ApplyParamControlSettings(m_context, entry.control, attributes, entry.prefix) && settings;
    }
    Graphics::I2DGraphics& graphics = widget->GetGraphics();
    // The graphics reference was taken on the previous line because release() leaves the
    // unique_ptr empty, and GetGraphics could no longer be reached through it.
    const bool placed = PlacePad(widget.release(), graphics, attributes);
    return settings && placed;
}

// Only two axes. The warning is logged when neither the x nor the y id attribute is present, and
// both controls get their settings either way.
bool CPadElements::OnParamPad(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    TParam& fallback = Model().GetFallbackParam();
    auto widget = std::make_unique<Widgets::CGUIParamMouseCoordinates>(fallback, fallback);
    const bool x = ConnectAxis(widget->GetXControl(), attributes, A::kXPrefix);
    const bool y = ConnectAxis(widget->GetYControl(), attributes, A::kYPrefix);
    if (!x && !y)
    {
        Warn(", not connected to any parameter (x or y)");
    }
    // Both results are stored before they are combined, so the y settings are read even when the x
    // settings fail.
    const bool xSettings =
        ApplyParamControlSettings(m_context, widget->GetXControl(), attributes, A::kXPrefix);
    const bool ySettings =
        ApplyParamControlSettings(m_context, widget->GetYControl(), attributes, A::kYPrefix);
    Graphics::I2DGraphics& graphics = widget->GetGraphics();
    const bool placed = PlacePad(widget.release(), graphics, attributes);
    return xSettings && ySettings && placed;
}

// Connected axes read their enabled attribute, and unconnected ones are switched off. When the z
// id attribute is absent, the widget's z handling is also turned off. The shared axis settings,
// the five thumb images and the margins are read next, and the widget is placed last.
bool CPadElements::OnJoystick(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    TParam& fallback = Model().GetFallbackParam();
    auto widget = std::make_unique<Widgets::CGUIImageParamJoystick>(fallback, fallback, fallback);
    DataModel::Controls::CParamControl* const controls[] = {&widget->GetXControl(), &widget->GetYControl(),
                                                            &widget->GetZControl()};
    // enabled gathers the enabled readers of connected axes only. connected records whether any
    // axis had an id, which drives the warning in ApplyAxesSettings.
    bool enabled = true;
    bool connected = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (ConnectAxis(*controls[axis], attributes, kAxisPrefixes[axis]))
        {
            connected = true;
            // The reader runs before "&& enabled", so every connected axis reads its attribute
            // even after an earlier failure.
            enabled = m_context.GetModelContext().ReadEnabledAttribute(*controls[axis], attributes,
                                                                       kAxisPrefixes[axis]) &&
                      enabled;
        }
        else
        {
            // A disabled control leaves its axis where it is, whatever the pointer does.
            controls[axis]->SetEnabled(false);
        }
    }
    // Separate from the control's own enabled flag set in the loop: this switches off the widget's
    // z handling itself.
    if (!Has(attributes, A::kZParamId))
    {
        widget->SetZEnabled(false);
    }
    const bool settings = ApplyAxesSettings(controls, connected, attributes);
    Widgets::CImageJoystickGraphics& graphics = widget->GetGraphics();
    // suffix names the thumb image variant, with none for the normal picture, and index is the
    // graphics slot it goes to. Slots are not in list order: for example, the normal picture goes
    // to slot 1 and the disabled one to slot 0.
    struct SState
    {
        const char* suffix;
        int index;
    };
    // The normal picture first: the others fall back to its file.
    static const SState kStates[] = {
        {nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
    for (const SState& state : kStates)
    {
        CNameParts parts;
        // One name part for the normal picture, and two when a state suffix follows the thumb
        // image name.
        parts.SetSize(state.suffix != nullptr ? 2 : 1, true);
        parts[0] = A::kThumbImage;
        if (state.suffix != nullptr)
        {
            parts[1] = state.suffix;
        }
        BindImage(m_context, graphics, attributes, parts, state.index);
    }
    // Each margin defaults to the graphics' current value, so a missing attribute leaves the
    // margin as the widget already had it.
    graphics.SetMarginX(GetIntAttribute(attributes, A::kHMargin, graphics.GetMarginX()));
    graphics.SetMarginY(GetIntAttribute(attributes, A::kVMargin, graphics.GetMarginY()));
    const bool placed = PlacePad(widget.release(), graphics, attributes);
    return enabled && settings && placed;
}

// Follows the joystick's connection and settings path, but reads no enabled attributes and leaves
// unconnected controls enabled. It adds per-axis pixel ranges and publishes the pad's own
// properties before placing.
bool CPadElements::OnScratchPad(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    TParam& fallback = Model().GetFallbackParam();
    auto widget = std::make_unique<Widgets::CParamScratchPad>(fallback, fallback, fallback);
    DataModel::Controls::CParamControl* const controls[] = {&widget->GetXControl(), &widget->GetYControl(),
                                                            &widget->GetZControl()};
    bool connected = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The call comes before "|| connected", so every axis is connected even after one has
        // succeeded. With the operands swapped, short-circuiting would skip y and z once x had
        // connected.
        connected = ConnectAxis(*controls[axis], attributes, kAxisPrefixes[axis]) || connected;
    }
    if (!Has(attributes, A::kZParamId))
    {
        widget->SetZEnabled(false);
    }
    const bool settings = ApplyAxesSettings(controls, connected, attributes);
    using TSetter = void (Widgets::CParamScratchPad::*)(int);
    // Member-function pointers indexed like kAxisPrefixes, so axis n's range attribute goes to
    // that axis's own setter.
    const TSetter setters[] = {&Widgets::CParamScratchPad::SetXPixelRange,
                               &Widgets::CParamScratchPad::SetYPixelRange,
                               &Widgets::CParamScratchPad::SetZPixelRange};
    for (int axis = 0; axis < 3; ++axis)
    {
        // The attribute name is the axis prefix plus the pixel-range name, and an absent attribute
        // reads as -1. For example, 0 and the missing -1 are both skipped, while 300 goes through
        // BoundPadPixelRange before it is set.
        Core::CCharString name(kAxisPrefixes[axis]);
        name.Append(A::kPixelRange, false);
        const int pixels = GetIntAttribute(attributes, name.GetCString(), -1);
        // The pad divides drag distances by the range: a range below one pixel is not taken.
        if (pixels >= 1)
        {
            ((*widget).*setters[axis])(BoundPadPixelRange(pixels));
        }
    }
    // A publisher over the target model and its exposure that reads this element's attributes with
    // no name prefix. It runs while the unique_ptr still holds the widget, before placement
    // releases it.
    CPropertyPublisher publisher(Model(), m_context.GetModelContext().GetExposure(), attributes, nullptr);
    const bool published = PublishScratchPadProperties(publisher, *widget);
    Graphics::I2DGraphics& graphics = widget->GetGraphics();
    const bool placed = PlacePad(widget.release(), graphics, attributes);
    return settings && published && placed;
}

// Both readers always run. The size is taken last, after the text attributes, the value-text
// attributes and the viewer update. size is written even when a reader failed.
bool CPadElements::ApplyValueText(Graphics::CTextDrawer& text, DataModel::Controls::CParamTextViewer& viewer,
                                  const IConstNamedAttributes& attributes, Core::C2DSize& size)
{
    const bool textRead = ApplyTextAttributes(m_context, text, attributes);
    const bool valueRead =
        m_context.GetModelContext().ReadValueTextAttributes(viewer.GetTextMaker(), attributes);
    viewer.Update();
    size = SizeTextToElement(text, attributes);
    return textRead && valueRead;
}

// The same unprefixed id attribute connects both the draggable control and the text viewer. The
// measured text size then drives the graphics and the cell. The state colors, pixel range,
// orientation and control settings follow.
bool CPadElements::OnParamTextControl(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<Widgets::CGUIParamTextControl>(Model().GetFallbackParam(), true);
    ConnectParamById(m_context, widget->GetParamControl(), attributes);
    ConnectConstParamById(m_context, widget->GetTextViewer(), attributes);
    Widgets::CTextControlGraphics& graphics = widget->GetGraphics();
    Core::C2DSize size;
    const bool readers = ApplyValueText(graphics.GetTextDrawer(), widget->GetTextViewer(), attributes, size);
    graphics.SetSize(size);

    // Colors fall back along a chain: disabled and hover default to the current text color, focus
    // to hover, and pushed to focus. For example, with only a hover color given, focus and pushed
    // take it too, while disabled keeps the normal color.
    const Graphics::CColor normal = m_context.GetCurrentTextColor();
    const Graphics::CColor disabled = GetColorAttribute(attributes, A::kTextColorDisabled, normal);
    const Graphics::CColor hover = GetColorAttribute(attributes, A::kTextColorHover, normal);
    const Graphics::CColor focus = GetColorAttribute(attributes, A::kTextColorFocus, hover);
    const Graphics::CColor pushed = GetColorAttribute(attributes, A::kTextColorPushed, focus);
    graphics.SetStateColor(Widgets::PushableWidget::Disabled, disabled);
    graphics.SetStateColor(Widgets::PushableWidget::Normal, normal);
    graphics.SetStateColor(Widgets::PushableWidget::Focus, focus);
    graphics.SetStateColor(Widgets::PushableWidget::Hover, hover);
    graphics.SetStateColor(Widgets::PushableWidget::Pushed, pushed);

    // The same pixel-range rule as the scratch pad's axes, read under the unprefixed attribute
    // name.
    const int pixels = GetIntAttribute(attributes, A::kPixelRange, -1);
    // Drags are divided by the range: a range below one pixel is not taken.
    if (pixels >= 1)
    {
        widget->SetPixelRange(BoundPadPixelRange(pixels));
    }
    // Horizontal only when the orientation attribute equals "horizontal". Any other value, or no
    // attribute, sets it to false.
    widget->SetHorizontal(IsAttributeEqual(attributes, A::kOrientation, "horizontal"));
    const bool settings =
        ApplyParamControlSettings(m_context, widget->GetParamControl(), attributes, nullptr);
    // With a width attribute, the cell is fixed at the measured size. Without one, the cell
    // follows the content, starting from that size.
    const bool fixed = Has(attributes, A::kWidth);
    const bool placed = AddWidget(m_context, widget.release(), attributes, EMouseDefault::kSensitive,
                                  fixed ? SCellSize::Fixed(size) : SCellSize::FollowingContent(size));
    return readers && settings && placed;
}

// Only a const viewer is connected, so this element shows the value but has no control to drag. It
// is placed mouse-insensitive and reads no control settings.
bool CPadElements::OnParamText(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<Widgets::CGUIParamTextWidget>(Model().GetFallbackParam());
    ConnectConstParamById(m_context, widget->GetTextViewer(), attributes);
    Core::C2DSize size;
    const bool readers = ApplyValueText(widget->GetGraphics(), widget->GetTextViewer(), attributes, size);
    const bool fixed = Has(attributes, A::kWidth);
    const bool placed = AddWidget(m_context, widget.release(), attributes, EMouseDefault::kInsensitive,
                                  fixed ? SCellSize::Fixed(size) : SCellSize::FollowingContent(size));
    if (!fixed)
    {
        // Without a width the value's text sizes itself to each new value, and its cell, the current layout
        // parent until the end tag, follows.
        if (auto* cell = dynamic_cast<GUI::CLightWidgetLayoutCell*>(m_context.GetLayoutParent()))
        {
            // Taken only when the layout parent is a light-widget layout cell. For any other
            // parent kind the cast yields null and nothing follows the text.
            cell->FollowGraphicsSize(true);
        }
    }
    // The result does not depend on whether a cell was found above.
    return readers && placed;
}

} // namespace

// Describes the six elements in one table. Each row gives the tag, section, id attributes, further
// attributes, attribute groups and property sets, with its start handler and EndWidget as the end
// handler. All rows are registered with a single CPadElements that every row shares.
void AddPadElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    using TRow = TElementRow<CPadElements>;
    using E = CPadElements;
    static constexpr const char* kSection = "Pads and parameter texts";
    // Listed in the same order as the controls in OnZoomSelectPad.
    static constexpr const char* kZoomIds[] = {A::kXParamId,     A::kYParamId,       A::kXZoomParamId,
                                               A::kYZoomParamId, A::kXOffsetParamId, A::kYOffsetParamId};
    static constexpr const char* kAxisIds[] = {A::kXParamId, A::kYParamId, A::kZParamId};
    static constexpr const char* kParamIds[] = {A::kParamId};
    // The joystick's per-axis enabled and fine-ratio attributes. The display settings come through
    // the three axis display groups.
    static constexpr const char* kXyzImageParamJoystickAttributes[] = {
        A::kXEnabled, A::kXFineRatio, A::kYEnabled, A::kYFineRatio, A::kZEnabled, A::kZFineRatio};
    static constexpr const SAttributeGroup* kXyzImageParamJoystickGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget,           &G::kLightWidget,
        &G::kXDisplay, &G::kYDisplay,  &G::kZDisplay,   &G::kThumbImageStates5};
    // The per-axis fine ratios, and the pixel ranges that OnScratchPad reads.
    static constexpr const char* kXyzParamScratchPadAttributes[] = {
        A::kXFineRatio, A::kXPixelRange, A::kYFineRatio, A::kYPixelRange, A::kZFineRatio, A::kZPixelRange};
    static constexpr const SAttributeGroup* kXyzParamScratchPadGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay,   &G::kZDisplay};
    // The color that OnZoomSelectPad reads, the x and y fine ratios, and the settings of the four
    // zoom and offset controls under their own prefixes.
    static constexpr const char* kXyZoomSelectPadAttributes[] = {A::kColor,
                                                                 A::kXFineRatio,
                                                                 A::kXOffsetFineRatio,
                                                                 A::kXOffsetOffset,
                                                                 A::kXOffsetPositionsCount,
                                                                 A::kXOffsetResponseCurve,
                                                                 A::kXOffsetReverse,
                                                                 A::kXOffsetScale,
                                                                 A::kXOffsetZoom,
                                                                 A::kXOffsetZoomPositions,
                                                                 A::kXZoomFineRatio,
                                                                 A::kXZoomOffset,
                                                                 A::kXZoomPositionsCount,
                                                                 A::kXZoomResponseCurve,
                                                                 A::kXZoomReverse,
                                                                 A::kXZoomScale,
                                                                 A::kXZoomZoom,
                                                                 A::kXZoomZoomPositions,
                                                                 A::kYFineRatio,
                                                                 A::kYOffsetFineRatio,
                                                                 A::kYOffsetOffset,
                                                                 A::kYOffsetPositionsCount,
                                                                 A::kYOffsetResponseCurve,
                                                                 A::kYOffsetReverse,
                                                                 A::kYOffsetScale,
                                                                 A::kYOffsetZoom,
                                                                 A::kYOffsetZoomPositions,
                                                                 A::kYZoomFineRatio,
                                                                 A::kYZoomOffset,
                                                                 A::kYZoomPositionsCount,
                                                                 A::kYZoomResponseCurve,
                                                                 A::kYZoomReverse,
                                                                 A::kYZoomScale,
                                                                 A::kYZoomZoom,
                                                                 A::kYZoomZoomPositions};
    static constexpr const SAttributeGroup* kXyZoomSelectPadGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay};
    static constexpr const char* kXyParamPadAttributes[] = {A::kXFineRatio, A::kYFineRatio};
    static constexpr const SAttributeGroup* kXyParamPadGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay};
    // The color-state names, pixel range and orientation that OnParamTextControl reads directly,
    // plus the text layout attributes.
    static constexpr const char* kParamTextControlAttributes[] = {
        A::kFineRatio,         A::kMultiline,      A::kOrientation,    A::kPixelRange,
        A::kTextColorDisabled, A::kTextColorFocus, A::kTextColorHover, A::kTextColorPushed,
        A::kTextHAlign,        A::kTextVAlign,     A::kWordBreak};
    static constexpr const SAttributeGroup* kParamTextControlGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kValueText};
    static constexpr const char* kParamTextAttributes[] = {A::kMultiline, A::kTextHAlign, A::kTextVAlign,
                                                           A::kWordBreak};
    static constexpr const SAttributeGroup* kParamTextGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kValueText};
    // The joystick publishes each axis's value and enabled state. The scratch pad's list below
    // adds kScratchPad, whose properties PublishScratchPadProperties supplies.
    static constexpr const SPropertySet* kXyzImageParamJoystickProperties[] = {
        &PropertySets::kXControlValue, &PropertySets::kYControlValue, &PropertySets::kZControlValue,
        &PropertySets::kXEnabled,      &PropertySets::kYEnabled,      &PropertySets::kZEnabled};
    static constexpr const SPropertySet* kXyzParamScratchPadProperties[] = {
        &PropertySets::kXControlValue, &PropertySets::kYControlValue, &PropertySets::kZControlValue,
        &PropertySets::kScratchPad};
    static constexpr const SPropertySet* kXyParamPadProperties[] = {&PropertySets::kXControlValue,
                                                                    &PropertySets::kYControlValue};
    static constexpr const SPropertySet* kXyZoomSelectPadProperties[] = {
        &PropertySets::kXControlValue, &PropertySets::kYControlValue,  &PropertySets::kXZoomControl,
        &PropertySets::kYZoomControl,  &PropertySets::kXOffsetControl, &PropertySets::kYOffsetControl};
    // Used only by PARAM_TEXT_CONTROL. The PARAM_TEXT row lists no property sets.
    static constexpr const SPropertySet* kParamTextControlProperties[] = {&PropertySets::kControlValue};
    // The PARAM_TEXT row stops after its groups, leaving its remaining fields at their defaults.
    // Every row ends with EndWidget.
    static constexpr TRow kRows[] = {
        {{"XY_ZOOM_SELECT_PAD", kSection, kZoomIds, kXyZoomSelectPadAttributes, kXyZoomSelectPadGroups,
          nullptr, kXyZoomSelectPadProperties},
         &E::OnZoomSelectPad,
         &EndWidget},
        {{"XY_PARAM_PAD", kSection, kAxisIds, kXyParamPadAttributes, kXyParamPadGroups, nullptr,
          kXyParamPadProperties},
         &E::OnParamPad,
         &EndWidget},
        {{"XYZ_IMAGE_PARAM_JOYSTICK", kSection, kAxisIds, kXyzImageParamJoystickAttributes,
          kXyzImageParamJoystickGroups, nullptr, kXyzImageParamJoystickProperties},
         &E::OnJoystick,
         &EndWidget},
        {{"XYZ_PARAM_SCRATCH_PAD", kSection, kAxisIds, kXyzParamScratchPadAttributes,
          kXyzParamScratchPadGroups, nullptr, kXyzParamScratchPadProperties},
         &E::OnScratchPad,
         &EndWidget},
        {{"PARAM_TEXT_CONTROL", kSection, kParamIds, kParamTextControlAttributes, kParamTextControlGroups,
          nullptr, kParamTextControlProperties},
         &E::OnParamTextControl,
         &EndWidget},
        {{"PARAM_TEXT", kSection, kParamIds, kParamTextAttributes, kParamTextGroups},
         &E::OnParamText,
         &EndWidget},
    };
    // One handler object held by shared_ptr, so the member handlers of all six rows act on the
    // same context reference.
    AddElementRows(registry, context, std::make_shared<CPadElements>(context), kRows);
}

} // namespace Zindel::SkinEngine
