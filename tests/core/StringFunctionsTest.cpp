// Tests of the C-string functions and the separator tokenizer.
#include "core/string/StringFunctions.h"
#include "core/string/CCharStringTokenizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Core;

TEST(StringFunctions, WildcardStarMatchesAnyRunAndStopEndsTextAndPattern)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        char stop;
        bool matches;
    };
    // The stop character ends both text and pattern: "abc.def" matches "abc" with stop '.', and
    // "abc" matches "abc.xyz", but not with stop '\0'. '?' is a literal, not a wildcard. Null text
    // acts as empty, so only "*" matches it, and a null pattern matches nothing.
    const Case cases[] = {
        {"ABC", "a*", false, '\0', true},
        {"ABC", "a*", true, '\0', false},
        {"abc", "ABC", false, '\0', true},
        {"abc.def", "abc", true, '.', true},
        {"abc.def", "abc*", true, '.', true},
        {"abc.def", "abc", true, '\0', false},
        {"abc", "abc.xyz", true, '.', true},
        {"anything", "*", true, '\0', true},
        {"", "*", true, '\0', true},
        {"", "", true, '\0', true},
        {"a", "", true, '\0', false},
        {"", "a", true, '\0', false},
        {"abx", "ab*", true, '\0', true},
        {"xab", "ab*", true, '\0', false},
        {"aaab", "*aab", true, '\0', true},
        {"ab", "a*c", true, '\0', false},
        {"abc", "a*c", true, '\0', true},
        {"abcd", "abc", true, '\0', false},
        {"abc", "abcd", true, '\0', false},
        {"mississippi", "*sip*", true, '\0', true},
        {"mississippi", "m*s*i", true, '\0', true},
        {"mississippi", "m*x*i", true, '\0', false},
        {"file.txt", "*.txt", true, '\0', true},
        {"file.txt.bak", "*.txt", true, '\0', false},
        {"abc", "a**c", true, '\0', true},
        {"abc", "abc**", true, '\0', true},
        {"a?c", "a?c", true, '\0', true},
        {"abc", "a?c", true, '\0', false},
        {nullptr, "*", true, '\0', true},
        {nullptr, "a", true, '\0', false},
        {"a", nullptr, true, '\0', false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.text ? c.text : "null") << " ~ " << (c.pattern ? c.pattern : "null")
                     << (c.caseSensitive ? " case-sensitive" : "") << " stop " << static_cast<int>(c.stop));
        EXPECT_EQ(MatchesWildcard(c.text, c.pattern, c.caseSensitive, c.stop), c.matches);
    }
}

TEST(StringFunctions, HasWildcardLooksForAStar)
{
    // Only '*' counts as a wildcard, and a null string has none.
    EXPECT_FALSE(HasWildcard(nullptr));
    EXPECT_FALSE(HasWildcard("abc"));
    EXPECT_TRUE(HasWildcard("a*"));
}

TEST(StringFunctions, ParseDoubleCountsConsumedCharacters)
{
    struct Case
    {
        const char* text;
        int consumed;
        double value;
    };
    // Leading whitespace counts as consumed, so " 42" gives 3. "1,5" stops at the comma and gives
    // 1 and 1.0. Text with no number consumes 0 and sets the value to 0.0.
    const Case cases[] = {
        {"3.5abc", 3, 3.5}, {"abc", 0, 0.0},       {"", 0, 0.0},
        {" 42", 3, 42.0},   {"-1e3x", 4, -1000.0}, {"1,5", 1, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        double value = 99.0;
        EXPECT_EQ(ParseDouble(c.text, value), c.consumed);
        EXPECT_EQ(value, c.value);
    }
    double untouched = 99.0;
    // Null text consumes nothing and leaves the value as it was.
    EXPECT_EQ(ParseDouble(nullptr, untouched), 0);
    EXPECT_EQ(untouched, 99.0);
}

TEST(StringFunctions, ParseLongReadsTheBaseAndSaturatesToInt)
{
    struct Case
    {
        const char* text;
        int base;
        int consumed;
        int value;
    };
    // Base 0 reads the prefix: "0x1A" gives 26 and "010" is octal 8. Values out of int range clamp
    // to INT_MAX or INT_MIN while every digit still counts as consumed, and 4294967297 clamps
    // instead of wrapping.
    const Case cases[] = {
        {"12x", 10, 2, 12},
        {"ff", 16, 2, 255},
        {"0x1A", 16, 4, 26},
        {"0x1A", 0, 4, 26},
        {"010", 0, 3, 8},
        {"-7", 10, 2, -7},
        {"z", 10, 0, 0},
        {"99999999999", 10, 11, INT_MAX},
        {"-99999999999", 10, 12, INT_MIN},
        {"4294967297", 10, 10, INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " base " << c.base);
        int value = 99;
        EXPECT_EQ(ParseLong(c.text, value, c.base), c.consumed);
        EXPECT_EQ(value, c.value);
    }
    int untouched = 99;
    EXPECT_EQ(ParseLong(nullptr, untouched, 10), 0);
    EXPECT_EQ(untouched, 99);
}

// Switches this thread to the first installed locale whose decimal separator is a comma.
class CCommaLocale
{
public:
    CCommaLocale()
    {
        // The names are tried in order; uselocale changes only this thread's locale.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"})
        {
            m_locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
            if (m_locale)
            {
                // The previous locale is kept so the destructor can restore it before freeing this
                // one.
                m_previous = uselocale(m_locale);
                return;
            }
        }
    }
    ~CCommaLocale()
    {
        if (m_locale)
        {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    // A locale can exist without giving a decimal comma, so strtod is checked to see whether it
    // really reads "1,5" as 1.5.
    bool IsActive() const { return m_locale && std::strtod("1,5", nullptr) == 1.5; }

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};

TEST(StringFunctions, NumbersParseWithADotUnderACommaLocale)
{
    const CCommaLocale comma;
    if (!comma.IsActive())
    {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    double value = 0.0;
    // ParseDouble keeps reading a dot under the comma locale, consuming 4 characters, and still
    // stops at a comma.
    EXPECT_EQ(ParseDouble("3.25", value), 4);
    EXPECT_EQ(value, 3.25);
    EXPECT_EQ(ParseDouble("1,5", value), 1);
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(CCharString("-0.125 dB").ToDouble(value));
    EXPECT_EQ(value, -0.125);
    int number = 0;
    EXPECT_EQ(ParseLong("1234", number, 10), 4);
    EXPECT_EQ(number, 1234);
}

TEST(StringFunctions, GetStringLengthTreatsNullAsEmpty)
{
    EXPECT_EQ(GetStringLength(nullptr), 0);
    EXPECT_EQ(GetStringLength(""), 0);
    EXPECT_EQ(GetStringLength("abc"), 3);
}

TEST(StringFunctions, CharacterSearchesStayInsideTheText)
{
    struct Case
    {
        const char* name;
        int result;
        int expected;
    };
    // FindChar gives -1 for a negative start or a start past the end, but finds the terminator at
    // index 3. ReverseFindChar treats a start of 0, a negative start or one past the end as "from
    // the end"; from 1 it finds index 0. SpanUntilAnyOf counts characters from the start to the
    // first character in the set: from 4 in "abc;def" it gives 3, and a null set spans the rest.
    const Case cases[] = {
        {"find c from 3", FindChar("abc", 'c', 3), -1},
        {"find NUL", FindChar("abc", '\0', 0), 3},
        {"find b", FindChar("abcb", 'b', 2), 3},
        {"find from -1", FindChar("abc", 'a', -1), -1},
        {"find past the end", FindChar("abc", 'a', 4), -1},
        {"find in null", FindChar(nullptr, 'a', 0), -1},
        {"reverse from 0 searches from the end", ReverseFindChar("aXa", 'a', 0), 2},
        {"reverse from -1", ReverseFindChar("aXa", 'a', -1), 2},
        {"reverse from 1", ReverseFindChar("aXa", 'a', 1), 0},
        {"reverse from 9", ReverseFindChar("aXa", 'a', 9), 2},
        {"reverse X", ReverseFindChar("aXa", 'X', 0), 1},
        {"reverse NUL", ReverseFindChar("aXa", '\0', 0), 3},
        {"reverse none", ReverseFindChar("aXa", 'q', 0), -1},
        {"reverse in null", ReverseFindChar(nullptr, 'a', 0), -1},
        {"span to separator", SpanUntilAnyOf("abc;def", ";", 0), 3},
        {"span after separator", SpanUntilAnyOf("abc;def", ";", 4), 3},
        {"span of a set", SpanUntilAnyOf("abc", "xc", 0), 2},
        {"span at a separator", SpanUntilAnyOf(";x", ";", 0), 0},
        {"span from the end", SpanUntilAnyOf("abc", ";", 3), -1},
        {"span from -1", SpanUntilAnyOf("abc", ";", -1), -1},
        {"span with a null set", SpanUntilAnyOf("abc", nullptr, 1), 2},
        {"span in null", SpanUntilAnyOf(nullptr, ";", 0), -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(StringFunctions, TextCopiesHoldTheTextAndItsTerminatorInANewBuffer)
{
    // The sources are null, empty and text holding a tab.
    const char* const sources[] = {nullptr, "", "Gain", "Low shelf\tdB"};
    for (const char* source : sources)
    {
        SCOPED_TRACE(source != nullptr ? source : "(null)");
        const CText copy = CopyText(source);
        // CText owns the raw buffer returned here, so it is freed.
        const CText created(CreateTextCopy(source));
        for (const char* text : {copy.get(), created.get()})
        {
            if (source == nullptr)
            {
                EXPECT_EQ(text, nullptr);
                continue;
            }
            ASSERT_NE(text, nullptr);
            // Each copy is a new buffer, and the comparison includes the terminator.
            EXPECT_NE(text, source);
            EXPECT_EQ(std::memcmp(text, source, std::strlen(source) + 1), 0);
        }
        if (source != nullptr)
        {
            // The two functions return separate buffers.
            EXPECT_NE(copy.get(), created.get());
        }
    }
}

std::vector<std::string> Tokens(const char* source, char separator)
{
    const CCharString text(source);
    CCharStringTokenizer tokenizer(text, separator);
    std::vector<std::string> tokens;
    // The loop calls First to begin and Next until IsFinished.
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        tokens.emplace_back(tokenizer.GetToken().GetCString());
    }
    return tokens;
}

TEST(CharStringTokenizer, EveryPieceBetweenSeparatorsIsATokenEvenWhenEmpty)
{
    struct Case
    {
        const char* source;
        std::vector<std::string> tokens;
    };
    // A trailing separator gives a final empty token, ";" gives two empty ones, and empty text
    // gives no tokens.
    const Case cases[] = {
        {"Off;On", {"Off", "On"}}, {"a;b;", {"a", "b", ""}}, {";", {"", ""}}, {";a", {"", "a"}},
        {"a;;b", {"a", "", "b"}},  {"abc", {"abc"}},         {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Tokens(c.source, ';'), c.tokens);
    }
}

TEST(CharStringTokenizer, FirstStartsOverAndFinishedStaysFinished)
{
    const CCharString text("x,y");
    CCharStringTokenizer tokenizer(text, ',');
    tokenizer.First();
    tokenizer.Next();
    tokenizer.Next();
    // Two Next calls on "x,y" pass both tokens; after that, more Next calls keep it finished with
    // an empty token.
    EXPECT_TRUE(tokenizer.IsFinished());
    tokenizer.Next();
    EXPECT_TRUE(tokenizer.IsFinished());
    EXPECT_EQ(tokenizer.GetToken(), "");
    // First restarts at the first token.
    tokenizer.First();
    EXPECT_FALSE(tokenizer.IsFinished());
    EXPECT_EQ(tokenizer.GetToken(), "x");
}

} // namespace
