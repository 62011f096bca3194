// The timer proxies over parameters.
#include "datamodel/proxies/CCaptureParamTimerProxy.h"

namespace Zindel::DataModel::Objects
{

// The source and timer provider go straight to the template base, which does all the proxying.
CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(
    TIConstCaptureObject<float, IConstParamInfo>& source, System::ITimerProvider& timers)
    : TConstCaptureObjectTimerProxy(source, timers)
{
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy() = default;

// The writable proxy's base takes the same pair; this class adds no state of its own.
CCaptureParamTimerProxy::CCaptureParamTimerProxy(TICaptureObject<float, IConstParamInfo>& source,
                                                 System::ITimerProvider& timers)
    : TCaptureObjectTimerProxy(source, timers)
{
}

CCaptureParamTimerProxy::~CCaptureParamTimerProxy() = default;

} // namespace Zindel::DataModel::Objects
