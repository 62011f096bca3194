// The non-visual object through which a plot maps a surface onto its area.
#pragma once

#include "core/capture/ICapture.h"
#include "datamodel/controls/IParamViewerConfig.h"
#include "datamodel/surfaces/ICaptureSurface.h"

namespace Zindel::DataModel::Controls
{

// One display configuration per axis; positions on every axis are normalised to 0..1. The capture
// events relay the surface's own.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
    ~ISurfaceViewer() override = default;
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetZConfig() = 0;
    virtual const IParamViewerConfig& GetZConfig() const = 0;
    // The surface's z position at the x and y positions; with clamp it stays within 0..1.
    virtual float GetZPosition(bool clamp, float xPosition, float yPosition) const = 0;
    virtual void ResetStepsCounts() = 0;
    // Notified when the surface's value changes and when any configuration changes.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    // Notified on a change of any configuration, before the changed event.
    virtual Core::IEventProvider& GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
    // Null only for a viewer that was never given a surface.
    virtual Objects::IConstCaptureSurface* GetSurface() const = 0;
};

} // namespace Zindel::DataModel::Controls
