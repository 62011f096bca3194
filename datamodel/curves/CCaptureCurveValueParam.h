// A read-only parameter whose value is a curve's value at another parameter's value.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/curves/ICaptureCurve.h"
#include "datamodel/objects/CParamInfo.h"

namespace Zindel::DataModel::Objects
{

// Describes itself with a copy of the curve's y-axis description, renewed whenever the curve's
// description changes. A change of either source notifies the value-changed event; the gestures of
// both sources show as one, from the first begin to the last end. Neither source is owned; both must
// be disconnected (or outlive the object). Used on one thread.
class CCaptureCurveValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    using IConstParam = TIConstCaptureObject<float, IConstParamInfo>;

    CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstParam* xParam);
    CCaptureCurveValueParam(const CCaptureCurveValueParam&) = delete;
    CCaptureCurveValueParam& operator=(const CCaptureCurveValueParam&) = delete;

    // Lets go of the curve, then of the x parameter.
    void Disconnect() override;
    ~CCaptureCurveValueParam() override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetConstInfo() const override;
    // The curve at the x parameter's value (at 0 without an x parameter); without a curve, the default
    // of the last copied description.
    float GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // Setting a source notifies nothing and leaves its captured flag as it was; both may be null.
    void SetCurve(IConstCaptureCurve* curve);
    void SetXParam(IConstParam* xParam);

private:
    void OnSourceValueChanged();
    void OnCurveInfoChanged();
    void OnXBeginCapture();
    void OnXEndCapture();
    void OnCurveBeginCapture();
    void OnCurveEndCapture();
    void BeginSourceCapture(bool& sourceCaptured);
    void EndSourceCapture(bool& sourceCaptured);

    using CCommand = Core::TCommand<CCaptureCurveValueParam>;

    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    IConstCaptureCurve* m_curve = nullptr;
    IConstParam* m_xParam = nullptr;
    CParamInfo m_info;
    bool m_xCaptured = false;
    bool m_curveCaptured = false;
    CCommand m_valueListener{*this, &CCaptureCurveValueParam::OnSourceValueChanged};
    CCommand m_infoListener{*this, &CCaptureCurveValueParam::OnCurveInfoChanged};
    CCommand m_xBeginListener{*this, &CCaptureCurveValueParam::OnXBeginCapture};
    CCommand m_xEndListener{*this, &CCaptureCurveValueParam::OnXEndCapture};
    CCommand m_curveBeginListener{*this, &CCaptureCurveValueParam::OnCurveBeginCapture};
    CCommand m_curveEndListener{*this, &CCaptureCurveValueParam::OnCurveEndCapture};
};

} // namespace Zindel::DataModel::Objects
