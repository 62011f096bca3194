// The non-visual object through which a curve widget maps a curve onto its area.
#pragma once

#include "core/capture/ICapture.h"
#include "datamodel/controls/IParamViewerConfig.h"
#include "datamodel/curves/ICaptureCurve.h"

namespace Zindel::DataModel::Controls
{

// One display configuration per axis; positions on both axes are normalised to 0..1. The capture
// events relay the curve's own.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    // Null only for a viewer that was never given a curve.
    virtual Objects::IConstCaptureCurve* GetCurve() const = 0;
    // The curve's y position at the x position; with clamp it stays within 0..1.
    virtual float GetValuePosition(bool clamp, float position) const = 0;
    virtual void ResetStepsCounts() = 0;
    // Notified on every change that can alter the drawing.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    // Notified on a change of either configuration or of the orientation, before the changed event.
    virtual Core::IEventProvider& GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
    ~ICurveViewer() override = default;
};

} // namespace Zindel::DataModel::Controls
