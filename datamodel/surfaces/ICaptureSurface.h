// The read-only and writable surface interfaces: capture objects whose value is a function of two variables.
#pragma once

#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstSurfaceInfo.h"
#include "math/functions/IBinaryFunction.h"

namespace Zindel::DataModel::Objects
{

// GetValue hands out the surface's own function: the caller neither keeps nor frees it, and it is valid
// until the next SetValue or the surface's end.
using IConstCaptureSurface = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;
// SetValue keeps a clone; the caller keeps what it passed.
using ICaptureSurface = TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

} // namespace Zindel::DataModel::Objects
