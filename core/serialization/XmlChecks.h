// Which names and texts a document can carry and still be read back, and which texts are safe to parse.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Zindel::Serialization
{

// True for a non-empty UTF-8 text that is an XML name: a letter, "_" or a non-ASCII name-start
// character first, then letters, digits, "_", "-", ".", ":" or non-ASCII name characters. A leading
// ":" is refused too: the parser we use cannot read it back. Null is not a name.
bool IsXmlName(const char* name);

// True for well-formed UTF-8 (no truncated or overlong sequences, surrogates or code points beyond
// U+10FFFF) without U+FFFE and U+FFFF, which XML does not allow: the document declares UTF-8, and the
// parser loses its way in a malformed sequence. Null is not a text.
bool IsXmlText(const char* text);
// The same over a text that may hold NULs, which count as characters: a parsed value holds one where a
// character reference names U+0000, and it prints as a reference that reads back as one.
bool IsXmlText(std::string_view text);

// The text as IsXmlText accepts it: every character it accepts is kept, and every other byte is
// taken as the Latin-1 character of its value (a name from a host in Latin-1 stays readable). A text
// that IsXmlText accepts comes back unchanged; null gives "".
std::string MendXmlText(const char* text);
// The same over a text that may hold NULs, which are kept.
std::string MendXmlText(std::string_view text);

// True for a whole document the parser may be given: IsXmlText's rule without U+FEFF, except that the
// text may start with the byte order mark. The parser reads a multi-byte sequence by its first byte, so a
// truncated one would make it read past the end of the text; and it skips U+FEFF as white space between
// nodes, so a text made of it would be lost (the writers print it as a character reference).
bool IsXmlDocumentText(std::string_view text);
// How many bytes from the start of the text IsXmlDocumentText accepts: the text's length when it accepts
// the whole text.
size_t XmlDocumentTextLength(std::string_view text);

// The character the parser skips where a text would start, as it skips white space: U+FEFF. A printed
// document holds it only in texts and attribute values, where its character reference reads back as it.
inline constexpr std::string_view kSkippedCharacter = "\xEF\xBB\xBF";
inline constexpr std::string_view kSkippedCharacterReference = "&#xFEFF;";

// Hands the printed text to add (a function of a std::string_view) in pieces, with every
// kSkippedCharacter replaced by its reference.
template <class TAdd>
void AddWithSkippedCharactersReferenced(std::string_view printed, TAdd&& add)
{
    for (size_t found = printed.find(kSkippedCharacter); found != std::string_view::npos;
         found = printed.find(kSkippedCharacter))
    {
        add(printed.substr(0, found));
        add(kSkippedCharacterReference);
        printed.remove_prefix(found + kSkippedCharacter.size());
    }
    add(printed);
}

// True for a text the parser drops as blank: one or more of the white space characters of the C locale
// (space, tab, line feed, vertical tab, form feed, carriage return) and nothing else. Written as a plain
// text it would read back as no text at all; a CDATA section keeps it.
bool IsBlankXmlText(std::string_view text);

// The deepest element nesting that the parser is given: it recurses once per level, so a document
// nested deeper (hostile or damaged) would overflow the stack. Our own documents nest a few levels.
inline constexpr int kMaxXmlDepth = 1000;

// The deepest element nesting that the parser reaches in a text that IsXmlDocumentText accepts: the depth
// of its deepest element, an empty one or one whose start tag fails included. It
// follows the parser construct by construct (declarations, comments, CDATA sections, other "<?" and
// "<!" nodes, quoted and unquoted attribute values, character references in texts and values) and
// stops where the parser stops at an error; it never counts less than the parser nests.
int XmlParseDepth(std::string_view text);

// True when the parser would nest no element deeper than maxDepth.
bool IsWithinXmlDepth(std::string_view text, int maxDepth);

} // namespace Zindel::Serialization
