// Tests of the framework's string: reading, searching, editing, buffer rules and texts from its own buffer.
#include "core/string/CCharString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Zindel::Core::CCharString;

TEST(CharString, NullAndEmptyReadAsOneSharedEmptyTextWithoutBuffer)
{
    const CCharString fromNull(nullptr);
    const CCharString byDefault;
    // A null text gets no buffer at all: count and capacity are 0. Yet GetCString still yields a
    // readable empty text, and it is the same pointer a default string returns.
    EXPECT_EQ(fromNull.GetCount(), 0);
    EXPECT_EQ(fromNull.GetCapacity(), 0);
    EXPECT_EQ(fromNull.GetData(), nullptr);
    EXPECT_EQ(fromNull.GetLength(), 0);
    EXPECT_STREQ(fromNull.GetCString(), "");
    EXPECT_EQ(fromNull.GetCString(), byDefault.GetCString());
    // Index 0 of an empty string is its terminator, reached through the shared empty text; every
    // other index gives null.
    EXPECT_EQ(fromNull.GetAt(0), fromNull.GetCString());
    EXPECT_EQ(fromNull.GetAt(1), nullptr);
    EXPECT_EQ(fromNull.GetAt(-1), nullptr);

    // A string emptied to count 1 keeps its buffer but reads through the same shared text.
    CCharString truncated("abc");
    // Truncating to length 0 without shrinking keeps the buffer with count 1, the terminator
    // alone.
    truncated.Truncate(0, false);
    EXPECT_EQ(truncated.GetCount(), 1);
    // An empty string still reads through the shared empty text, so GetCString need not point into
    // the string's own buffer.
    EXPECT_EQ(truncated.GetCString(), byDefault.GetCString());

    // A copy of an empty string costs no buffer.
    const CCharString copy(truncated);
    // Copying an empty string that still holds a buffer gives a copy without a buffer.
    EXPECT_EQ(copy.GetData(), nullptr);
}

TEST(CharString, GetAtReachesTheTerminatorAndNothingBeyond)
{
    const CCharString text("abc");
    EXPECT_EQ(*text.GetAt(0), 'a');
    // The index equal to the length reaches the terminator; one past it is already null.
    EXPECT_EQ(*text.GetAt(3), '\0');
    EXPECT_EQ(text.GetAt(4), nullptr);
    EXPECT_EQ(text.GetAt(-1), nullptr);
}

TEST(CharString, OneCharacterAppendsGrowCapacityByHalfRoundedToFour)
{
    CCharString text;
    std::vector<int> capacities;
    for (int i = 0; i < 107; ++i)
    {
        text.Append("x", false);
        if (capacities.empty() || capacities.back() != text.GetCapacity())
        {
            capacities.push_back(text.GetCapacity());
        }
    }
    // Each growth adds half the capacity and rounds up to a multiple of four. The first append
    // needs count 2, which gives 4. Then 4+2=6 gives 8, 12+6=18 gives 20, 20+10=30 gives 32, and
    // 72+36 gives 108, which just holds count 108.
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 20, 32, 48, 72, 108}));
    EXPECT_EQ(text.GetLength(), 107);
    EXPECT_EQ(text.GetCount(), 108);
}

TEST(CharString, TruncateShrinksTheBufferOnlyWhenAllowed)
{
    for (const bool shrink : {false, true})
    {
        SCOPED_TRACE(shrink ? "shrink" : "keep");
        CCharString text;
        // The appends reach counts 2, 6, 10 and 14, giving capacities 4, 8, 12 (8+4) and 20
        // (12+6=18 rounded up).
        const int expected[] = {4, 8, 12, 20};
        const char* pieces[] = {"a", "bcde", "fghi", "jklm"};
        for (int i = 0; i < 4; ++i)
        {
            text.Append(pieces[i], false);
            EXPECT_EQ(text.GetCapacity(), expected[i]);
        }
        text.Truncate(2, shrink);
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(text.GetCount(), 3);
        // At count 3, the string keeps the capacity of 20 unless shrinking is allowed, in which
        // case it reallocates to 4.
        EXPECT_EQ(text.GetCapacity(), shrink ? 4 : 20);
    }
}

TEST(CharString, TruncateCountsANegativeLengthAsZeroAndNeverLengthens)
{
    CCharString text("abc");
    // A length past the end leaves the text unchanged, and a negative length empties it down to
    // the terminator.
    text.Truncate(5, true);
    EXPECT_EQ(text, "abc");
    text.Truncate(-3, false);
    EXPECT_EQ(text, "");
    EXPECT_EQ(text.GetCount(), 1);
}

TEST(CharString, CapacityThirtyTwoHoldsDownToTwentyOneAndShrinksToTwelveAtTen)
{
    CCharString text;
    text.Reserve(31, false);
    text.Assign("abcdefghijklmnopqrstuvwxyz01234", false);
    // Reserving 31 characters needs count 32, which is already a multiple of four.
    ASSERT_EQ(text.GetCapacity(), 32);
    text.Truncate(20, true); // count 21
    // At count 21 of 32 a shrinking truncate keeps the buffer; at count 10 it reallocates to 12,
    // the count rounded up to four.
    EXPECT_EQ(text.GetCapacity(), 32);
    text.Truncate(9, true); // count 10
    EXPECT_EQ(text.GetCapacity(), 12);
    EXPECT_EQ(text, "abcdefghi");
}

TEST(CharString, EmptyFreesTheBufferOnlyWithTheShrinkFlag)
{
    CCharString text("abc");
    // Emptying without shrinking sets the count to 0 but keeps the buffer, and the text still
    // reads as empty.
    text.Empty(false);
    EXPECT_EQ(text.GetCount(), 0);
    EXPECT_NE(text.GetData(), nullptr);
    EXPECT_STREQ(text.GetCString(), "");
    text.Empty(true);
    EXPECT_EQ(text.GetData(), nullptr);
    EXPECT_EQ(text.GetCapacity(), 0);
}

TEST(CharString, FindLooksAtOrAfterStart)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        int start;
        int expected;
    };
    // A start at or past the end, or a negative start, finds nothing. An empty pattern matches at
    // the start itself, while a null pattern, or one longer than the text, gives -1.
    const Case cases[] = {
        {"abc", "b", 0, 1}, {"abc", "b", 2, -1},     {"abc", "b", 3, -1},    {"abcabc", "bc", 2, 4},
        {"abc", "c", 2, 2}, {"abc", "b", -1, -1},    {"", "a", 0, -1},       {"abc", "x", 0, -1},
        {"abc", "", 1, 1},  {"abc", nullptr, 0, -1}, {"abc", "abcd", 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.text << " / " << (c.pattern ? c.pattern : "null") << " @" << c.start);
        EXPECT_EQ(CCharString(c.text).Find(c.pattern, c.start), c.expected);
    }
}

TEST(CharString, FindCharSearchesThroughTheTerminator)
{
    struct Case
    {
        const char* text;
        char c;
        int start;
        int expected;
    };
    // The terminator can be searched for: '\0' is found at the length, even in an empty text.
    // Start 3 finds no 'c' because the search begins at the terminator, and start 4 lies past it.
    const Case cases[] = {
        {"abc", 'c', 3, -1},  {"abc", '\0', 0, 3}, {"abc", 'c', 0, 2}, {"abc", 'a', 1, -1},
        {"abc", 'a', -1, -1}, {"abc", 'b', 4, -1}, {"", '\0', 0, 0},   {"", 'a', 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " / " << static_cast<int>(c.c) << " @" << c.start);
        EXPECT_EQ(CCharString(c.text).FindChar(c.c, c.start), c.expected);
    }
}

TEST(CharString, ReverseFindCharTakesStartZeroLiterally)
{
    struct Case
    {
        const char* text;
        char c;
        int start;
        int expected;
    };
    // A start of -1, or one past the end such as 9, searches from the last character. Start 0
    // examines only index 0, and start 3 can reach the terminator.
    const Case cases[] = {
        {"aXa", 'a', 0, 0},  {"aXa", 'a', -1, 2},  {"aXa", 'a', 1, 0},
        {"aXa", 'a', 2, 2},  {"aXa", 'a', 9, 2},   {"aXa", 'X', 0, -1},
        {"aXa", '\0', 3, 3}, {"aXa", 'q', -1, -1}, {"", '\0', 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.c << " @" << c.start);
        EXPECT_EQ(CCharString(c.text).ReverseFindChar(c.c, c.start), c.expected);
    }
}

TEST(CharString, CountOccurrencesCountsNonOverlappingMatches)
{
    // The search resumes after each match, so "aaaa" holds "aa" twice (at 0 and 2) and "aaa" only
    // once.
    EXPECT_EQ(CCharString("aaaa").CountOccurrences("aa"), 2);
    EXPECT_EQ(CCharString("aaa").CountOccurrences("aa"), 1);
    EXPECT_EQ(CCharString("abcabc").CountOccurrences("c"), 2);
    // An empty or null pattern counts 0 matches, and so does an empty text.
    EXPECT_EQ(CCharString("abc").CountOccurrences(""), 0);
    EXPECT_EQ(CCharString("abc").CountOccurrences(nullptr), 0);
    EXPECT_EQ(CCharString().CountOccurrences("a"), 0);
}

TEST(CharString, ReplaceRebuildsTheTextInAnExactBuffer)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        int replaced;
        const char* expected;
    };
    // A replacement is not searched again, so "aaa" with a to aa gives "aaaaaa". An empty or null
    // pattern and a null replacement leave the text unchanged and count 0.
    const Case cases[] = {
        {"aaaa", "aa", "b", 2, "bb"},    {"x", "x", "", 1, ""},
        {"abc", "q", "z", 0, "abc"},     {"abab", "ab", "xyz", 2, "xyzxyz"},
        {"a.b.c", ".", "", 2, "abc"},    {"dsp.input%d", "%d", "12", 1, "dsp.input12"},
        {"aaa", "a", "aa", 3, "aaaaaa"}, {"", "a", "b", 0, ""},
        {"abc", "", "x", 0, "abc"},      {"abc", nullptr, "x", 0, "abc"},
        {"abc", "b", nullptr, 0, "abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " / " << (c.pattern ? c.pattern : "null") << " -> "
                                        << (c.replacement ? c.replacement : "null"));
        CCharString text(c.text);
        const int capacity = text.GetCapacity();
        EXPECT_EQ(text.Replace(c.pattern, c.replacement), c.replaced);
        EXPECT_EQ(text, c.expected);
        // Without a match the buffer is untouched; a result of length 0 frees it; any other result
        // sits in a buffer exactly count bytes long, e.g. "xyzxyz" with count and capacity 7.
        if (c.replaced == 0)
        {
            EXPECT_EQ(text.GetCapacity(), capacity);
        }
        else if (text.GetLength() == 0)
        {
            EXPECT_EQ(text.GetData(), nullptr);
        }
        else
        {
            EXPECT_EQ(text.GetCount(), text.GetLength() + 1);
            EXPECT_EQ(text.GetCapacity(), text.GetCount());
        }
    }
}

TEST(CharString, GrowingAfterAnExactBufferKeepsTheText)
{
    CCharString text("a.b.c");
    text.Replace(".", ""); // capacity 4, not a growth step
    // Appending must grow from an exact-size buffer without losing the text, and truncating must
    // still work afterwards.
    text.Append("defgh", false);
    EXPECT_EQ(text, "abcdefgh");
    text.Truncate(1, false);
    EXPECT_EQ(text, "a");
}

TEST(CharString, InsertPlacesTextBeforeAValidPosition)
{
    struct Case
    {
        const char* text;
        const char* insert;
        int position;
        const char* expected;
    };
    // The position may equal the length, which appends. A position past it, or a negative one, is
    // ignored, and so is a null or empty text.
    const Case cases[] = {
        {"abc", "X", 3, "abcX"},    {"abc", "X", 4, "abc"},    {"abc", "X", -1, "abc"},
        {"abc", "XY", 0, "XYabc"},  {"abc", "XY", 1, "aXYbc"}, {"", "X", 0, "X"},
        {"abc", nullptr, 1, "abc"}, {"abc", "", 1, "abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.text << " + " << (c.insert ? c.insert : "null") << " @" << c.position);
        CCharString text(c.text);
        text.Insert(c.insert, c.position);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(CharString, InsertNeverShrinks)
{
    CCharString text;
    text.Reserve(40, false);
    text.Assign("ab", false);
    const int capacity = text.GetCapacity();
    // Inserting into a buffer with room keeps its capacity rather than shrinking to the result.
    text.Insert("X", 1);
    EXPECT_EQ(text, "aXb");
    EXPECT_EQ(text.GetCapacity(), capacity);
}

TEST(CharString, AssignMidAndLeftTakeTheRequestedCharacters)
{
    struct Case
    {
        const char* name;
        std::function<void(CCharString& out, const CCharString& source)> assign;
        const char* source;
        const char* expected;
    };
    // AssignMid takes start through end inclusive, so 2..3 of "abcdef" gives "cd". The end is
    // clamped to the text, and a start past the end or an end before the start gives "". A
    // negative start leaves the target as it was. AssignLeft clamps its count, and zero or a
    // negative count gives "".
    const Case cases[] = {
        {"mid 2..3", [](auto& out, auto& src) { out.AssignMid(src, 2, 3, true); }, "abcdef", "cd"},
        {"mid 4..100", [](auto& out, auto& src) { out.AssignMid(src, 4, 100, true); }, "abcdef", "ef"},
        {"mid 6..7", [](auto& out, auto& src) { out.AssignMid(src, 6, 7, true); }, "abcdef", ""},
        {"mid 3..1", [](auto& out, auto& src) { out.AssignMid(src, 3, 1, true); }, "abcdef", ""},
        {"mid 0..-1", [](auto& out, auto& src) { out.AssignMid(src, 0, -1, true); }, "abcdef", ""},
        {"mid -1..2", [](auto& out, auto& src) { out.AssignMid(src, -1, 2, true); }, "abcdef", "previous"},
        {"get mid 1..1", [](auto& out, auto& src) { src.GetMid(1, 1, out); }, "abcdef", "b"},
        {"left 10", [](auto& out, auto& src) { out.AssignLeft(src, 10, true); }, "abc", "abc"},
        {"left 2", [](auto& out, auto& src) { out.AssignLeft(src, 2, true); }, "abc", "ab"},
        {"left 0", [](auto& out, auto& src) { out.AssignLeft(src, 0, true); }, "abc", ""},
        {"left -3", [](auto& out, auto& src) { out.AssignLeft(src, -3, true); }, "abc", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CCharString source(c.source);
        CCharString out("previous");
        c.assign(out, source);
        EXPECT_EQ(out, c.expected);
        // The stored length must agree with strlen of the expected text, not only the compared
        // characters.
        EXPECT_EQ(out.GetLength(), static_cast<int>(std::strlen(c.expected)));
    }
}

TEST(CharString, AssignMidFreesTheBufferOnlyForAStartPastTheEnd)
{
    const CCharString source("abcdef");
    CCharString out("previous");
    // Without shrinking, an end before the start empties the target but keeps its buffer, while a
    // start past the end frees it.
    out.AssignMid(source, 3, 1, false);
    EXPECT_EQ(out.GetCount(), 0);
    EXPECT_NE(out.GetData(), nullptr);
    out.Assign("previous", false);
    out.AssignMid(source, 6, 7, false);
    EXPECT_EQ(out.GetData(), nullptr);
}

TEST(CharString, AssignAndAppendCopyTheirTexts)
{
    CCharString text("abc");
    text.Assign("xy", false);
    EXPECT_EQ(text, "xy");
    // Assigning the 2 characters of "xy" needs count 3, which fits in the 4 bytes "abc" already
    // had. Assigning null frees the buffer.
    EXPECT_EQ(text.GetCapacity(), 4);
    text.Assign(nullptr, false);
    EXPECT_EQ(text.GetData(), nullptr);

    text = "abc";
    text.Append(nullptr, false);
    text.Append("", false);
    EXPECT_EQ(text, "abc");
    const char bytes[] = {'x', 'y', 'z'}; // no terminator
    // A byte count lets unterminated data be appended: only the first 2 of the 3 bytes are copied.
    // A negative count or a null block is ignored.
    text.Append(bytes, 2, false);
    EXPECT_EQ(text, "abcxy");
    text.Append(bytes, -1, false);
    text.Append(nullptr, 3, false);
    EXPECT_EQ(text, "abcxy");
    text.Append(CCharString("!"), false);
    EXPECT_EQ(text, "abcxy!");

    CCharString copy(text);
    text.Append("?", false);
    // The copy holds its own text, so appending to the original leaves it unchanged, and assigning
    // a default string frees the copy's buffer.
    EXPECT_EQ(copy, "abcxy!");
    copy = CCharString();
    EXPECT_EQ(copy.GetData(), nullptr);
}

TEST(CharString, AppendAfterEmptyingWritesOverTheOldText)
{
    CCharString text("abcdef");
    text.Empty(false);
    text.Append("xy", false);
    EXPECT_EQ(text, "xy");
    // After emptying, the count is 0, so the append starts at the first byte and the old text does
    // not survive.
    EXPECT_EQ(text.GetCount(), 3);
}

// Every operation that takes a text must cope with a text from the string's own buffer, also when
// the buffer is reallocated on the way.
TEST(CharString, TextsFromTheOwnBufferAreCopiedFirst)
{
    struct Case
    {
        const char* name;
        std::function<void(CCharString&)> operation;
        const char* expected;
    };
    // Each text points into the buffer the operation overwrites or reallocates, so it must be
    // copied first. For example, inserting "abc" at position 1 gives "a"+"abc"+"bc", and replacing
    // "bc" with "abc" gives "aabc".
    const Case cases[] = {
        {"assign own tail", [](CCharString& s) { s.Assign(s.GetCString() + 1, false); }, "bc"},
        {"assign own tail, shrinking", [](CCharString& s) { s.Assign(s.GetCString() + 2, true); }, "c"},
        {"assign operator", [](CCharString& s) { s = s.GetCString() + 1; }, "bc"},
        {"assign itself",
         [](CCharString& s)
         {
             const CCharString& same = s;
             s = same;
         },
         "abc"},
        {"append itself", [](CCharString& s) { s.Append(s, false); }, "abcabc"},
        {"append own text", [](CCharString& s) { s.Append(s.GetCString(), false); }, "abcabc"},
        {"append own bytes", [](CCharString& s) { s.Append(s.GetCString() + 1, 2, false); }, "abcbc"},
        {"insert own text", [](CCharString& s) { s.Insert(s.GetCString(), 1); }, "aabcbc"},
        {"insert own tail", [](CCharString& s) { s.Insert(s.GetCString() + 2, 0); }, "cabc"},
        {"left of itself", [](CCharString& s) { s.AssignLeft(s, 2, true); }, "ab"},
        {"mid of itself", [](CCharString& s) { s.GetMid(1, 2, s); }, "bc"},
        {"replace with own text", [](CCharString& s) { s.Replace(s.GetCString() + 1, s.GetCString()); },
         "aabc"},
        {"format with own text", [](CCharString& s) { s.Format("%s-%s", s.GetCString(), s.GetCString()); },
         "abc-abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCharString text("abc"); // count 4, capacity 4: any growth reallocates
        c.operation(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(CharString, FormatKeepsTheReservedBufferForResultsThatFit)
{
    CCharString name;
    name.Reserve(50, false);
    const int capacity = name.GetCapacity();
    name.Format("midi.output%d.channel", 3);
    EXPECT_EQ(name, "midi.output3.channel");
    // A result of 20 characters needs count 21, which fits in the reserved buffer, so the capacity
    // stays the same.
    EXPECT_EQ(name.GetCount(), 21);
    EXPECT_EQ(name.GetCapacity(), capacity);

    name.Format("%d", 7); // never shrinks
    EXPECT_EQ(name, "7");
    EXPECT_EQ(name.GetCapacity(), capacity);
}

TEST(CharString, FormatGrowsForResultsLongerThanTheBuffer)
{
    CCharString text;
    text.Format("%s.%d", "dsp.input", 12);
    EXPECT_EQ(text, "dsp.input.12");

    const std::string longText(1000, 'q');
    text.Format("<%s>", longText.c_str());
    // A 1000-character argument forces growth past any first guess: the result has the 1000
    // characters plus the two brackets.
    EXPECT_EQ(text.GetLength(), 1002);
    EXPECT_EQ(text, ("<" + longText + ">").c_str());
    text.Format("%s", "");
    EXPECT_EQ(text, "");
}

TEST(CharString, ReserveMakesRoomWithoutChangingTheText)
{
    CCharString empty;
    empty.Reserve(50, false);
    // Reserving 50 on an empty string gives room for 50 characters and the terminator, with count
    // 1.
    EXPECT_GE(empty.GetCapacity(), 51);
    EXPECT_EQ(empty.GetCount(), 1);
    EXPECT_EQ(empty, "");

    CCharString emptied("stale text");
    emptied.Empty(false);
    // Reserving on an emptied string must write a terminator at the start, so the stale text does
    // not reappear.
    emptied.Reserve(5, false);
    EXPECT_EQ(emptied, "");

    CCharString text("abcdefghijklmnopqrstuvwxyz");
    text.Reserve(100, false);
    const char* buffer = text.GetCString();
    text.Append("0123456789", false);
    // With room reserved, the append writes into the same buffer rather than moving it.
    EXPECT_EQ(text.GetCString(), buffer);
    EXPECT_EQ(text, "abcdefghijklmnopqrstuvwxyz0123456789");

    // A shrinking reserve smaller than the text keeps every character.
    text.Reserve(3, true);
    EXPECT_EQ(text, "abcdefghijklmnopqrstuvwxyz0123456789");
    // A shrinking reserve below the text clamps to the 37 bytes still needed, rounded up to 40.
    EXPECT_EQ(text.GetCapacity(), 40);
}

TEST(CharString, ComparisonsUseTheTextsWithNullAsEmpty)
{
    const CCharString abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE(abc != "abd");
    // Null compares as the empty text, so an empty string equals null but "abc" does not.
    EXPECT_TRUE(CCharString() == static_cast<const char*>(nullptr));
    EXPECT_TRUE(CCharString("") == CCharString());
    EXPECT_FALSE(abc == static_cast<const char*>(nullptr));
    EXPECT_TRUE(abc == CCharString("abc"));
    EXPECT_TRUE(abc != CCharString("ab"));

    std::map<CCharString, int> sorted{{"b", 2}, {"a", 1}, {"", 0}, {"ab", 3}};
    std::string order;
    for (const auto& [key, value] : sorted)
    {
        order += std::to_string(value);
    }
    // The map orders keys byte by byte, with a prefix before any longer text: "", "a", "ab", "b",
    // which gives the values 0, 1, 3, 2.
    EXPECT_EQ(order, "0132");
}

TEST(CharString, ToDoubleAcceptsALeadingNumber)
{
    struct Case
    {
        const char* text;
        bool parsed;
        double value;
    };
    // Parsing skips leading blanks and stops at the first character that cannot continue the
    // number, so "1,5" gives 1.0. A text without a leading number fails.
    const Case cases[] = {
        {"3.5abc", true, 3.5},    {"abc", false, 0.0}, {"", false, 0.0},
        {" -1e3", true, -1000.0}, {"1,5", true, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        double value = 99.0;
        EXPECT_EQ(CCharString(c.text).ToDouble(value), c.parsed);
        // The output is set to 0.0 even when parsing fails, so the 99.0 placed there is never
        // kept.
        EXPECT_EQ(value, c.value);
    }
}

TEST(CharString, MakeLowerConvertsEachCharacter)
{
    CCharString text("MiXeD 12-Z");
    text.MakeLower();
    EXPECT_EQ(text, "mixed 12-z");
    // Only ASCII letters change: the byte 0xC4 stays as it is while Q becomes q.
    CCharString high("\xC4Q");
    high.MakeLower();
    EXPECT_EQ(high, "\xC4q");
    CCharString empty;
    empty.MakeLower();
    // Lowering an empty string does not allocate.
    EXPECT_EQ(empty.GetData(), nullptr);
}

TEST(CharString, CopyDetachAndAttachHandOverBuffers)
{
    // Even an empty string yields a newly allocated, terminated copy, never null.
    const std::unique_ptr<char[]> emptyCopy(CCharString().CreateCopy());
    EXPECT_STREQ(emptyCopy.get(), "");

    CCharString text("abc");
    const std::unique_ptr<char[]> copy(text.CreateCopy());
    EXPECT_STREQ(copy.get(), "abc");
    EXPECT_NE(copy.get(), text.GetCString());

    const char* buffer = text.GetCString();
    // Detach hands over the buffer itself and leaves the string with no buffer, count 0 and
    // capacity 0; a second Detach gives null.
    const std::unique_ptr<char[]> detached(text.Detach());
    EXPECT_EQ(detached.get(), buffer);
    EXPECT_STREQ(detached.get(), "abc");
    EXPECT_EQ(text.GetCount(), 0);
    EXPECT_EQ(text.GetCapacity(), 0);
    EXPECT_EQ(text.GetData(), nullptr);
    EXPECT_EQ(text.Detach(), nullptr);

    CCharString emptied("stale");
    emptied.Empty(false);
    const std::unique_ptr<char[]> emptyBuffer(emptied.Detach());
    // A string emptied without shrinking still detaches a buffer, and that buffer reads as empty,
    // not as the stale text.
    EXPECT_STREQ(emptyBuffer.get(), "");

    char* attached = new char[6];
    std::memcpy(attached, "hello", 6);
    // Attach takes over the new[] block and sets count and capacity to strlen plus one, which is 6
    // here.
    text.Attach(attached);
    EXPECT_EQ(text.GetCString(), attached);
    EXPECT_EQ(text.GetCount(), 6);
    EXPECT_EQ(text.GetCapacity(), 6);
    text.Append("!", false); // capacity 6 is not a growth step: grows to 12
    EXPECT_EQ(text, "hello!");
    // The append needs count 7; growth adds half of 6, and 6+3=9 rounds up to 12.
    EXPECT_EQ(text.GetCapacity(), 12);
    text.Attach(text.Detach());
    EXPECT_EQ(text, "hello!");
    // Attaching null drops the buffer and leaves count 0.
    text.Attach(nullptr);
    EXPECT_EQ(text.GetData(), nullptr);
    EXPECT_EQ(text.GetCount(), 0);
}

TEST(CharString, CapacityNotAMultipleOfFourGrowsEvenWithoutShrinking)
{
    char* attached = new char[3];
    std::memcpy(attached, "ab", 3);
    CCharString text;
    // Attaching the 2-character text sets count and capacity to 3, which is not a multiple of
    // four.
    text.Attach(attached);   // count 3, capacity 3
    text.Truncate(0, false); // count 1: rounds up to 4, above the present 3
    EXPECT_EQ(text.GetCapacity(), 4);
    EXPECT_EQ(text, "");
}

} // namespace
