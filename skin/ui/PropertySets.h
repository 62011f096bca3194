// The sets of properties that skin elements publish, each defined beside the rows its publishing code
// uses, so that the element tables and the reference page name the very rows that are published.
#pragma once

#include "skin/document/ElementInfo.h"

namespace Zindel::SkinEngine::PropertySets
{

// ElementsHandlerPublish.cpp
extern const SPropertySet kWindow;
extern const SPropertySet kWidget;
extern const SPropertySet kWidgetVisibility;
extern const SPropertySet kGroupCell;
extern const SPropertySet kGroupLayout;
extern const SPropertySet kPlacement;
extern const SPropertySet kDisplay;
extern const SPropertySet kXDisplay;
extern const SPropertySet kYDisplay;
extern const SPropertySet kZDisplay;
extern const SPropertySet kControlValue;
extern const SPropertySet kMeterValue;
extern const SPropertySet kCurveOrientation;
extern const SPropertySet kEnabled;
extern const SPropertySet kXEnabled;
extern const SPropertySet kYEnabled;
extern const SPropertySet kZEnabled;
extern const SPropertySet kXControlValue;
extern const SPropertySet kYControlValue;
extern const SPropertySet kZControlValue;
extern const SPropertySet kXZoomControl;
extern const SPropertySet kYZoomControl;
extern const SPropertySet kXOffsetControl;
extern const SPropertySet kYOffsetControl;
extern const SPropertySet kXCurveXDisplay;
extern const SPropertySet kXCurveYDisplay;
extern const SPropertySet kYCurveXDisplay;
extern const SPropertySet kYCurveYDisplay;
extern const SPropertySet kXCurveOrientation;
extern const SPropertySet kYCurveOrientation;

// GraphProperties.cpp
extern const SPropertySet kCurveGraph;
extern const SPropertySet kXYGraph;
extern const SPropertySet kExtraPixels;
extern const SPropertySet k3DObject;
extern const SPropertySet k3DColorSurface;
extern const SPropertySet k3DCurves;
extern const SPropertySet k3DView;
extern const SPropertySet k3DRenderer;
extern const SPropertySet kScratchPad;

} // namespace Zindel::SkinEngine::PropertySets
