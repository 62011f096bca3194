// The product record.
#include "core/runtime/CProductInfo.h"

#include <cstring>

namespace Zindel::DataModel::Objects
{

namespace
{

std::unique_ptr<char[]> CopyOf(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    const size_t size = std::strlen(text) + 1;
    auto copy = std::make_unique<char[]>(size);
    std::memcpy(copy.get(), text, size);
    return copy;
}

} // namespace

CProductInfo::CProductInfo(const char* name, const char* version, const char* copyright, const char* comment)
    : m_name(CopyOf(name)), m_version(CopyOf(version)), m_copyright(CopyOf(copyright)),
      m_comment(CopyOf(comment))
{
}

CProductInfo::CProductInfo(const IConstProductInfo& source)
    : CProductInfo(source.GetName(), source.GetVersion(), source.GetCopyright(), source.GetComment())
{
}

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
