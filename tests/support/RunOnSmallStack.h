// Runs a piece of a test on a thread with a small stack, for work that must not recurse with its input.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace TestSupport
{

// The stack of a secondary thread on the platforms the plug-in is written for.
constexpr std::size_t kSmallStackBytes = 512u << 10;

// Runs `work` on a new thread with `stackBytes` of stack and waits for it; false when no such thread
// could be started (then `work` did not run).
inline bool RunOnSmallStack(const std::function<void()>& work, std::size_t stackBytes = kSmallStackBytes)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
    {
        return false;
    }
    pthread_t thread;
    const auto run = [](void* argument) -> void*
    {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    const bool started =
        pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
        pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
    {
        pthread_join(thread, nullptr);
    }
    return started;
}

} // namespace TestSupport
