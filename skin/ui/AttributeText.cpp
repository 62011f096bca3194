// The typed readings of a skin attribute's text.
#include "skin/ui/AttributeText.h"

#include "core/string/StringFunctions.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace Zindel::SkinEngine::AttributeText
{

namespace
{

const char* SkipSpaces(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)) != 0)
    {
        ++text;
    }
    return text;
}

// Whether the number ending at `rest` is a percentage: only spaces, then a "%" that ends the text.
bool IsPercentAfter(const char* rest)
{
    rest = SkipSpaces(rest);
    return rest[0] == '%' && rest[1] == '\0';
}

bool HasWrittenSign(const char* text)
{
    const char first = *SkipSpaces(text);
    return first == '+' || first == '-';
}

} // namespace

bool ReadInteger(const char* text, int& value)
{
    int number = 0;
    if (Core::ParseLong(text, number, 10) <= 0)
    {
        return false;
    }
    value = number;
    return true;
}

bool ReadNumber(const char* text, double& value)
{
    double number = 0.0;
    if (Core::ParseDouble(text, number) <= 0 || !std::isfinite(number))
    {
        return false;
    }
    value = number;
    return true;
}

bool ReadMeasure(const char* text, SMeasure& measure)
{
    double number = 0.0;
    const int length = Core::ParseDouble(text, number);
    if (length <= 0 || !std::isfinite(number))
    {
        return false;
    }
    measure = {number, IsPercentAfter(text + length), HasWrittenSign(text)};
    return true;
}

bool ReadIntegerMeasure(const char* text, SMeasure& measure)
{
    int number = 0;
    const int length = Core::ParseLong(text, number, 10);
    if (length <= 0)
    {
        return false;
    }
    // "2.5%" is a percentage of which the integer part counts: its sign is looked for after the whole number.
    double whole = 0.0;
    const int numberLength = std::max(length, Core::ParseDouble(text, whole));
    measure = {static_cast<double>(number), IsPercentAfter(text + numberLength), HasWrittenSign(text)};
    return true;
}

bool ReadPercentage(const char* text, double& fraction)
{
    SMeasure measure;
    if (!ReadMeasure(text, measure) || !measure.percent)
    {
        return false;
    }
    fraction = measure.number * 0.01;
    return true;
}

bool ReadOpacity(const char* text, float& opacity)
{
    if (text == nullptr || *text == '\0')
    {
        return false;
    }
    // An infinite number still says which end of the range is meant; "nan" says nothing.
    double number = 0.0;
    const int length = Core::ParseDouble(text, number);
    const bool readable = length > 0 && !std::isnan(number);
    const bool percent = readable && IsPercentAfter(text + length);
    // Held to the float range first: converting a larger double is undefined.
    const float value = readable ? static_cast<float>(std::clamp<double>(number, -FLT_MAX, FLT_MAX)) : 1.0f;
    opacity = std::clamp(percent ? value * 0.01f : value, 0.0f, 1.0f);
    return true;
}

Graphics::CColor ReadColor(const char* text, const Graphics::CColor& fallback)
{
    if (text == nullptr || std::strchr(text, '#') == nullptr)
    {
        return fallback;
    }
    // A text holding "#" has at least one character, so text + 1 is within it.
    const unsigned long rgb = std::strtoul(text + 1, nullptr, 16);
    return Graphics::CColor(static_cast<unsigned char>((rgb >> 16) & 0xFF),
                            static_cast<unsigned char>((rgb >> 8) & 0xFF),
                            static_cast<unsigned char>(rgb & 0xFF));
}

CNameParts MakeNameParts(std::initializer_list<const char*> parts)
{
    CNameParts names;
    for (const char* part : parts)
    {
        if (part != nullptr)
        {
            const int count = names.GetCount();
            names.SetSize(count + 1, false);
            names[count] = part;
        }
    }
    return names;
}

} // namespace Zindel::SkinEngine::AttributeText
