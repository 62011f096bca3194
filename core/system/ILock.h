// The lock interface behind every lock of the system.
#pragma once

namespace Zindel::Core
{

class ILock
{
public:
    virtual void Lock() = 0;
    // Returns the platform's result: 0 when the lock was released.
    virtual int Unlock() = 0;
    virtual ~ILock() = default;
};

} // namespace Zindel::Core
