// The value-to-text object that shows one text per integer value.
#include "datamodel/objects/CEnumToText.h"

#include "core/string/CCharStringTokenizer.h"

#include <cmath>
#include <cstdint>

namespace Zindel::DataModel::Objects
{

namespace
{

constexpr char kOutOfBounds[] = "Out Of Bounds";

} // namespace

CEnumToText::CEnumToText(const char* texts, int firstValue)
    : m_texts(Core::CStepGrowthStrategy(1)), m_firstValue(firstValue)
{
    SetTexts(texts, firstValue);
}

CEnumToText::CEnumToText(const CEnumToText& other)
    : IParamValueToText(other), m_texts(other.m_texts), m_firstValue(other.m_firstValue)
{
}

void CEnumToText::ToText(char** out, float value) const
{
    if (out == nullptr)
    {
        return;
    }
    const char* text = kOutOfBounds;
    if (std::isfinite(value))
    {
        // Rounded in double and compared before any conversion to int, so huge values cannot overflow.
        const double index = std::trunc(static_cast<double>(value) + 0.5) - m_firstValue;
        // With first value 2 and texts "Off;On": 2.6 gives trunc(3.1) - 2 = 1, which is "On"; 1.4
        // gives trunc(1.9) - 2 = -1, which is out of bounds.
        if (index >= 0.0 && index < m_texts.GetCount())
        {
            text = m_texts[static_cast<int>(index)].GetCString();
        }
    }
    *out = Core::CCharString(text).Detach();
    // If Detach gives null, a new one-character empty buffer is allocated instead, so the caller
    // never receives null and always gets an array to delete[].
    if (*out == nullptr)
    {
        *out = new char[1]{'\0'};
    }
}

IParamValueToText* CEnumToText::Clone() const
{
    return new CEnumToText(*this);
}

void CEnumToText::SetTexts(const char* texts, int firstValue)
{
    const Core::CCharString list(texts);
    int count = 0;
    Core::CCharStringTokenizer tokenizer(list, ';');
    // The tokenizer runs twice: first to count the tokens so m_texts is sized in one step, then
    // again to fill it.
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        ++count;
    }
    m_texts.SetSize(count, true);
    int i = 0;
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        m_texts[i++] = tokenizer.GetToken();
    }
    // Stored after the texts are in place; for "A;B" with first value 5, value 5 shows A and 6
    // shows B.
    m_firstValue = firstValue;
}

} // namespace Zindel::DataModel::Objects
