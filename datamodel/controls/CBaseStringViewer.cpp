// The string viewer's common part: a string object's text and description, presented as its own.
#include "datamodel/controls/CBaseStringViewer.h"

#include "core/string/CCharString.h"

namespace Zindel::DataModel::Controls
{

CBaseStringViewer::CBaseStringViewer(IConstCaptureString& object) : m_viewed(&object)
{
    // The listener forwards each value change of the viewed object to m_valueChangedEvent, so the
    // viewer's own listeners never connect to the object itself.
    m_viewed->GetValueChangedEvent().Connect(m_listener);
}

CBaseStringViewer::~CBaseStringViewer()
{
    // Disconnects from the object viewed at this moment, which therefore must still exist when the
    // viewer goes.
    m_viewed->GetValueChangedEvent().Disconnect(m_listener);
}

Core::IEventProvider& CBaseStringViewer::GetValueChangedEvent()
{
    return m_valueChangedEvent;
}

const char* CBaseStringViewer::GetValue() const
{
    return m_viewed->GetValue();
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() const
{
    return m_viewed->GetInfo();
}

const Objects::IConstStringInfo& CBaseStringViewer::GetConstInfo() const
{
    return m_viewed->GetConstInfo();
}

Core::IEventProvider& CBaseStringViewer::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CBaseStringViewer::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CBaseStringViewer::IsCaptured() const
{
    // Only the viewer's own flag: the viewed object's capture state is never consulted.
    return m_captured;
}

void CBaseStringViewer::SetViewedObject(IConstCaptureString& object)
{
    // Disconnected before m_viewed moves, or the old object would keep notifying through the
    // listener.
    m_viewed->GetValueChangedEvent().Disconnect(m_listener);
    // A copy: the old object's text may go with it.
    const Core::CCharString oldText(m_viewed->GetValue());
    m_viewed = &object;
    m_viewed->GetValueChangedEvent().Connect(m_listener);
    // Switching from an object showing "abc" to another also showing "abc" notifies nothing.
    if (oldText != m_viewed->GetValue())
    {
        m_valueChangedEvent.Notify();
    }
}

} // namespace Zindel::DataModel::Controls
