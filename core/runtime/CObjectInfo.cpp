// The object description record.
#include "core/runtime/CObjectInfo.h"

namespace Zindel::DataModel
{

CObjectInfo::CObjectInfo(const char* name, const char* comment) : m_name(name), m_comment(comment) {}

const char* CObjectInfo::GetName() const
{
    return m_name.GetCString();
}

const char* CObjectInfo::GetComment() const
{
    return m_comment.GetCString();
}

Core::IEventProvider& CObjectInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

void CObjectInfo::SetName(const char* name)
{
    // The text is stored before the notification, so a listener that reads GetName from its
    // handler sees the new name.
    m_name.Assign(name, true);
    NotifyChanged();
}

void CObjectInfo::SetComment(const char* comment)
{
    m_comment.Assign(comment, true);
    NotifyChanged();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& source)
{
    // Both texts are copied before the single notification, so listeners never see the new name
    // beside the old comment.
    CopyTextsFrom(source);
    NotifyChanged();
}

CObjectInfo& CObjectInfo::operator=(const IConstObjectInfo& source)
{
    CopyFrom(source);
    return *this;
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& source)
{
    CopyFrom(source);
    return *this;
}

void CObjectInfo::CopyTextsFrom(const IConstObjectInfo& source)
{
    // Assign copies a text that lies inside the target's own buffer first, so copying from itself is safe.
    m_name.Assign(source.GetName(), true);
    m_comment.Assign(source.GetComment(), true);
}

void CObjectInfo::NotifyChanged() const
{
    // Const so that const code paths can notify too, which is why the event member is declared
    // mutable.
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel
