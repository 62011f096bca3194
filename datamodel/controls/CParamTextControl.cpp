// The parameter text that text fields edit: the display text, set from typed text.
#include "datamodel/controls/CParamTextControl.h"

#include "core/string/StringFunctions.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace Zindel::DataModel::Controls
{

namespace
{

// The unit prefixes that value-to-text objects write, as powers of 1000.
struct SUnitPrefix
{
    const char* text;
    int thousands;
};

constexpr SUnitPrefix kUnitPrefixes[] = {{"k", 1},  {"M", 2},         {"G", 3}, {"T", 4},
                                         {"m", -1}, {"\xC2\xB5", -2}, {"n", -3}};
constexpr double kPowersOfThousand[] = {1.0, 1e3, 1e6, 1e9, 1e12};

// The blanks that the C library's number reading skips in the "C" locale.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The end of the decimal or exponent number that starts the text: a sign, digits with an optional point,
// an optional exponent. The text itself when there is none, so that "nan", "inf" and the hexadecimal
// forms that the C library would also read are not numbers here.
const char* SkipNumber(const char* text)
{
    const char* p = text;
    if (*p == '+' || *p == '-')
    {
        ++p;
    }
    bool digits = false;
    while (IsDigit(*p))
    {
        ++p;
        digits = true;
    }
    if (*p == '.')
    {
        ++p;
        while (IsDigit(*p))
        {
            ++p;
            digits = true;
        }
    }
    if (!digits)
    {
        return text;
    }
    if (*p == 'e' || *p == 'E')
    {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-')
        {
            ++exponent;
        }
        if (IsDigit(*exponent))
        {
            while (IsDigit(*exponent))
            {
                ++exponent;
            }
            p = exponent;
        }
    }
    return p;
}

// Whether [begin, end) is the unit, ignoring the case of ASCII letters; never for an empty unit.
bool IsUnit(const char* begin, const char* end, const char* unit)
{
    const auto length = static_cast<size_t>(end - begin);
    if (unit == nullptr || unit[0] == '\0' || std::strlen(unit) != length)
    {
        return false;
    }
    for (size_t i = 0; i < length; ++i)
    {
        if (ToLowerAscii(begin[i]) != ToLowerAscii(unit[i]))
        {
            return false;
        }
    }
    return true;
}

// The power of 1000 of the prefix that [begin, end) (what follows the number, without outer blanks)
// starts with, when only blanks or the unit follow it; 0 otherwise. The unit alone is no prefix, so
// "5 ms" stays 5 for a parameter in "ms".
int ReadUnitPrefix(const char* begin, const char* end, const char* unit)
{
    if (begin == end || IsUnit(begin, end, unit))
    {
        return 0;
    }
    for (const SUnitPrefix& prefix : kUnitPrefixes)
    {
        const auto length = static_cast<ptrdiff_t>(std::strlen(prefix.text));
        if (end - begin < length || std::strncmp(begin, prefix.text, static_cast<size_t>(length)) != 0)
        {
            continue;
        }
        const char* rest = begin + length;
        while (rest < end && IsBlank(*rest))
        {
            ++rest;
        }
        if (rest == end || IsUnit(rest, end, unit))
        {
            return prefix.thousands;
        }
    }
    return 0;
}

} // namespace

bool ReadTypedNumber(const char* text, const char* unit, double& value)
{
    if (text == nullptr)
    {
        return false;
    }
    const char* start = text;
    while (IsBlank(*start))
    {
        ++start;
    }
    const char* end = SkipNumber(start);
    if (end == start)
    {
        return false;
    }
    Core::CCharString number;
    number.Append(start, static_cast<int>(end - start), true);
    double parsed = 0.0;
    if (Core::ParseDouble(number.GetCString(), parsed) != number.GetLength() || std::isnan(parsed))
    {
        return false;
    }

    const char* rest = end;
    while (IsBlank(*rest))
    {
        ++rest;
    }
    const char* restEnd = rest + std::strlen(rest);
    while (restEnd > rest && IsBlank(restEnd[-1]))
    {
        --restEnd;
    }
    const int thousands = ReadUnitPrefix(rest, restEnd, unit);
    value = thousands >= 0 ? parsed * kPowersOfThousand[thousands] : parsed / kPowersOfThousand[-thousands];
    return true;
}

CParamTextControl::CParamTextControl(ICaptureParam& param) : CBaseParamTextViewer(param), m_controlled(&param)
{
}

void CParamTextControl::SetValue(const char* text)
{
    const Objects::IConstParamInfo& info = m_controlled->GetConstInfo();
    double number = 0.0;
    const bool read = ReadTypedNumber(text, info.GetUnit(), number);
    SetText(text);
    if (read)
    {
        // Limited while still a double: a number beyond the float range has no float to convert to.
        if (number > info.GetMax())
        {
            number = info.GetMax();
        }
        else if (number < info.GetMin())
        {
            number = info.GetMin();
        }
        if (std::isfinite(number))
        {
            number = std::fmax(-FLT_MAX, std::fmin(number, FLT_MAX));
        }
        m_controlled->SetValue(static_cast<float>(number));
    }
    NotifyValueChanged();
    Update();
}

void CParamTextControl::BeginCapture()
{
    m_controlled->BeginCapture();
}

void CParamTextControl::EndCapture()
{
    m_controlled->EndCapture();
}

ICaptureParam& CParamTextControl::GetControlledParam() const
{
    return *m_controlled;
}

void CParamTextControl::Connect(ICaptureParam* param)
{
    if (param == nullptr)
    {
        return;
    }
    m_controlled = param;
    ConnectParam(*param);
}

} // namespace Zindel::DataModel::Controls
