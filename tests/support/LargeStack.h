// Runs a piece of a test on a thread of its own with a stack of a given size, for work whose recursion
// depth is part of what is tested and whose frames a sanitizer build makes several times larger.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace TestSupport
{

// Runs `work` on a new thread with `stackBytes` of stack and waits for it; false when no such thread
// could be started (then `work` did not run).
inline bool RunOnLargeStack(std::size_t stackBytes, const std::function<void()>& work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
    {
        return false;
    }
    bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0;
    pthread_t thread;
    const auto run = [](void* argument) -> void*
    {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    started =
        started && pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
    {
        pthread_join(thread, nullptr);
    }
    return started;
}

} // namespace TestSupport
