// The interface through which a viewer or control is pointed at another object.
#pragma once

namespace Zindel::Core
{

// The object is not owned; each implementation says whether null is accepted.
template <class T>
class TIConnect
{
public:
    virtual void Connect(T* object) = 0;
    virtual ~TIConnect() = default;
};

} // namespace Zindel::Core
