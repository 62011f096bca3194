// The interface of every observable value: it hands out its value-changed event.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::Core
{

class IValueChangedEventProvider
{
public:
    virtual IEventProvider& GetValueChangedEvent() = 0;
    virtual ~IValueChangedEventProvider() = default;
};

} // namespace Zindel::Core
