// A command with one argument that runs a function: for events whose listeners receive what changed.
#pragma once

#include "core/events/ICommand.h"

#include <functional>
#include <utility>

namespace ZindelTesting
{

template <class T>
class TArgListener : public Zindel::Core::TIArgCommand<T>
{
public:
    explicit TArgListener(std::function<void(T)> action) : m_action(std::move(action)) {}
    void Execute(T argument) override { m_action(static_cast<T>(argument)); }

private:
    std::function<void(T)> m_action;
};

} // namespace ZindelTesting
