// The interfaces of a collection of items built from a count: its read-only view and its resizable form.
#pragma once

#include "core/containers/IConstCount.h"
#include "core/events/IDisconnect.h"
#include "core/events/IEventProvider.h"
#include "core/events/TIArgEventProvider.h"
#include "core/runtime/InterfaceIds.h"

namespace Zindel::DataModel
{

// The count-changing event receives the new count before any item changes; the changed event fires
// once the items match the new count.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    static constexpr const char* kInterfaceId = Runtime::InterfaceIds::kConstCollection;

    ~IConstCollection() override = default;
    virtual Core::TIArgEventProvider<int>& GetCountChangingEvent() = 0;
    virtual Core::IEventProvider& GetChangedEvent() = 0;
};

class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
public:
    static constexpr const char* kInterfaceId = Runtime::InterfaceIds::kCollection;

    ~ICollection() override = default;
};

} // namespace Zindel::DataModel
