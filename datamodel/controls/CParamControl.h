// The parameter control that editing widgets hold: a viewer that also sets its parameter from positions.
#pragma once

#include "core/events/CEnable.h"
#include "core/events/TIConnect.h"
#include "datamodel/controls/CBaseParamViewer.h"
#include "datamodel/controls/IParamControl.h"

namespace Zindel::DataModel::Controls
{

// Enabled, fine mode off with a fine factor of 10 after construction. The controlled object is the
// viewed one, not owned. A gesture the control opened is closed on its object before the control moves
// to another object or goes, so the object is never left in a gesture nobody will end.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<ICaptureParam>
{
public:
    explicit CParamControl(ICaptureParam& param);
    ~CParamControl() override;

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    void SetEnabled(bool enabled) override;
    // Notify the control's capture events, then open or close the gesture on the parameter; each does
    // nothing when the control is already in that state.
    void BeginCapture() override;
    void EndCapture() override;
    void SetPosition(float position) override;
    void ResetToDefault() override;
    void MarkParamCaptured() override;
    // Ends the mirrored capture, so that a caller pairing the two operations leaves it as it found it.
    void MarkParamCapturedAgain() override;
    void SetFineMode(bool fine) override;
    bool IsFineMode() const override;
    void SetFineFactor(int factor) override;
    int GetFineFactor() const override;
    ICaptureParam& GetControlledParam() const override;
    float GetKeyStepFactor() const override;
    // Controls and views another object; null is ignored.
    void Connect(ICaptureParam* param) override;

private:
    static constexpr float kKeyStepFactor = 5.0f;

    Core::CEnable m_enable;
    ICaptureParam* m_controlled;
    int m_fineFactor = 10;
    bool m_fineMode = false;
};

} // namespace Zindel::DataModel::Controls
