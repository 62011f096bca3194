// The description of a string object, with its default text.
#include "datamodel/objects/CStringInfo.h"

namespace Zindel::DataModel::Objects
{

CStringInfo& CStringInfo::operator=(const CStringInfo& source)
{
    CopyFrom(source);
    return *this;
}

void CStringInfo::CopyFrom(const IConstObjectInfo& source)
{
    CopyTextsFrom(source);
    // A copy that dropped the default text would lose it; a plain object description has none to give.
    if (const auto* stringInfo = dynamic_cast<const IConstStringInfo*>(&source))
    {
        m_default.Assign(stringInfo->GetDefault(), true);
    }
    NotifyChanged();
}

const char* CStringInfo::GetDefault() const
{
    return m_default.GetCString();
}

void CStringInfo::SetDefault(const char* text)
{
    m_default.Assign(text, true);
    NotifyChanged();
}

} // namespace Zindel::DataModel::Objects
