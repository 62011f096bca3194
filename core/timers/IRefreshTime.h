// A period in milliseconds that can be read and set.
#pragma once

namespace Zindel::Core
{

class IRefreshTime
{
public:
    virtual void SetRefreshTime(int ms) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() = default;
};

} // namespace Zindel::Core
