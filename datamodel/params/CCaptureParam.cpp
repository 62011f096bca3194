// The data model's plain float parameter, kept inside the range of its own description.
#include "datamodel/params/CCaptureParam.h"

#include <cmath>

namespace Zindel::DataModel::Objects
{

Core::IEventProvider& CCaptureParam::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

float CCaptureParam::GetValue() const
{
    return m_value;
}

const IConstParamInfo& CCaptureParam::GetInfo() const
{
    return m_info;
}

const IConstParamInfo& CCaptureParam::GetConstInfo() const
{
    return m_info;
}

void CCaptureParam::SetValue(float value)
{
    // Compared before clamping: setting 5 on a range [0, 1] that holds 1 stores 1 again and notifies.
    if (value == m_value || std::isnan(value) || std::isnan(m_value))
    {
        return;
    }
    m_value = value;
    // The maximum is tested against the incoming value and the minimum against the stored one,
    // which are equal here. On a range [0, 1], 1.5 becomes 1 and -2 becomes 0.
    if (value > m_info.GetMax())
    {
        m_value = m_info.GetMax();
    }
    else if (m_value < m_info.GetMin())
    {
        m_value = m_info.GetMin();
    }
    // Listeners that read GetValue see the clamped value, not the one passed in.
    m_valueChangedEvent.Notify();
    // The value-set event exists only once a listener asked for it through GetValueSetEvent; until
    // then nobody can be listening, so nothing is made here.
    if (m_rareEvents != nullptr)
    {
        m_rareEvents->valueSet.Notify();
    }
}

// A second begin neither notifies nor nests, so one EndCapture ends the gesture however many
// begins came before it.
void CCaptureParam::BeginCapture()
{
    if (m_captured)
    {
        return;
    }
    m_captured = true;
    if (m_rareEvents != nullptr)
    {
        m_rareEvents->beginCapture.Notify();
    }
}

void CCaptureParam::EndCapture()
{
    if (!m_captured)
    {
        return;
    }
    m_captured = false;
    if (m_rareEvents != nullptr)
    {
        m_rareEvents->endCapture.Notify();
    }
}

Core::IEventProvider& CCaptureParam::GetBeginCaptureEvent()
{
    // Asking makes the rare events, so a listener connected here hears every later BeginCapture.
    return RareEvents().beginCapture;
}

Core::IEventProvider& CCaptureParam::GetEndCaptureEvent()
{
    return RareEvents().endCapture;
}

bool CCaptureParam::IsCaptured() const
{
    return m_captured;
}

Core::IEventProvider& CCaptureParam::GetValueSetEvent()
{
    return RareEvents().valueSet;
}

// Made on first request and kept until the parameter goes. The notifying paths test the pointer
// instead of calling this, so a set or capture never allocates.
CCaptureParam::SRareEvents& CCaptureParam::RareEvents()
{
    if (m_rareEvents == nullptr)
    {
        m_rareEvents = std::make_unique<SRareEvents>();
    }
    return *m_rareEvents;
}

CParamInfo& CCaptureParam::GetParamInfo()
{
    return m_info;
}

} // namespace Zindel::DataModel::Objects
