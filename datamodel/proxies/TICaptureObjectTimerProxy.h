// The interfaces of a proxy that delivers its source's changes on the ticks of a timer.
#pragma once

#include "core/timers/IRefreshTime.h"
#include "datamodel/proxies/TICaptureObjectProxy.h"

namespace Zindel::DataModel
{

// The refresh time is the timer's period in milliseconds.
template <class TConstObject>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<TConstObject>,
                                       public virtual Core::IRefreshTime
{
public:
    ~TIConstCaptureObjectTimerProxy() override = default;
};

template <class TConstObject, class TObject>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TConstObject>,
                                  public virtual TICaptureObjectProxy<TConstObject, TObject>
{
public:
    ~TICaptureObjectTimerProxy() override = default;
};

} // namespace Zindel::DataModel
