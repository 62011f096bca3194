// The parameter control that editing widgets hold: a viewer that also sets its parameter from positions.
#include "datamodel/controls/CParamControl.h"

#include <climits>
#include <cmath>

namespace Zindel::DataModel::Controls
{

CParamControl::CParamControl(ICaptureParam& param) : CBaseParamViewer(param), m_controlled(&param) {}

CParamControl::~CParamControl()
{
    // Listeners of the control's own events may be going with it: only the parameter is told.
    if (IsCaptured())
    {
        m_controlled->EndCapture();
    }
}

bool CParamControl::IsEnabled() const
{
    return m_enable.IsEnabled();
}

Core::IEventProvider& CParamControl::GetEnabledChangedEvent()
{
    return m_enable.GetEnabledChangedEvent();
}

void CParamControl::SetEnabled(bool enabled)
{
    m_enable.SetEnabled(enabled);
}

void CParamControl::BeginCapture()
{
    if (BeginOwnCapture())
    {
        m_controlled->BeginCapture();
    }
}

void CParamControl::EndCapture()
{
    if (EndOwnCapture())
    {
        m_controlled->EndCapture();
    }
}

void CParamControl::SetPosition(float position)
{
    if (!IsEnabled())
    {
        return;
    }
    if (std::isnan(position) || position > 1.0f)
    {
        position = 1.0f;
    }
    else if (position < 0.0f)
    {
        position = 0.0f;
    }
    // A log scale over a range that crosses 0 has no value for most positions.
    const float value = PositionToValue(position);
    if (!std::isnan(value))
    {
        m_controlled->SetValue(value);
    }
}

void CParamControl::ResetToDefault()
{
    if (IsEnabled())
    {
        m_controlled->SetValue(m_controlled->GetConstInfo().GetDefault());
    }
}

void CParamControl::MarkParamCaptured()
{
    GetMirroredCapture().BeginCapture();
}

void CParamControl::MarkParamCapturedAgain()
{
    GetMirroredCapture().EndCapture();
}

void CParamControl::SetFineMode(bool fine)
{
    if (fine == m_fineMode)
    {
        return;
    }
    m_fineMode = fine;
    // Worked on the stored count: the zoomed count of a configuration without fixed steps would be
    // stored back multiplied by the zoom.
    const int stored = GetStoredStepsCount();
    if (stored < 0)
    {
        return;
    }
    if (!fine)
    {
        ApplyStepsCount((stored - 1) / m_fineFactor + 1);
        return;
    }
    const long long wanted = static_cast<long long>(stored - 1) * m_fineFactor + 1;
    if (wanted <= INT_MAX)
    {
        SetStepsCount(static_cast<int>(wanted));
        if (GetStoredStepsCount() == wanted)
        {
            return;
        }
    }
    // The kind limits the count (or it does not fit an int): keep the old count, without fine mode.
    SetStepsCount(stored);
    m_fineMode = false;
}

bool CParamControl::IsFineMode() const
{
    return m_fineMode;
}

void CParamControl::SetFineFactor(int factor)
{
    if (factor < 1)
    {
        factor = 1;
    }
    if (factor == m_fineFactor)
    {
        return;
    }
    if (!m_fineMode)
    {
        m_fineFactor = factor;
        return;
    }
    SetFineMode(false);
    m_fineFactor = factor;
    SetFineMode(true);
}

int CParamControl::GetFineFactor() const
{
    return m_fineFactor;
}

ICaptureParam& CParamControl::GetControlledParam() const
{
    return *m_controlled;
}

float CParamControl::GetKeyStepFactor() const
{
    return kKeyStepFactor;
}

void CParamControl::Connect(ICaptureParam* param)
{
    if (param == nullptr)
    {
        return;
    }
    if (param != m_controlled)
    {
        EndCapture();
    }
    m_controlled = param;
    ConnectParam(*param);
}

} // namespace Zindel::DataModel::Controls
