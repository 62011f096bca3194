// The properties that graph, pad and 3D elements publish of what they build: the extra pixels a zoom adds,
// anti-aliasing, the style and point count of an XY plot, the 3D objects' look, the 3D view's camera and
// renderer texts, and the scratch pad's drag ranges.
#pragma once

#include "skin/model/ISkinModelContext.h"
#include "skin/ui/PublishedProperties.h"

namespace Zindel::DataModel::GUIWidgets
{
class CCurveGraphics;
class CGridGraphics;
class CGUISurfaceColorMapDrawer;
class CXYCurvesGraphics;
class C3DColorSurface;
class C3DXYZCurves;
class CParamScratchPad;
} // namespace Zindel::DataModel::GUIWidgets

namespace Zindel::GUI::OpenGL
{
class I3DObject;
class CGUI3DObjectViewer;
} // namespace Zindel::GUI::OpenGL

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

// A 3D object's opacity and visibility. The two below publish them too, besides their own rows.
bool Publish3DObjectProperties(CPropertyPublisher& publisher, GUI::OpenGL::I3DObject& object);
// The colour surface's draw style (1 wireframe, 2 solid; a write outside them takes the nearer one).
bool Publish3DColorSurfaceProperties(CPropertyPublisher& publisher,
                                     DataModel::GUIWidgets::C3DColorSurface& surface);
// The 3D curve's point count; negative writes are kept as 0 and draw nothing.
bool Publish3DCurvesProperties(CPropertyPublisher& publisher, DataModel::GUIWidgets::C3DXYZCurves& curves);

// The 3D view's axis ratios, its view transform (angles in degrees) and its renderer's vendor, renderer and
// version texts. A written number is held to its row's range and a NaN is ignored, so that the view's
// matrix stays finite. With a model factory, every transform property that was published is also listed
// as persistent, so that the view point is saved with the skin model's state.
bool Publish3DViewProperties(CPropertyPublisher& publisher, GUI::OpenGL::CGUI3DObjectViewer& view,
                             ISkinModelContext* persistentIds);
// Marks the six transform names of the view with that id as referenced, so that they are published even
// when nothing else in the skin uses them. Nothing for a null or empty id.
void Reference3DViewpoint(ISkinModelExposure& exposure, const char* id);

// A drag range in pixels as the pads can hold it: at least 1 (drags are divided by it) and at most 2^24,
// which the pads' float ranges keep exactly and read back without overflowing an int.
int BoundPadPixelRange(int pixels);
// The scratch pad's x, y and z drag ranges in pixels; they read back as the range + 0.5, truncated.
// Written ranges are bounded as above.
bool PublishScratchPadProperties(CPropertyPublisher& publisher, DataModel::GUIWidgets::CParamScratchPad& pad);

} // namespace Zindel::SkinEngine
