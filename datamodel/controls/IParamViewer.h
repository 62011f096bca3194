// The interface of a parameter seen as a normalised position through its own viewer configuration.
#pragma once

#include "core/capture/ICapture.h"
#include "datamodel/controls/ICaptureParam.h"
#include "datamodel/controls/IParamViewerConfig.h"

namespace Zindel::DataModel::Controls
{

// The viewer's own capture state (IConstCapture) is the gesture of its control, if it has one; the
// parameter's capture state, whoever edits it, is mirrored separately by GetParamCapture.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    ~IParamViewer() override = default;
    // The viewed object; not owned by the viewer.
    virtual IConstCaptureParam& GetParam() const = 0;
    // The parameter's value mapped by the configuration, always within 0..1.
    virtual float GetPosition() const = 0;
    virtual Core::IConstCapture& GetParamCapture() = 0;
    // Notified when the position changes, through the value or through the configuration.
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
};

} // namespace Zindel::DataModel::Controls
