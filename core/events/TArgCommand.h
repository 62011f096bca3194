// Commands that call a member function taking one argument on a target they do not own.
#pragma once

#include "core/events/ICommand.h"

#include <utility>

namespace Zindel::Core
{

// Holds the target by pointer without owning it, so the target must outlive the command; a virtual
// member function runs the target's override.
template <class C, class T>
class TArgCommand : public virtual TIArgCommand<T>
{
public:
    using TTarget = C;
    using TArgument = T;
    using TMethod = void (C::*)(T);

    TArgCommand(C& target, TMethod method) : m_method(method), m_target(&target) {}

    // std::forward<T> moves a value argument into the member and passes a reference argument on as
    // the same reference.
    void Execute(T argument) override { (m_target->*m_method)(std::forward<T>(argument)); }

private:
    TMethod m_method;
    C* m_target;
};

template <class C, class T>
class TConstArgCommand : public virtual TIArgCommand<T>
{
public:
    using TTarget = C;
    using TArgument = T;
    using TMethod = void (C::*)(T) const;

    // The target is const, so only const member functions can be bound.
    TConstArgCommand(const C& target, TMethod method) : m_method(method), m_target(&target) {}

    void Execute(T argument) override { (m_target->*m_method)(std::forward<T>(argument)); }

private:
    TMethod m_method;
    const C* m_target;
};

} // namespace Zindel::Core
