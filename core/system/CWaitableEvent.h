// An event that wakes one waiter and clears itself when a wait consumes it.
#pragma once

#include <pthread.h>

namespace Zindel::System
{

// Several `Set` calls before a wait count as one. Time-outs are in milliseconds; a negative
// one waits until the event is set. `Wait` reports whether the platform wait worked, not
// whether the event was set: a time-out also returns true.
class CWaitableEvent
{
public:
    explicit CWaitableEvent(bool initiallySet);
    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;
    virtual ~CWaitableEvent();

    bool Set();
    bool Wait(int ms);

private:
    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex;
    bool m_set;
};

} // namespace Zindel::System
