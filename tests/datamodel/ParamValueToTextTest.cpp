// Tests of the value-to-text converters: patterns, number formats, prefixes, enumerations and bad input.
#include "ParamTestSupport.h"
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/objects/CParamDataToText.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamValueToText.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <clocale>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::DataModel::Objects;
using ParamTestSupport::CListener;
using ParamTestSupport::TextOf;

using ZindelTesting::kInfinity;
using ZindelTesting::kNaN;

struct CFormatCase
{
    const char* content;
    const char* format;
    bool suffix;
    int significantDigits;
    float value;
    const char* text;
};

// Builds a fresh converter for each row, so no setting leaks from one row into the next.
// SetSignificantDigits runs after construction because the constructor takes no digit count.
std::string Format(const CFormatCase& c)
{
    CParamValueToText converter(c.format, c.suffix, c.content);
    converter.SetSignificantDigits(c.significantDigits);
    return TextOf(converter, c.value);
}

// Runs every row and reports each mismatch without stopping, since EXPECT_EQ, unlike ASSERT_EQ,
// lets the loop go on.
void ExpectFormats(const CFormatCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const CFormatCase& c = cases[i];
        // The trace names the content, format and value, so a failing row can be told apart from
        // the others reported at the same line.
        SCOPED_TRACE(std::string(c.content) + " " + c.format + " " + std::to_string(c.value));
        EXPECT_EQ(Format(c), c.text);
    }
}

TEST(ParamValueToText, ExpandsTheContentPattern)
{
    // Only the exact, lower-case "{value}" is replaced, and "{{" writes a single "{". Unknown
    // names, empty braces and lone braces are copied as they stand. In "{a{value}" the inner
    // "{value}" is not replaced. A "%" in the content is plain text, not part of the number
    // format.
    const CFormatCase cases[] = {
        {"{value} Hz", "%.1f", false, -1, 440.0f, "440.0 Hz"},
        {"{{value}", "%.1f", false, -1, 1.0f, "{value}"},
        {"a{b", "%.1f", false, -1, 1.0f, "a{b"},
        {"{foo}={value}", "%.1f", false, -1, 2.0f, "{foo}=2.0"},
        {"{value}{value}", "%.0f", false, -1, 7.0f, "77"},
        {"}{value}}", "%.0f", false, -1, 7.0f, "}7}"},
        {"{a{value}", "%.0f", false, -1, 7.0f, "{a{value}"},
        {"x{", "%.0f", false, -1, 7.0f, "x{"},
        {"{{", "%.0f", false, -1, 7.0f, "{"},
        {"{}", "%.0f", false, -1, 7.0f, "{}"},
        {"", "%.0f", false, -1, 7.0f, ""},
        {"{VALUE}", "%.0f", false, -1, 7.0f, "{VALUE}"},
        {"{unit}", "%.0f", false, -1, 7.0f, "{unit}"},
        {"100%", "%.0f", false, -1, 7.0f, "100%"},
    };
    ExpectFormats(cases, std::size(cases));
}

TEST(ParamValueToText, RoundsToSignificantDigits)
{
    // The value is rounded first, then printed with the format: 123.45 at 2 digits becomes 120 and
    // prints as "120.00". 0.12345 and 0.012345 at 3 digits come out as 0.123 and 0.012. A count of
    // zero or below leaves the value unrounded, and a huge count changes nothing. 3.4e38 at 1
    // digit becomes 3e38 and does not overflow to infinity.
    const CFormatCase cases[] = {
        {"{value}", "%.2f", false, 2, 123.45f, "120.00"},
        {"{value}", "%.5f", false, 3, 0.12345f, "0.12300"},
        {"{value}", "%.5f", false, 3, 0.012345f, "0.01200"},
        {"{value}", "%.2f", false, 3, 0.0f, "0.00"},
        {"{value}", "%.2f", false, 2, -123.45f, "-120.00"},
        {"{value}", "%.2f", false, 0, 123.456f, "123.46"},
        {"{value}", "%.2f", false, -5, 123.456f, "123.46"},
        {"{value}", "%.3e", false, 1, 3.4e38f, "3.000e+38"},
        {"{value}", "%.2f", false, 1000000000, 1.5f, "1.50"},
    };
    ExpectFormats(cases, std::size(cases));
}

TEST(ParamValueToText, ChoosesTheUnitPrefixFromTheMagnitude)
{
    // With the suffix on, 1500 prints as 1.50k and 2.5e12 as 2.50T, while 2.5e15 lies past T and
    // prints plain. Small values are scaled down a band: 0.0005 gives 0.50m, 3e-7 gives 0.3 with
    // the two-byte prefix, and 5e-10 gives 0.5n. 3e-6 only reaches the m band and so prints 0.0m.
    // Zero and -2000 take no prefix. In the last row, rounding to 2 digits comes before the
    // prefix: 12345 becomes 12000, then 12.0k.
    const CFormatCase cases[] = {
        {"{value}", "%.2f", true, -1, 1500.0f, "1.50k"},
        {"{value}", "%.2f", true, -1, 999.9f, "999.90"},
        {"{value}", "%.2f", true, -1, 2.5e6f, "2.50M"},
        {"{value}", "%.2f", true, -1, 2.5e9f, "2.50G"},
        {"{value}", "%.2f", true, -1, 2.5e12f, "2.50T"},
        {"{value}", "%.3g", true, -1, 2.5e15f, "2.5e+15"},
        {"{value}", "%.2f", true, -1, 0.0005f, "0.50m"},
        {"{value}", "%.2f", true, -1, 0.002f, "0.00"},
        {"{value}", "%.1f", true, -1, 5e-10f, "0.5n"},
        {"{value}", "%.1f", true, -1, 2e-9f, "0.0\xC2\xB5"},
        {"{value}", "%.1f", true, -1, 3e-7f, "0.3\xC2\xB5"},
        {"{value}", "%.1f", true, -1, 3e-6f, "0.0m"},
        {"{value}", "%.2f", true, -1, -2000.0f, "-2000.00"},
        {"{value}", "%.2f", true, -1, 0.0f, "0.00"},
        {"{value} Hz", "%.1f", true, 2, 12345.0f, "12.0k Hz"},
    };
    ExpectFormats(cases, std::size(cases));
}

TEST(ParamValueToText, PrintsNonFiniteValuesWithoutRoundingOrPrefix)
{
    // Infinity and NaN skip rounding and the prefix even with the suffix on and 3 digits, but the
    // content pattern still wraps them, as " dB" shows.
    const CFormatCase cases[] = {
        {"{value}", "%.2f", true, 3, kInfinity, "inf"},
        {"{value}", "%.2f", true, 3, -kInfinity, "-inf"},
        {"{value} dB", "%.2f", true, 3, kNaN, "nan dB"},
    };
    ExpectFormats(cases, std::size(cases));
}

// A value that came out of arithmetic as -0 reads as zero, with every setting that shapes the number.
TEST(ParamValueToText, WritesNegativeZeroAsZero)
{
    // The "%+.1e" row shows the sign is gone before printf sees the value, because printf writes
    // "-0.0e+00" for a negative zero. The -1 row checks that real negatives keep their sign.
    const CFormatCase cases[] = {
        {"{value}", "%.0f", false, -1, -0.0f, "0"},       {"{value}", "%.2f", false, -1, -0.0f, "0.00"},
        {"{value}", "%g", false, -1, -0.0f, "0"},         {"{value}", "%+.1e", false, -1, -0.0f, "+0.0e+00"},
        {"{value} dB", "%.1f", true, 3, -0.0f, "0.0 dB"}, {"{value}", "%.0f", false, -1, -1.0f, "-1"},
    };
    ExpectFormats(cases, std::size(cases));
}

TEST(ParamValueToText, FallsBackToItsBuiltFormatForUnsafeFormats)
{
    // Refused formats: a non-floating conversion, two conversions, a width or precision above 99
    // or taken from "*", a length modifier, the "'" flag, no conversion at all, a dangling "%",
    // and null.
    const char* formats[] = {
        "%s",  "%n",  "%d",    "%.2fs%f", "%f %e", "%999999999f", "%.999f", "%100f", "%*f",   "%.*f",
        "%lf", "%Lf", "%'.2f", "abc",     "",      "%",           "%.2",    "%.2f%", nullptr,
    };
    for (const char* format : formats)
    {
        SCOPED_TRACE(format != nullptr ? format : "null");
        // The converter starts with the valid "%.0f", and a refused format leaves that in place,
        // so 12.5 still prints as "[12]". IsValidValueFormat must refuse every entry the setter
        // refuses.
        CParamValueToText converter("%.0f", false, "[{value}]");
        converter.SetValueFormat(format);
        EXPECT_EQ(TextOf(converter, 12.5f), "[12]");
        EXPECT_FALSE(CParamValueToText::IsValidValueFormat(format));
    }
}

TEST(ParamValueToText, AcceptsOneFloatingConversionWithFlagsWidthAndPrecision)
{
    struct CCase
    {
        const char* format;
        const char* text;
    };
    // Accepted: the flags "+", " ", "0", "-" and "#", a width, an empty or explicit precision, and
    // the conversions f, F, e, E, g, G and a, with "%%" literals on either side. For example,
    // "%08.2f" pads 12.5 to eight characters as "00012.50".
    const CCase cases[] = {
        {"%.2f", "12.50"},       {"%+.1f", "+12.5"},
        {"% .1f", " 12.5"},      {"%08.2f", "00012.50"},
        {"%-7.1f|", "12.5   |"}, {"%#.0f", "12."},
        {"%.3e", "1.250e+01"},   {"%g", "12.5"},
        {"%G%%", "12.5%"},       {"%.f", "12"},
        {"%E", "1.250000E+01"},  {"%a", "0x1.9p+3"},
        {"%F", "12.500000"},     {"%% %.1f %%", "% 12.5 %"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_TRUE(CParamValueToText::IsValidValueFormat(c.format));
        const CParamValueToText converter(c.format, false, "{value}");
        EXPECT_EQ(TextOf(converter, 12.5f), c.text);
    }

    // 99 is the widest accepted width: "12" padded to 99 characters leaves 97 spaces in front.
    const CParamValueToText widest("%99.0f", false, "{value}");
    EXPECT_EQ(TextOf(widest, 12.0f), std::string(97, ' ') + "12");
}

TEST(ParamValueToText, AnUnsafeBuiltFormatFallsBackToTwoDecimals)
{
    // A refused format given to the constructor has no earlier format to fall back on, so the
    // converter prints two decimals.
    const CParamValueToText converter("%s", false, "{value}");

    EXPECT_EQ(TextOf(converter, 1.0f), "1.00");
}

TEST(ParamValueToText, NullContentIsEmptyAndLongTextsAreNeverCut)
{
    // Null content counts as empty, so nothing is written, not even the number.
    const CParamValueToText empty("%.1f", false, nullptr);
    EXPECT_EQ(TextOf(empty, 1.0f), "");

    // 2000 literal characters on each side of the conversion must come back whole, both in the
    // format and in the content's brackets.
    const std::string literal(2000, 'x');
    const std::string format = literal + "%.1f" + literal;
    const CParamValueToText longFormat(format.c_str(), false, "<{value}>");
    EXPECT_EQ(TextOf(longFormat, 1.0f), "<" + literal + "1.0" + literal + ">");

    // The expected text is built by snprintf with the same format. It must measure 40 characters
    // for the sign and 39 integer digits, 1 for the point and 99 decimals: 140 in all.
    const CParamValueToText largest("%99.99f", false, "{value}");
    char expected[512];
    std::snprintf(expected, sizeof(expected), "%99.99f", static_cast<double>(-3.4e38f));
    const std::string text = TextOf(largest, -3.4e38f);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), 40u + 1u + 99u);
}

TEST(ParamValueToText, LeavesANullOutputAlone)
{
    // Both the number converter and the enumeration must ignore a null output. The test has no
    // expectation and passes as long as both calls return.
    const CParamValueToText converter("%.1f", false, "{value}");
    const CEnumToText enumeration("Off;On", 0);

    converter.ToText(nullptr, 1.0f);
    enumeration.ToText(nullptr, 1.0f);
}

TEST(ParamValueToText, SettersNotifyOnlyOnAChange)
{
    CParamValueToText converter("%.1f", false, "{value}");
    int notifications = 0;
    CListener listener([&] { ++notifications; });
    converter.GetChangedEvent().Connect(listener);

    // Each setter gets the value already in use, so the Changed event must stay silent.
    converter.SetContent("{value}");
    converter.SetValueFormat("%.1f");
    converter.SetValueSuffix(false);
    converter.SetSignificantDigits(-1);
    // An unsafe format falls back to the one already in use: nothing changes.
    converter.SetValueFormat("%s");
    EXPECT_EQ(notifications, 0);

    // Four real changes give four events. 1234 is then rounded to 2 digits, 1200, and the suffix
    // with "%.3f" makes it "1.200k".
    converter.SetContent("{value} Hz");
    converter.SetValueFormat("%.3f");
    converter.SetValueSuffix(true);
    converter.SetSignificantDigits(2);
    EXPECT_EQ(notifications, 4);
    EXPECT_EQ(TextOf(converter, 1234.0f), "1.200k Hz");

    // "%n" falls back to the format given at construction, "%.1f", not the "%.3f" in use. The
    // format therefore changes: one more event, and the text becomes "1.2k Hz".
    converter.SetValueFormat("%n");
    EXPECT_EQ(notifications, 5);
    EXPECT_EQ(TextOf(converter, 1234.0f), "1.2k Hz");

    // Null is a change from "{value} Hz" and notifies; "" after null is the same empty content and
    // does not.
    converter.SetContent(nullptr);
    EXPECT_EQ(notifications, 6);
    converter.SetContent("");
    EXPECT_EQ(notifications, 6);
}

TEST(ParamValueToText, ClonesAreIndependentAndKeepEverySetting)
{
    // The clone must carry content, suffix, format and digit count: 12345 rounded to 2 digits is
    // 12000, printed as "12.0k Hz".
    CParamValueToText converter("%.1f", true, "{value} Hz");
    converter.SetSignificantDigits(2);
    int notifications = 0;
    CListener listener([&] { ++notifications; });
    converter.GetChangedEvent().Connect(listener);

    const std::unique_ptr<IParamValueToText> clone(converter.Clone());
    EXPECT_EQ(TextOf(*clone, 12345.0f), "12.0k Hz");

    // Changing the clone must not reach the original's listener or text, so the two share neither
    // settings nor the Changed event.
    auto& cloned = dynamic_cast<CParamValueToText&>(*clone);
    cloned.SetContent("{value}");
    EXPECT_EQ(TextOf(cloned, 12345.0f), "12.0k");
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(TextOf(converter, 12345.0f), "12.0k Hz");
}

// Runs its tests under a decimal-comma locale, to show that texts do not follow LC_NUMERIC.
using CommaLocale = ZindelTesting::CCommaLocaleTest;

TEST_F(CommaLocale, NumbersUseADecimalPoint)
{
    // Under the comma locale, both a prefixed number and the default description's converter still
    // write a decimal point.
    const CParamValueToText converter("%.2f", true, "{value}");
    const CParamInfo info;

    EXPECT_EQ(TextOf(converter, 1500.0f), "1.50k");
    EXPECT_EQ(TextOf(*info.GetValueToText(), 0.25f), "0.25");

    // The process's locale is left as it was.
    char probe[16];
    // The test's own snprintf still writes "0,5", which proves the comma locale was in force while
    // the converters wrote a point.
    std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");
}

TEST(ParamDataToText, FillsEveryPlaceholderFromItsDescription)
{
    const CParamInfo frequency(ParamKind::kReal, "Frequency", "Hz", "Centre", nullptr, 20.0f, 16000.0f,
                               500.0f, true);
    const CParamInfo bypass(ParamKind::kBoolean, "Bypass", nullptr, nullptr, new CEnumToText("Off;On", 0),
                            0.0f, 1.0f, 0.0f, true);
    struct CCase
    {
        const IConstParamInfo* info;
        const char* content;
        const char* format;
        bool suffix;
        float value;
        const char* text;
    };
    // {unit}, {name}, {comment}, {min}, {max} and {default} come from the description, and the
    // numbers go through this converter's format and suffix, so 16000 prints as "16.0k".
    // {text_value} is the description converter's text: 1.25 prints as "1.25" despite "%.1f". A
    // missing unit or comment prints as nothing, which leaves the trailing space in "Bypass: On ".
    // NaN through the enumeration is "Out Of Bounds".
    const CCase cases[] = {
        {&frequency, "{value}", "%.1f", false, 440.0f, "440.0"},
        {&frequency, "{unit}|{name}|{comment}", "%.1f", false, 0.0f, "Hz|Frequency|Centre"},
        {&frequency, "{min}..{max} ({default})", "%.0f", false, 0.0f, "20..16000 (500)"},
        {&frequency, "{min}..{max}", "%.1f", true, 0.0f, "20.0..16.0k"},
        {&frequency, "{text_value} {unit}", "%.1f", false, 1.25f, "1.25 Hz"},
        {&frequency, "{{text_value}", "%.1f", false, 1.25f, "{text_value}"},
        {&frequency, "{bogus}", "%.1f", false, 1.25f, "{bogus}"},
        {&bypass, "{name}: {text_value} {unit}", "%.1f", false, 1.0f, "Bypass: On "},
        {&bypass, "{comment}{unit}", "%.1f", false, 1.0f, ""},
        {&bypass, "{text_value}", "%.1f", false, kNaN, "Out Of Bounds"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.content);
        // The description is given after construction, since the constructor takes none.
        CParamDataToText converter(c.format, c.suffix, c.content);
        converter.SetParamInfo(*c.info);
        EXPECT_EQ(TextOf(converter, c.value), c.text);
    }
}

// A format set later (as a skin's "value_format" is) shapes "{value}", "{min}", "{max}" and "{default}";
// "{text_value}" stays the description's own text, whether the format comes before or after it.
TEST(ParamDataToText, AValueFormatShapesOnlyItsOwnNumbers)
{
    // Gain has no converter of its own, so {text_value} always reads "7.00" whatever format the
    // case sets.
    const CParamInfo gain(ParamKind::kReal, "Gain", "dB", nullptr, nullptr, -24.0f, 24.0f, 0.25f, true);
    struct CCase
    {
        const char* content;
        const char* format;
        const char* text;
    };
    const CCase cases[] = {
        {"{text_value} {unit}", "%.3f", "7.00 dB"},
        {"{text_value} {unit}", "%.1f", "7.00 dB"},
        {"{text_value}|{value}", "%.3f", "7.00|7.000"},
        {"{min}..{max} ({default})", "%.3f", "-24.000..24.000 (0.250)"},
    };
    for (const CCase& c : cases)
    {
        // Both orders run because the text must not depend on whether the format or the
        // description arrives first.
        for (const bool formatFirst : {true, false})
        {
            SCOPED_TRACE(std::string(c.content) + " " + c.format + (formatFirst ? " first" : " last"));
            CParamDataToText converter("%.1f", false, c.content);
            if (formatFirst)
            {
                converter.SetValueFormat(c.format);
                converter.SetParamInfo(gain);
            }
            else
            {
                converter.SetParamInfo(gain);
                converter.SetValueFormat(c.format);
            }
            EXPECT_EQ(TextOf(converter, 7.0f), c.text);
        }
    }
}

TEST(ParamDataToText, StartsWithTheEmptyDescription)
{
    // With no description given, the name and unit are empty, min and max read 0 through "%.1f",
    // and {text_value} prints 2.5 as "2.50".
    const CParamDataToText converter("%.1f", false, "[{name}{unit}] {text_value} {min}..{max}");

    EXPECT_EQ(TextOf(converter, 2.5f), "[] 2.50 0.0..0.0");
}

TEST(ParamDataToText, KeepsACopyOfTheDescriptionAndNotifiesWhenGivenOne)
{
    CParamInfo info(ParamKind::kReal, "Gain", "dB", nullptr, nullptr, -12.0f, 12.0f, 0.0f, true);
    CParamDataToText converter("%.1f", false, "{text_value} {unit}");
    int notifications = 0;
    CListener listener([&] { ++notifications; });
    converter.GetChangedEvent().Connect(listener);

    // The converter keeps its own copy of info, so the unit and format changes made afterwards
    // neither reach its text nor raise its event. The count stays at the single event from
    // SetParamInfo, and the text stays "3.00 dB".
    converter.SetParamInfo(info);
    info.SetUnit("Hz");
    dynamic_cast<CParamValueToText&>(*info.GetValueToText()).SetValueFormat("%.0f");

    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(TextOf(converter, 3.0f), "3.00 dB");
}

TEST(ParamDataToText, ClonesCarryTheDescription)
{
    CParamDataToText converter("%.1f", false, "{text_value} {unit}");
    // A temporary description works here because it is copied, and the empty description given
    // later to the original must not reach the clone.
    converter.SetParamInfo(
        CParamInfo(ParamKind::kReal, "Gain", "dB", nullptr, nullptr, -12.0f, 12.0f, 0.0f, true));

    const std::unique_ptr<IParamValueToText> clone(converter.Clone());
    converter.SetParamInfo(CParamInfo());

    // The clone keeps the derived type, not only the interface.
    EXPECT_NE(dynamic_cast<CParamDataToText*>(clone.get()), nullptr);
    EXPECT_EQ(TextOf(*clone, 3.0f), "3.00 dB");
}

TEST(EnumToText, ShowsTheTextOfTheRoundedValue)
{
    struct CCase
    {
        const char* texts;
        int firstValue;
        float value;
        const char* text;
    };
    // With "Off;On" from 0, 0.6 and 1.4 pick On, while 1.5 is already past the end. -0.4 and -0.6
    // still show Off, but -1.6 is out. "a;;c;" holds four texts, the second and last empty, so 1
    // and 3 show "" and 4 is out. An empty or null list holds none. Non-finite values and ±3e38
    // are out.
    const CCase cases[] = {
        {"Off;On", 0, 0.0f, "Off"},
        {"Off;On", 0, 0.6f, "On"},
        {"Off;On", 0, 1.4f, "On"},
        {"Off;On", 0, 1.5f, "Out Of Bounds"},
        {"Off;On", 0, -0.4f, "Off"},
        {"Off;On", 0, -0.6f, "Off"},
        {"Off;On", 0, -1.6f, "Out Of Bounds"},
        {"wireframe;solid", 1, 1.0f, "wireframe"},
        {"wireframe;solid", 1, 2.0f, "solid"},
        {"wireframe;solid", 1, 0.0f, "Out Of Bounds"},
        {"a;;c;", 0, 1.0f, ""},
        {"a;;c;", 0, 3.0f, ""},
        {"a;;c;", 0, 4.0f, "Out Of Bounds"},
        {"", 0, 0.0f, "Out Of Bounds"},
        {nullptr, 0, 0.0f, "Out Of Bounds"},
        {"Off;On", 0, kNaN, "Out Of Bounds"},
        {"Off;On", 0, kInfinity, "Out Of Bounds"},
        {"Off;On", 0, -kInfinity, "Out Of Bounds"},
        {"Off;On", 0, 3e38f, "Out Of Bounds"},
        {"Off;On", 0, -3e38f, "Out Of Bounds"},
        // Rounding and the first value meet in double: no int overflows at the ends of the range.
        {"Low;High", -2147483647 - 1, -2147483648.0f, "High"},
        {"Low;High", 2147483647, 2147483648.0f, "High"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.texts != nullptr ? c.texts : "null") + " @ " + std::to_string(c.value));
        // Built for each row, so the texts and first value come from that row alone.
        const CEnumToText enumeration(c.texts, c.firstValue);
        EXPECT_EQ(TextOf(enumeration, c.value), c.text);
    }
}

TEST(EnumToText, NewTextsReplaceTheOldAndClonesAreIndependent)
{
    // The clone is taken before SetTexts, so it must keep "Off;On" from 0. The new list starts at
    // 1, so 2 picks "Mid" and 0 is out.
    CEnumToText enumeration("Off;On", 0);
    const std::unique_ptr<IParamValueToText> clone(enumeration.Clone());

    enumeration.SetTexts("Low;Mid;High", 1);

    EXPECT_EQ(TextOf(enumeration, 2.0f), "Mid");
    EXPECT_EQ(TextOf(enumeration, 0.0f), "Out Of Bounds");
    EXPECT_EQ(TextOf(*clone, 1.0f), "On");
    EXPECT_EQ(TextOf(*clone, 2.0f), "Out Of Bounds");
}

} // namespace
