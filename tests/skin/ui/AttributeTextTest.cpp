// Tests of the typed readings of a skin attribute's text.
#include "skin/ui/AttributeText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace Zindel::SkinEngine::AttributeText
{
namespace
{

TEST(AttributeText, MeasuresReadTheLeadingNumberWithItsPercentAndSign)
{
    // One row per text: the expected results of ReadMeasure and ReadIntegerMeasure, where nullopt
    // means the reader returns false.
    struct SCase
    {
        const char* text;
        std::optional<SMeasure> number;
        std::optional<SMeasure> integer;
    };
    // The integer reading truncates: " +2.5" gives 2 and "2.5%" gives 2 with percent set. Values
    // out of int range clamp, so "99999999999%" gives INT_MAX. "1e999%" is refused as a number,
    // but its integer reading still yields 1 with percent set.
    const SCase cases[] = {
        {"50%", SMeasure{50, true, false}, SMeasure{50, true, false}},
        {"+10", SMeasure{10, false, true}, SMeasure{10, false, true}},
        {"-5%", SMeasure{-5, true, true}, SMeasure{-5, true, true}},
        {" 50 %", SMeasure{50, true, false}, SMeasure{50, true, false}},
        {" +2.5", SMeasure{2.5, false, true}, SMeasure{2, false, true}},
        {"12px", SMeasure{12, false, false}, SMeasure{12, false, false}},
        {"2.5%", SMeasure{2.5, true, false}, SMeasure{2, true, false}},
        // The percent sign counts only when it ends the text right after the number.
        {"12%5", SMeasure{12, false, false}, SMeasure{12, false, false}},
        {"5x%", SMeasure{5, false, false}, SMeasure{5, false, false}},
        {"50% ", SMeasure{50, false, false}, SMeasure{50, false, false}},
        {"50%%", SMeasure{50, false, false}, SMeasure{50, false, false}},
        // A sign counts only in front of the number.
        {"10-", SMeasure{10, false, false}, SMeasure{10, false, false}},
        {"%", std::nullopt, std::nullopt},
        {"ab%", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"nan%", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"1e999%", std::nullopt, SMeasure{1, true, false}},
        {"99999999999%", SMeasure{99999999999.0, true, false}, SMeasure{INT_MAX, true, false}},
        {"-99999999999", SMeasure{-99999999999.0, false, true}, SMeasure{INT_MIN, false, true}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? std::string("\"") + c.text + "\"" : std::string("null"));
        // Both flags are seeded true and the number -1, so a reader that leaves a field unwritten
        // fails every row that expects false.
        SMeasure number{-1, true, true};
        // ASSERT inside the loop ends the whole test at the first row whose success flag is wrong,
        // so no field checks run on an output the reader refused.
        ASSERT_EQ(c.number.has_value(), ReadMeasure(c.text, number));
        if (c.number)
        {
            EXPECT_DOUBLE_EQ(c.number->number, number.number);
            EXPECT_EQ(c.number->percent, number.percent);
            EXPECT_EQ(c.number->sign, number.sign);
        }
        SMeasure integer{-1, true, true};
        ASSERT_EQ(c.integer.has_value(), ReadIntegerMeasure(c.text, integer));
        if (c.integer)
        {
            EXPECT_DOUBLE_EQ(c.integer->number, integer.number);
            EXPECT_EQ(c.integer->percent, integer.percent);
            EXPECT_EQ(c.integer->sign, integer.sign);
        }
    }
}

TEST(AttributeText, PercentagesAndOpacitiesFollowTheirOwnRules)
{
    struct SCase
    {
        const char* text;
        std::optional<double> fraction;
        std::optional<float> opacity;
    };
    // A relative size must be a percentage; an opacity is a plain number unless it is one, and an
    // unreadable one is fully opaque. Infinity still names an end of the opacity's range.
    const SCase cases[] = {
        {"50%", 0.5, 0.5f},
        {" 50 %", 0.5, 0.5f},
        {"-5%", -0.05, 0.0f},
        {"150%", 1.5, 1.0f},
        {"0.3", std::nullopt, 0.3f},
        {"+10", std::nullopt, 1.0f},
        {"12%5", std::nullopt, 1.0f},
        {"%", std::nullopt, 1.0f},
        {"nan", std::nullopt, 1.0f},
        {"nan%", std::nullopt, 1.0f},
        {"-inf", std::nullopt, 0.0f},
        {"1e999%", std::nullopt, 1.0f},
        {"-1e300", std::nullopt, 0.0f},
        {"", std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? std::string("\"") + c.text + "\"" : std::string("null"));
        // The output is seeded with -7, and value_or(-7.0) checks that a refused text leaves it
        // untouched. For example, "0.3" is not a percentage, so the fraction stays -7.
        double fraction = -7.0;
        ASSERT_EQ(c.fraction.has_value(), ReadPercentage(c.text, fraction));
        EXPECT_DOUBLE_EQ(c.fraction.value_or(-7.0), fraction);
        // The table expects opacities to stay in 0..1: "-5%" gives 0 and "150%" gives 1. Only the
        // empty and null texts are refused, leaving the seeded 0.7 in place.
        float opacity = 0.7f;
        ASSERT_EQ(c.opacity.has_value(), ReadOpacity(c.text, opacity));
        EXPECT_FLOAT_EQ(c.opacity.value_or(0.7f), opacity);
    }
}

TEST(AttributeText, PlainNumbersRefuseWhatHoldsNoFiniteNumber)
{
    struct SCase
    {
        const char* text;
        std::optional<int> integer;
        std::optional<double> number;
    };
    const SCase cases[] = {
        {"42", 42, 42.0},
        {" -3.75px", -3, -3.75},
        {"0x10", 0, 16.0},
        {".5", std::nullopt, 0.5},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1e999", 1, std::nullopt},
        {"99999999999", INT_MAX, 99999999999.0},
        {"", std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? std::string("\"") + c.text + "\"" : std::string("null"));
        // Each reader is checked against the same texts. "0x10" gives the integer 0 but the number
        // 16, and ".5" is refused as an integer but read as 0.5. "1e999" gives the integer 1,
        // while the number reading refuses it because it is not finite.
        int integer = -7;
        ASSERT_EQ(c.integer.has_value(), ReadInteger(c.text, integer));
        EXPECT_EQ(c.integer.value_or(-7), integer);
        double number = -7.0;
        ASSERT_EQ(c.number.has_value(), ReadNumber(c.text, number));
        EXPECT_DOUBLE_EQ(c.number.value_or(-7.0), number);
    }
}

TEST(AttributeText, ColoursSwitchesAndKeywordsKeepTheirDefaultsOnAnythingElse)
{
    // The fallback (1, 2, 3) is different from every colour in the table, so a returned fallback
    // can be told apart. A text without a leading '#' gets it, as do empty and null texts.
    const Graphics::CColor fallback(1, 2, 3);
    const struct
    {
        const char* text;
        Graphics::CColor color;
    } colors[] = {
        {"#FF8000", Graphics::CColor(255, 128, 0)},
        {"#ff8000", Graphics::CColor(255, 128, 0)},
        {"#0000FF", Graphics::CColor(0, 0, 255)},
        {"FF8000", fallback},
        {"", fallback},
        {nullptr, fallback},
    };
    for (const auto& c : colors)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "null");
        const Graphics::CColor color = ReadColor(c.text, fallback);
        // Only the r, g and b channels are compared.
        EXPECT_EQ(c.color.r, color.r);
        EXPECT_EQ(c.color.g, color.g);
        EXPECT_EQ(c.color.b, color.b);
    }

    const struct
    {
        const char* text;
        bool unlessFalse;
        bool onlyWhenTrue;
    } switches[] = {
        {"true", true, true},  {"false", false, false}, {"False", true, false},
        {"TRUE", true, false}, {"", true, false},       {nullptr, true, false},
    };
    // The checks are case-sensitive. IsOnUnlessFalse is off only for the exact text "false", and
    // IsOnOnlyWhenTrue is on only for the exact "true". So "False" and "TRUE" count as on for the
    // first and off for the second.
    for (const auto& s : switches)
    {
        SCOPED_TRACE(s.text != nullptr ? s.text : "null");
        EXPECT_EQ(s.unlessFalse, IsOnUnlessFalse(s.text));
        EXPECT_EQ(s.onlyWhenTrue, IsOnOnlyWhenTrue(s.text));
    }

    // Only an exact, case-sensitive match returns the keyword's value. "Dot", "dash " with its
    // trailing space, and null all fall back to the default 9.
    static const SKeyword kStyles[] = {{"dash", 1}, {"dot", 2}};
    EXPECT_EQ(2, ReadKeyword("dot", kStyles, 9));
    EXPECT_EQ(9, ReadKeyword("Dot", kStyles, 9));
    EXPECT_EQ(9, ReadKeyword("dash ", kStyles, 9));
    EXPECT_EQ(9, ReadKeyword(nullptr, kStyles, 9));
}

TEST(AttributeText, NamePartsLeaveOutTheMissingOnes)
{
    // Null entries are dropped and the rest keep their order: three names in give two parts out,
    // and a list of only null gives a count of zero.
    const CNameParts parts = MakeNameParts({"image", nullptr, "_hover"});
    ASSERT_EQ(2, parts.GetCount());
    EXPECT_STREQ("image", parts[0]);
    EXPECT_STREQ("_hover", parts[1]);
    EXPECT_EQ(0, MakeNameParts({nullptr}).GetCount());
}

} // namespace
} // namespace Zindel::SkinEngine::AttributeText
