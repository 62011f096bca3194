// A read-only parameter whose value is a surface's value at the values of two other parameters.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/surfaces/ICaptureSurface.h"

namespace Zindel::DataModel::Objects
{

// Describes itself with a copy of the surface's z-axis description, renewed whenever the surface's
// description changes. A change of any of the three sources notifies the value-changed event; their
// gestures show as one, from the first begin to the last end. No source is owned; all must be
// disconnected (or outlive the object). Used on one thread.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    using IConstParam = TIConstCaptureObject<float, IConstParamInfo>;

    CCaptureSurfaceValueParam(IConstCaptureSurface* surface, IConstParam* xParam, IConstParam* yParam);
    CCaptureSurfaceValueParam(const CCaptureSurfaceValueParam&) = delete;
    CCaptureSurfaceValueParam& operator=(const CCaptureSurfaceValueParam&) = delete;

    // Lets go of the surface, then of the x and the y parameter.
    void Disconnect() override;
    ~CCaptureSurfaceValueParam() override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetConstInfo() const override;
    // The surface at the two parameters' values (a missing parameter reads as 0); without a surface,
    // the default of the last copied description.
    float GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // Setting a source notifies nothing and leaves its captured flag as it was; each may be null.
    void SetSurface(IConstCaptureSurface* surface);
    void SetXParam(IConstParam* xParam);
    void SetYParam(IConstParam* yParam);

private:
    using CCommand = Core::TCommand<CCaptureSurfaceValueParam>;

    // One parameter source: the object, its captured flag, its value listener and its two gesture
    // listeners.
    struct SParamSource
    {
        IConstParam* param;
        bool captured;
        CCommand valueListener;
        CCommand beginListener;
        CCommand endListener;
    };

    void SetParam(SParamSource& source, IConstParam* param);
    static float ValueOf(const SParamSource& source);
    void OnSourceValueChanged();
    void OnYValueChanged();
    void OnSurfaceInfoChanged();
    void OnXBeginCapture();
    void OnXEndCapture();
    void OnYBeginCapture();
    void OnYEndCapture();
    void OnSurfaceBeginCapture();
    void OnSurfaceEndCapture();
    void BeginSourceCapture(bool& sourceCaptured);
    void EndSourceCapture(bool& sourceCaptured);

    Core::CEventProvider m_valueChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    IConstCaptureSurface* m_surface = nullptr;
    SParamSource m_x{nullptr,
                     false,
                     {*this, &CCaptureSurfaceValueParam::OnSourceValueChanged},
                     {*this, &CCaptureSurfaceValueParam::OnXBeginCapture},
                     {*this, &CCaptureSurfaceValueParam::OnXEndCapture}};
    SParamSource m_y{nullptr,
                     false,
                     {*this, &CCaptureSurfaceValueParam::OnYValueChanged},
                     {*this, &CCaptureSurfaceValueParam::OnYBeginCapture},
                     {*this, &CCaptureSurfaceValueParam::OnYEndCapture}};
    CParamInfo m_info;
    bool m_surfaceCaptured = false;
    CCommand m_valueListener{*this, &CCaptureSurfaceValueParam::OnSourceValueChanged};
    CCommand m_infoListener{*this, &CCaptureSurfaceValueParam::OnSurfaceInfoChanged};
    CCommand m_surfaceBeginListener{*this, &CCaptureSurfaceValueParam::OnSurfaceBeginCapture};
    CCommand m_surfaceEndListener{*this, &CCaptureSurfaceValueParam::OnSurfaceEndCapture};
};

} // namespace Zindel::DataModel::Objects
