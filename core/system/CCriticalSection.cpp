// A recursive mutex: the owning thread may lock it again and must unlock it as often.
#include "core/system/CCriticalSection.h"

namespace Zindel::System
{

CCriticalSection::CCriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

void CCriticalSection::Lock()
{
    pthread_mutex_lock(&m_mutex);
}

int CCriticalSection::Unlock()
{
    return pthread_mutex_unlock(&m_mutex);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy(&m_mutex);
}

} // namespace Zindel::System
