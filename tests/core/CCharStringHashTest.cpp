// The hash and equality of CCharString keys.
#include "core/utilities/CCharStringHash.h"

#include <gtest/gtest.h>

namespace
{

using Zindel::Core::CCharString;
using Zindel::CoreUtilities::CCharStringEquals;
using Zindel::CoreUtilities::CCharStringHash;

TEST(CCharStringHash, IsFiveTimesTheHashPlusEachUnsignedByte)
{
    // The hash starts at 0 and, for each byte, becomes hash * 5 + byte. For example, "ab" gives 5
    // * 97 + 98 = 583. "\xe9" giving 0xe9 shows the byte is read unsigned, and null hashes like
    // the empty text.
    const struct
    {
        const char* text;
        std::size_t hash;
    } cases[] = {
        {nullptr, 0},   {"", 0}, {"a", 97}, {"ab", 5 * 97 + 98}, {"abc", (5 * 97 + 98) * 5 + 99},
        {"\xe9", 0xe9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "<null>");
        EXPECT_EQ(c.hash, CCharStringHash()(CCharString(c.text)));
    }
}

TEST(CCharStringEquals, ComparesTheTextsWithCase)
{
    EXPECT_TRUE(CCharStringEquals()(CCharString("a.b"), CCharString("a.b")));
    EXPECT_FALSE(CCharStringEquals()(CCharString("a"), CCharString("A")));
    // Null and empty keys are equal, matching their equal hash of 0, so either finds the other in
    // a hash container.
    EXPECT_TRUE(CCharStringEquals()(CCharString(nullptr), CCharString("")));
}

} // namespace
