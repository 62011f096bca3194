// The parameter adapter: reads, clamped writes and gestures through the component and the host's events.
#include "au/CAUParamAdapter.h"

#include "datamodel/objects/CParamInfo.h"
#include "platform/AudioUnit/AUBase.h"

namespace ZindelExt::AUPlugin
{

void CAUParamAdapter::Bind(const IConstParamsInfo& descriptions, int index, AudioUnit unit,
                           AudioUnitScope scope, AudioUnitElement element, AudioUnitParameterID id)
{
    m_descriptions = &descriptions;
    m_index = index;
    m_unit = unit;
    m_scope = scope;
    m_element = element;
    m_id = id;
}

float CAUParamAdapter::GetValue() const
{
    AudioUnitParameterValue value = 0.0f;
    if (AudioUnitGetParameter(m_unit, m_id, m_scope, m_element, &value) != noErr)
    {
        return GetInfo().GetDefault();
    }
    return value;
}

const CAUParamAdapter::IConstParamInfo& CAUParamAdapter::GetInfo() const
{
    if (m_descriptions == nullptr || m_index < 0 || m_index >= m_descriptions->GetCount())
    {
        static const Zindel::DataModel::Objects::CParamInfo unbound;
        return unbound;
    }
    return m_descriptions->GetAt(m_index);
}

void CAUParamAdapter::SetValue(float value)
{
    const IConstParamInfo& info = GetInfo();
    // A NaN writes the maximum, as the GUI and MIDI have always had it.
    value = AUBase::ClampParameterValue(value, info.GetMin(), info.GetMax(), info.GetMax());
    // The store's owner notifies this adapter's listeners when the write reaches it.
    AudioUnitSetParameter(m_unit, m_id, m_scope, m_element, value, 0);
    if (IsCaptured() && GetAutomationNotify())
    {
        SendEvent(kAudioUnitEvent_ParameterValueChange);
    }
}

void CAUParamAdapter::BeginCapture()
{
    if (m_captured.exchange(true))
    {
        return;
    }
    SendEvent(kAudioUnitEvent_BeginParameterChangeGesture);
    m_beginCaptureEvent.Notify();
}

void CAUParamAdapter::EndCapture()
{
    if (!m_captured.exchange(false))
    {
        return;
    }
    SendEvent(kAudioUnitEvent_EndParameterChangeGesture);
    m_endCaptureEvent.Notify();
}

void CAUParamAdapter::SendEvent(AudioUnitEventType type) const
{
    AudioUnitEvent event{};
    event.eventType = type;
    event.parameter = AudioUnitParameter{m_unit, m_id, m_scope, m_element};
    AUEventListenerNotify(nullptr, nullptr, &event);
}

} // namespace ZindelExt::AUPlugin
