// The string object.
#include "datamodel/objects/CCaptureString.h"

namespace Zindel::DataModel::Objects
{

Core::IEventProvider& CConstCaptureString::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

const char* CConstCaptureString::GetValue() const
{
    return m_value.GetCString();
}

const IConstStringInfo& CConstCaptureString::GetInfo() const
{
    return m_info;
}

const IConstStringInfo& CConstCaptureString::GetConstInfo() const
{
    return m_info;
}

Core::IEventProvider& CConstCaptureString::GetBeginCaptureEvent()
{
    // The begin and end events belong to m_capture, a separate provider from m_valueChangedEvent,
    // so capture listeners and value listeners are reached separately.
    return m_capture.GetBeginCaptureEvent();
}

Core::IEventProvider& CConstCaptureString::GetEndCaptureEvent()
{
    return m_capture.GetEndCaptureEvent();
}

bool CConstCaptureString::IsCaptured() const
{
    return m_capture.IsCaptured();
}

CStringInfo& CConstCaptureString::GetStringInfo()
{
    return m_info;
}

void CCaptureString::SetValue(const char* text)
{
    // Checked before StoreValue, so an unchanged text costs no copy and a subclass's StoreValue
    // never runs for it.
    if (m_value == text)
    {
        return;
    }
    StoreValue(text);
    // Notified only after StoreValue returns, so a listener that calls GetValue sees the new text
    // and anything a subclass derived from it.
    m_valueChangedEvent.Notify();
}

void CCaptureString::BeginCapture()
{
    m_capture.BeginCapture();
}

void CCaptureString::EndCapture()
{
    m_capture.EndCapture();
}

void CCaptureString::StoreValue(const char* text)
{
    m_value.Assign(text, true);
}

} // namespace Zindel::DataModel::Objects
