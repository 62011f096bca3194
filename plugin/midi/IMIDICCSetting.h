// The mapping of one parameter to a MIDI control change, in and out.
#pragma once

#include "core/events/IEnable.h"
#include "datamodel/objects/ValueCurveFunctions.h"

namespace Zindel::Audio::Plugin
{

// The channel is 1 to 16, or 0 for any channel on an input setting; the number is the controller, 0 to
// 127. Values outside these ranges are kept as they are given; whoever sends MIDI checks them. Min and
// max are the parameter values at controller values 0 and 127 (max may lie below min), and the curve
// shapes the way between them. Setters notify only on a change: SetEnabled its own event first, every
// setter the changed event.
class IMIDICCSetting : public virtual Core::IEnable
{
public:
    ~IMIDICCSetting() override = default;
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int number) = 0;
    virtual DataModel::Objects::EParamValueCurve GetCurve() const = 0;
    virtual void SetCurve(DataModel::Objects::EParamValueCurve curve) = 0;
    virtual float GetMin() const = 0;
    virtual void SetMin(float min) = 0;
    virtual float GetMax() const = 0;
    virtual void SetMax(float max) = 0;
    virtual Core::IEventProvider& GetChangedEvent() = 0;
};

} // namespace Zindel::Audio::Plugin
