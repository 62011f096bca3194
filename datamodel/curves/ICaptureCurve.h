// The read-only and writable curve interfaces: capture objects whose value is a function of one variable.
#pragma once

#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstCurveInfo.h"
#include "math/functions/IFunction.h"

namespace Zindel::DataModel::Objects
{

// GetValue hands out the curve's own function: the caller neither keeps nor frees it, and it is valid
// until the next SetValue or the curve's end.
using IConstCaptureCurve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
// SetValue keeps a clone; the caller keeps what it passed.
using ICaptureCurve = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;

} // namespace Zindel::DataModel::Objects
