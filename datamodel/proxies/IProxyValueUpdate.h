// The interface of a proxy that delivers a pending change of its source to its own listeners.
#pragma once

namespace Zindel::DataModel
{

class IProxyValueUpdate
{
public:
    // Runs on the proxy's own thread; does nothing when no change is pending.
    virtual void Update() = 0;
    virtual ~IProxyValueUpdate() = default;
};

} // namespace Zindel::DataModel
