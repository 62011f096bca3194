// A command that runs a function: the listener tests connect to events and hand to invokers.
#pragma once

#include "core/events/ICommand.h"

#include <atomic>
#include <functional>
#include <utility>

namespace ZindelTesting
{

// Counts its own destruction when given a counter, to show who deletes it.
class CListener : public Zindel::Core::ICommand
{
public:
    explicit CListener(std::function<void()> action, std::atomic<int>* destroyed = nullptr)
        : m_action(std::move(action)), m_destroyed(destroyed)
    {
    }
    ~CListener() override
    {
        if (m_destroyed != nullptr)
        {
            ++*m_destroyed;
        }
    }
    void Execute() override { m_action(); }

private:
    std::function<void()> m_action;
    std::atomic<int>* m_destroyed;
};

} // namespace ZindelTesting
