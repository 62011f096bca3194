// The properties that graph elements publish of their drawers.
#include "skin/ui/GraphProperties.h"

#include "skin/widgets/CCurveGraphics.h"
#include "skin/widgets/CGUISurfaceColorMap.h"
#include "skin/widgets/CGridGraphics.h"
#include "skin/widgets/CXYCurvesGraphics.h"

#include <cmath>
#include <memory>

namespace Zindel::SkinEngine
{

namespace
{

using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CGridGraphics;
using DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using DataModel::GUIWidgets::CXYCurvesGraphics;
namespace ParamKind = DataModel::Objects::ParamKind;

// The largest float maximum a property uses; the drawers refuse to draw counts they cannot hold.
constexpr float kLargest = 2147483648.0f;

const SPropertyRow kXExtraPixels{"x_extra_pixels", nullptr, ParamKind::kInteger, 0.0f, kLargest};
const SPropertyRow kYExtraPixels{"y_extra_pixels", nullptr, ParamKind::kInteger, 0.0f, kLargest};
const SPropertyRow kCurveAntiAlias{"anti_alias", nullptr, ParamKind::kBoolean, 0.0f, kLargest, "Off;On"};
const SPropertyRow kXYAntiAlias{"anti_alias", nullptr, ParamKind::kBoolean, 0.0f, 1.0f, "Off;On"};
const SPropertyRow kGraphStyle{"graph_style", nullptr, ParamKind::kInteger, 0.0f, 1.0f, "Dots;Curve"};
const SPropertyRow kPositionsCount{"positions_count", nullptr, ParamKind::kInteger, 0.0f, kLargest};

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

} // namespace Zindel::SkinEngine
