// UTF-8 string objects, the UTF-8 check and the table of constant strings.
#include "platform/CoreFoundation/CFString.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::CObject;

// The only string class here. The text is held as UTF-8 bytes that were checked when the string
// was made. Only CFStringMakeConstant makes immortal instances.
struct CFOpaqueString final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kStringTypeID;

    CFOpaqueString(std::string_view text, bool immortal) : CObject(kTypeID, immortal), text(text) {}

    bool EqualsSameType(const CObject& other) const override
    {
        // The runtime calls this only with two strings, so the cast holds. Equality compares
        // bytes, so the same text in different normalization forms compares unequal.
        return text == static_cast<const CFOpaqueString&>(other).text;
    }
    // Hashes the same bytes that equality compares, so equal strings hash alike.
    CFHashCode Hash() const override { return std::hash<std::string>()(text); }

    const std::string text;
};

namespace
{

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Counts UTF-16 units on the way.
bool CheckUTF8(std::string_view text, CFIndex* utf16Length)
{
    // units counts UTF-16 code units: one for each code point below U+10000 and two (a surrogate
    // pair) for each one above.
    CFIndex units = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        uint32_t minimum = 0;
        // The lead byte fixes the sequence length. minimum is the smallest code point that length
        // may carry, which rejects overlong forms: for example, C0 80 decodes to 0, which is below
        // 0x80.
        if (lead < 0x80)
        {
            code = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        else
        {
            return false;
        }
        // Written as a subtraction so it cannot overflow. A sequence cut off by the end of the
        // text fails here.
        if (extra > text.size() - i - 1)
        {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
            {
                return false;
            }
            // Example: for F0 90 80 80, code starts at 0 and becomes 0x10, then 0x400, then
            // 0x10000, which passes every check and counts two units.
            code = (code << 6) | (next & 0x3F);
        }
        // Surrogate code points D800–DFFF are refused, since UTF-16 could not tell them apart from
        // pair halves.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            return false;
        }
        units += code >= 0x10000 ? 2 : 1;
        i += extra + 1;
    }
    // The length is written only when the whole text passes.
    if (utf16Length)
    {
        *utf16Length = units;
    }
    return true;
}

CFStringRef MakeString(std::string_view text, CFStringEncoding encoding)
{
    // Refusing NUL bytes keeps the stored text the same length as its c_str() view. Only
    // CFStringCreateWithBytes can bring one in, since a C string stops at its first NUL.
    if (encoding != kCFStringEncodingUTF8 || text.find('\0') != std::string_view::npos ||
        !CheckUTF8(text, nullptr))
    {
        return nullptr;
    }
    return new CFOpaqueString(text, false);
}

} // namespace

CFTypeID CFStringGetTypeID()
{
    return CFOpaqueString::kTypeID;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    return text ? MakeString(text, encoding) : nullptr;
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex length,
                                    CFStringEncoding encoding)
{
    // A null pointer with length 0 passes and gives an empty string.
    if (length < 0 || (!bytes && length > 0))
    {
        return nullptr;
    }
    return MakeString(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)),
                      encoding);
}

CFIndex CFStringGetLength(CFStringRef string)
{
    CFIndex units = 0;
    const CFOpaqueString* object = As<CFOpaqueString>(string);
    // Rescans the whole text on each call, so the cost grows with the length. A null or non-string
    // object gives 0.
    return object && CheckUTF8(object->text, &units) ? units : 0;
}

UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index)
{
    const CFOpaqueString* object = As<CFOpaqueString>(string);
    if (!object || index < 0)
    {
        return 0;
    }
    // The text was checked when the string was made, so each sequence is whole and well formed.
    const std::string& text = object->text;
    CFIndex unit = 0;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Lead bytes are classified by range alone, relying on the check made at creation. The
        // mask keeps the low 5, 4 or 3 bits for 1, 2 or 3 continuation bytes (0x3F >> 1 = 0x1F,
        // and so on).
        const size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k)
        {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += extra + 1;
        if (code < 0x10000)
        {
            if (unit == index)
            {
                return static_cast<UniChar>(code);
            }
            ++unit;
            continue;
        }
        // A code point beyond U+FFFF takes two units. Example: U+1F600 leaves 0xF600, giving
        // 0xD83D at the first index and 0xDE00 at the next.
        code -= 0x10000;
        if (unit == index)
        {
            return static_cast<UniChar>(0xD800 + (code >> 10));
        }
        if (unit + 1 == index)
        {
            return static_cast<UniChar>(0xDC00 + (code & 0x3FF));
        }
        unit += 2;
    }
    // An index at or past the length ends up here.
    return 0;
}

namespace
{

// Whether the text can be handed out in the encoding asked for.
bool Expressible(const std::string& text, CFStringEncoding encoding)
{
    if (encoding == kCFStringEncodingUTF8)
    {
        return true;
    }
    // ASCII is accepted only when every byte is below 0x80. Any other encoding gives false.
    return encoding == kCFStringEncodingASCII &&
           std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    const CFOpaqueString* object = As<CFOpaqueString>(string);
    // The pointer points into the object's own std::string, so it stays valid only while the
    // string lives.
    return object && Expressible(object->text, encoding) ? object->text.c_str() : nullptr;
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex size, CFStringEncoding encoding)
{
    const CFOpaqueString* object = As<CFOpaqueString>(string);
    // The size must exceed the text length to leave room for the terminator: "abc" needs at least
    // 4 bytes.
    if (!object || !buffer || !Expressible(object->text, encoding) || size <= 0 ||
        object->text.size() >= static_cast<size_t>(size))
    {
        return false;
    }
    std::memcpy(buffer, object->text.c_str(), object->text.size() + 1);
    return true;
}

CFStringRef CFStringMakeConstant(const char* text)
{
    // Checked before the lock is taken, so invalid text never enters the table.
    if (!text || !CheckUTF8(text, nullptr))
    {
        return nullptr;
    }
    // Allocated once and never destroyed, so constants stay valid during static destruction and stay
    // reachable for leak checkers.
    static std::mutex* const mutex = new std::mutex;
    static auto* const table = new std::unordered_map<std::string, const CFOpaqueString*>;
    std::lock_guard<std::mutex> lock(*mutex);
    // Keyed by the text's content, so each later call with equal text returns the object made
    // first. The table holds the only pointer to it.
    auto [entry, inserted] = table->try_emplace(text, nullptr);
    if (inserted)
    {
        // Made immortal, so Retain and Release do nothing to it and it is never freed.
        entry->second = new CFOpaqueString(text, true);
    }
    return entry->second;
}
