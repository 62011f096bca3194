// An event that stays set until it is reset and wakes every waiter.
#include "core/system/CEvent.h"

#include "core/system/EventWait.h"

namespace Zindel::System
{

CEvent::CEvent(bool initiallySet) : m_set(initiallySet)
{
    EventWait::InitCondition(m_condition);
    pthread_mutex_init(&m_mutex, nullptr);
}

CEvent::~CEvent()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CEvent::Set()
{
    pthread_mutex_lock(&m_mutex);
    m_set = true;
    // Broadcast wakes every waiter, and each one finds m_set true because nothing clears it. The
    // result tells whether the broadcast succeeded.
    const bool woken = pthread_cond_broadcast(&m_condition) == 0;
    pthread_mutex_unlock(&m_mutex);
    return woken;
}

bool CEvent::Reset()
{
    pthread_mutex_lock(&m_mutex);
    // Wakes nobody, so a thread already waiting keeps waiting for the next Set.
    m_set = false;
    pthread_mutex_unlock(&m_mutex);
    return true;
}

bool CEvent::Wait(int ms)
{
    pthread_mutex_lock(&m_mutex);
    // WaitForFlag needs the mutex held. It leaves m_set unchanged, so once the event is set, every
    // later wait ends at once.
    const bool worked = EventWait::WaitForFlag(m_condition, m_mutex, m_set, ms);
    pthread_mutex_unlock(&m_mutex);
    return worked;
}

} // namespace Zindel::System
