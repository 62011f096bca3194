// Typed readings of one skin attribute's text (numbers, percentages, relative sizes, colours, switches and
// keywords), the name parts that name image attributes, and the presence test of an attribute.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/graphics/CColor.h"
#include "skin/document/CSkinParser.h"

#include <cstring>
#include <initializer_list>

// Every reader takes the attribute's text, null when the attribute is absent, and is lenient the way skins
// are read everywhere: a number is the leading number of its text ("12px" is 12), an unreadable text is
// reported as such and the caller keeps its default. Used on the thread that builds the skin.
namespace Zindel::SkinEngine::AttributeText
{

// A number as written in a size: its value, whether it is a percentage and whether it carries a sign.
struct SMeasure
{
    double number = 0.0;
    // The text ends with "%" right after the number, spaces allowed between them: "50%", " 50 %".
    bool percent = false;
    // Written with a leading "+" or "-": the number moves the current size rather than replacing it.
    bool sign = false;
};

// The leading decimal integer, saturated to the int range. False for null, empty or digitless text.
bool ReadInteger(const char* text, int& value);

// The leading decimal number in the "C" locale. False for null, empty or unreadable text, and for a
// number that is not finite ("nan", "inf", "1e999"): no size, turn or fraction can be made of one.
bool ReadNumber(const char* text, double& value);

// The leading number with its percent sign and written sign. False as ReadNumber is.
bool ReadMeasure(const char* text, SMeasure& measure);

// The leading integer with its percent sign and written sign; the number is saturated to the int range.
bool ReadIntegerMeasure(const char* text, SMeasure& measure);

// A fraction written as a percentage only: "30%" is 0.3. False for a text without the final "%".
bool ReadPercentage(const char* text, double& fraction);

// An opacity: a number, or a percentage of 1, clamped to 0..1. Unreadable text is fully opaque. False,
// and the value untouched, for a null or empty text.
bool ReadOpacity(const char* text, float& opacity);

// "#RRGGBB": the hexadecimal digits after the first character. The fallback when the text holds no "#".
Graphics::CColor ReadColor(const char* text, const Graphics::CColor& fallback);

// The two kinds of switch a skin writes: on unless exactly "false" (absent is on), and on only when
// exactly "true" (absent is off).
inline bool IsOnUnlessFalse(const char* text)
{
    return text == nullptr || std::strcmp(text, "false") != 0;
}
inline bool IsOnOnlyWhenTrue(const char* text)
{
    return text != nullptr && std::strcmp(text, "true") == 0;
}

// One word of a keyword attribute and the value it stands for; words compare exactly, case included.
struct SKeyword
{
    const char* text;
    int value;
};

// The value of the first keyword equal to the text; the fallback for null or any other text.
template <size_t N>
int ReadKeyword(const char* text, const SKeyword (&keywords)[N], int fallback)
{
    if (text != nullptr)
    {
        for (const SKeyword& keyword : keywords)
        {
            if (std::strcmp(text, keyword.text) == 0)
            {
                return keyword.value;
            }
        }
    }
    return fallback;
}

// The parts that name an image attribute ("image", "_hover" names "image_hover"); null parts are left out.
CNameParts MakeNameParts(std::initializer_list<const char*> parts);

// Whether the element writes the attribute at all, whatever its text.
inline bool Has(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return attributes.GetValue(name) != nullptr;
}

} // namespace Zindel::SkinEngine::AttributeText
