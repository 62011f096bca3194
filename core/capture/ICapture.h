// The interfaces of an edit gesture ("capture") of a value: its read-only view and its writable form.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::Core
{

// Listeners of the two events bracket an interactive edit; IsCaptured tells whether one is under way.
class IConstCapture
{
public:
    virtual IEventProvider& GetBeginCaptureEvent() = 0;
    virtual IEventProvider& GetEndCaptureEvent() = 0;
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() = default;
};

// The gesture does not nest: BeginCapture while captured and EndCapture while idle do nothing. The
// flag changes first, then the matching event is notified. The gesture never touches the value.
class ICapture : public virtual IConstCapture
{
public:
    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
    ~ICapture() override = default;
};

} // namespace Zindel::Core
