// Base64 encoding and strict decoding.
#include "core/serialization/Base64.h"

#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace Zindel::CoreUtilities
{

namespace
{

// The 64 characters indexed by their 6-bit value; the decode table is built as its inverse.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
// Marks bytes outside the alphabet; -1 rather than 0 because 0 is the value of "A".
constexpr int kInvalid = -1;

// The 6-bit value of each byte, kInvalid for bytes outside the alphabet (the pad included).
constexpr std::array<int, 256> MakeDecodeTable()
{
    std::array<int, 256> table{};
    for (int& entry : table)
    {
        entry = kInvalid;
    }
    for (int value = 0; value < 64; ++value)
    {
        table[static_cast<unsigned char>(kAlphabet[value])] = value;
    }
    return table;
}

// Computed at compile time, so decoding needs no run-time setup.
constexpr std::array<int, 256> kDecode = MakeDecodeTable();

} // namespace

char* Base64Encode(const void* data, int size)
{
    if (size < 0 || (data == nullptr && size > 0))
    {
        return nullptr;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    const size_t count = static_cast<size_t>(size);
    // Four characters per started group of three bytes: size 2 gives (2 + 2) / 3 * 4 = 4, and size
    // 10 gives 16.
    const size_t length = (count + 2) / 3 * 4;
    auto text = std::make_unique<char[]>(length + 1);
    char* out = text.get();
    for (size_t i = 0; i < count; i += 3)
    {
        const size_t left = count - i;
        // Packs up to three bytes into 24 bits, with missing bytes as zero. For "Ma" this is
        // 0x4D6100, whose first three 6-bit values 19, 22 and 4 give "TWE", and one pad for the
        // missing byte gives "TWE=".
        const unsigned group = (static_cast<unsigned>(bytes[i]) << 16) |
                               (left > 1 ? static_cast<unsigned>(bytes[i + 1]) << 8 : 0u) |
                               (left > 2 ? static_cast<unsigned>(bytes[i + 2]) : 0u);
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = left > 1 ? kAlphabet[(group >> 6) & 0x3F] : kPad;
        *out++ = left > 2 ? kAlphabet[group & 0x3F] : kPad;
    }
    *out = '\0';
    return text.release();
}

unsigned char* Base64Decode(const char* text, int& size)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    if (length % 4 != 0)
    {
        return nullptr;
    }
    size_t pads = 0;
    if (length > 0 && text[length - 1] == kPad)
    {
        // Here length is a nonzero multiple of 4, so text[length - 2] exists.
        pads = text[length - 2] == kPad ? 2 : 1;
    }
    // "TWE=" has one pad: 4 / 4 * 3 - 1 = 2 bytes.
    const size_t count = length / 4 * 3 - pads;
    if (count > static_cast<size_t>(INT_MAX))
    {
        return nullptr;
    }
    // Every character before the padding must belong to the alphabet; a pad anywhere else fails.
    for (size_t i = 0; i < length - pads; ++i)
    {
        // This also rejects "=" before the counted padding, as in "A===", where pads is 2 but the
        // second character is a pad.
        if (kDecode[static_cast<unsigned char>(text[i])] == kInvalid)
        {
            return nullptr;
        }
    }

    auto block = std::make_unique<unsigned char[]>(count);
    size_t written = 0;
    for (size_t i = 0; i < length; i += 4)
    {
        unsigned group = 0;
        for (size_t k = 0; k < 4; ++k)
        {
            const char c = text[i + k];
            // Four 6-bit values fill the low 24 bits; a pad contributes zero bits.
            group = (group << 6) |
                    (c == kPad ? 0u : static_cast<unsigned>(kDecode[static_cast<unsigned char>(c)]));
        }
        const unsigned char decoded[3] = {static_cast<unsigned char>(group >> 16),
                                          static_cast<unsigned char>(group >> 8),
                                          static_cast<unsigned char>(group)};
        // Stops at count, so the bytes that come from padded positions in the last group are
        // dropped.
        for (size_t k = 0; k < 3 && written < count; ++k)
        {
            block[written++] = decoded[k];
        }
    }
    size = static_cast<int>(count);
    return block.release();
}

} // namespace Zindel::CoreUtilities
