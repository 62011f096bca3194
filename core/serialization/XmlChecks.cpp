// Checks of XML names and texts over UTF-8.
#include "core/serialization/XmlChecks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace Zindel::Serialization
{

namespace
{

struct CRange
{
    uint32_t first;
    uint32_t last;
};

// The non-ASCII name-start characters of XML 1.0.
constexpr CRange kNameStart[] = {
    {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},
    {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
};

// The non-ASCII characters that may follow the first one, besides the name-start characters.
constexpr CRange kNameMore[] = {{0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};

template <size_t N>
bool InRanges(const CRange (&ranges)[N], uint32_t c)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const CRange& range) { return c >= range.first && c <= range.last; });
}

constexpr bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Decodes one UTF-8 character from the available bytes (at least one); returns its length, 0 for a
// malformed sequence (truncated, overlong, a surrogate or beyond U+10FFFF).
int DecodeUtf8(const unsigned char* text, size_t available, uint32_t& c)
{
    const unsigned char lead = text[0];
    int length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80)
    {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return 0;
    }
    if (available < static_cast<size_t>(length))
    {
        return 0;
    }
    for (int i = 1; i < length; ++i)
    {
        if ((text[i] & 0xC0) != 0x80)
        {
            return 0;
        }
        c = (c << 6) | (text[i] & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    {
        return 0;
    }
    return length;
}

// The characters the parser skips as white space between nodes when it reads UTF-8.
bool IsParserSkipped(uint32_t c)
{
    return c == 0xFEFF || c == 0xFFFE || c == 0xFFFF;
}

// Where a text stands: in a value, or raw in a whole document, where U+FEFF would be skipped.
enum class ETextPlace
{
    kValue,
    kDocument,
};

// The length of the XML text character at text, 0 when the place does not take it.
int XmlTextCharacterLength(const unsigned char* text, size_t available, ETextPlace place)
{
    uint32_t c = 0;
    const int length = DecodeUtf8(text, available, c);
    const bool refused = place == ETextPlace::kDocument ? IsParserSkipped(c) : c == 0xFFFE || c == 0xFFFF;
    return length > 0 && !refused ? length : 0;
}

// How far the text holds XML text characters the place takes: its length when all are.
size_t XmlTextPrefix(std::string_view text, ETextPlace place)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t position = 0;
    while (position < text.size())
    {
        // Plain ASCII (NUL included: a document's caller refuses it before) is the common case, taken
        // eight bytes at a time.
        uint64_t eight = 0;
        if (text.size() - position >= sizeof eight)
        {
            std::memcpy(&eight, bytes + position, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0)
            {
                position += sizeof eight;
                continue;
            }
        }
        if (bytes[position] < 0x80)
        {
            ++position;
            continue;
        }
        const int length = XmlTextCharacterLength(bytes + position, text.size() - position, place);
        if (length == 0)
        {
            return position;
        }
        position += static_cast<size_t>(length);
    }
    return position;
}

} // namespace

bool IsXmlName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        return false;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(name);
    const auto* const end = text + std::strlen(name);
    bool first = true;
    while (text < end)
    {
        uint32_t c = 0;
        const int length = DecodeUtf8(text, static_cast<size_t>(end - text), c);
        if (length == 0 || IsParserSkipped(c))
        {
            return false;
        }
        bool allowed = false;
        if (c < 0x80)
        {
            const auto ascii = static_cast<unsigned char>(c);
            allowed =
                IsAsciiLetter(ascii) || ascii == '_' ||
                (!first && ((ascii >= '0' && ascii <= '9') || ascii == '-' || ascii == '.' || ascii == ':'));
        }
        else
        {
            allowed = InRanges(kNameStart, c) || (!first && InRanges(kNameMore, c));
        }
        if (!allowed)
        {
            return false;
        }
        first = false;
        text += length;
    }
    return true;
}

bool IsXmlText(const char* text)
{
    return text != nullptr && IsXmlText(std::string_view(text));
}

bool IsXmlText(std::string_view text)
{
    return XmlTextPrefix(text, ETextPlace::kValue) == text.size();
}

std::string MendXmlText(const char* text)
{
    return text != nullptr ? MendXmlText(std::string_view(text)) : std::string();
}

std::string MendXmlText(std::string_view view)
{
    std::string mended;
    mended.reserve(view.size());
    size_t position = 0;
    while (position < view.size())
    {
        const size_t valid = XmlTextPrefix(view.substr(position), ETextPlace::kValue);
        mended.append(view.substr(position, valid));
        position += valid;
        if (position < view.size())
        {
            const auto byte = static_cast<unsigned char>(view[position++]);
            mended += static_cast<char>(0xC0 | (byte >> 6));
            mended += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return mended;
}

bool IsXmlDocumentText(std::string_view text)
{
    return XmlDocumentTextLength(text) == text.size();
}

size_t XmlDocumentTextLength(std::string_view text)
{
    // The byte order mark is U+FEFF: where it starts the document, it only tells the encoding.
    const size_t mark =
        text.substr(0, kSkippedCharacter.size()) == kSkippedCharacter ? kSkippedCharacter.size() : 0;
    return mark + XmlTextPrefix(text.substr(mark), ETextPlace::kDocument);
}

bool IsBlankXmlText(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

namespace
{

// What each byte is to the parser's names: it takes every byte from 127 up for a letter.
enum ENameByte : unsigned char
{
    kOther,
    kStart,
    kFollowing,
};

constexpr std::array<ENameByte, 256> MakeNameBytes()
{
    std::array<ENameByte, 256> bytes{};
    for (int c = 0; c < 256; ++c)
    {
        const bool start = c >= 127 || IsAsciiLetter(static_cast<unsigned char>(c)) || c == '_';
        const bool following = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
        bytes[static_cast<size_t>(c)] = start ? kStart : following ? kFollowing : kOther;
    }
    return bytes;
}

constexpr std::array<ENameByte, 256> kNameBytes = MakeNameBytes();

// Follows the parser over a document to find how deep its elements nest. Each step mirrors one of
// the parser's own: where the parser fails, the follower stops too; everything it skips, the parser
// skips the same way, so no element is hidden from the count.
class CParseFollower
{
public:
    explicit CParseFollower(std::string_view text) : m_text(text) {}

    int Run()
    {
        while (m_position < m_text.size())
        {
            // Text between nodes. At the top the parser stops at text; reading on only counts more.
            if (At() != '<')
            {
                if (!SkipText())
                {
                    break;
                }
                continue;
            }
            if (!Node())
            {
                break;
            }
        }
        return m_deepest;
    }

private:
    char At(size_t offset = 0) const
    {
        return m_position + offset < m_text.size() ? m_text[m_position + offset] : '\0';
    }

    bool StartsWith(std::string_view prefix) const
    {
        return m_text.substr(m_position, prefix.size()) == prefix;
    }

    bool StartsWithNoCase(std::string_view prefix) const
    {
        const std::string_view here = m_text.substr(m_position, prefix.size());
        return here.size() == prefix.size() &&
               std::equal(here.begin(), here.end(), prefix.begin(),
                          [](char a, char b) { return ToLower(a) == ToLower(b); });
    }

    static char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    static bool IsNameStart(char c) { return kNameBytes[static_cast<unsigned char>(c)] == kStart; }

    static bool IsNameCharacter(char c) { return kNameBytes[static_cast<unsigned char>(c)] != kOther; }

    void SkipSpace()
    {
        while (m_position < m_text.size() && IsSpace(m_text[m_position]))
        {
            ++m_position;
        }
    }

    // Moves past the terminator searched from offset on; without one the parser reads to the end.
    void SkipPast(size_t offset, std::string_view terminator)
    {
        const size_t found = m_text.find(terminator, m_position + offset);
        m_position = found == std::string_view::npos ? m_text.size() : found + terminator.size();
    }

    // One node at '<'; false where the parser stops.
    bool Node()
    {
        // Start tags come first: nothing else the parser knows starts with a name character.
        if (IsNameStart(At(1)))
        {
            return StartTag();
        }
        if (At(1) == '/')
        {
            // An end tag, or at the top an unknown node: both end at the first '>'. A tag that does
            // not close the open element stops the parser, so counting it as closing one is safe.
            m_depth = m_depth > 0 ? m_depth - 1 : 0;
            SkipPast(2, ">");
            return true;
        }
        if (StartsWithNoCase("<?xml"))
        {
            return Declaration();
        }
        if (StartsWith("<!--"))
        {
            SkipPast(4, "-->");
            return true;
        }
        if (StartsWith("<![CDATA["))
        {
            SkipPast(9, "]]>");
            return true;
        }
        // Unknown nodes, "<?" ones included, end at the first '>'.
        SkipPast(1, ">");
        return true;
    }

    // "<?xml" and its version, encoding and standalone values (quoted ones may hold '>'); the rest up
    // to the first '>' outside them.
    bool Declaration()
    {
        m_position += 5;
        while (m_position < m_text.size())
        {
            if (At() == '>')
            {
                ++m_position;
                return true;
            }
            SkipSpace();
            if (StartsWithNoCase("version") || StartsWithNoCase("encoding") || StartsWithNoCase("standalone"))
            {
                if (!Attribute())
                {
                    return false;
                }
            }
            else
            {
                while (m_position < m_text.size() && At() != '>' && !IsSpace(At()))
                {
                    ++m_position;
                }
            }
        }
        return false;
    }

    // An element counts from its start tag on: the parser nests into it even when the tag then fails
    // or closes itself.
    bool StartTag()
    {
        m_deepest = std::max(m_deepest, m_depth + 1);
        ++m_position;
        SkipName();
        while (m_position < m_text.size())
        {
            SkipSpace();
            if (m_position >= m_text.size())
            {
                return false;
            }
            if (At() == '/')
            {
                if (At(1) != '>')
                {
                    return false;
                }
                m_position += 2;
                return true;
            }
            if (At() == '>')
            {
                ++m_position;
                ++m_depth;
                return true;
            }
            if (!Attribute() || m_position >= m_text.size())
            {
                return false;
            }
        }
        return false;
    }

    bool SkipName()
    {
        if (!IsNameStart(At()))
        {
            return false;
        }
        while (m_position < m_text.size() && IsNameCharacter(At()))
        {
            ++m_position;
        }
        return true;
    }

    // name = "value", 'value' or an unquoted value up to white space, '/' or '>'.
    bool Attribute()
    {
        SkipSpace();
        if (!SkipName() || m_position >= m_text.size())
        {
            return false;
        }
        SkipSpace();
        if (At() != '=')
        {
            return false;
        }
        ++m_position;
        SkipSpace();
        if (m_position >= m_text.size())
        {
            return false;
        }
        const char quote = At();
        if (quote == '"' || quote == '\'')
        {
            ++m_position;
            return ReadUntil(quote) && m_position < m_text.size();
        }
        while (m_position < m_text.size() && !IsSpace(At()) && At() != '/' && At() != '>')
        {
            if (At() == '"' || At() == '\'')
            {
                return false;
            }
            ++m_position;
        }
        return true;
    }

    // Text up to the next '<', which stays; false where the parser stops.
    bool SkipText()
    {
        if (!ReadUntil('<'))
        {
            return false;
        }
        // ReadUntil moved past the '<'.
        --m_position;
        return true;
    }

    // Reads text with its character references up to and past the end character; false where the
    // parser stops (a reference it cannot read, or the end of the document).
    bool ReadUntil(char end)
    {
        while (m_position < m_text.size())
        {
            const char* const start = m_text.data() + m_position;
            const size_t rest = m_text.size() - m_position;
            const auto* found = static_cast<const char*>(std::memchr(start, end, rest));
            const size_t length = found != nullptr ? static_cast<size_t>(found - start) : rest;
            const auto* reference = static_cast<const char*>(std::memchr(start, '&', length));
            if (reference == nullptr)
            {
                m_position += found != nullptr ? length + 1 : length;
                return found != nullptr;
            }
            m_position += static_cast<size_t>(reference - start);
            if (!Reference())
            {
                return false;
            }
        }
        return false;
    }

    // At '&': a numeric reference runs to the first ';' after it, whatever lies between, provided the
    // characters just before the ';' back to the nearest 'x' (or '#') are digits. Other references,
    // known or not, are short and hold none of the characters that end a text.
    bool Reference()
    {
        if (At(1) != '#' || At(2) == '\0')
        {
            ++m_position;
            return true;
        }
        const bool hexadecimal = At(2) == 'x';
        if (hexadecimal && At(3) == '\0')
        {
            return false;
        }
        const size_t semicolon = m_text.find(';', m_position + (hexadecimal ? 3 : 2));
        if (semicolon == std::string_view::npos)
        {
            return false;
        }
        for (size_t q = semicolon - 1; m_text[q] != (hexadecimal ? 'x' : '#'); --q)
        {
            const char digit = m_text[q];
            const bool valid =
                (digit >= '0' && digit <= '9') ||
                (hexadecimal && ((digit >= 'a' && digit <= 'f') || (digit >= 'A' && digit <= 'F')));
            if (!valid)
            {
                return false;
            }
        }
        m_position = semicolon + 1;
        return true;
    }

    std::string_view m_text;
    size_t m_position = 0;
    int m_depth = 0;
    int m_deepest = 0;
};

} // namespace

int XmlParseDepth(std::string_view text)
{
    return CParseFollower(text).Run();
}

bool IsWithinXmlDepth(std::string_view text, int maxDepth)
{
    return XmlParseDepth(text) <= maxDepth;
}

} // namespace Zindel::Serialization
