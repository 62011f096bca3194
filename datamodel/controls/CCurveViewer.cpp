// The standard curve viewer: a curve and one viewer configuration per axis of its description.
#include "datamodel/controls/CCurveViewer.h"

namespace Zindel::DataModel::Controls
{

namespace
{

const Objects::IConstCurveInfo& InfoOf(Objects::IConstCaptureCurve* curve,
                                       const Objects::CCurveInfo& fallback)
{
    // Without a curve the viewer's own empty description stands in, so the configurations always
    // have axes to refer to.
    return curve != nullptr ? curve->GetConstInfo() : fallback;
}

} // namespace

// m_noCurveInfo is declared before both configurations, so it is built before they take its axes.
CCurveViewer::CCurveViewer(Objects::IConstCaptureCurve* curve)
    : m_xConfig(InfoOf(curve, m_noCurveInfo).GetConstXInfo()),
      m_yConfig(InfoOf(curve, m_noCurveInfo).GetConstYInfo())
{
    // Any change of either configuration reaches OnConfigChanged; zoom changes are also relayed
    // unchanged to the viewer's zoom event.
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig})
    {
        config->GetChangedEvent().Connect(m_configListener);
        config->GetZoomChangedEvent().Connect(m_zoomListener);
    }
    // A null curve returns early, leaving the configurations on the empty axes; a real one makes
    // them take its axes again.
    Connect(curve);
}

CCurveViewer::~CCurveViewer()
{
    DisconnectCurve();
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig})
    {
        config->GetChangedEvent().Disconnect(m_configListener);
        config->GetZoomChangedEvent().Disconnect(m_zoomListener);
    }
}

Core::IEventProvider& CCurveViewer::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CCurveViewer::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CCurveViewer::IsCaptured() const
{
    // The capture state is the curve's; with no curve the viewer is never captured.
    return m_curve != nullptr && m_curve->IsCaptured();
}

void CCurveViewer::SetVertical(bool vertical)
{
    // An unchanged orientation notifies nothing.
    if (vertical == m_vertical)
    {
        return;
    }
    m_vertical = vertical;
    OnConfigChanged();
}

bool CCurveViewer::IsVertical() const
{
    return m_vertical;
}

IParamViewerConfig& CCurveViewer::GetXConfig()
{
    return m_xConfig;
}

const IParamViewerConfig& CCurveViewer::GetXConfig() const
{
    return m_xConfig;
}

IParamViewerConfig& CCurveViewer::GetYConfig()
{
    return m_yConfig;
}

const IParamViewerConfig& CCurveViewer::GetYConfig() const
{
    return m_yConfig;
}

Objects::IConstCaptureCurve* CCurveViewer::GetCurve() const
{
    return m_curve;
}

float CCurveViewer::GetValuePosition(bool clamp, float position) const
{
    if (m_curve == nullptr)
    {
        return 0.0f;
    }
    // The X configuration turns the position into an argument, the curve gives its value, and the
    // Y configuration maps that back: with linear, continuous, unzoomed axes X 0..10 and Y 0..4,
    // position 0.5 gives x 5, and a curve value of 2 gives 0.5.
    const float x = m_xConfig.PositionToValue(position);
    return m_yConfig.ValueToPosition(clamp, m_curve->GetValue().GetValue(x));
}

void CCurveViewer::ResetStepsCounts()
{
    m_xConfig.ResetStepsCount();
    m_yConfig.ResetStepsCount();
}

Core::IEventProvider& CCurveViewer::GetChangedEvent()
{
    return m_changedEvent;
}

Core::IEventProvider& CCurveViewer::GetConfigChangedEvent()
{
    return m_configChangedEvent;
}

Core::IEventProvider& CCurveViewer::GetZoomChangedEvent()
{
    return m_zoomChangedEvent;
}

void CCurveViewer::Connect(Objects::IConstCaptureCurve* curve)
{
    if (curve == nullptr)
    {
        return;
    }
    // Disconnecting first means passing the current curve again leaves its listeners connected
    // once, not twice.
    DisconnectCurve();
    m_curve = curve;
    m_curve->GetValueChangedEvent().Connect(m_curveValueListener);
    m_curve->GetBeginCaptureEvent().Connect(m_curveBeginListener);
    m_curve->GetEndCaptureEvent().Connect(m_curveEndListener);
    // Each SetParamInfo notifies its configuration's changed event, so OnConfigChanged runs once
    // per axis before the final changed notification.
    m_xConfig.SetParamInfo(m_curve->GetConstInfo().GetConstXInfo());
    m_yConfig.SetParamInfo(m_curve->GetConstInfo().GetConstYInfo());
    m_changedEvent.Notify();
}

void CCurveViewer::Update()
{
    m_changedEvent.Notify();
}

void CCurveViewer::DisconnectCurve()
{
    if (m_curve == nullptr)
    {
        return;
    }
    m_curve->GetValueChangedEvent().Disconnect(m_curveValueListener);
    m_curve->GetBeginCaptureEvent().Disconnect(m_curveBeginListener);
    m_curve->GetEndCaptureEvent().Disconnect(m_curveEndListener);
}

void CCurveViewer::OnConfigChanged()
{
    m_configChangedEvent.Notify();
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel::Controls
