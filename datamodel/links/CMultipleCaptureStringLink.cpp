// The multiple string link: targets follow the texts of many strings joined with a separator.
#include "datamodel/links/CMultipleCaptureStringLink.h"

namespace Zindel::DataModel::Objects
{

void CMultipleCaptureStringLink::Apply(TSource*)
{
    Core::CCharString text;
    const int count = GetSourceCount();
    for (int index = 0; index < count; ++index)
    {
        // A null text from a source is taken as "".
        text.Append(GetSource(index).GetValue(), false);
        if (index + 1 < count)
        {
            text.Append(m_separator, false);
        }
    }
    // By index: a target's listener may add or drop targets.
    for (int index = 0; index < GetTargetCount(); ++index)
    {
        GetTarget(index).SetValue(text.GetCString());
    }
}

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
    if (m_separator == separator)
    {
        return;
    }
    m_separator = separator;
    ApplyAfterSetting();
}

} // namespace Zindel::DataModel::Objects
