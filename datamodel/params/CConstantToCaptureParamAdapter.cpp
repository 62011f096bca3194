// A constant value object seen as a read-only parameter.
#include "datamodel/params/CConstantToCaptureParamAdapter.h"

namespace Zindel::DataModel::Objects
{

// The holder takes owned as 1 or 0; deleting an owned constant with the adapter is left to the
// holder.
CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned)
    : m_constant(constant, owned ? 1 : 0)
{
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

float CConstantToCaptureParamAdapter::GetValue() const
{
    const Math::IConstant* constant = m_constant.Get();
    // Nothing is cached, so a notification from a derived class is followed by a read that already
    // gives the new value.
    return constant != nullptr ? constant->GetValue() : 0.0f;
}

const IConstParamInfo& CConstantToCaptureParamAdapter::GetInfo() const
{
    return m_info;
}

const IConstParamInfo& CConstantToCaptureParamAdapter::GetConstInfo() const
{
    return m_info;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CConstantToCaptureParamAdapter::IsCaptured() const
{
    return m_captured;
}

CParamInfo& CConstantToCaptureParamAdapter::GetParamInfo()
{
    return m_info;
}

// Const so that derived classes can notify from const members when what the constant depends on
// changes.
void CConstantToCaptureParamAdapter::NotifyValueChanged() const
{
    m_valueChangedEvent.Notify();
}

// Passed on as told, with no check against IsCaptured, which stays false; keeping begins and ends
// paired is up to the derived class.
void CConstantToCaptureParamAdapter::NotifyBeginCapture() const
{
    m_beginCaptureEvent.Notify();
}

void CConstantToCaptureParamAdapter::NotifyEndCapture() const
{
    m_endCaptureEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
