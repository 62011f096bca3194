// The observable enabled state: its read-only view and its writable form.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::Core
{

class IConstEnable
{
public:
    virtual bool IsEnabled() const = 0;
    virtual IEventProvider& GetEnabledChangedEvent() = 0;
    virtual ~IConstEnable() = default;
};

class IEnable : public virtual IConstEnable
{
public:
    virtual void SetEnabled(bool enabled) = 0;
    ~IEnable() override = default;
};

} // namespace Zindel::Core
