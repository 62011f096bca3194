// Functions over NUL-terminated C strings: wildcard matching, number parsing, character search and
// copying.
#include "core/string/StringFunctions.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <locale.h>
#include <stdlib.h>

namespace Zindel::Core
{

namespace
{

// Numbers are read in the classic locale whatever LC_NUMERIC says, so "3.5" is 3.5 everywhere.
locale_t ClassicLocale()
{
    // Created once on first use and never freed; newlocale returns (locale_t)0 on failure, and the
    // parsers then fall back to the process locale.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

bool IsEnd(char c, char stop)
{
    return c == '\0' || c == stop;
}

char Fold(char c, bool caseSensitive)
{
    // Only ASCII letters fold, so case-insensitive matching leaves every other byte as it is.
    return !caseSensitive && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

CText CopyText(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    const size_t size = std::strlen(text) + 1;
    CText copy = std::make_unique<char[]>(size);
    std::memcpy(copy.get(), text, size);
    return copy;
}

char* CreateTextCopy(const char* text)
{
    // The caller owns the new[] buffer and frees it with delete[].
    return CopyText(text).release();
}

bool MatchesWildcard(const char* text, const char* pattern, bool caseSensitive, char stop)
{
    text = text ? text : "";
    pattern = pattern ? pattern : "";
    const auto equal = [caseSensitive](char a, char b)
    { return Fold(a, caseSensitive) == Fold(b, caseSensitive); };

    // t and p walk text and pattern; star is just after the last '*', retry the text position to
    // try that '*' again from when the rest of the pattern fails at the text's end.
    size_t t = 0;
    size_t p = 0;
    size_t star = 0;
    size_t retry = 0;
    bool starSeen = false;
    for (;;)
    {
        // The stop character ends text and pattern as the NUL does, so with stop '.' the text
        // "a.b" is compared only as "a".
        if (IsEnd(text[t], stop))
        {
            if (IsEnd(pattern[p], stop))
            {
                return true;
            }
            if (pattern[p] == '*')
            {
                ++p;
                continue;
            }
            // Out of text with pattern left: the last '*' is made to absorb one more character
            // from retry, and the rest of the pattern is tried again from there.
            if (!starSeen || IsEnd(text[retry], stop))
            {
                return false;
            }
            t = retry;
            ++retry;
            p = star;
        }
        else if (equal(text[t], pattern[p]))
        {
            ++t;
            ++p;
        }
        else if (pattern[p] == '*')
        {
            ++p;
            // A '*' that ends the pattern matches whatever text is left at once.
            if (IsEnd(pattern[p], stop))
            {
                return true;
            }
            star = p;
            retry = t;
            starSeen = true;
        }
        else if (!starSeen)
        {
            return false;
        }
        else
        {
            // On a mismatch after a '*', matching restarts just after it, and the current
            // character is tested against that pattern character so it is not skipped; "abc" with
            // "*c" passes over 'a' and 'b', then 'c' matches.
            if (p != star)
            {
                p = equal(text[t], pattern[star]) ? star + 1 : star;
            }
            ++t;
        }
    }
}

bool HasWildcard(const char* text)
{
    // Only '*' counts as a wildcard.
    return text && std::strchr(text, '*');
}

int ParseDouble(const char* text, double& value)
{
    if (!text)
    {
        return 0;
    }
    char* end = nullptr;
    const locale_t classic = ClassicLocale();
    value = classic ? strtod_l(text, &end, classic) : strtod(text, &end);
    // The count of characters strtod consumed; with 0, nothing was parsed and strtod has returned
    // 0 into value.
    return static_cast<int>(end - text);
}

int ParseLong(const char* text, int& value, int base)
{
    if (!text)
    {
        return 0;
    }
    char* end = nullptr;
    const locale_t classic = ClassicLocale();
    const long parsed = classic ? strtol_l(text, &end, base, classic) : strtol(text, &end, base);
    // strtol saturates at the long range; the int range saturates the same way instead of wrapping.
    value = static_cast<int>(std::clamp<long>(parsed, INT_MIN, INT_MAX));
    return static_cast<int>(end - text);
}

int GetStringLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

int FindChar(const char* text, char c, int start)
{
    const int length = GetStringLength(text);
    if (!text || start < 0 || start > length)
    {
        return -1;
    }
    // length - start + 1 bytes include the terminator, so searching for '\0' returns length.
    const void* found = std::memchr(text + start, c, static_cast<size_t>(length - start) + 1);
    return found ? static_cast<int>(static_cast<const char*>(found) - text) : -1;
}

int ReverseFindChar(const char* text, char c, int start)
{
    if (!text)
    {
        return -1;
    }
    const int length = GetStringLength(text);
    // A start outside 1..length begins at length, where the terminator lies.
    for (int p = start >= 1 && start <= length ? start : length; p >= 0; --p)
    {
        if (text[p] == c)
        {
            return p;
        }
    }
    return -1;
}

int SpanUntilAnyOf(const char* text, const char* set, int start)
{
    if (!text || start < 0 || start >= GetStringLength(text))
    {
        return -1;
    }
    // The count of characters from start before the first one in set; a null set counts the rest
    // of the text.
    return static_cast<int>(std::strcspn(text + start, set ? set : ""));
}

} // namespace Zindel::Core
