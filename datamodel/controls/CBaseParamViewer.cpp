// The parameter viewer's common part: a position that follows a parameter object and its configuration.
#include "datamodel/controls/CBaseParamViewer.h"

namespace Zindel::DataModel::Controls
{

// The configuration's listener is connected before ConnectParam, so a change that SetParamInfo
// announces there already reaches it during construction.
CBaseParamViewer::CBaseParamViewer(IConstCaptureParam& param) : CParamViewerConfig(param.GetConstInfo())
{
    GetChangedEvent().Connect(m_configListener);
    ConnectParam(param);
}

CBaseParamViewer::~CBaseParamViewer()
{
    // Reverse of construction: the parameter's listeners go first, then the configuration's.
    DisconnectParam();
    GetChangedEvent().Disconnect(m_configListener);
}

IConstCaptureParam& CBaseParamViewer::GetParam() const
{
    return *m_param;
}

float CBaseParamViewer::GetPosition() const
{
    return m_position;
}

Core::IConstCapture& CBaseParamViewer::GetParamCapture()
{
    return m_paramCapture;
}

Core::IEventProvider& CBaseParamViewer::GetPositionChangedEvent()
{
    return m_positionChangedEvent;
}

Core::IEventProvider& CBaseParamViewer::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CBaseParamViewer::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CBaseParamViewer::IsCaptured() const
{
    return m_captured;
}

void CBaseParamViewer::Update()
{
    // Only a different position is stored and notified, so value changes that map to the same
    // position stay silent.
    const float position = ValueToPosition(true, m_param->GetValue());
    if (position == m_position)
    {
        return;
    }
    m_position = position;
    m_positionChangedEvent.Notify();
}

void CBaseParamViewer::ConnectParam(IConstCaptureParam& param)
{
    DisconnectParam();
    m_param = &param;
    m_param->GetValueChangedEvent().Connect(m_valueListener);
    m_param->GetBeginCaptureEvent().Connect(m_beginListener);
    m_param->GetEndCaptureEvent().Connect(m_endListener);
    // The old object's end of gesture will never arrive: the mirror takes the new object's state.
    if (m_param->IsCaptured())
    {
        // Switching from an object in mid-gesture to an idle one ends the mirror's gesture here,
        // and the reverse begins it.
        m_paramCapture.BeginCapture();
    }
    else
    {
        m_paramCapture.EndCapture();
    }
    // The configuration takes the new description before Update, so the first position is computed
    // with it.
    SetParamInfo(m_param->GetConstInfo());
    Update();
}

bool CBaseParamViewer::BeginOwnCapture()
{
    // The viewer's own gesture is separate from the mirrored one; a second begin returns false and
    // notifies nothing, so begins and ends pair up.
    if (m_captured)
    {
        return false;
    }
    m_captured = true;
    m_beginCaptureEvent.Notify();
    return true;
}

bool CBaseParamViewer::EndOwnCapture()
{
    // An end without a begin returns false; only the call that returns true notifies the end
    // event.
    if (!m_captured)
    {
        return false;
    }
    m_captured = false;
    m_endCaptureEvent.Notify();
    return true;
}

// Gives write access to the mirror, while GetParamCapture hands out only its read-only view.
Core::CCapture& CBaseParamViewer::GetMirroredCapture()
{
    return m_paramCapture;
}

void CBaseParamViewer::DisconnectParam()
{
    if (m_param == nullptr)
    {
        return;
    }
    // m_param stays set: ConnectParam overwrites it next, and the destructor needs only the
    // listeners gone.
    m_param->GetValueChangedEvent().Disconnect(m_valueListener);
    m_param->GetBeginCaptureEvent().Disconnect(m_beginListener);
    m_param->GetEndCaptureEvent().Disconnect(m_endListener);
}

} // namespace Zindel::DataModel::Controls
