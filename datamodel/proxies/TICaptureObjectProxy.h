// The interfaces of a proxy capture object: it stands in for a source of the same kind.
#pragma once

#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/proxies/IProxyValueUpdate.h"

namespace Zindel::DataModel
{

// TConstObject is a TIConstCaptureObject<T, Info>. The proxy raises its own events on its own
// thread, whatever thread its source notifies on.
template <class TConstObject>
class TIConstCaptureObjectProxy : public virtual TConstObject, public virtual IProxyValueUpdate
{
public:
    ~TIConstCaptureObjectProxy() override = default;
};

// TObject is the TICaptureObject<T, Info> matching TConstObject; writes and gestures reach the source.
template <class TConstObject, class TObject>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<TConstObject>, public virtual TObject
{
public:
    ~TICaptureObjectProxy() override = default;
};

} // namespace Zindel::DataModel
