// Text of floating-point numbers as "%.11g" writes it in the "C" locale.
#include "core/string/FloatToString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

using Zindel::Core::CCharString;
using Zindel::Core::FloatToString;

// The cases cover both notations of "%.11g": 0.0001 stays fixed while 0.00001 (exponent -5)
// switches to exponent form, and 1099511627776 has thirteen integer digits, more than eleven, so
// it is rounded to 1.0995116278e+12; -0.0 comes out as "0" with no sign.
TEST(FloatToString, WritesElevenSignificantDigitsInTheShorterNotation)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},
        {static_cast<double>(1.0f / 3.0f), "0.33333334327"},
        {-0.25, "-0.25"},
        {-0.0, "0"},
        {0.0, "0"},
        {1e20, "1e+20"},
        {1099511627776.0, "1.0995116278e+12"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starting from "old" means an exact match also shows that FloatToString replaces the
        // earlier contents instead of appending to them.
        CCharString text("old");
        FloatToString(c.value, text);
        EXPECT_STREQ(c.text, text.GetCString());
    }
}

TEST(FloatToString, IgnoresADecimalCommaLocale)
{
    // The locale name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string kept = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    {
        GTEST_SKIP() << "no decimal-comma locale";
    }
    CCharString text;
    FloatToString(2.5, text);
    // The locale is restored straight after the call, so later tests run under the original one.
    std::setlocale(LC_NUMERIC, kept.c_str());
    EXPECT_STREQ("2.5", text.GetCString());
}
