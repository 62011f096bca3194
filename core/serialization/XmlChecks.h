// Which names and texts a document can carry and still be read back, and which texts are safe to parse.
#pragma once

#include <string>
#include <string_view>

namespace Zindel::Serialization
{

// True for a non-empty UTF-8 text that is an XML name: a letter, "_" or a non-ASCII name-start
// character first, then letters, digits, "_", "-", ".", ":" or non-ASCII name characters. A leading
// ":" is refused too: the parser we use cannot read it back. Null is not a name.
bool IsXmlName(const char* name);

// True for well-formed UTF-8 (no truncated or overlong sequences, surrogates or code points beyond
// U+10FFFF) without U+FEFF, U+FFFE and U+FFFF: the document declares UTF-8, the parser loses its way
// in a malformed sequence, and it takes those three for white space between nodes. Null is not a text.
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

// True for a whole document the parser may be given: IsXmlText's rule, except that the text may
// start with the byte order mark. The parser reads a multi-byte sequence by its first byte, so a
// truncated one would make it read past the end of the text.
bool IsXmlDocumentText(std::string_view text);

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
