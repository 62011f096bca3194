// The publication of the properties of the window, widgets, layout cells, layout
// options, parameter controls, display settings, curve viewers and meters that a skin builds.
#include "skin/ui/PropertyRows.h"
#include "skin/ui/PublishedProperties.h"
#include "skin/ui/SkinBuildSteps.h"

#include <memory>

namespace Zindel::SkinEngine
{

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
constexpr SPropertyRow kWindowLoaded = PropertyRow("window.loaded")
                                           .Title("Window Loaded")
                                           .Kind(kBoolean)
                                           .Range(0.0f, 1.0f)
                                           .Texts("Not loaded;Loaded")
                                           .ZeroDefault();

constexpr SPropertyRow kMouseOver = PropertyRow("mouse_over").Kind(kBoolean).Range(0.0f, 1.0f).ZeroDefault();
constexpr SPropertyRow kFocus = PropertyRow("focus").Kind(kBoolean).Range(0.0f, 1.0f).ZeroDefault();
using PropertyRows::kOpacity;
using PropertyRows::kWidgetVisible;

constexpr SPropertyRow kHMargin = PropertyRow("h_margin")
                                      .Title("H Margin")
                                      .Kind(kInteger)
                                      .Range(-100.0f, 100.0f)
                                      .Format("%.0f")
                                      .MinFrom("min_h_margin")
                                      .MaxFrom("max_h_margin");
constexpr SPropertyRow kVMargin = PropertyRow("v_margin")
                                      .Title("V Margin")
                                      .Kind(kInteger)
                                      .Range(-100.0f, 100.0f)
                                      .Format("%.0f")
                                      .MinFrom("min_v_margin")
                                      .MaxFrom("max_v_margin");
constexpr SPropertyRow kInternalHAlign = PropertyRow("internal_h_align")
                                             .Title("Internal H-Align")
                                             .Kind(kInteger)
                                             .Range(0.0f, 2.0f)
                                             .Texts("left;center;right");
constexpr SPropertyRow kInternalVAlign = PropertyRow("internal_v_align")
                                             .Title("Internal V-Align")
                                             .Kind(kInteger)
                                             .Range(0.0f, 2.0f)
                                             .Texts("top;center;bottom");
constexpr SPropertyRow kDisplay =
    PropertyRow("display").Title("Display").Kind(kBoolean).Range(0.0f, 1.0f).Texts("false;true");
constexpr SPropertyRow kLayoutType = PropertyRow("layout_type")
                                         .Title("Layout")
                                         .Kind(kInteger)
                                         .Range(0.0f, 2.0f)
                                         .Texts("horizontal;vertical;stack");
constexpr SPropertyRow kSpacing = PropertyRow("spacing")
                                      .Title("Spacing")
                                      .Kind(kInteger)
                                      .Range(-100.0f, 100.0f)
                                      .Format("%.0f")
                                      .MinFrom("min_spacing")
                                      .MaxFrom("max_spacing");

constexpr SPropertyRow kHAlign =
    PropertyRow("h_align").Title("H Align").Kind(kInteger).Range(0.0f, 2.0f).Texts("left;center;right");
constexpr SPropertyRow kVAlign =
    PropertyRow("v_align").Title("V Align").Kind(kInteger).Range(0.0f, 2.0f).Texts("top;center;bottom");
constexpr SPropertyRow kFlex =
    PropertyRow("flex").Title("Flex").Kind(kReal).Range(0.0f, 100.0f).Format("%.0f");

// Both are a normalized position, of different owners and described with different kinds: a control's as
// the integer kind, a meter's as the real kind.
constexpr SPropertyRow kControlValue = PropertyRow("value").Kind(kInteger).Range(0.0f, 1.0f);
constexpr SPropertyRow kMeterValue = PropertyRow("value").Kind(kReal).Range(0.0f, 1.0f);
using PropertyRows::kDisplayPositionsCount;
constexpr SPropertyRow kZoom = PropertyRow("zoom").Kind(kReal).Range(1.0f, 10.0f).MaxFrom("max_zoom");
constexpr SPropertyRow kOffset = PropertyRow("offset").Kind(kReal).Range(0.0f, 1.0f);
constexpr SPropertyRow kOrientation =
    PropertyRow("orientation").Kind(kBoolean).Range(0.0f, 1.0f).Texts("horizontal;vertical");

// The shown state of a widget cell, which both kinds of cell keep alike.
template <class TProperty, class TCell>
bool PublishVisibility(CPropertyPublisher& publisher, TCell& cell)
{
    return publisher.Publish(kWidgetVisible,
                             [&cell] {
                                 return WrapperOver<TProperty>(cell)
                                     .Reads(&TCell::IsWidgetShown)
                                     .Writes(&TCell::SetWidgetShown)
                                     .Make();
                             });
}

} // namespace

bool PublishWindowProperties(ISkinBuildContext& context, ISkinWindow& window)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure());
    const bool opacity = publisher.Publish(kWindowOpacity,
                                           [&window]
                                           {
                                               return WrapperOver<CWindowOpacityProperty>(window)
                                                   .Reads(&ISkinWindow::GetOpacity)
                                                   .Writes(&ISkinWindow::SetOpacity)
                                                   .Make();
                                           });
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

bool PublishWidgetProperties(ISkinBuildContext& context, GUI::IWidgetBase& widget,
                             const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, nullptr);
    GUI::IObject& object = widget;
    return publisher.Publish(kMouseOver,
                             [&widget]
                             {
                                 return WrapperOver<CMouseOverProperty>(widget)
                                     .Reads(&GUI::IWidgetBase::IsMouseOver)
                                     .FollowsChanges(&widget.GetMouseOverChangedEvent())
                                     .Make();
                             }) &&
           publisher.Publish(kFocus,
                             [&object]
                             {
                                 return WrapperOver<CObjectFlagProperty>(object)
                                     .Reads(&GUI::IObject::HasFocus)
                                     .Writes(&GUI::IObject::SetFocus)
                                     .FollowsChanges(&object.GetFocusChangedEvent())
                                     .Make();
                             }) &&
           publisher.Publish(kOpacity,
                             [&object]
                             {
                                 return WrapperOver<CObjectNumberProperty>(object)
                                     .Reads(&GUI::IObject::GetOpacity)
                                     .Writes(&GUI::IObject::SetOpacity)
                                     .FollowsChanges(&object.GetOpacityChangedEvent())
                                     .Make();
                             });
}

bool PublishWidgetVisibility(ISkinBuildContext& context, GUI::CWidgetLayoutCell& cell,
                             const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, nullptr);
    return PublishVisibility<CWidgetCellFlagProperty>(publisher, cell);
}

bool PublishWidgetVisibility(ISkinBuildContext& context, GUI::CLightWidgetLayoutCell& cell,
                             const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, nullptr);
    return PublishVisibility<CLightWidgetCellFlagProperty>(publisher, cell);
}

bool PublishGroupCellProperties(ISkinBuildContext& context, Layout::IGroupLayoutCell& cell,
                                const IConstNamedAttributes& attributes)
{
    using Layout::IGroupLayoutCell;
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, nullptr);
    const auto margin = [&cell](int (IGroupLayoutCell::*get)() const, void (IGroupLayoutCell::*set)(int))
    {
        return [&cell, get, set]
        { return WrapperOver<CGroupIntegerProperty>(cell).Reads(get).Writes(set).Make(); };
    };
    Layout::ILayoutCell& plain = cell;
    return publisher.Publish(kHMargin,
                             margin(&IGroupLayoutCell::GetHMargin, &IGroupLayoutCell::SetHMargin)) &&
           publisher.Publish(kVMargin,
                             margin(&IGroupLayoutCell::GetVMargin, &IGroupLayoutCell::SetVMargin)) &&
           publisher.Publish(
               kInternalHAlign,
               [&cell]
               {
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
                                 return WrapperOver<CCellFlagProperty>(plain)
                                     .Reads(&Layout::ILayoutCell::GetDisplay)
                                     .Writes(&Layout::ILayoutCell::SetDisplay)
                                     .Make();
                             });
}

bool PublishGroupLayoutProperties(ISkinBuildContext& context, Layout::CGroupLayoutCell& cell,
                                  const IConstNamedAttributes& attributes)
{
    using Layout::CGroupLayoutCell;
    if (!PublishGroupCellProperties(context, cell, attributes))
    {
        return false;
    }
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, nullptr);
    return publisher.Publish(kLayoutType,
                             [&cell]
                             {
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
                                 return WrapperOver<CGroupLayoutIntegerProperty>(cell)
                                     .Reads(&CGroupLayoutCell::GetSpacing)
                                     .Writes(&CGroupLayoutCell::SetSpacing)
                                     .Make();
                             });
}

bool PublishLayoutOptions(ISkinBuildContext& context, Layout::ILayoutOptions* options,
                          const IConstNamedAttributes& attributes)
{
    using Layout::ILayoutOptions;
    if (options == nullptr)
    {
        return true;
    }
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, nullptr);
    return publisher.Publish(kHAlign,
                             [options]
                             {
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
                                 return WrapperOver<COptionsNumberProperty>(*options)
                                     .Reads(&ILayoutOptions::GetFlex)
                                     .Writes(&ILayoutOptions::SetFlex)
                                     .Make();
                             });
}

bool PublishControlValue(ISkinBuildContext& context, CParamControl& control,
                         const IConstNamedAttributes& attributes, const char* prefix)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, prefix);
    return publisher.Publish(
        kControlValue,
        [&control]
        {
            return WrapperOver<CControlValueProperty>(control)
                .Reads(&CParamControl::GetPosition)
                .Writes(&CParamControl::SetPosition)
                .CapturesThrough(&CParamControl::BeginCapture, &CParamControl::EndCapture)
                .FollowsChanges(&control.GetPositionChangedEvent())
                .FollowsCaptures(&control.GetBeginCaptureEvent(), &control.GetEndCaptureEvent())
                .Make();
        });
}

bool PublishDisplaySettings(ISkinBuildContext& context, IParamViewerConfig& config,
                            const IConstNamedAttributes& attributes, const char* prefix)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, prefix);
    // Reads the positions the zoom multiplies (-1 however a continuous count grew), writes the positions
    // asked for.
    const bool count = publisher.Publish(kDisplayPositionsCount,
                                         [&config]
                                         {
                                             return WrapperOver<CDisplayIntegerProperty>(config)
                                                 .Reads(
                                                     [](IParamViewerConfig& owner)
                                                     {
                                                         const int count = owner.GetStepsCount();
                                                         return count < 0 ? -1 : count;
                                                     })
                                                 .Writes(&IParamViewerConfig::SetStepsCount)
                                                 .Make();
                                         });
    const bool zoom = publisher.Publish(kZoom,
                                        [&config]
                                        {
                                            return WrapperOver<CDisplayNumberProperty>(config)
                                                .Reads(&IParamViewerConfig::GetZoom)
                                                .Writes(&IParamViewerConfig::SetZoom)
                                                .FollowsChanges(&config.GetZoomChangedEvent())
                                                .Make();
                                        });
    const bool offset = publisher.Publish(kOffset,
                                          [&config]
                                          {
                                              return WrapperOver<CDisplayNumberProperty>(config)
                                                  .Reads(&IParamViewerConfig::GetZoomPosition)
                                                  .Writes(&IParamViewerConfig::SetZoomPosition)
                                                  .FollowsChanges(&config.GetZoomPositionChangedEvent())
                                                  .Make();
                                          });
    return count && zoom && offset;
}

bool PublishCurveOrientation(ISkinBuildContext& context, ICurveViewer& viewer,
                             const IConstNamedAttributes& attributes, const char* prefix)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, prefix);
    return publisher.Publish(kOrientation,
                             [&viewer]
                             {
                                 return WrapperOver<CCurveViewerFlagProperty>(viewer)
                                     .Reads(&ICurveViewer::IsVertical)
                                     .Writes(&ICurveViewer::SetVertical)
                                     .Make();
                             });
}

bool PublishMeterValue(ISkinBuildContext& context, IParamViewer& viewer,
                       const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(context.GetModelFactory().GetTargetModel(),
                                 context.GetModelFactory().GetExposure(), attributes, nullptr);
    return publisher.Publish(kMeterValue,
                             [&viewer]
                             {
                                 return WrapperOver<CViewerValueProperty>(viewer)
                                     .Reads(&IParamViewer::GetPosition)
                                     .FollowsChanges(&viewer.GetPositionChangedEvent())
                                     .FollowsCaptures(&viewer.GetBeginCaptureEvent(),
                                                      &viewer.GetEndCaptureEvent())
                                     .Make();
                             });
}

} // namespace Zindel::SkinEngine
