// Instantiates the eight multi-thread proxies in full, so that building the library checks every member.
#include "datamodel/proxies/MTProxies.h"

namespace Zindel::DataModel
{

// Read-only parameter: a float value held through CParamFloatValueHolder. An explicit
// instantiation compiles every member, including members that no caller uses yet, and it is the
// same type as the CConstParamMTProxy alias.
template class TConstCaptureValueMTProxy<TIConstCaptureObject<float, Objects::IConstParamInfo>,
                                         Objects::IConstParamInfo, float, Objects::CParamFloatValueHolder>;
// Writable parameter: W is the writable capture object and C its read-only view, which the base
// read-only proxy is built on.
template class TCaptureValueMTProxy<TICaptureObject<float, Objects::IConstParamInfo>,
                                    TIConstCaptureObject<float, Objects::IConstParamInfo>,
                                    Objects::IConstParamInfo, float, Objects::CParamFloatValueHolder>;
// Read-only string: the value is a const char*, and CStringValueHolder moves the text between
// threads.
template class TConstCaptureValueMTProxy<TIConstCaptureObject<const char*, Objects::IConstStringInfo>,
                                         Objects::IConstStringInfo, const char*, Objects::CStringValueHolder>;
template class TCaptureValueMTProxy<TICaptureObject<const char*, Objects::IConstStringInfo>,
                                    TIConstCaptureObject<const char*, Objects::IConstStringInfo>,
                                    Objects::IConstStringInfo, const char*, Objects::CStringValueHolder>;
// Read-only curve: T is const IFunction&, and F is IFunction, which the proxy clones. No holder
// argument is taken.
template class TConstObjectMTProxy<TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                                   Objects::IConstCurveInfo, Math::IFunction>;
template class TObjectMTProxy<TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                              TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                              Objects::IConstCurveInfo, Math::IFunction>;
// The surface pair follows the curve pair, with IBinaryFunction as the cloned function.
template class TConstObjectMTProxy<
    TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>,
    Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
template class TObjectMTProxy<TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>,
                              TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>,
                              Objects::IConstSurfaceInfo, Math::IBinaryFunction>;

} // namespace Zindel::DataModel
