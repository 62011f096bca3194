// The property rows whose suffix more than one kind of owner publishes, side by side, each difference said
// in its row.
#pragma once

#include "datamodel/objects/IConstParamInfo.h"
#include "skin/ui/PublishedProperties.h"

namespace Zindel::SkinEngine::PropertyRows
{

// The largest float maximum a property uses; the drawers refuse to draw counts they cannot hold.
inline constexpr float kLargest = 2147483648.0f;

// Of widgets and 3D objects alike.
inline constexpr SPropertyRow kOpacity =
    PropertyRow("opacity").Kind(DataModel::Objects::ParamKind::kReal).Range(0.0f, 1.0f);

// Skins show these texts, so each owner keeps its own: a widget's visibility reads "Hide" or "Show", a 3D
// object's the words of its `visible` attribute.
inline constexpr SPropertyRow kWidgetVisible =
    PropertyRow("visible").Kind(DataModel::Objects::ParamKind::kBoolean).Range(0.0f, 1.0f).Texts("Hide;Show");
inline constexpr SPropertyRow k3DObjectVisible = PropertyRow("visible")
                                                     .Kind(DataModel::Objects::ParamKind::kBoolean)
                                                     .Range(0.0f, 1.0f)
                                                     .Texts("false;true");

// A value display's count of positions is published over the range of one position and written unclamped
// (writing 5 asks for 5); a graph's count of points is published over all the points it can hold.
inline constexpr SPropertyRow kDisplayPositionsCount =
    PropertyRow("positions_count").Kind(DataModel::Objects::ParamKind::kInteger).Range(0.0f, 1.0f);
inline constexpr SPropertyRow kGraphPositionsCount =
    PropertyRow("positions_count").Kind(DataModel::Objects::ParamKind::kInteger).Range(0.0f, kLargest);

} // namespace Zindel::SkinEngine::PropertyRows
