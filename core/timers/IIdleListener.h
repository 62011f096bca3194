// The listener of a host's idle notification.
#pragma once

namespace Zindel::System
{

class IIdleListener
{
public:
    virtual void OnIdle() = 0;
    virtual ~IIdleListener() = default;
};

} // namespace Zindel::System
