// Commands that return a result: without an argument, and with one argument, bound to a member function.
#pragma once

namespace Zindel::Core
{

template <class R>
class TIReturnCommand
{
public:
    virtual R Execute() = 0;
    virtual ~TIReturnCommand() = default;
};

template <class R, class A>
class TIArgReturnCommand
{
public:
    virtual R Execute(A argument) = 0;
    virtual ~TIArgReturnCommand() = default;
};

// Calls the member on an owner it does not own; a virtual member is called through the owner's table.
template <class C, class R>
class TReturnCommand : public TIReturnCommand<R>
{
public:
    using TMethod = R (C::*)();

    TReturnCommand(C* owner, TMethod method) : m_owner(owner), m_method(method) {}
    R Execute() override { return (m_owner->*m_method)(); }

private:
    C* m_owner;
    TMethod m_method;
};

template <class C, class R, class A>
class TArgReturnCommand : public TIArgReturnCommand<R, A>
{
public:
    using TMethod = R (C::*)(A);

    TArgReturnCommand(C* owner, TMethod method) : m_owner(owner), m_method(method) {}
    R Execute(A argument) override { return (m_owner->*m_method)(argument); }

private:
    C* m_owner;
    TMethod m_method;
};

} // namespace Zindel::Core
