// The two-way parameter connection: each of two parameters follows the other, edit gestures included.
#include "datamodel/links/CCaptureParamConnection.h"

#include "datamodel/links/ParamLinkMapping.h"
#include "datamodel/objects/ValueCurveFunctions.h"

#include <cmath>

namespace Zindel::DataModel::Objects
{

// The first argument is stored as m_second and the second as m_first. The response curve starts
// linear, and the connection starts disabled and inactive.
CCaptureParamConnection::CCaptureParamConnection(TParam* second, TParam* first)
    : m_first(first), m_second(second)
{
    GetValueCurveFunctions(kCurveLinear, m_forward, m_inverse);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    Deactivate();
}

bool CCaptureParamConnection::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CCaptureParamConnection::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

void CCaptureParamConnection::SetEnabled(bool enabled)
{
    const bool wasEnabled = m_enabled;
    // Enabling activates only when both parameters are set and the connection is not already
    // active. With a parameter missing, m_enabled is still recorded as true, so a later SetObject1
    // or SetObject2 that fills it in activates.
    if (enabled && !m_active && m_first != nullptr && m_second != nullptr)
    {
        m_enabled = true;
        Activate();
    }
    else if (!enabled)
    {
        // Deactivate does nothing when the connection is not active.
        Deactivate();
    }
    m_enabled = enabled;
    if (enabled != wasEnabled)
    {
        m_enabledChangedEvent.Notify();
    }
}

void CCaptureParamConnection::SetPaused(bool paused)
{
    if (paused == m_paused)
    {
        return;
    }
    m_paused = paused;
    if (!paused && m_enabled)
    {
        // Re-enabling after a pause reconnects the listeners. It also re-reads both values, so
        // difference mode starts from the present values rather than from those before the pause.
        // It then pushes the first value to the second.
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CCaptureParamConnection::Disconnect()
{
    // Each setter keeps the enabled flag as it was. After both are null, the connection stays
    // enabled but inactive until both parameters are set again.
    SetObject1(nullptr);
    SetObject2(nullptr);
}

void CCaptureParamConnection::SetReverse(bool reversed)
{
    if (reversed == m_reversed)
    {
        return;
    }
    m_reversed = reversed;
    TransferFirstToSecondIfEnabled();
    m_reverseChangedEvent.Notify();
}

bool CCaptureParamConnection::IsReversed() const
{
    return m_reversed;
}

Core::IEventProvider& CCaptureParamConnection::GetReverseChangedEvent()
{
    return m_reverseChangedEvent;
}

void CCaptureParamConnection::SetObject1(TParam* first)
{
    const bool enabled = m_enabled;
    SetEnabled(false);
    m_first = first;
    // Disabling, swapping the parameter and re-enabling disconnects the old parameter and ends any
    // gesture the connection began on it. The new pair is then connected and synchronised first to
    // second.
    SetEnabled(enabled);
}

void CCaptureParamConnection::SetObject2(TParam* second)
{
    const bool enabled = m_enabled;
    SetEnabled(false);
    m_second = second;
    SetEnabled(enabled);
}

void CCaptureParamConnection::SetDiffMode(bool diffMode)
{
    if (diffMode == m_diffMode)
    {
        return;
    }
    // Turning difference mode on transfers nothing. The next transfer measures its difference from
    // the values read at the last ReadLastValues.
    m_diffMode = diffMode;
    if (!diffMode)
    {
        TransferFirstToSecondIfEnabled();
    }
}

bool CCaptureParamConnection::IsDiffMode() const
{
    return m_diffMode;
}

void CCaptureParamConnection::SetConstraint(bool constraint)
{
    // Only read inside Transfer, so setting it moves no value.
    m_constraint = constraint;
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
    {
        return;
    }
    m_normalized = normalized;
    TransferFirstToSecondIfEnabled();
}

void CCaptureParamConnection::SetResponseCurve(int kind)
{
    // There is no equality check: every call refetches the functions and, when enabled, pushes the
    // first value to the second.
    GetValueCurveFunctions(kind, m_forward, m_inverse);
    TransferFirstToSecondIfEnabled();
}

void CCaptureParamConnection::Activate()
{
    // Gestures already under way are looked at before the listeners are connected, so a begin that
    // is already past is mirrored here. The second parameter's gesture is mirrored only when the
    // first is not captured, so at most one side is begun by the connection.
    if (m_first->IsCaptured())
    {
        OnFirstCaptureBegun();
    }
    m_first->GetValueChangedEvent().Connect(m_firstValueCommand);
    m_first->GetBeginCaptureEvent().Connect(m_firstBeginCommand);
    m_first->GetEndCaptureEvent().Connect(m_firstEndCommand);
    if (!m_first->IsCaptured() && m_second->IsCaptured())
    {
        OnSecondCaptureBegun();
    }
    m_second->GetValueChangedEvent().Connect(m_secondValueCommand);
    m_second->GetBeginCaptureEvent().Connect(m_secondBeginCommand);
    m_second->GetEndCaptureEvent().Connect(m_secondEndCommand);
    // Set before the transfer, so a notification that comes back during it finds the connection
    // active.
    m_active = true;
    ReadLastValues();
    TransferFirstToSecond();
}

void CCaptureParamConnection::Deactivate()
{
    if (!m_active)
    {
        return;
    }
    m_active = false;
    m_second->GetValueChangedEvent().Disconnect(m_secondValueCommand);
    m_second->GetBeginCaptureEvent().Disconnect(m_secondBeginCommand);
    m_second->GetEndCaptureEvent().Disconnect(m_secondEndCommand);
    m_first->GetValueChangedEvent().Disconnect(m_firstValueCommand);
    m_first->GetBeginCaptureEvent().Disconnect(m_firstBeginCommand);
    m_first->GetEndCaptureEvent().Disconnect(m_firstEndCommand);
    // Ends only the gestures the connection itself began, as recorded in m_secondCaptured and
    // m_firstCaptured.
    OnFirstCaptureEnded();
    OnSecondCaptureEnded();
}

void CCaptureParamConnection::OnFirstCaptureBegun()
{
    // A gesture already under way on the other object is not the connection's to end later.
    if (m_second == nullptr || m_second->IsCaptured())
    {
        return;
    }
    // Records that this gesture on the second parameter is the connection's own, so that
    // OnFirstCaptureEnded ends it and nothing else does.
    m_secondCaptured = true;
    m_second->BeginCapture();
}

void CCaptureParamConnection::TransferFirstToSecond()
{
    if (m_first != nullptr && m_second != nullptr)
    {
        Transfer(*m_first, *m_second, m_lastFirstValue);
    }
}

void CCaptureParamConnection::OnFirstCaptureEnded()
{
    if (!m_secondCaptured)
    {
        return;
    }
    m_secondCaptured = false;
    if (m_second != nullptr)
    {
        m_second->EndCapture();
    }
}

void CCaptureParamConnection::OnSecondCaptureBegun()
{
    if (m_first == nullptr || m_first->IsCaptured())
    {
        return;
    }
    m_firstCaptured = true;
    m_first->BeginCapture();
}

void CCaptureParamConnection::TransferSecondToFirst()
{
    if (m_first != nullptr && m_second != nullptr)
    {
        Transfer(*m_second, *m_first, m_lastSecondValue);
    }
}

void CCaptureParamConnection::OnSecondCaptureEnded()
{
    if (!m_firstCaptured)
    {
        return;
    }
    m_firstCaptured = false;
    if (m_first != nullptr)
    {
        m_first->EndCapture();
    }
}

void CCaptureParamConnection::Transfer(TParam& from, TParam& to, float lastFromValue)
{
    if (m_paused)
    {
        return;
    }
    // m_depth counts nested transfers, whichever direction set them off.
    ++m_depth;
    // Without the constraint, or in difference mode, the receiver's own notification comes back here
    // nested and stops: that is the loop guard. The depth cap stops an exchange that never settles.
    const bool proceed = (m_constraint && !m_diffMode) || m_depth == 1;
    if (proceed && m_depth <= kMaxNestingDepth)
    {
        const float x = from.GetValue();
        if (!std::isnan(x))
        {
            if (!m_diffMode)
            {
                const float value = Map(x, from, to);
                if (!std::isnan(value))
                {
                    // For example, if the mapped value is 12 and the receiver's range stops at 10,
                    // GetValue reads 10.
                    to.SetValue(value);
                    // The receiver clamped: with the constraint the sender takes the clamped value.
                    if (to.GetValue() != value && m_constraint && m_depth == 1)
                    {
                        // The nested call runs at depth 2 and is allowed through because the
                        // constraint is on outside difference mode. Its third argument is never
                        // read, since that call also takes the non-difference branch.
                        Transfer(to, from, 0.0f);
                    }
                }
            }
            else
            {
                // In that order, in float, so that the receiver keeps exactly its own offset.
                const float value = (to.GetValue() + Map(x, from, to)) - Map(lastFromValue, from, to);
                if (!std::isnan(value) && !std::isnan(lastFromValue))
                {
                    to.SetValue(value);
                }
            }
        }
        // Recorded after every transfer that proceeds, so the next difference-mode step measures
        // from these values.
        ReadLastValues();
    }
    --m_depth;
}

float CCaptureParamConnection::Map(float value, const TParam& from, const TParam& to) const
{
    // Only the forward function of the response curve is used for the mapping, in both directions.
    return MapLinkedParamValue(value, *m_forward, m_normalized, m_reversed, from.GetConstInfo(),
                               to.GetConstInfo());
}

void CCaptureParamConnection::ReadLastValues()
{
    // Left unchanged while either parameter is missing.
    if (m_first != nullptr && m_second != nullptr)
    {
        m_lastFirstValue = m_first->GetValue();
        m_lastSecondValue = m_second->GetValue();
    }
}

void CCaptureParamConnection::TransferFirstToSecondIfEnabled()
{
    if (m_enabled)
    {
        TransferFirstToSecond();
    }
}

} // namespace Zindel::DataModel::Objects
