// The value-to-text object that also shows a parameter's description in its content.
#include "datamodel/objects/CParamDataToText.h"

#include <cstring>
#include <memory>

namespace Zindel::DataModel::Objects
{

namespace
{

// The placeholder slice is not terminated at length, so it is compared to a whole name. The length
// check makes the match exact: "{min}" does not match a slice such as "{minimum}".
bool Is(const char* placeholder, int length, const char* name)
{
    return static_cast<int>(std::strlen(name)) == length && std::strncmp(placeholder, name, length) == 0;
}

} // namespace

CParamDataToText::CParamDataToText(const char* valueFormat, bool valueSuffix, const char* content)
    : CParamValueToText(valueFormat, valueSuffix, content)
{
}

CParamDataToText::CParamDataToText(const CParamDataToText& other)
    : IParamValueToText(other), CParamValueToText(other), m_info(other.m_info)
{
}

IParamValueToText* CParamDataToText::Clone() const
{
    return new CParamDataToText(*this);
}

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
    m_info.CopyFrom(info);
    // Notifies even when the copied description equals the current one.
    NotifyChanged();
}

bool CParamDataToText::AppendPlaceholder(Core::CCharString& out, const char* placeholder, int length,
                                         float value) const
{
    // Names are tried in turn; anything unmatched, "{value}" included, goes to the base class, and
    // its result is returned as is.
    if (Is(placeholder, length, "{unit}"))
    {
        out.Append(m_info.GetUnit(), false);
    }
    else if (Is(placeholder, length, "{comment}"))
    {
        out.Append(m_info.GetComment(), false);
    }
    else if (Is(placeholder, length, "{name}"))
    {
        out.Append(m_info.GetName(), false);
    }
    else if (Is(placeholder, length, "{min}"))
    {
        AppendNumber(out, m_info.GetMin());
    }
    else if (Is(placeholder, length, "{max}"))
    {
        AppendNumber(out, m_info.GetMax());
    }
    else if (Is(placeholder, length, "{default}"))
    {
        AppendNumber(out, m_info.GetDefault());
    }
    else if (Is(placeholder, length, "{text_value}"))
    {
        char* text = nullptr;
        // On a CParamInfo this is never null, because a default is made when none is held. The
        // buffer written to text belongs to this call, and the unique_ptr frees it after it is
        // appended.
        m_info.GetValueToText()->ToText(&text, value);
        const std::unique_ptr<char[]> owned(text);
        out.Append(text, false);
    }
    else
    {
        return CParamValueToText::AppendPlaceholder(out, placeholder, length, value);
    }
    return true;
}

} // namespace Zindel::DataModel::Objects
