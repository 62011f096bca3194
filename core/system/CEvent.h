// An event that stays set until it is reset and wakes every waiter.
#pragma once

#include <pthread.h>

namespace Zindel::System
{

// Time-outs are in milliseconds; a negative one waits until the event is set. `Wait`
// reports whether the platform wait worked, not whether the event was set: a time-out
// also returns true. Waiting never changes the state.
class CEvent
{
public:
    explicit CEvent(bool initiallySet);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    virtual ~CEvent();

    bool Set();
    bool Reset();
    bool Wait(int ms);

private:
    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex;
    bool m_set;
};

} // namespace Zindel::System
