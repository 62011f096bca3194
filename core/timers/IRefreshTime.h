// A period in milliseconds that can be read and set.
#pragma once

#include "core/runtime/InterfaceIds.h"

namespace Zindel::Core
{

class IRefreshTime
{
public:
    static constexpr const char* kInterfaceId = Runtime::InterfaceIds::kRefreshTime;

    virtual void SetRefreshTime(int ms) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() = default;
};

} // namespace Zindel::Core
