// The elements handler's publication of the properties of the window, widgets, layout cells, layout
// options, parameter controls, display settings, curve viewers and meters that a skin builds.
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/PublishedProperties.h"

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
const SPropertyRow kWindowOpacity{"window.opacity", "Window Opacity", kReal, 0.0f, 1.0f, nullptr, "%.2f"};
const SPropertyRow kWindowLoaded{"window.loaded",     "Window Loaded", kBoolean, 0.0f,    1.0f,
                                 "Not loaded;Loaded", nullptr,         nullptr,  nullptr, true};

const SPropertyRow kMouseOver{"mouse_over", nullptr, kBoolean, 0.0f,    1.0f,
                              nullptr,      nullptr, nullptr,  nullptr, true};
const SPropertyRow kFocus{"focus", nullptr, kBoolean, 0.0f, 1.0f, nullptr, nullptr, nullptr, nullptr, true};
const SPropertyRow kOpacity{"opacity", nullptr, kReal, 0.0f, 1.0f};

const SPropertyRow kVisible{"visible", nullptr, kBoolean, 0.0f, 1.0f, "Hide;Show"};

const SPropertyRow kHMargin{"h_margin", "H Margin", kInteger,       -100.0f,       100.0f,
                            nullptr,    "%.0f",     "min_h_margin", "max_h_margin"};
const SPropertyRow kVMargin{"v_margin", "V Margin", kInteger,       -100.0f,       100.0f,
                            nullptr,    "%.0f",     "min_v_margin", "max_v_margin"};
const SPropertyRow kInternalHAlign{"internal_h_align", "Internal H-Align", kInteger, 0.0f, 2.0f,
                                   "left;center;right"};
const SPropertyRow kInternalVAlign{"internal_v_align", "Internal V-Align", kInteger, 0.0f, 2.0f,
                                   "top;center;bottom"};
const SPropertyRow kDisplay{"display", "Display", kBoolean, 0.0f, 1.0f, "false;true"};
const SPropertyRow kLayoutType{"layout_type", "Layout", kInteger, 0.0f, 2.0f, "horizontal;vertical;stack"};
const SPropertyRow kSpacing{"spacing", "Spacing", kInteger,      -100.0f,      100.0f,
                            nullptr,   "%.0f",    "min_spacing", "max_spacing"};

const SPropertyRow kHAlign{"h_align", "H Align", kInteger, 0.0f, 2.0f, "left;center;right"};
const SPropertyRow kVAlign{"v_align", "V Align", kInteger, 0.0f, 2.0f, "top;center;bottom"};
const SPropertyRow kFlex{"flex", "Flex", kReal, 0.0f, 100.0f, nullptr, "%.0f"};

const SPropertyRow kControlValue{"value", nullptr, kInteger, 0.0f, 1.0f};
const SPropertyRow kPositionsCount{"positions_count", nullptr, kInteger, 0.0f, 1.0f};
const SPropertyRow kZoom{"zoom", nullptr, kReal, 1.0f, 10.0f, nullptr, nullptr, nullptr, "max_zoom"};
const SPropertyRow kOffset{"offset", nullptr, kReal, 0.0f, 1.0f};
const SPropertyRow kOrientation{"orientation", nullptr, kBoolean, 0.0f, 1.0f, "horizontal;vertical"};
const SPropertyRow kMeterValue{"value", nullptr, kReal, 0.0f, 1.0f};

// The shown state of a widget cell, which both kinds of cell keep alike.
template <class TProperty, class TCell>
bool PublishVisibility(CPropertyPublisher& publisher, TCell& cell)
{
    return publisher.Publish(kVisible,
                             [&cell]
                             {
                                 return std::make_unique<TProperty>(&cell, &TCell::IsWidgetShown,
                                                                    &TCell::SetWidgetShown, nullptr, nullptr,
                                                                    nullptr, nullptr, nullptr);
                             });
}

} // namespace

bool CSkinUIElementsHandler::PublishWindowProperties(ISkinWindow& window)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure());
    const bool opacity =
        publisher.Publish(kWindowOpacity,
                          [&window]
                          {
                              return std::make_unique<CWindowOpacityProperty>(
                                  &window, &ISkinWindow::GetOpacity, &ISkinWindow::SetOpacity, nullptr,
                                  nullptr, nullptr, nullptr, nullptr);
                          });
    const bool loaded = publisher.Publish(kWindowLoaded,
                                          [&window]
                                          {
                                              return std::make_unique<CWindowLoadedProperty>(
                                                  &window, &ISkinWindow::IsLoaded,
                                                  &window.GetLoadedChangedEvent(), nullptr, nullptr);
                                          });
    return opacity && loaded;
}

bool CSkinUIElementsHandler::PublishWidgetProperties(GUI::IWidgetBase& widget,
                                                     const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 nullptr);
    GUI::IObject& object = widget;
    return publisher.Publish(kMouseOver,
                             [&widget]
                             {
                                 return std::make_unique<CMouseOverProperty>(
                                     &widget, &GUI::IWidgetBase::IsMouseOver,
                                     &widget.GetMouseOverChangedEvent(), nullptr, nullptr);
                             }) &&
           publisher.Publish(kFocus,
                             [&object]
                             {
                                 return std::make_unique<CObjectFlagProperty>(
                                     &object, &GUI::IObject::HasFocus, &GUI::IObject::SetFocus, nullptr,
                                     nullptr, &object.GetFocusChangedEvent(), nullptr, nullptr);
                             }) &&
           publisher.Publish(kOpacity,
                             [&object]
                             {
                                 return std::make_unique<CObjectNumberProperty>(
                                     &object, &GUI::IObject::GetOpacity, &GUI::IObject::SetOpacity, nullptr,
                                     nullptr, &object.GetOpacityChangedEvent(), nullptr, nullptr);
                             });
}

bool CSkinUIElementsHandler::PublishWidgetVisibility(GUI::CWidgetLayoutCell& cell,
                                                     const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 nullptr);
    return PublishVisibility<CWidgetCellFlagProperty>(publisher, cell);
}

bool CSkinUIElementsHandler::PublishWidgetVisibility(GUI::CLightWidgetLayoutCell& cell,
                                                     const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 nullptr);
    return PublishVisibility<CLightWidgetCellFlagProperty>(publisher, cell);
}

bool CSkinUIElementsHandler::PublishGroupCellProperties(Layout::IGroupLayoutCell& cell,
                                                        const IConstNamedAttributes& attributes)
{
    using Layout::IGroupLayoutCell;
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 nullptr);
    const auto margin = [&cell](int (IGroupLayoutCell::*get)() const, void (IGroupLayoutCell::*set)(int))
    {
        return [&cell, get, set]
        {
            return std::make_unique<CGroupIntegerProperty>(&cell, get, set, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr);
        };
    };
    Layout::ILayoutCell& plain = cell;
    return publisher.Publish(kHMargin,
                             margin(&IGroupLayoutCell::GetHMargin, &IGroupLayoutCell::SetHMargin)) &&
           publisher.Publish(kVMargin,
                             margin(&IGroupLayoutCell::GetVMargin, &IGroupLayoutCell::SetVMargin)) &&
           publisher.Publish(kInternalHAlign,
                             [&cell]
                             {
                                 return std::make_unique<CGroupHAlignProperty>(
                                     &cell,
                                     [](IGroupLayoutCell& owner)
                                     { return static_cast<Core::Align::EHAlign>(owner.GetInternalHAlign()); },
                                     [](IGroupLayoutCell& owner, Core::Align::EHAlign align)
                                     { owner.SetInternalHAlign(align); },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kInternalVAlign,
                             [&cell]
                             {
                                 return std::make_unique<CGroupVAlignProperty>(
                                     &cell,
                                     [](IGroupLayoutCell& owner)
                                     { return static_cast<Core::Align::EVAlign>(owner.GetInternalVAlign()); },
                                     [](IGroupLayoutCell& owner, Core::Align::EVAlign align)
                                     { owner.SetInternalVAlign(align); },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kDisplay,
                             [&plain]
                             {
                                 return std::make_unique<CCellFlagProperty>(
                                     &plain, &Layout::ILayoutCell::GetDisplay,
                                     &Layout::ILayoutCell::SetDisplay, nullptr, nullptr, nullptr, nullptr,
                                     nullptr);
                             });
}

bool CSkinUIElementsHandler::PublishGroupLayoutProperties(Layout::CGroupLayoutCell& cell,
                                                          const IConstNamedAttributes& attributes)
{
    using Layout::CGroupLayoutCell;
    if (!PublishGroupCellProperties(cell, attributes))
    {
        return false;
    }
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 nullptr);
    return publisher.Publish(kLayoutType,
                             [&cell]
                             {
                                 return std::make_unique<CGroupLayoutTypeProperty>(
                                     &cell,
                                     [](CGroupLayoutCell& owner)
                                     { return static_cast<Layout::ELayoutType>(owner.GetLayoutType()); },
                                     [](CGroupLayoutCell& owner, Layout::ELayoutType type)
                                     { owner.SetLayoutType(type); },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kSpacing,
                             [&cell]
                             {
                                 return std::make_unique<CGroupLayoutIntegerProperty>(
                                     &cell, &CGroupLayoutCell::GetSpacing, &CGroupLayoutCell::SetSpacing,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             });
}

bool CSkinUIElementsHandler::PublishLayoutOptions(Layout::ILayoutOptions* options,
                                                  const IConstNamedAttributes& attributes)
{
    using Layout::ILayoutOptions;
    if (options == nullptr)
    {
        return true;
    }
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 nullptr);
    return publisher.Publish(kHAlign,
                             [options]
                             {
                                 return std::make_unique<COptionsHAlignProperty>(
                                     options,
                                     [](ILayoutOptions& owner)
                                     { return static_cast<Core::Align::EHAlign>(owner.GetHAlign()); },
                                     [](ILayoutOptions& owner, Core::Align::EHAlign align)
                                     { owner.SetHAlign(align); },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kVAlign,
                             [options]
                             {
                                 return std::make_unique<COptionsVAlignProperty>(
                                     options,
                                     [](ILayoutOptions& owner)
                                     { return static_cast<Core::Align::EVAlign>(owner.GetVAlign()); },
                                     [](ILayoutOptions& owner, Core::Align::EVAlign align)
                                     { owner.SetVAlign(align); },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kFlex,
                             [options]
                             {
                                 return std::make_unique<COptionsNumberProperty>(
                                     options, &ILayoutOptions::GetFlex, &ILayoutOptions::SetFlex, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
                             });
}

bool CSkinUIElementsHandler::PublishControlValue(CParamControl& control,
                                                 const IConstNamedAttributes& attributes, const char* prefix)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 prefix);
    return publisher.Publish(kControlValue,
                             [&control]
                             {
                                 return std::make_unique<CControlValueProperty>(
                                     &control, &CParamControl::GetPosition, &CParamControl::SetPosition,
                                     &CParamControl::BeginCapture, &CParamControl::EndCapture,
                                     &control.GetPositionChangedEvent(), &control.GetBeginCaptureEvent(),
                                     &control.GetEndCaptureEvent());
                             });
}

bool CSkinUIElementsHandler::PublishDisplaySettings(IParamViewerConfig& config,
                                                    const IConstNamedAttributes& attributes,
                                                    const char* prefix)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 prefix);
    // Reads the positions the zoom multiplies (-1 however a continuous count grew), writes the positions
    // asked for.
    const bool count = publisher.Publish(kPositionsCount,
                                         [&config]
                                         {
                                             return std::make_unique<CDisplayIntegerProperty>(
                                                 &config,
                                                 [](IParamViewerConfig& owner)
                                                 {
                                                     const int count = owner.GetStepsCount();
                                                     return count < 0 ? -1 : count;
                                                 },
                                                 &IParamViewerConfig::SetStepsCount, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr);
                                         });
    const bool zoom =
        publisher.Publish(kZoom,
                          [&config]
                          {
                              return std::make_unique<CDisplayNumberProperty>(
                                  &config, &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom,
                                  nullptr, nullptr, &config.GetZoomChangedEvent(), nullptr, nullptr);
                          });
    const bool offset = publisher.Publish(kOffset,
                                          [&config]
                                          {
                                              return std::make_unique<CDisplayNumberProperty>(
                                                  &config, &IParamViewerConfig::GetZoomPosition,
                                                  &IParamViewerConfig::SetZoomPosition, nullptr, nullptr,
                                                  &config.GetZoomPositionChangedEvent(), nullptr, nullptr);
                                          });
    return count && zoom && offset;
}

bool CSkinUIElementsHandler::PublishCurveOrientation(ICurveViewer& viewer,
                                                     const IConstNamedAttributes& attributes,
                                                     const char* prefix)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 prefix);
    return publisher.Publish(kOrientation,
                             [&viewer]
                             {
                                 return std::make_unique<CCurveViewerFlagProperty>(
                                     &viewer, &ICurveViewer::IsVertical, &ICurveViewer::SetVertical, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
                             });
}

bool CSkinUIElementsHandler::PublishMeterValue(IParamViewer& viewer, const IConstNamedAttributes& attributes)
{
    CPropertyPublisher publisher(m_modelFactory.GetTargetModel(), m_modelFactory.GetExposure(), attributes,
                                 nullptr);
    return publisher.Publish(kMeterValue,
                             [&viewer]
                             {
                                 return std::make_unique<CViewerValueProperty>(
                                     &viewer, &IParamViewer::GetPosition, &viewer.GetPositionChangedEvent(),
                                     &viewer.GetBeginCaptureEvent(), &viewer.GetEndCaptureEvent());
                             });
}

} // namespace Zindel::SkinEngine
