// The base of every object that may be destroyed through an interface pointer.
#pragma once

namespace Zindel::Core
{

class IDestroy
{
public:
    virtual ~IDestroy() = default;
};

} // namespace Zindel::Core
