// The command interfaces: an operation without arguments, and one that takes one argument.
#pragma once

namespace Zindel::Core
{

class ICommand
{
public:
    virtual void Execute() = 0;
    virtual ~ICommand() = default;
};

template <class T>
class TIArgCommand
{
public:
    virtual void Execute(T argument) = 0;
    virtual ~TIArgCommand() = default;
};

} // namespace Zindel::Core
