// Commands that call a member function without arguments on a target they do not own.
#pragma once

#include "core/events/ICommand.h"

namespace Zindel::Core
{

// A virtual member function is called through the target's table, so overrides run.
template <class C>
class TCommand : public virtual ICommand
{
public:
    using TTarget = C;
    using TMethod = void (C::*)();

    TCommand(C& target, TMethod method) : m_method(method), m_target(&target) {}

    void Execute() override { (m_target->*m_method)(); }

private:
    TMethod m_method;
    C* m_target;
};

template <class C>
class TConstCommand : public virtual ICommand
{
public:
    using TTarget = C;
    using TMethod = void (C::*)() const;

    TConstCommand(const C& target, TMethod method) : m_method(method), m_target(&target) {}

    void Execute() override { (m_target->*m_method)(); }

private:
    TMethod m_method;
    const C* m_target;
};

} // namespace Zindel::Core
