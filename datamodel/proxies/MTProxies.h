// The eight multi-thread proxies: parameters, strings, curves and surfaces, each read-only or writable.
#pragma once

#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstCurveInfo.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "datamodel/objects/IConstStringInfo.h"
#include "datamodel/objects/IConstSurfaceInfo.h"
#include "datamodel/proxies/CParamFloatValueHolder.h"
#include "datamodel/proxies/CStringValueHolder.h"
#include "datamodel/proxies/TCaptureValueMTProxy.h"
#include "datamodel/proxies/TObjectMTProxy.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

namespace Zindel::DataModel
{

using CConstParamMTProxy =
    TConstCaptureValueMTProxy<TIConstCaptureObject<float, Objects::IConstParamInfo>, Objects::IConstParamInfo,
                              float, Objects::CParamFloatValueHolder>;
using CParamMTProxy = TCaptureValueMTProxy<TICaptureObject<float, Objects::IConstParamInfo>,
                                           TIConstCaptureObject<float, Objects::IConstParamInfo>,
                                           Objects::IConstParamInfo, float, Objects::CParamFloatValueHolder>;

using CConstStringMTProxy =
    TConstCaptureValueMTProxy<TIConstCaptureObject<const char*, Objects::IConstStringInfo>,
                              Objects::IConstStringInfo, const char*, Objects::CStringValueHolder>;
using CStringMTProxy =
    TCaptureValueMTProxy<TICaptureObject<const char*, Objects::IConstStringInfo>,
                         TIConstCaptureObject<const char*, Objects::IConstStringInfo>,
                         Objects::IConstStringInfo, const char*, Objects::CStringValueHolder>;

using CConstCurveMTProxy =
    TConstObjectMTProxy<TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                        Objects::IConstCurveInfo, Math::IFunction>;
using CCurveMTProxy = TObjectMTProxy<TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                                     TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                                     Objects::IConstCurveInfo, Math::IFunction>;

using CConstSurfaceMTProxy =
    TConstObjectMTProxy<TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>,
                        Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
using CSurfaceMTProxy =
    TObjectMTProxy<TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>,
                   TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>,
                   Objects::IConstSurfaceInfo, Math::IBinaryFunction>;

} // namespace Zindel::DataModel
