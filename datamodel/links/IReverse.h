// The switch that turns a mapping around, shared by links, connections and viewer configurations.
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
