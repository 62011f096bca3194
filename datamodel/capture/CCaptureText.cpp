// The plain observable text of a widget.
#include "datamodel/capture/CCaptureText.h"

namespace Zindel::DataModel
{

CCaptureText::CCaptureText(const char* text) : m_text(text) {}

Core::IEventProvider& CCaptureText::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

const char* CCaptureText::GetValue() const
{
    return m_text.GetCString();
}

void CCaptureText::SetValue(const char* text)
{
    m_text.Assign(text, true);
    // No comparison comes before notifying, so a handler that calls SetValue again from this event
    // is notified again in turn.
    m_valueChangedEvent.Notify();
}

Core::IEventProvider& CCaptureText::GetBeginCaptureEvent()
{
    // The gesture and its events live in m_capture, apart from m_text and m_valueChangedEvent, so
    // beginning or ending a capture never notifies a value change.
    return m_capture.GetBeginCaptureEvent();
}

Core::IEventProvider& CCaptureText::GetEndCaptureEvent()
{
    return m_capture.GetEndCaptureEvent();
}

bool CCaptureText::IsCaptured() const
{
    return m_capture.IsCaptured();
}

void CCaptureText::BeginCapture()
{
    m_capture.BeginCapture();
}

void CCaptureText::EndCapture()
{
    m_capture.EndCapture();
}

} // namespace Zindel::DataModel
