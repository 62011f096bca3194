// The value-to-text object that formats a number into a content pattern.
#include "datamodel/objects/CParamValueToText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <memory>

namespace Zindel::DataModel::Objects
{

namespace
{

// Used when the constructor's format fails IsValidValueFormat, and then also kept as the built
// format that later invalid formats fall back to.
constexpr const char* kFallbackFormat = "%.2f";
// Width and precision of at most two digits keep every number well inside the formatting buffer.
constexpr int kMaxFormatDigits = 2;
// Results of this length or more are printed a second time into a heap buffer of the exact size.
constexpr int kBufferSize = 256;

locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

// Switches this thread to the "C" locale for its lifetime.
class CClassicLocaleScope
{
public:
    // uselocale switches only the calling thread and returns that thread's previous locale, which
    // the destructor puts back; other threads keep formatting in their own locale.
    CClassicLocaleScope() : m_previous(uselocale(ClassicLocale())) {}
    ~CClassicLocaleScope() { uselocale(m_previous); }
    CClassicLocaleScope(const CClassicLocaleScope&) = delete;
    CClassicLocaleScope& operator=(const CClassicLocaleScope&) = delete;

private:
    locale_t m_previous;
};

// The format is one checked by IsValidValueFormat.
void AppendFormatted(Core::CCharString& out, const char* format, double value)
{
    // Negative zero is zero to whoever reads the text: printf would write "-0".
    if (value == 0.0)
    {
        // -0.0 == 0.0 is true, so this assignment replaces a negative zero with a positive one.
        value = 0.0;
    }
    // Kept until the function returns, so both snprintf calls write '.' as the decimal point: 3.5
    // with "%.2f" gives "3.50" even where the process locale uses a comma.
    const CClassicLocaleScope classic;
    char buffer[kBufferSize];
    const int length = std::snprintf(buffer, sizeof(buffer), format, value);
    // 0 is an empty result and a negative length is an output error; in both cases nothing is
    // appended.
    if (length <= 0)
    {
        return;
    }
    // The length does not count the terminating NUL, so 255 characters still fit in the 256 bytes;
    // a length of 256 or more means the first pass was cut short.
    if (length < kBufferSize)
    {
        out.Append(buffer, length, false);
        return;
    }
    // Only literal text around the number gets this long; it is printed whole, never cut.
    const auto large = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
    // length + 1 bytes leaves room for the NUL, so this second pass is complete.
    std::snprintf(large.get(), static_cast<size_t>(length) + 1, format, value);
    out.Append(large.get(), length, false);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips up to kMaxFormatDigits digits; false when there are more.
bool SkipDigits(const char*& p)
{
    int digits = 0;
    while (IsDigit(*p))
    {
        // With "%123f" the third digit makes digits 3 and fails; otherwise p stops on the first
        // non-digit, which the caller reads next.
        if (++digits > kMaxFormatDigits)
        {
            return false;
        }
        ++p;
    }
    return true;
}

float RoundToSignificantDigits(float value, int digits)
{
    if (value == 0.0f)
    {
        return value;
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    const int n = static_cast<int>(std::trunc(std::log10(magnitude) + 1.0));
    const double scale = std::pow(10.0, static_cast<double>(digits) - n);
    const float rounded = static_cast<float>(std::floor(magnitude * scale + 0.5) / scale);
    // Absurd digit counts overflow the scale; the value then stays as it is.
    if (!std::isfinite(rounded))
    {
        return value;
    }
    return value < 0.0f ? -rounded : rounded;
}

// The SI prefix for the value's power of 1000, which scales the value; null for none.
const char* ApplyPrefix(float& value)
{
    // Zero, negative values, NaN and infinities get no prefix and are printed unscaled.
    if (!(value > 0.0f) || !std::isfinite(value))
    {
        return nullptr;
    }
    // k = e / 3 truncates toward zero, so exponents -1 and -2 give k = 0 and no prefix. Example:
    // for 4700, e = 3 and k = 1, giving "k" and 4.7; a k outside -3..4 also leaves the value
    // unscaled.
    const int e = static_cast<int>(std::trunc(std::log10(static_cast<double>(value))));
    const int k = e / 3;
    const char* prefix = nullptr;
    switch (k)
    {
    case 1:
        prefix = "k";
        break;
    case 2:
        prefix = "M";
        break;
    case 3:
        prefix = "G";
        break;
    case 4:
        prefix = "T";
        break;
    case -1:
        prefix = "m";
        break;
    case -2:
        prefix = "\xC2\xB5"; // the micro sign, in UTF-8
        break;
    case -3:
        prefix = "n";
        break;
    default:
        return nullptr;
    }
    value *= static_cast<float>(std::pow(10.0, -3.0 * k));
    return prefix;
}

} // namespace

// m_builtFormat is declared after m_valueFormat, so it is initialised from the format that has
// already been checked, never from an invalid one.
CParamValueToText::CParamValueToText(const char* valueFormat, bool valueSuffix, const char* content)
    : m_content(content), m_valueFormat(IsValidValueFormat(valueFormat) ? valueFormat : kFallbackFormat),
      m_valueSuffix(valueSuffix), m_builtFormat(m_valueFormat)
{
}

// m_builtFormat is copied too, so the clone falls back to the same format as its source.
CParamValueToText::CParamValueToText(const CParamValueToText& other)
    : IParamValueToText(other), m_content(other.m_content), m_valueFormat(other.m_valueFormat),
      m_valueSuffix(other.m_valueSuffix), m_significantDigits(other.m_significantDigits),
      m_builtFormat(other.m_builtFormat)
{
}

// Scans the content with i as the next unread index. Example: content "Gain {{{value}} dB" with
// 1.5 and "%.2f" gives "Gain ", then "{" from "{{", then "1.50" for "{value}"; "} dB" holds no '{'
// and is copied as it is, giving "Gain {1.50} dB".
void CParamValueToText::ToText(char** out, float value) const
{
    if (out == nullptr)
    {
        return;
    }
    Core::CCharString text;
    text.Reserve(m_content.GetLength() + 32, false);
    const char* content = m_content.GetCString();
    const int length = m_content.GetLength();
    int i = 0;
    while (i < length)
    {
        const char* brace = std::strchr(content + i, '{');
        if (brace == nullptr)
        {
            text.Append(content + i, length - i, false);
            break;
        }
        const int open = static_cast<int>(brace - content);
        text.Append(content + i, open - i, false);
        if (content[open + 1] == '{')
        {
            text.Append("{", 1, false);
            i = open + 2;
            continue;
        }
        // The first '}' after the brace closes the placeholder, so "{a{value}" is taken as one
        // unknown placeholder and copied whole.
        const char* closing = std::strchr(brace, '}');
        if (closing == nullptr)
        {
            text.Append(brace, length - open, false);
            break;
        }
        const int placeholderLength = static_cast<int>(closing - brace) + 1;
        // Names that AppendPlaceholder does not recognise stay in the text literally, braces
        // included; a subclass can override AppendPlaceholder to add names.
        if (!AppendPlaceholder(text, brace, placeholderLength, value))
        {
            text.Append(brace, placeholderLength, false);
        }
        i = open + placeholderLength;
    }
    // A null from Detach is replaced by an empty new[] text, so out always receives a string the
    // caller can delete[].
    char* result = text.Detach();
    if (result == nullptr)
    {
        result = new char[1]{'\0'};
    }
    *out = result;
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

Core::IEventProvider& CParamValueToText::GetChangedEvent() const
{
    return m_changedEvent;
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    // Equal values return early, here and in the other setters, so listeners hear only of real
    // changes.
    if (digits == m_significantDigits)
    {
        return;
    }
    m_significantDigits = digits;
    NotifyChanged();
}

void CParamValueToText::SetValueSuffix(bool valueSuffix)
{
    if (valueSuffix == m_valueSuffix)
    {
        return;
    }
    m_valueSuffix = valueSuffix;
    NotifyChanged();
}

void CParamValueToText::SetValueFormat(const char* valueFormat)
{
    // An invalid format falls back to the built format, not to the current one. Example: with
    // "%.0f" as the built format and "%.3f" as the current one, "%d" sets "%.0f" and notifies.
    const Core::CCharString format =
        IsValidValueFormat(valueFormat) ? Core::CCharString(valueFormat) : m_builtFormat;
    if (format == m_valueFormat)
    {
        return;
    }
    m_valueFormat = format;
    NotifyChanged();
}

void CParamValueToText::SetContent(const char* content)
{
    if (m_content == content)
    {
        return;
    }
    m_content.Assign(content, true);
    NotifyChanged();
}

bool CParamValueToText::IsValidValueFormat(const char* valueFormat)
{
    if (valueFormat == nullptr)
    {
        return false;
    }
    int conversions = 0;
    for (const char* p = valueFormat; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            continue;
        }
        ++p;
        // "%%" is skipped here, and the loop's ++p then moves past its second '%'.
        if (*p == '%')
        {
            continue;
        }
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
        {
            ++p;
        }
        if (!SkipDigits(p))
        {
            return false;
        }
        if (*p == '.')
        {
            ++p;
            if (!SkipDigits(p))
            {
                return false;
            }
        }
        // The NUL check comes first because strchr also matches the terminating NUL of its set; a
        // trailing "%" therefore fails here. "%+8.3f dB" passes, while "%.2f%d" fails at 'd'.
        if (*p == '\0' || std::strchr("aAeEfFgG", *p) == nullptr)
        {
            return false;
        }
        ++conversions;
    }
    // "%%" alone has no conversion and fails; a second conversion would need a second argument,
    // and snprintf is given only one double.
    return conversions == 1;
}

bool CParamValueToText::AppendPlaceholder(Core::CCharString& out, const char* placeholder, int length,
                                          float value) const
{
    constexpr char kValue[] = "{value}";
    // Only the exact seven characters "{value}" match; "{Value}" and "{ value }" are unknown
    // placeholders.
    if (length != static_cast<int>(sizeof(kValue)) - 1 || std::strncmp(placeholder, kValue, length) != 0)
    {
        return false;
    }
    AppendNumber(out, value);
    return true;
}

void CParamValueToText::AppendNumber(Core::CCharString& out, float value) const
{
    // A value that is not finite is printed as it is: rounding and prefixes would make no sense of it.
    const char* prefix = nullptr;
    // Rounding comes before prefix scaling, so the digits count in the unscaled value: 12345 with
    // 2 digits becomes 12000, then 12 with "k", and prints as "12.00k" with "%.2f".
    if (std::isfinite(value))
    {
        if (m_significantDigits > 0)
        {
            value = RoundToSignificantDigits(value, m_significantDigits);
        }
        if (m_valueSuffix)
        {
            prefix = ApplyPrefix(value);
        }
    }
    AppendFormatted(out, m_valueFormat.GetCString(), static_cast<double>(value));
    if (prefix != nullptr)
    {
        out.Append(prefix, false);
    }
}

void CParamValueToText::NotifyChanged() const
{
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
