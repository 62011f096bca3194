// The product record.
#include "core/runtime/CProductInfo.h"

#include "core/string/StringFunctions.h"

namespace Zindel::DataModel::Objects
{

// Each text is copied by CopyText into a block this record owns, so the caller's buffers need not
// outlive it.
CProductInfo::CProductInfo(const char* name, const char* version, const char* copyright, const char* comment)
    : m_name(Core::CopyText(name)), m_version(Core::CopyText(version)),
      m_copyright(Core::CopyText(copyright)), m_comment(Core::CopyText(comment))
{
}

CProductInfo::CProductInfo(const IConstProductInfo& source)
    : CProductInfo(source.GetName(), source.GetVersion(), source.GetCopyright(), source.GetComment())
{
}

// Goes through the interface constructor, so each text is copied anew rather than shared, and the
// change event is built fresh rather than taken from the source.
CProductInfo::CProductInfo(const CProductInfo& source)
    : CProductInfo(static_cast<const IConstProductInfo&>(source))
{
}

const char* CProductInfo::GetName() const
{
    return m_name.get();
}

const char* CProductInfo::GetComment() const
{
    return m_comment.get();
}

Core::IEventProvider& CProductInfo::GetChangedEvent() const
{
    // The mutable event is handed out from a const method, so listeners can connect through a
    // const record.
    return m_changedEvent;
}

const char* CProductInfo::GetVersion() const
{
    return m_version.get();
}

const char* CProductInfo::GetCopyright() const
{
    return m_copyright.get();
}

} // namespace Zindel::DataModel::Objects
