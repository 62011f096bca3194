// The timer proxies over parameters: how the GUI follows a parameter that lives on another thread.
#pragma once

#include "datamodel/objects/IConstParamInfo.h"
#include "datamodel/proxies/TCaptureObjectTimerProxy.h"

namespace Zindel::DataModel::Objects
{

class CConstCaptureParamTimerProxy
    : public TConstCaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>>
{
public:
    CConstCaptureParamTimerProxy(TIConstCaptureObject<float, IConstParamInfo>& source,
                                 System::ITimerProvider& timers);
    ~CConstCaptureParamTimerProxy() override;
};

class CCaptureParamTimerProxy
    : public TCaptureObjectTimerProxy<CConstCaptureParamTimerProxy, TICaptureObject<float, IConstParamInfo>>
{
public:
    CCaptureParamTimerProxy(TICaptureObject<float, IConstParamInfo>& source, System::ITimerProvider& timers);
    ~CCaptureParamTimerProxy() override;
};

} // namespace Zindel::DataModel::Objects
