// The mapping between a parameter's values and a widget's normalised positions 0..1.
#pragma once

#include "core/events/IEventProvider.h"
#include "datamodel/links/IReverse.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "datamodel/objects/ValueCurveFunctions.h"

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Controls
{

// Positions pass through zoom, steps, reverse, the response curve and a linear or logarithmic scale on
// their way to values, and back. A steps count of -1 (any negative count) means continuous.
class IParamViewerConfig : public virtual IReverse
{
public:
    virtual const Objects::IConstParamInfo& GetParamInfo() const = 0;
    virtual void SetResponseCurve(Objects::EParamValueCurve curve) = 0;
    // Neither function is owned; both must outlive the configuration. A null function is the identity.
    virtual void SetResponseFunctions(const Math::IFunction* forward, const Math::IFunction* inverse) = 0;
    virtual void SetLogScale(bool logScale) = 0;
    virtual void SetZoom(float zoom) = 0;
    virtual float GetZoom() const = 0;
    virtual void SetZoomPosition(float position) = 0;
    virtual float GetZoomPosition() const = 0;
    // With fixed steps the steps count does not grow with the zoom.
    virtual void SetFixedSteps(bool fixedSteps) = 0;
    virtual bool IsFixedSteps() const = 0;
    virtual void SetStepsCount(int count) = 0;
    virtual int GetStepsCount() const = 0;
    virtual float GetVisibleStepsCount() const = 0;
    // The number of positions natural to the description's kind.
    virtual void ResetStepsCount() = 0;
    virtual float GetDefaultPosition(bool clamp) const = 0;
    virtual float GetStartPosition(bool clamp) const = 0;
    virtual float GetEndPosition(bool clamp) const = 0;
    // With clamp the position stays within 0..1.
    virtual float ValueToPosition(bool clamp, float value) const = 0;
    virtual float PositionToValue(float position) const = 0;
    // Notified on any change of the mapping, after the more specific events.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomPositionChangedEvent() = 0;
    virtual Core::IEventProvider& GetParamInfoReplacedEvent() = 0;
    ~IParamViewerConfig() override = default;
};

} // namespace Zindel::DataModel::Controls
