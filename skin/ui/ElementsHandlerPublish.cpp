// The publication of the properties of the window, widgets, layout cells, layout
// options, parameter controls, display settings, curve viewers and meters that a skin builds.
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/LinkSettings.h"
#include "skin/ui/PropertyRows.h"
#include "skin/ui/PropertySets.h"
#include "skin/ui/PublishedProperties.h"
#include "skin/ui/SkinBuildSteps.h"

#include <memory>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using DataModel::Controls::CParamControl;
using DataModel::Controls::ICurveViewer;
using DataModel::Controls::IParamViewer;
using DataModel::Controls::IParamViewerConfig;
using namespace DataModel::Objects::ParamKind;

namespace
{

// The rows, as the skin sees them.
constexpr SPropertyRow kWindowOpacity =
    PropertyRow("window.opacity").Title("Window Opacity").Kind(kReal).Range(0.0f, 1.0f).Format("%.2f");
// A boolean from 0 to 1 with a zero default. Its texts read "Not loaded" for 0 and "Loaded" for 1.
constexpr SPropertyRow kWindowLoaded = PropertyRow("window.loaded")
                                           .Title("Window Loaded")
                                           .Kind(kBoolean)
                                           .Range(0.0f, 1.0f)
                                           .Texts("Not loaded;Loaded")
                                           .ZeroDefault();

// Like kFocus, a boolean with a zero default and no title.
constexpr SPropertyRow kMouseOver = PropertyRow("mouse_over").Kind(kBoolean).Range(0.0f, 1.0f).ZeroDefault();
// Follows the widget's focus. PublishWidgetProperties also lets it be written.
constexpr SPropertyRow kFocus = PropertyRow("focus").Kind(kBoolean).Range(0.0f, 1.0f).ZeroDefault();
using PropertyRows::kOpacity;
using PropertyRows::kWidgetVisible;

// An integer from -100 to 100, shown with no decimals. MinFrom and MaxFrom name the attributes
// tied to its lower and upper bounds.
constexpr SPropertyRow kHMargin = PropertyRow("h_margin")
                                      .Title("H Margin")
                                      .Kind(kInteger)
                                      .Range(-100.0f, 100.0f)
                                      .Format("%.0f")
                                      .MinFrom(A::kMinHMargin)
                                      .MaxFrom(A::kMaxHMargin);
// The vertical twin of kHMargin, with its own bound attribute names.
constexpr SPropertyRow kVMargin = PropertyRow("v_margin")
                                      .Title("V Margin")
                                      .Kind(kInteger)
                                      .Range(-100.0f, 100.0f)
                                      .Format("%.0f")
                                      .MinFrom(A::kMinVMargin)
                                      .MaxFrom(A::kMaxVMargin);
// An integer from 0 to 2 whose texts map 0 to left, 1 to center and 2 to right. The published
// value is cast to Core::Align::EHAlign.
constexpr SPropertyRow kInternalHAlign = PropertyRow("internal_h_align")
                                             .Title("Internal H-Align")
                                             .Kind(kInteger)
                                             .Range(0.0f, 2.0f)
                                             .Texts("left;center;right");
// The same scheme as kInternalHAlign, for top, center and bottom.
constexpr SPropertyRow kInternalVAlign = PropertyRow("internal_v_align")
                                             .Title("Internal V-Align")
                                             .Kind(kInteger)
                                             .Range(0.0f, 2.0f)
                                             .Texts("top;center;bottom");
// A boolean whose texts give "false" for 0 and "true" for 1, read from the cell's display flag.
constexpr SPropertyRow kDisplay =
    PropertyRow("display").Title("Display").Kind(kBoolean).Range(0.0f, 1.0f).Texts("false;true");
// The index picks horizontal (0), vertical (1) or stack (2).
constexpr SPropertyRow kLayoutType = PropertyRow("layout_type")
                                         .Title("Layout")
                                         .Kind(kInteger)
                                         .Range(0.0f, 2.0f)
                                         .Texts("horizontal;vertical;stack");
// The same range, format and bound scheme as the margins, using the spacing's own min and max
// attribute names.
constexpr SPropertyRow kSpacing = PropertyRow("spacing")
                                      .Title("Spacing")
                                      .Kind(kInteger)
                                      .Range(-100.0f, 100.0f)
                                      .Format("%.0f")
                                      .MinFrom(A::kMinSpacing)
                                      .MaxFrom(A::kMaxSpacing);

// The alignment of a cell within its parent, with the same 0 to 2 texts as the internal alignment.
constexpr SPropertyRow kHAlign =
    PropertyRow("h_align").Title("H Align").Kind(kInteger).Range(0.0f, 2.0f).Texts("left;center;right");
constexpr SPropertyRow kVAlign =
    PropertyRow("v_align").Title("V Align").Kind(kInteger).Range(0.0f, 2.0f).Texts("top;center;bottom");
// A real number from 0 to 100, shown with no decimals.
constexpr SPropertyRow kFlex =
    PropertyRow("flex").Title("Flex").Kind(kReal).Range(0.0f, 100.0f).Format("%.0f");

// Both are a normalized position, of different owners and described with different kinds: a control's as
// the integer kind, a meter's as the real kind.
constexpr SPropertyRow kControlValue = PropertyRow("value").Kind(kInteger).Range(0.0f, 1.0f);
// Told apart from kControlValue by the publishing function: PublishMeterValue uses this row and
// PublishControlValue uses the other.
constexpr SPropertyRow kMeterValue = PropertyRow("value").Kind(kReal).Range(0.0f, 1.0f);
using PropertyRows::kDisplayPositionsCount;
// A real number from 1 to 10, with the upper bound also tied to the max-zoom attribute.
constexpr SPropertyRow kZoom = PropertyRow("zoom").Kind(kReal).Range(1.0f, 10.0f).MaxFrom(A::kMaxZoom);
// A real number from 0 to 1, published from the display's zoom position.
constexpr SPropertyRow kOffset = PropertyRow("offset").Kind(kReal).Range(0.0f, 1.0f);
// A boolean whose texts give horizontal for 0 and vertical for 1. Its read side is
// ICurveViewer::IsVertical.
constexpr SPropertyRow kOrientation =
    PropertyRow("orientation").Kind(kBoolean).Range(0.0f, 1.0f).Texts("horizontal;vertical");

// Each list is the row set of one PropertySets entry below. The publish functions publish these
// same rows.
constexpr const SPropertyRow* kWindowRows[] = {&kWindowOpacity, &kWindowLoaded};
constexpr const SPropertyRow* kWidgetRows[] = {&kMouseOver, &kFocus, &kOpacity};
constexpr const SPropertyRow* kVisibilityRows[] = {&kWidgetVisible};
// In the same order as PublishGroupCellProperties publishes them.
constexpr const SPropertyRow* kGroupCellRows[] = {&kHMargin, &kVMargin, &kInternalHAlign, &kInternalVAlign,
                                                  &kDisplay};
// The two rows that PublishGroupLayoutProperties adds after the cell rows.
constexpr const SPropertyRow* kGroupLayoutRows[] = {&kLayoutType, &kSpacing};
// Published by PublishLayoutOptions, and only when the cell has options.
constexpr const SPropertyRow* kPlacementRows[] = {&kHAlign, &kVAlign, &kFlex};
constexpr const SPropertyRow* kEnabledRows[] = {&SettingRows::kEnabled};
// The reverse switch is published by the model factory's reader along with the other settings.
constexpr const SPropertyRow* kDisplayRows[] = {&SettingRows::kReverse, &kDisplayPositionsCount, &kZoom,
                                                &kOffset};
// The display rows plus the control's value, for the zoom and offset controls of the zoom select
// pad.
constexpr const SPropertyRow* kControlRows[] = {&SettingRows::kReverse, &kDisplayPositionsCount, &kZoom,
                                                &kOffset, &kControlValue};
// Used alone for the unprefixed control value and for each pad axis.
constexpr const SPropertyRow* kControlValueRows[] = {&kControlValue};
constexpr const SPropertyRow* kMeterValueRows[] = {&kMeterValue};
// The single row shared by the plain and per-curve orientation sets.
constexpr const SPropertyRow* kOrientationRows[] = {&kOrientation};

// The shown state of a widget cell, which both kinds of cell keep alike.
template <class TProperty, class TCell>
bool PublishVisibility(CPropertyPublisher& publisher, TCell& cell)
{
    // The wrapper is made only inside the lambda handed to Publish. TProperty picks the wrapper
    // class for the cell kind, and both cell kinds supply IsWidgetShown and SetWidgetShown. Unlike
    // focus or opacity, no change event is followed.
    return publisher.Publish(kWidgetVisible,
                             [&cell] {
                                 return WrapperOver<TProperty>(cell)
                                     .Reads(&TCell::IsWidgetShown)
                                     .Writes(&TCell::SetWidgetShown)
                                     .Make();
                             });
}

} // namespace

namespace PropertySets
{
// Each set holds a title, a description, a name prefix (nullptr for none) and its rows. The
// window's set has no prefix.
const SPropertySet kWindow = {"Window", "The window's, published under these names alone, without an id.",
                              nullptr, kWindowRows};
// Covers the three rows that PublishWidgetProperties publishes.
const SPropertySet kWidget = {"Widget", "Whether the mouse is over the widget, its focus and its opacity.",
                              nullptr, kWidgetRows};
// The visibility row, published by either overload of PublishWidgetVisibility.
const SPropertySet kWidgetVisibility = {"Widget visibility", "Whether the widget's layout cell shows it.",
                                        nullptr, kVisibilityRows};
// Covers the five rows of PublishGroupCellProperties.
const SPropertySet kGroupCell = {"Group cell", "The margins, inner alignment and display of its layout cell.",
                                 nullptr, kGroupCellRows};
const SPropertySet kGroupLayout = {"Group layout", "How its layout cell lays out and spaces its content.",
                                   nullptr, kGroupLayoutRows};
const SPropertySet kPlacement = {"Placement", "Its cell's alignment and flex in the parent cell.", nullptr,
                                 kPlacementRows};
// The unprefixed display set, used where an element has a single value display.
const SPropertySet kDisplay = {"Value display",
                               "The direction, positions, zoom and offset of the value display.", nullptr,
                               kDisplayRows};
// The three axis display sets share kDisplayRows with kDisplay. They differ only in their texts
// and in the x_, y_ or z_ prefix.
const SPropertySet kXDisplay = {"Value display of the x axis", "The value display of the x axis.", "x_",
                                kDisplayRows};
const SPropertySet kYDisplay = {"Value display of the y axis", "The value display of the y axis.", "y_",
                                kDisplayRows};
const SPropertySet kZDisplay = {"Value display of the z axis", "The value display of the z axis.", "z_",
                                kDisplayRows};
// Covers the single row that PublishControlValue publishes when its prefix is null.
const SPropertySet kControlValue = {"Control value", "The control's normalized position, with its gestures.",
                                    nullptr, kControlValueRows};
// Covers the read-only row of PublishMeterValue.
const SPropertySet kMeterValue = {"Meter value", "The normalized position it shows, read-only.", nullptr,
                                  kMeterValueRows};
const SPropertySet kCurveOrientation = {"Curve orientation", "Whether its curves are drawn upright.", nullptr,
                                        kOrientationRows};
// Its single row comes from SettingRows, so the enabled flag is published alongside the other
// settings rather than here.
const SPropertySet kEnabled = {"Enabled", "Whether the widget is enabled.", nullptr, kEnabledRows};
// Per-axis enabled sets, used by the joystick, one prefix per axis.
const SPropertySet kXEnabled = {"Enabled state of the x axis", "Whether the x axis is enabled.", "x_",
                                kEnabledRows};
const SPropertySet kYEnabled = {"Enabled state of the y axis", "Whether the y axis is enabled.", "y_",
                                kEnabledRows};
const SPropertySet kZEnabled = {"Enabled state of the z axis", "Whether the z axis is enabled.", "z_",
                                kEnabledRows};
// Value sets for the pad axes, one prefix per axis over the single value row.
const SPropertySet kXControlValue = {"Control value of the x axis", "The x axis control's position.", "x_",
                                     kControlValueRows};
const SPropertySet kYControlValue = {"Control value of the y axis", "The y axis control's position.", "y_",
                                     kControlValueRows};
const SPropertySet kZControlValue = {"Control value of the z axis", "The z axis control's position.", "z_",
                                     kControlValueRows};
// The zoom and offset sets use kControlRows, so on top of the display rows they carry the
// control's value. The prefixes x_zoom_, y_zoom_, x_offset_ and y_offset_ keep the four apart.
const SPropertySet kXZoomControl = {"Control of the x zoom", "The value display and position of the x zoom.",
                                    "x_zoom_", kControlRows};
const SPropertySet kYZoomControl = {"Control of the y zoom", "The value display and position of the y zoom.",
                                    "y_zoom_", kControlRows};
const SPropertySet kXOffsetControl = {
    "Control of the x offset", "The value display and position of the x offset.", "x_offset_", kControlRows};
const SPropertySet kYOffsetControl = {
    "Control of the y offset", "The value display and position of the y offset.", "y_offset_", kControlRows};
// The curve display prefixes name the curve and then the axis, joined by a dot.
const SPropertySet kXCurveXDisplay = {"Value display of the x curve's x axis",
                                      "The value display of the x axis of the x curve.", "x_curve.x_",
                                      kDisplayRows};
const SPropertySet kXCurveYDisplay = {"Value display of the x curve's y axis",
                                      "The value display of the y axis of the x curve.", "x_curve.y_",
                                      kDisplayRows};
const SPropertySet kYCurveXDisplay = {"Value display of the y curve's x axis",
                                      "The value display of the x axis of the y curve.", "y_curve.x_",
                                      kDisplayRows};
const SPropertySet kYCurveYDisplay = {"Value display of the y curve's y axis",
                                      "The value display of the y axis of the y curve.", "y_curve.y_",
                                      kDisplayRows};
// Orientation sets that use the curve's prefix over the single orientation row.
const SPropertySet kXCurveOrientation = {
    "Orientation of the x curve", "Whether the x curve is drawn upright.", "x_curve.", kOrientationRows};
const SPropertySet kYCurveOrientation = {
    "Orientation of the y curve", "Whether the y curve is drawn upright.", "y_curve.", kOrientationRows};
} // namespace PropertySets

// The publisher is made without attributes or prefix, matching kWindow's description. Both results
// are stored before they are combined, so loaded is published even when opacity fails.
bool PublishWindowProperties(ISkinBuildContext& context, ISkinWindow& window)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure());
    const bool opacity = publisher.Publish(kWindowOpacity,
                                           [&window]
                                           {
                                               // Read and written through the window's opacity
                                               // getter and setter. No change event is followed.
                                               return WrapperOver<CWindowOpacityProperty>(window)
                                                   .Reads(&ISkinWindow::GetOpacity)
                                                   .Writes(&ISkinWindow::SetOpacity)
                                                   .Make();
                                           });
    // Read-only: there is no setter, and changes are learned from the loaded-changed event.
    const bool loaded = publisher.Publish(kWindowLoaded,
                                          [&window]
                                          {
                                              return WrapperOver<CWindowLoadedProperty>(window)
                                                  .Reads(&ISkinWindow::IsLoaded)
                                                  .FollowsChanges(&window.GetLoadedChangedEvent())
                                                  .Make();
                                          });
    return opacity && loaded;
}

// The calls are chained with &&, so publication stops at the first failure: if mouse over fails,
// focus and opacity are not published. The attributes go to the publisher with no prefix.
bool PublishWidgetProperties(ISkinBuildContext& context, GUI::IWidgetBase& widget,
                             const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, nullptr);
    // The widget seen as GUI::IObject, whose members hold the focus and the opacity.
    GUI::IObject& object = widget;
    return publisher.Publish(kMouseOver,
                             [&widget]
                             {
                                 // Read-only, following the mouse-over event.
                                 return WrapperOver<CMouseOverProperty>(widget)
                                     .Reads(&GUI::IWidgetBase::IsMouseOver)
                                     .FollowsChanges(&widget.GetMouseOverChangedEvent())
                                     .Make();
                             }) &&
           publisher.Publish(kFocus,
                             [&object]
                             {
                                 // Focus can be set from the model as well as read, and focus
                                 // changes are followed.
                                 return WrapperOver<CObjectFlagProperty>(object)
                                     .Reads(&GUI::IObject::HasFocus)
                                     .Writes(&GUI::IObject::SetFocus)
                                     .FollowsChanges(&object.GetFocusChangedEvent())
                                     .Make();
                             }) &&
           publisher.Publish(kOpacity,
                             [&object]
                             {
                                 // Opacity is both readable and writable, and opacity changes are
                                 // followed.
                                 return WrapperOver<CObjectNumberProperty>(object)
                                     .Reads(&GUI::IObject::GetOpacity)
                                     .Writes(&GUI::IObject::SetOpacity)
                                     .FollowsChanges(&object.GetOpacityChangedEvent())
                                     .Make();
                             });
}

// One of two overloads, one per cell class. Each chooses its own wrapper type for
// PublishVisibility.
bool PublishWidgetVisibility(ISkinBuildContext& context, GUI::CWidgetLayoutCell& cell,
                             const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, nullptr);
    return PublishVisibility<CWidgetCellFlagProperty>(publisher, cell);
}

// The light-widget cell overload, otherwise the same as the one above.
bool PublishWidgetVisibility(ISkinBuildContext& context, GUI::CLightWidgetLayoutCell& cell,
                             const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, nullptr);
    return PublishVisibility<CLightWidgetCellFlagProperty>(publisher, cell);
}

// Publishes the margins, the inner alignment and the display in the order of kGroupCellRows. The
// && chain stops at the first failure.
bool PublishGroupCellProperties(ISkinBuildContext& context, Layout::IGroupLayoutCell& cell,
                                const IConstNamedAttributes& attributes)
{
    using Layout::IGroupLayoutCell;
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, nullptr);
    // Turns a getter and setter pair into the factory that Publish takes, so both margins share
    // one shape.
    const auto margin = [&cell](int (IGroupLayoutCell::*get)() const, void (IGroupLayoutCell::*set)(int))
    {
        return [&cell, get, set]
        { return WrapperOver<CGroupIntegerProperty>(cell).Reads(get).Writes(set).Make(); };
    };
    // The group cell seen as a plain layout cell, whose members hold the display flag.
    Layout::ILayoutCell& plain = cell;
    return publisher.Publish(kHMargin,
                             margin(&IGroupLayoutCell::GetHMargin, &IGroupLayoutCell::SetHMargin)) &&
           publisher.Publish(kVMargin,
                             margin(&IGroupLayoutCell::GetVMargin, &IGroupLayoutCell::SetVMargin)) &&
           publisher.Publish(
               kInternalHAlign,
               [&cell]
               {
                   // The getter's value is cast to EHAlign on reading, and the setter takes the
                   // enum back.
                   return WrapperOver<CGroupHAlignProperty>(cell)
                       .Reads([](IGroupLayoutCell& owner)
                              { return static_cast<Core::Align::EHAlign>(owner.GetInternalHAlign()); })
                       .Writes([](IGroupLayoutCell& owner, Core::Align::EHAlign align)
                               { owner.SetInternalHAlign(align); })
                       .Make();
               }) &&
           publisher.Publish(
               kInternalVAlign,
               [&cell]
               {
                   // The vertical counterpart, which casts to EVAlign.
                   return WrapperOver<CGroupVAlignProperty>(cell)
                       .Reads([](IGroupLayoutCell& owner)
                              { return static_cast<Core::Align::EVAlign>(owner.GetInternalVAlign()); })
                       .Writes([](IGroupLayoutCell& owner, Core::Align::EVAlign align)
                               { owner.SetInternalVAlign(align); })
                       .Make();
               }) &&
           publisher.Publish(kDisplay,
                             [&plain]
                             {
                                 // The display flag is both readable and writable, with no change
                                 // event.
                                 return WrapperOver<CCellFlagProperty>(plain)
                                     .Reads(&Layout::ILayoutCell::GetDisplay)
                                     .Writes(&Layout::ILayoutCell::SetDisplay)
                                     .Make();
                             });
}

// The group cell properties come first. If they fail, this returns false without publishing the
// layout type and spacing.
bool PublishGroupLayoutProperties(ISkinBuildContext& context, Layout::CGroupLayoutCell& cell,
                                  const IConstNamedAttributes& attributes)
{
    using Layout::CGroupLayoutCell;
    if (!PublishGroupCellProperties(context, cell, attributes))
    {
        return false;
    }
    // A second publisher over the same model, exposure and attributes, for the two layout rows.
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, nullptr);
    return publisher.Publish(kLayoutType,
                             [&cell]
                             {
                                 // The stored type is cast to Layout::ELayoutType on reading, and
                                 // writes pass the enum back.
                                 return WrapperOver<CGroupLayoutTypeProperty>(cell)
                                     .Reads(
                                         [](CGroupLayoutCell& owner)
                                         { return static_cast<Layout::ELayoutType>(owner.GetLayoutType()); })
                                     .Writes([](CGroupLayoutCell& owner, Layout::ELayoutType type)
                                             { owner.SetLayoutType(type); })
                                     .Make();
                             }) &&
           publisher.Publish(kSpacing,
                             [&cell]
                             {
                                 // Spacing is read and written straight through the cell's integer
                                 // getter and setter.
                                 return WrapperOver<CGroupLayoutIntegerProperty>(cell)
                                     .Reads(&CGroupLayoutCell::GetSpacing)
                                     .Writes(&CGroupLayoutCell::SetSpacing)
                                     .Make();
                             });
}

// A null options pointer publishes nothing and counts as success. The lambdas copy the pointer,
// not the object it points to.
bool PublishLayoutOptions(ISkinBuildContext& context, Layout::ILayoutOptions* options,
                          const IConstNamedAttributes& attributes)
{
    using Layout::ILayoutOptions;
    if (options == nullptr)
    {
        return true;
    }
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, nullptr);
    return publisher.Publish(kHAlign,
                             [options]
                             {
                                 // Cast to EHAlign on reading, like the cell's inner alignment.
                                 return WrapperOver<COptionsHAlignProperty>(*options)
                                     .Reads([](ILayoutOptions& owner)
                                            { return static_cast<Core::Align::EHAlign>(owner.GetHAlign()); })
                                     .Writes([](ILayoutOptions& owner, Core::Align::EHAlign align)
                                             { owner.SetHAlign(align); })
                                     .Make();
                             }) &&
           publisher.Publish(kVAlign,
                             [options]
                             {
                                 return WrapperOver<COptionsVAlignProperty>(*options)
                                     .Reads([](ILayoutOptions& owner)
                                            { return static_cast<Core::Align::EVAlign>(owner.GetVAlign()); })
                                     .Writes([](ILayoutOptions& owner, Core::Align::EVAlign align)
                                             { owner.SetVAlign(align); })
                                     .Make();
                             }) &&
           publisher.Publish(kFlex,
                             [options]
                             {
                                 // Flex is read and written as a number, with no change event.
                                 return WrapperOver<COptionsNumberProperty>(*options)
                                     .Reads(&ILayoutOptions::GetFlex)
                                     .Writes(&ILayoutOptions::SetFlex)
                                     .Make();
                             });
}

// The prefix places the value under an axis or control name.
bool PublishControlValue(ISkinBuildContext& context, CParamControl& control,
                         const IConstNamedAttributes& attributes, const char* prefix)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, prefix);
    return publisher.Publish(
        kControlValue,
        [&control]
        {
            // Reads and writes the position, brackets gestures with BeginCapture and EndCapture,
            // and follows position changes and the begin and end capture events.
            return WrapperOver<CControlValueProperty>(control)
                .Reads(&CParamControl::GetPosition)
                .Writes(&CParamControl::SetPosition)
                .CapturesThrough(&CParamControl::BeginCapture, &CParamControl::EndCapture)
                .FollowsChanges(&control.GetPositionChangedEvent())
                .FollowsCaptures(&control.GetBeginCaptureEvent(), &control.GetEndCaptureEvent())
                .Make();
        });
}

// The three rows are published independently, and each result is stored before they are combined,
// so zoom and offset still run when the count fails.
bool PublishDisplaySettings(ISkinBuildContext& context, IParamViewerConfig& config,
                            const IConstNamedAttributes& attributes, const char* prefix)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, prefix);
    // Reads the positions the zoom multiplies (-1 however a continuous count grew), writes the positions
    // asked for.
    const bool count = publisher.Publish(kDisplayPositionsCount,
                                         [&config]
                                         {
                                             return WrapperOver<CDisplayIntegerProperty>(config)
                                                 .Reads(
                                                     [](IParamViewerConfig& owner)
                                                     {
                                                         // Any negative count collapses to -1: for example,
                                                         // -7 reads as -1, while 8 reads as 8. Writes go
                                                         // straight to SetStepsCount.
                                                         const int count = owner.GetStepsCount();
                                                         return count < 0 ? -1 : count;
                                                     })
                                                 .Writes(&IParamViewerConfig::SetStepsCount)
                                                 .Make();
                                         });
    const bool zoom = publisher.Publish(kZoom,
                                        [&config]
                                        {
                                            // Zoom is read and written through the config and
                                            // follows its zoom-changed event.
                                            return WrapperOver<CDisplayNumberProperty>(config)
                                                .Reads(&IParamViewerConfig::GetZoom)
                                                .Writes(&IParamViewerConfig::SetZoom)
                                                .FollowsChanges(&config.GetZoomChangedEvent())
                                                .Make();
                                        });
    const bool offset = publisher.Publish(kOffset,
                                          [&config]
                                          {
                                              // The offset row reads and writes the zoom position
                                              // and follows that position's change event.
                                              return WrapperOver<CDisplayNumberProperty>(config)
                                                  .Reads(&IParamViewerConfig::GetZoomPosition)
                                                  .Writes(&IParamViewerConfig::SetZoomPosition)
                                                  .FollowsChanges(&config.GetZoomPositionChangedEvent())
                                                  .Make();
                                          });
    return count && zoom && offset;
}

// Reads IsVertical, so true publishes 1, shown with the text "vertical". Writing sets the viewer's
// vertical flag. No change event is followed.
bool PublishCurveOrientation(ISkinBuildContext& context, ICurveViewer& viewer,
                             const IConstNamedAttributes& attributes, const char* prefix)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, prefix);
    return publisher.Publish(kOrientation,
                             [&viewer]
                             {
                                 return WrapperOver<CCurveViewerFlagProperty>(viewer)
                                     .Reads(&ICurveViewer::IsVertical)
                                     .Writes(&ICurveViewer::SetVertical)
                                     .Make();
                             });
}

// Read-only: the viewer's position is followed through its change and capture events but never
// written.
bool PublishMeterValue(ISkinBuildContext& context, IParamViewer& viewer,
                       const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelContext().GetTargetModel(),
                                 context.GetModelContext().GetExposure(), attributes, nullptr);
    return publisher.Publish(kMeterValue,
                             [&viewer]
                             {
                                 // Like the control value it follows captures, but it has no
                                 // Writes and no CapturesThrough, so the model can only watch it.
                                 return WrapperOver<CViewerValueProperty>(viewer)
                                     .Reads(&IParamViewer::GetPosition)
                                     .FollowsChanges(&viewer.GetPositionChangedEvent())
                                     .FollowsCaptures(&viewer.GetBeginCaptureEvent(),
                                                      &viewer.GetEndCaptureEvent())
                                     .Make();
                             });
}

} // namespace Zindel::SkinEngine
