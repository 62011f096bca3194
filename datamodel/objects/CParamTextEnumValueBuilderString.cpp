// A string object through which a skin sets the value names of an enumerated parameter.
#include "datamodel/objects/CParamTextEnumValueBuilderString.h"

#include <climits>
#include <cmath>

namespace Zindel::DataModel::Objects
{

namespace
{

// The value the first name stands for: the minimum rounded as the enumeration rounds values, toward
// zero after adding 0.5; saturated at the ends of int, and 0 for NaN.
int FirstValueOf(float min)
{
    const double first = std::trunc(static_cast<double>(min) + 0.5);
    if (std::isnan(first))
    {
        return 0;
    }
    if (first >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (first <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(first);
}

} // namespace

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(CParamInfo& info) : m_info(&info) {}

void CParamTextEnumValueBuilderString::StoreValue(const char* text)
{
    CCaptureString::StoreValue(text);
    m_enum.SetTexts(GetValue(), FirstValueOf(m_info->GetMin()));
    // Lent, not owned: the description notifies its change, and the value-changed event follows.
    m_info->SetValueToText(&m_enum, false);
}

} // namespace Zindel::DataModel::Objects
