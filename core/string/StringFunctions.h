// Functions over NUL-terminated C strings: wildcard matching, number parsing, character search and
// copying.
#pragma once

#include <memory>

namespace Zindel::Core
{

// An owned C text: what CopyText returns and what objects keep their names and comments in.
using CText = std::unique_ptr<char[]>;

// A new buffer holding the text and its terminator; null for a null text.
CText CopyText(const char* text);

// CopyText's buffer handed over raw, for interfaces whose caller frees the text with delete[].
char* CreateTextCopy(const char* text);

// '*' stands for any run of characters; a NUL or the stop character ends text and pattern alike.
// Without caseSensitive, 'A'-'Z' equal 'a'-'z'. A null text or pattern counts as "".
bool MatchesWildcard(const char* text, const char* pattern, bool caseSensitive, char stop);

// True when the text is not null and contains '*'.
bool HasWildcard(const char* text);

// Parses a double in the classic "C" locale, whatever the process's locale; returns the number of
// characters consumed. A null text consumes nothing and stores nothing.
int ParseDouble(const char* text, double& value);

// Parses a long in the given base and stores it as int, saturated to the int range; returns the
// number of characters consumed. A null text consumes nothing and stores nothing.
int ParseLong(const char* text, int& value, int base);

// strlen; 0 for null.
int GetStringLength(const char* text);

// The first position p, start <= p <= strlen (strlen is the terminator), holding c; -1 when there is
// none, when start is outside 0..strlen or the text is null.
int FindChar(const char* text, char c, int start);

// The last position p <= s holding c, where s is start when 1 <= start <= strlen and strlen otherwise
// (so start 0 searches from the end); -1 when there is none or the text is null.
int ReverseFindChar(const char* text, char c, int start);

// The length of the run from start that holds none of the characters of set (a null set is empty);
// -1 when start is outside 0..strlen - 1 or the text is null.
int SpanUntilAnyOf(const char* text, const char* set, int start);

} // namespace Zindel::Core
