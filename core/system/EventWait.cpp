// The waiting shared by the two events: a monotonic condition and a wait for a flag.
#include "core/system/EventWait.h"

#include <cerrno>
#include <ctime>

namespace Zindel::System::EventWait
{

namespace
{

timespec DeadlineAfter(int ms)
{
    constexpr long nanosecondsPerSecond = 1000000000L;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += ms / 1000;
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= nanosecondsPerSecond)
    {
        deadline.tv_nsec -= nanosecondsPerSecond;
        deadline.tv_sec += 1;
    }
    return deadline;
}

} // namespace

void InitCondition(pthread_cond_t& condition)
{
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&condition, &attributes);
    pthread_condattr_destroy(&attributes);
}

bool WaitForFlag(pthread_cond_t& condition, pthread_mutex_t& mutex, const bool& flag, int ms)
{
    if (ms < 0)
    {
        // A wake-up that finds the flag clear waits again: an untimed wait ends only once set.
        while (!flag)
        {
            if (pthread_cond_wait(&condition, &mutex) != 0)
            {
                return false;
            }
        }
        return true;
    }
    const timespec deadline = DeadlineAfter(ms);
    while (!flag)
    {
        const int result = pthread_cond_timedwait(&condition, &mutex, &deadline);
        if (result == ETIMEDOUT)
        {
            return true;
        }
        if (result != 0)
        {
            return false;
        }
    }
    return true;
}

} // namespace Zindel::System::EventWait
