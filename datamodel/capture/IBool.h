// The interfaces of a plain observable on/off setting.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::DataModel
{

class IConstBool
{
public:
    virtual bool GetValue() const = 0;
    virtual Core::IEventProvider& GetValueChangedEvent() = 0;
    virtual ~IConstBool() = default;
};

class IBool : public virtual IConstBool
{
public:
    // Stores a value that differs from the held one, then notifies the change event.
    virtual void SetValue(bool value) = 0;
    ~IBool() override = default;
};

} // namespace Zindel::DataModel
