// Checks of XML names and texts over UTF-8.
#include "core/serialization/XmlChecks.h"

#include <algorithm>
#include <cstdint>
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

bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Decodes one UTF-8 character at text (at least one byte, not NUL); returns its length, 0 for a
// malformed sequence (truncated, overlong, a surrogate or beyond U+10FFFF).
int DecodeUtf8(const unsigned char* text, uint32_t& c)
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
    for (int i = 1; i < length; ++i)
    {
        // A NUL ends the text and fails this test, so nothing is read past it.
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

} // namespace

bool IsXmlName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        return false;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(name);
    bool first = true;
    while (*text != '\0')
    {
        uint32_t c = 0;
        const int length = DecodeUtf8(text, c);
        if (length == 0)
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
    if (text == nullptr)
    {
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != '\0')
    {
        uint32_t c = 0;
        const int length = DecodeUtf8(bytes, c);
        if (length == 0 || c == 0xFFFE || c == 0xFFFF)
        {
            return false;
        }
        bytes += length;
    }
    return true;
}

bool IsWithinXmlDepth(std::string_view text, int maxDepth)
{
    // Skips past the terminator from position; false when the text ends first.
    const auto skipPast = [&text](size_t& position, std::string_view terminator)
    {
        const size_t found = text.find(terminator, position);
        position = found == std::string_view::npos ? text.size() : found + terminator.size();
        return found != std::string_view::npos;
    };
    int depth = 0;
    size_t position = text.find('<');
    while (position < text.size())
    {
        const std::string_view rest = text.substr(position);
        bool closed = true;
        if (rest.substr(0, 4) == "<!--")
        {
            closed = skipPast(position, "-->");
        }
        else if (rest.substr(0, 9) == "<![CDATA[")
        {
            closed = skipPast(position, "]]>");
        }
        else if (rest.substr(0, 2) == "<?")
        {
            closed = skipPast(position, "?>");
        }
        else if (rest.substr(0, 2) == "<!")
        {
            closed = skipPast(position, ">");
        }
        else if (rest.substr(0, 2) == "</")
        {
            closed = skipPast(position, ">");
            depth = depth > 0 ? depth - 1 : 0;
        }
        else
        {
            // A start tag: find its end outside quoted attribute values.
            char quote = '\0';
            size_t end = position + 1;
            while (end < text.size() && (quote != '\0' || text[end] != '>'))
            {
                if (quote == '\0' && (text[end] == '"' || text[end] == '\''))
                {
                    quote = text[end];
                }
                else if (text[end] == quote)
                {
                    quote = '\0';
                }
                ++end;
            }
            const bool selfClosing = end < text.size() && text[end - 1] == '/';
            if (!selfClosing && ++depth > maxDepth)
            {
                return false;
            }
            closed = end < text.size();
            position = end + 1;
        }
        if (!closed)
        {
            break;
        }
        position = text.find('<', position);
    }
    return true;
}

} // namespace Zindel::Serialization
