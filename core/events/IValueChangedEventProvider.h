// The interface of every observable value: it hands out its value-changed event.
#pragma once

#include "core/events/IEventProvider.h"
#include "core/runtime/InterfaceIds.h"

namespace Zindel::Core
{

class IValueChangedEventProvider
{
public:
    static constexpr const char* kInterfaceId = Runtime::InterfaceIds::kValueChangedEventProvider;

    virtual IEventProvider& GetValueChangedEvent() = 0;
    virtual ~IValueChangedEventProvider() = default;
};

} // namespace Zindel::Core
