// The waiting shared by the two events: a monotonic condition and a wait for a flag.
#pragma once

#include <pthread.h>

namespace Zindel::System::EventWait
{

// Initialises a condition whose timed waits measure deadlines on CLOCK_MONOTONIC, so
// a change of the wall clock neither stretches nor cuts a time-out.
void InitCondition(pthread_cond_t& condition);

// With the mutex held: waits until flag is set, or, for ms >= 0, until ms milliseconds have
// passed. Returns false only when the platform wait fails; a time-out is not a failure.
bool WaitForFlag(pthread_cond_t& condition, pthread_mutex_t& mutex, const bool& flag, int ms);

} // namespace Zindel::System::EventWait
