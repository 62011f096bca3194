// The properties that graph elements publish of their drawers: the extra pixels a zoom adds, anti-aliasing,
// and the style and point count of an XY plot.
#pragma once

#include "skin/ui/PublishedProperties.h"

namespace Zindel::DataModel::GUIWidgets
{
class CCurveGraphics;
class CGridGraphics;
class CGUISurfaceColorMapDrawer;
class CXYCurvesGraphics;
} // namespace Zindel::DataModel::GUIWidgets

namespace Zindel::SkinEngine
{

// Each publishes the rows of its drawer through the publisher, up to the first refusal; true when nothing
// was refused. The drawer must outlive the skin model's use of the properties (the skin UI's life).
bool PublishCurveGraphProperties(CPropertyPublisher& publisher,
                                 DataModel::GUIWidgets::CCurveGraphics& drawer);
bool PublishXYGraphProperties(CPropertyPublisher& publisher,
                              DataModel::GUIWidgets::CXYCurvesGraphics& drawer);
bool PublishGridProperties(CPropertyPublisher& publisher, DataModel::GUIWidgets::CGridGraphics& drawer);
bool PublishColorMapProperties(CPropertyPublisher& publisher,
                               DataModel::GUIWidgets::CGUISurfaceColorMapDrawer& drawer);

} // namespace Zindel::SkinEngine
