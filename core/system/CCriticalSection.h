// A recursive mutex: the owning thread may lock it again and must unlock it as often.
#pragma once

#include "core/system/ILock.h"

#include <pthread.h>

namespace Zindel::System
{

class CCriticalSection : public virtual Core::ILock
{
public:
    CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock() override;
    int Unlock() override;
    ~CCriticalSection() override;

private:
    pthread_mutex_t m_mutex;
};

} // namespace Zindel::System
