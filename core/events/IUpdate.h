// The interface of an object that brings itself up to date on request.
#pragma once

namespace Zindel::Core
{

class IUpdate
{
public:
    virtual void Update() = 0;
    virtual ~IUpdate() = default;
};

} // namespace Zindel::Core
