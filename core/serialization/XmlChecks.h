// Which names and texts a document can carry and still be read back, and which texts are safe to parse.
#pragma once

#include <string_view>

namespace Zindel::Serialization
{

// True for a non-empty UTF-8 text that is an XML name: a letter, "_" or a non-ASCII name-start
// character first, then letters, digits, "_", "-", ".", ":" or non-ASCII name characters. A leading
// ":" is refused too: the parser we use cannot read it back. Null is not a name.
bool IsXmlName(const char* name);

// True for well-formed UTF-8 (no truncated or overlong sequences, surrogates or code points beyond
// U+10FFFF) without U+FFFE and U+FFFF: the document declares UTF-8, and the parser loses its way in a
// malformed sequence and drops those two. Null is not a text.
bool IsXmlText(const char* text);

// The deepest element nesting that the parser is given: it recurses once per level, so a document
// nested deeper (hostile or damaged) would overflow the stack. Our own documents nest a few levels.
inline constexpr int kMaxXmlDepth = 1000;

// True when no element of the document text lies deeper than maxDepth. Start and end tags are
// counted outside comments, CDATA sections, processing instructions, declarations and quoted
// attribute values; a malformed text is measured as far as it goes and left to the parser.
bool IsWithinXmlDepth(std::string_view text, int maxDepth);

} // namespace Zindel::Serialization
