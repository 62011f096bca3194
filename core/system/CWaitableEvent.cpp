// An event that wakes one waiter and clears itself when a wait consumes it.
#include "core/system/CWaitableEvent.h"

#include "core/system/EventWait.h"

namespace Zindel::System
{

CWaitableEvent::CWaitableEvent(bool initiallySet) : m_set(initiallySet)
{
    EventWait::InitCondition(m_condition);
    pthread_mutex_init(&m_mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CWaitableEvent::Set()
{
    pthread_mutex_lock(&m_mutex);
    m_set = true;
    const bool signalled = pthread_cond_signal(&m_condition) == 0;
    pthread_mutex_unlock(&m_mutex);
    return signalled;
}

bool CWaitableEvent::Wait(int ms)
{
    pthread_mutex_lock(&m_mutex);
    const bool worked = EventWait::WaitForFlag(m_condition, m_mutex, m_set, ms);
    if (worked)
    {
        // Consumes the event when it ended the wait; after a time-out it is clear anyway.
        m_set = false;
    }
    pthread_mutex_unlock(&m_mutex);
    return worked;
}

} // namespace Zindel::System
