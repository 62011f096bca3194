// The interface of a parameter viewer that also edits its parameter.
#pragma once

#include "core/events/IEnable.h"
#include "datamodel/controls/IParamViewer.h"

namespace Zindel::DataModel::Controls
{

// BeginCapture and EndCapture open and close the edit gesture on the controlled parameter whatever the
// enabled state; while disabled, SetPosition and ResetToDefault do nothing.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    ~IParamControl() override = default;
    // The position is limited to 0..1 (NaN counts as 1) and mapped to a value by the configuration.
    virtual void SetPosition(float position) = 0;
    virtual void ResetToDefault() = 0;
    // Begin and end the mirrored capture of the parameter, as its own capture events do.
    virtual void MarkParamCaptured() = 0;
    virtual void MarkParamCapturedAgain() = 0;
    // Multiplies the number of steps by the fine factor; refused (left off) when the kind of the
    // parameter does not allow that many steps. A continuous configuration only keeps the flag.
    virtual void SetFineMode(bool fine) = 0;
    virtual bool IsFineMode() const = 0;
    // At least 1.
    virtual void SetFineFactor(int factor) = 0;
    virtual int GetFineFactor() const = 0;
    virtual ICaptureParam& GetControlledParam() const = 0;
    // What keyboard handlers multiply their unit step by for a large step.
    virtual float GetKeyStepFactor() const = 0;
};

} // namespace Zindel::DataModel::Controls
