// The properties that graph, pad and 3D elements publish of what they build.
#include "skin/ui/GraphProperties.h"

#include "skin/widgets/C3DObjects.h"
#include "skin/widgets/CCurveGraphics.h"
#include "skin/widgets/CGUISurfaceColorMap.h"
#include "skin/widgets/CGridGraphics.h"
#include "skin/widgets/COpenGLWidget.h"
#include "skin/widgets/CParamScratchPad.h"
#include "skin/widgets/CXYCurvesGraphics.h"
#include "skin/widgets/I3DObject.h"

#include "datamodel/objects/CStringInfo.h"

#include <cmath>
#include <memory>

namespace Zindel::SkinEngine
{

namespace
{

using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DXYZCurves;
using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CGridGraphics;
using DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using DataModel::GUIWidgets::CParamScratchPad;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;
namespace ParamKind = DataModel::Objects::ParamKind;

// The largest float maximum a property uses; the drawers refuse to draw counts they cannot hold.
constexpr float kLargest = 2147483648.0f;

const SPropertyRow kXExtraPixels{"x_extra_pixels", nullptr, ParamKind::kInteger, 0.0f, kLargest};
const SPropertyRow kYExtraPixels{"y_extra_pixels", nullptr, ParamKind::kInteger, 0.0f, kLargest};
const SPropertyRow kCurveAntiAlias{"anti_alias", nullptr, ParamKind::kBoolean, 0.0f, kLargest, "Off;On"};
const SPropertyRow kXYAntiAlias{"anti_alias", nullptr, ParamKind::kBoolean, 0.0f, 1.0f, "Off;On"};
const SPropertyRow kGraphStyle{"graph_style", nullptr, ParamKind::kInteger, 0.0f, 1.0f, "Dots;Curve"};
const SPropertyRow kPositionsCount{"positions_count", nullptr, ParamKind::kInteger, 0.0f, kLargest};

const SPropertyRow kOpacity{"opacity", nullptr, ParamKind::kReal, 0.0f, 1.0f};
const SPropertyRow kVisible{"visible", nullptr, ParamKind::kBoolean, 0.0f, 1.0f, "false;true"};
const SPropertyRow kDrawStyle{"draw_style",
                              nullptr,
                              ParamKind::kInteger,
                              1.0f,
                              2.0f,
                              "wireframe;solid",
                              nullptr,
                              nullptr,
                              nullptr,
                              false,
                              DataModel::GUIWidgets::k3DDrawWireframe};

// The rows of the 3D view that move its camera, with the getter and setter of each.
struct SViewRow
{
    SPropertyRow row;
    float (COpenGLWidget::*get)() const;
    void (COpenGLWidget::*set)(float);
    Core::IEventProvider& (COpenGLWidget::*changed)();
};
const SViewRow kViewRatios[] = {
    {{"x_ratio", nullptr, ParamKind::kReal, 0.0f, 1.0f},
     &COpenGLWidget::GetXRatio,
     &COpenGLWidget::SetXRatio,
     nullptr},
    {{"y_ratio", nullptr, ParamKind::kReal, 0.0f, 1.0f},
     &COpenGLWidget::GetYRatio,
     &COpenGLWidget::SetYRatio,
     nullptr},
    {{"z_ratio", nullptr, ParamKind::kReal, 0.0f, 1.0f},
     &COpenGLWidget::GetZRatio,
     &COpenGLWidget::SetZRatio,
     nullptr},
};
const SViewRow kViewTransform[] = {
    {{"transform.tx", nullptr, ParamKind::kReal, -10.0f, 10.0f},
     &COpenGLWidget::GetTx,
     &COpenGLWidget::SetTx,
     &COpenGLWidget::GetTxChangedEvent},
    {{"transform.ty", nullptr, ParamKind::kReal, -10.0f, 10.0f},
     &COpenGLWidget::GetTy,
     &COpenGLWidget::SetTy,
     &COpenGLWidget::GetTyChangedEvent},
    {{"transform.tz", nullptr, ParamKind::kReal, -20.0f, 0.0f},
     &COpenGLWidget::GetTz,
     &COpenGLWidget::SetTz,
     &COpenGLWidget::GetTzChangedEvent},
    {{"transform.rx", nullptr, ParamKind::kReal, -180.0f, 180.0f},
     &COpenGLWidget::GetRx,
     &COpenGLWidget::SetRx,
     &COpenGLWidget::GetRxChangedEvent},
    {{"transform.ry", nullptr, ParamKind::kReal, -180.0f, 180.0f},
     &COpenGLWidget::GetRy,
     &COpenGLWidget::SetRy,
     &COpenGLWidget::GetRyChangedEvent},
    {{"transform.rz", nullptr, ParamKind::kReal, -180.0f, 180.0f},
     &COpenGLWidget::GetRz,
     &COpenGLWidget::SetRz,
     &COpenGLWidget::GetRzChangedEvent},
};

// The renderer's texts, read-only strings.
struct STextRow
{
    SPropertyRow row;
    const char* (GUI::OpenGL::COpenGLWidgetBase::*get)() const;
};
const STextRow kViewTexts[] = {
    {{"vendor", nullptr, ParamKind::kInteger, 0.0f, 0.0f}, &GUI::OpenGL::COpenGLWidgetBase::GetGLVendor},
    {{"renderer", nullptr, ParamKind::kInteger, 0.0f, 0.0f}, &GUI::OpenGL::COpenGLWidgetBase::GetGLRenderer},
    {{"version", nullptr, ParamKind::kInteger, 0.0f, 0.0f}, &GUI::OpenGL::COpenGLWidgetBase::GetGLVersion},
};

// The scratch pad's drag ranges.
struct SPixelRangeRow
{
    SPropertyRow row;
    int (CParamScratchPad::*get)() const;
    void (CParamScratchPad::*set)(int);
};
const SPixelRangeRow kPixelRanges[] = {
    {{"x_pixel_range", nullptr, ParamKind::kInteger, 0.0f, kLargest},
     &CParamScratchPad::GetXPixelRange,
     &CParamScratchPad::SetXPixelRange},
    {{"y_pixel_range", nullptr, ParamKind::kInteger, 0.0f, kLargest},
     &CParamScratchPad::GetYPixelRange,
     &CParamScratchPad::SetYPixelRange},
    {{"z_pixel_range", nullptr, ParamKind::kInteger, 0.0f, kLargest},
     &CParamScratchPad::GetZPixelRange,
     &CParamScratchPad::SetZPixelRange},
};

// A written number held to the row's range; NaN is refused.
bool HoldToRow(const SPropertyRow& row, float& value)
{
    if (std::isnan(value))
    {
        return false;
    }
    value = value < row.min ? row.min : (value > row.max ? row.max : value);
    return true;
}

// x_extra_pixels and y_extra_pixels of any drawer that has them, read-only, following its event.
template <class TDrawer>
bool PublishExtraPixels(CPropertyPublisher& publisher, TDrawer& drawer)
{
    using TProperty = TConstProperty<TDrawer, float>;
    const auto make = [&drawer](float (TDrawer::*getter)() const)
    {
        return [&drawer, getter]
        {
            return std::make_unique<TProperty>(&drawer, getter, &drawer.GetExtraPixelsChangedEvent(), nullptr,
                                               nullptr);
        };
    };
    return publisher.Publish(kXExtraPixels, make(&TDrawer::GetXExtraPixels)) &&
           publisher.Publish(kYExtraPixels, make(&TDrawer::GetYExtraPixels));
}

} // namespace

bool PublishCurveGraphProperties(CPropertyPublisher& publisher, CCurveGraphics& drawer)
{
    using TFlag = TProperty<CCurveGraphics, bool, bool>;
    return publisher.Publish(kCurveAntiAlias,
                             [&drawer]
                             {
                                 return std::make_unique<TFlag>(&drawer, &CCurveGraphics::GetAntiAlias,
                                                                &CCurveGraphics::SetAntiAlias, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr);
                             }) &&
           PublishExtraPixels(publisher, drawer);
}

bool PublishXYGraphProperties(CPropertyPublisher& publisher, CXYCurvesGraphics& drawer)
{
    using TFlag = TProperty<CXYCurvesGraphics, bool, bool>;
    using TInteger = TProperty<CXYCurvesGraphics, int, int>;
    return publisher.Publish(kPositionsCount,
                             [&drawer]
                             {
                                 // Negative counts are kept as 0: nothing is drawn either way.
                                 return std::make_unique<TInteger>(
                                     &drawer, &CXYCurvesGraphics::GetPositionsCount,
                                     [](CXYCurvesGraphics& owner, int count)
                                     { owner.SetPositionsCount(count < 0 ? 0 : count); },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kGraphStyle,
                             [&drawer]
                             {
                                 return std::make_unique<TInteger>(
                                     &drawer, &CXYCurvesGraphics::GetGraphStyle,
                                     [](CXYCurvesGraphics& owner, int style)
                                     {
                                         owner.SetGraphStyle(style == CXYCurvesGraphics::kCurve
                                                                 ? CXYCurvesGraphics::kCurve
                                                                 : CXYCurvesGraphics::kDots);
                                     },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kXYAntiAlias,
                             [&drawer]
                             {
                                 return std::make_unique<TFlag>(&drawer, &CXYCurvesGraphics::GetAntiAlias,
                                                                &CXYCurvesGraphics::SetAntiAlias, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr);
                             }) &&
           PublishExtraPixels(publisher, drawer);
}

bool PublishGridProperties(CPropertyPublisher& publisher, CGridGraphics& drawer)
{
    return PublishExtraPixels(publisher, drawer);
}

bool PublishColorMapProperties(CPropertyPublisher& publisher, CGUISurfaceColorMapDrawer& drawer)
{
    return PublishExtraPixels(publisher, drawer);
}

bool Publish3DObjectProperties(CPropertyPublisher& publisher, I3DObject& object)
{
    using TFlag = TProperty<I3DObject, bool, bool>;
    using TNumber = TProperty<I3DObject, float, float>;
    return publisher.Publish(kOpacity,
                             [&object]
                             {
                                 return std::make_unique<TNumber>(
                                     &object, &I3DObject::GetOpacity,
                                     [](I3DObject& owner, float opacity)
                                     {
                                         if (HoldToRow(kOpacity, opacity))
                                         {
                                             owner.SetOpacity(opacity);
                                         }
                                     },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             }) &&
           publisher.Publish(kVisible,
                             [&object]
                             {
                                 return std::make_unique<TFlag>(&object, &I3DObject::IsVisible,
                                                                &I3DObject::SetVisible, nullptr, nullptr,
                                                                nullptr, nullptr, nullptr);
                             });
}

bool Publish3DColorSurfaceProperties(CPropertyPublisher& publisher, C3DColorSurface& surface)
{
    using TInteger = TProperty<C3DColorSurface, int, int>;
    return Publish3DObjectProperties(publisher, surface) &&
           publisher.Publish(kDrawStyle,
                             [&surface]
                             {
                                 return std::make_unique<TInteger>(
                                     &surface, &C3DColorSurface::GetDrawStyle,
                                     [](C3DColorSurface& owner, int style)
                                     {
                                         owner.SetDrawStyle(style <= DataModel::GUIWidgets::k3DDrawWireframe
                                                                ? DataModel::GUIWidgets::k3DDrawWireframe
                                                                : DataModel::GUIWidgets::k3DDrawSolid);
                                     },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             });
}

bool Publish3DCurvesProperties(CPropertyPublisher& publisher, C3DXYZCurves& curves)
{
    using TInteger = TProperty<C3DXYZCurves, int, int>;
    return Publish3DObjectProperties(publisher, curves) &&
           publisher.Publish(kPositionsCount,
                             [&curves]
                             {
                                 // The object draws nothing beyond its point bound, so a huge count costs
                                 // nothing; a negative one is kept as 0.
                                 return std::make_unique<TInteger>(
                                     &curves, &C3DXYZCurves::GetPositionsCount,
                                     [](C3DXYZCurves& owner, int count)
                                     { owner.SetPositionsCount(count < 0 ? 0 : count); },
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
                             });
}

bool Publish3DViewProperties(CPropertyPublisher& publisher, CGUI3DObjectViewer& view,
                             CSkinModelFactory* persistentIds)
{
    using TNumber = TProperty<COpenGLWidget, float, float>;
    Core::ICapture& capture = view.GetCapture();
    const auto publishNumber = [&](const SViewRow& entry, bool followsCapture)
    {
        const auto set = entry.set;
        const SPropertyRow* row = &entry.row;
        Core::IEventProvider* changed = entry.changed != nullptr ? &(view.*entry.changed)() : nullptr;
        Core::IEventProvider* begin = followsCapture ? &capture.GetBeginCaptureEvent() : nullptr;
        Core::IEventProvider* end = followsCapture ? &capture.GetEndCaptureEvent() : nullptr;
        return publisher.Publish(entry.row,
                                 [&view, &entry, set, row, changed, begin, end]
                                 {
                                     return std::make_unique<TNumber>(
                                         &view, entry.get,
                                         [set, row](COpenGLWidget& owner, float value)
                                         {
                                             if (HoldToRow(*row, value))
                                             {
                                                 (owner.*set)(value);
                                             }
                                         },
                                         nullptr, nullptr, changed, begin, end);
                                 });
    };
    for (const SViewRow& entry : kViewRatios)
    {
        if (!publishNumber(entry, false))
        {
            return false;
        }
    }
    for (const SViewRow& entry : kViewTransform)
    {
        const bool referenced = publisher.Lookup(entry.row) != 0;
        if (!publishNumber(entry, true))
        {
            return false;
        }
        if (referenced && persistentIds != nullptr)
        {
            persistentIds->AddPersistentId(publisher.GetName());
        }
    }
    using TText = DataModel::TConstCaptureValueWrapper<
        GUI::OpenGL::COpenGLWidgetBase, DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo,
        const char*, Core::CEventProvider>;
    for (const STextRow& entry : kViewTexts)
    {
        const int flags = publisher.Lookup(entry.row);
        if (flags == 0)
        {
            continue;
        }
        auto text = std::make_unique<TText>(&view, entry.get, nullptr, nullptr, nullptr);
        text->GetOwnInfo().SetName(publisher.GetName());
        if (!publisher.GetModel().AddReadOnlyString(
                publisher.GetName(), static_cast<TConstStringWrapper*>(text.release()), flags, 1))
        {
            return false;
        }
    }
    return true;
}

void Reference3DViewpoint(ISkinModelExposure& exposure, const char* id)
{
    if (id == nullptr || *id == '\0')
    {
        return;
    }
    CPropertyName name;
    for (const SViewRow& entry : kViewTransform)
    {
        name.Assign(id, ".", entry.row.suffix, nullptr);
        exposure.Reference(name.Get());
    }
}

int BoundPadPixelRange(int pixels)
{
    constexpr int kLargestRange = 1 << 24;
    return pixels < 1 ? 1 : (pixels > kLargestRange ? kLargestRange : pixels);
}

bool PublishScratchPadProperties(CPropertyPublisher& publisher, CParamScratchPad& pad)
{
    using TInteger = TProperty<CParamScratchPad, int, int>;
    for (const SPixelRangeRow& entry : kPixelRanges)
    {
        const auto set = entry.set;
        const bool published = publisher.Publish(entry.row,
                                                 [&pad, &entry, set]
                                                 {
                                                     return std::make_unique<TInteger>(
                                                         &pad, entry.get,
                                                         [set](CParamScratchPad& owner, int pixels)
                                                         { (owner.*set)(BoundPadPixelRange(pixels)); },
                                                         nullptr, nullptr, nullptr, nullptr, nullptr);
                                                 });
        if (!published)
        {
            return false;
        }
    }
    return true;
}

} // namespace Zindel::SkinEngine
