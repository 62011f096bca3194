// Scoped locking: the lock is held from construction to destruction, on every path out.
#pragma once

#include "core/system/ILock.h"

namespace Zindel::Core
{

class CAutoLock
{
public:
    explicit CAutoLock(ILock& lock);
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;
    virtual ~CAutoLock();

private:
    ILock* m_lock;
};

} // namespace Zindel::Core
