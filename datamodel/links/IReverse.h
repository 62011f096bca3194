// The interface of an item whose direction of mapping can be reversed, observably.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::DataModel
{

class IReverse
{
public:
    virtual void SetReverse(bool reversed) = 0;
    virtual bool IsReversed() const = 0;
    // Notified after the flag changed.
    virtual Core::IEventProvider& GetReverseChangedEvent() = 0;
    virtual ~IReverse() = default;
};

} // namespace Zindel::DataModel
