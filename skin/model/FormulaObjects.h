// The three formula objects of a skin model: a formula parameter, a formula curve and a formula surface.
#pragma once

#include "datamodel/curves/CConstCaptureCurve.h"
#include "datamodel/params/CConstantToCaptureParamAdapter.h"
#include "datamodel/surfaces/CConstCaptureSurface.h"
#include "skin/model/TParametrizedCaptureObject.h"

namespace Zindel::DataModel::Objects
{

using CFormulaParam = TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                 TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
using CFormulaCurve =
    TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                               TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>>;
using CFormulaSurface =
    TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                               TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>>;

// Keeps files that include this header from instantiating the formula parameter themselves; its
// one instance is defined in FormulaObjects.cpp, whose arguments must match these.
extern template class TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                 TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
// The same for the formula curve.
extern template class TParametrizedCaptureObject<
    Math::IFunction, CConstCaptureCurve,
    TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>>;
// The same for the formula surface; changing any type argument here means changing it in
// FormulaObjects.cpp too.
extern template class TParametrizedCaptureObject<
    Math::IBinaryFunction, CConstCaptureSurface,
    TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>>;

} // namespace Zindel::DataModel::Objects
