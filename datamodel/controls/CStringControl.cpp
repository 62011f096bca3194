// The string control that text fields edit: a string viewer that also writes the text in a gesture.
#include "datamodel/controls/CStringControl.h"

namespace Zindel::DataModel::Controls
{

CStringControl::CStringControl(ICaptureString& object) : CBaseStringViewer(object), m_written(&object) {}

CStringControl::~CStringControl()
{
    // Listeners of the control's own events may be going with it: only the object is told.
    if (m_captured)
    {
        m_written->EndCapture();
    }
}

void CStringControl::SetValue(const char* text)
{
    m_written->SetValue(text);
}

void CStringControl::BeginCapture()
{
    if (m_captured)
    {
        return;
    }
    m_captured = true;
    m_beginCaptureEvent.Notify();
    m_written->BeginCapture();
}

void CStringControl::EndCapture()
{
    if (!m_captured)
    {
        return;
    }
    m_captured = false;
    m_endCaptureEvent.Notify();
    m_written->EndCapture();
}

void CStringControl::Connect(ICaptureString* object)
{
    if (object == nullptr)
    {
        return;
    }
    if (object != m_written)
    {
        EndCapture();
    }
    m_written = object;
    SetViewedObject(*object);
}

} // namespace Zindel::DataModel::Controls
