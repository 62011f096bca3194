// Scoped locking: the lock is held from construction to destruction, on every path out.
#include "core/system/CAutoLock.h"

namespace Zindel::Core
{

CAutoLock::CAutoLock(ILock& lock) : m_lock(&lock)
{
    m_lock->Lock();
}

CAutoLock::~CAutoLock()
{
    m_lock->Unlock();
}

} // namespace Zindel::Core
