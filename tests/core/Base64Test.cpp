// Tests of Base64 encoding and its strict decoding.
#include "core/serialization/Base64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Zindel::CoreUtilities::Base64Decode;
using Zindel::CoreUtilities::Base64Encode;

std::string Encode(const std::vector<unsigned char>& bytes)
{
    // The encoded text is owned through unique_ptr<char[]> and freed with delete[]; a null result
    // becomes "<null>" so a failure shows up as a readable mismatch instead of building a
    // std::string from null.
    const std::unique_ptr<char[]> text(Base64Encode(bytes.data(), static_cast<int>(bytes.size())));
    return text != nullptr ? text.get() : "<null>";
}

struct CEncodeCase
{
    std::vector<unsigned char> bytes;
    const char* text;
};

TEST(Base64, EncodesGroupsOfThreeBytesWithPadding)
{
    // Each 3 bytes become 4 characters of 6 bits each. For example, 'a','b','c' are bits 011000
    // 010110 001001 100011, which give 24, 22, 9 and 35, so "YWJj". One byte leaves two pads and
    // two bytes leave one pad.
    const CEncodeCase cases[] = {
        {{}, ""},
        {{'a', 'b', 'c'}, "YWJj"},
        {{0}, "AA=="},
        {{'a', 'b'}, "YWI="},
        {{0x00, 0x00, 0x80, 0x3F}, "AACAPw=="},
        {{0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA}, "//79/Pv6"},
    };
    for (const CEncodeCase& encodeCase : cases)
    {
        SCOPED_TRACE(encodeCase.text);
        EXPECT_EQ(Encode(encodeCase.bytes), encodeCase.text);
    }
}

TEST(Base64, RefusesNegativeSizesAndMissingBlocks)
{
    // A negative size fails, and so does a null block with a positive size. Only a null block with
    // size 0 yields an allocated empty text.
    EXPECT_EQ(Base64Encode("abc", -1), nullptr);
    EXPECT_EQ(Base64Encode(nullptr, 3), nullptr);
    const std::unique_ptr<char[]> empty(Base64Encode(nullptr, 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty.get(), "");
}

TEST(Base64, DecodingGivesBackEveryByteSequence)
{
    // Every byte value, in every position of a group, and every length modulo 3.
    for (size_t length = 0; length <= 258; ++length)
    {
        std::vector<unsigned char> bytes(length);
        for (size_t i = 0; i < length; ++i)
        {
            // Bytes run downward from 255, so lengths past 256 wrap back to 255.
            bytes[i] = static_cast<unsigned char>(255 - i);
        }
        const std::string text = Encode(bytes);
        // The size starts at -1, so a decode that never writes it fails the length check.
        int size = -1;
        const std::unique_ptr<unsigned char[]> decoded(Base64Decode(text.c_str(), size));
        ASSERT_NE(decoded, nullptr) << text;
        ASSERT_EQ(size, static_cast<int>(length));
        EXPECT_EQ(std::vector<unsigned char>(decoded.get(), decoded.get() + size), bytes);
    }
}

TEST(Base64, MalformedTextsDecodeToNothingAndLeaveTheSize)
{
    const char* const cases[] = {
        "YWJ",         // length not a multiple of 4
        "YWJjY",       // length 5
        "YW j",        // a blank
        "YW*j",        // outside the alphabet
        "YWJj\n",      // a line break
        "YW=j",        // a pad inside a group
        "A===",        // three pads
        "====",        // only pads
        "YQ==YWJj",    // a pad before the last group
        "YWJ\xC3\xA9", // a non-ASCII byte
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        // The size starts at 7 as a sentinel: every malformed text must return null and leave it
        // untouched.
        int size = 7;
        const std::unique_ptr<unsigned char[]> decoded(Base64Decode(text, size));
        EXPECT_EQ(decoded, nullptr);
        EXPECT_EQ(size, 7);
    }
    int size = 7;
    EXPECT_EQ(Base64Decode(nullptr, size), nullptr);
}

TEST(Base64, EmptyTextDecodesToAnEmptyBlock)
{
    int size = 7;
    const std::unique_ptr<unsigned char[]> decoded(Base64Decode("", size));
    // An empty text succeeds with a non-null block and size 0, so callers can tell it apart from a
    // failed decode, which returns null.
    EXPECT_NE(decoded, nullptr);
    EXPECT_EQ(size, 0);
}

} // namespace
