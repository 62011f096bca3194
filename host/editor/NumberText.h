// Numbers read from and written to the command line and its files, in the "C" form whatever the locale.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace Zindel::Host
{

// True when the whole text is one finite decimal number.
inline bool ParseNumber(std::string_view text, double& value)
{
    double parsed = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || next != end || !std::isfinite(parsed))
    {
        return false;
    }
    value = parsed;
    return true;
}

// True when the whole text is one decimal integer that fits.
inline bool ParseInteger(std::string_view text, long long& value)
{
    long long parsed = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || next != end)
    {
        return false;
    }
    value = parsed;
    return true;
}

// The shortest text that reads back as the same value.
template <class T>
std::string FormatNumber(T value)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// A value with a fixed count of decimals, for durations and ratios.
inline std::string FormatFixed(double value, int decimals)
{
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// A value as its type holds it, in the shortest text that reads back as that value ("0.4" for 0.4f, where
// a double's text would be "0.4000000059604645"); no "-0".
template <class T>
std::string FormatValue(T value)
{
    return FormatNumber(value == 0 ? T(0) : value);
}

// A value with six significant digits, as a person reads it ("844.25" for 844.25006); no "-0".
inline std::string FormatReadable(double value)
{
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value, std::chars_format::general, 6);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// A level in decibels with two decimals and its sign ("+11.94", "-3.00").
inline std::string FormatDecibels(double decibels)
{
    const std::string text = FormatFixed(decibels, 2);
    return decibels >= 0 && text[0] != '-' ? "+" + text : text;
}

} // namespace Zindel::Host
