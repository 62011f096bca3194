// The three formula objects of a skin model, compiled once here.
#include "skin/model/FormulaObjects.h"

namespace Zindel::DataModel::Objects
{

template class TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                          TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
template class TParametrizedCaptureObject<
    Math::IFunction, CConstCaptureCurve,
    TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>>;
template class TParametrizedCaptureObject<
    Math::IBinaryFunction, CConstCaptureSurface,
    TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>>;

} // namespace Zindel::DataModel::Objects
