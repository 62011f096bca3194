// A plain command that runs an argument command with an argument stored at construction.
#pragma once

#include "core/events/ICommand.h"

#include <type_traits>
#include <utility>

namespace Zindel::Core
{

// A value, or a const reference to a type that can be copied, is stored as a copy (a rectangle
// passed by const reference is kept by value, so a queued command never refers to a
// temporary). Any other reference (to a stream the member writes into, or to an abstract
// function) is stored as a reference: the wrapper never owns what a pointer or reference
// argument refers to.
template <class T>
using TStoredArgument =
    std::conditional_t<std::is_reference_v<T> && !(std::is_const_v<std::remove_reference_t<T>> &&
                                                   std::is_copy_constructible_v<std::decay_t<T>>),
                       T, std::decay_t<T>>;

// A is an argument command type (`TArgCommand` or `TConstArgCommand`).
template <class A>
class TArgCommandWrapper : public virtual ICommand
{
public:
    using TArgument = typename A::TArgument;
    using TStored = TStoredArgument<TArgument>;

    TArgCommandWrapper(const A& command, TStored argument)
        : m_command(command), m_argument(std::forward<TStored>(argument))
    {
    }

    // Builds the argument command in place from its target and member function.
    template <class Target>
    TArgCommandWrapper(Target& target, typename A::TMethod method, TStored argument)
        : m_command(target, method), m_argument(std::forward<TStored>(argument))
    {
    }

    void Execute() override { m_command.Execute(static_cast<TArgument>(m_argument)); }

private:
    A m_command;
    TStored m_argument;
};

} // namespace Zindel::Core
