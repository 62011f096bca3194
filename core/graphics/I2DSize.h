// The size of a drawable object: its read-only view with the event sent after a change, and its setter.
#pragma once

#include "core/events/IEventProvider.h"
#include "core/geometry/C2DSize.h"

namespace Zindel::Graphics
{

class IConst2DSize
{
public:
    virtual Zindel::Core::C2DSize GetSize() const = 0;
    // Notified after the size changed.
    virtual Zindel::Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual ~IConst2DSize() = default;
};

class I2DSize : public virtual IConst2DSize
{
public:
    virtual void SetSize(const Zindel::Core::C2DSize& size) = 0;
    ~I2DSize() override = default;
};

} // namespace Zindel::Graphics
