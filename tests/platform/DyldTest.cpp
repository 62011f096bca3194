// Tests of the executable-path query.
#include "platform/mach-o/dyld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// readlink does not add a terminator, so the string is built from the returned length. A failure
// (-1) or an empty link answers an empty string, which each test rejects with ASSERT_FALSE before
// using it.
std::string ExecutableLink()
{
    std::vector<char> buffer(PATH_MAX * 4);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : std::string();
}

TEST(ExecutablePath, AnswersTheRunningExecutable)
{
    const std::string expected = ExecutableLink();
    ASSERT_FALSE(expected.empty());
    std::vector<char> buffer(expected.size() + 10, 'x');
    uint32_t size = static_cast<uint32_t>(buffer.size());
    EXPECT_EQ(_NSGetExecutablePath(buffer.data(), &size), 0);
    EXPECT_STREQ(buffer.data(), expected.c_str());
    EXPECT_EQ(size, buffer.size());
}

TEST(ExecutablePath, TooSmallBufferGetsTheNeededSizeAndStaysUntouched)
{
    const std::string expected = ExecutableLink();
    ASSERT_FALSE(expected.empty());
    const uint32_t needed = static_cast<uint32_t>(expected.size() + 1);
    // Each of these sizes is below path length plus terminator. For a 10-character path, needed is
    // 11 and the sizes tried are 0, 1 and 10. Each must answer -1, set size to 11 and leave every
    // 'x' of the buffer in place.
    for (const uint32_t given : {uint32_t{0}, uint32_t{1}, needed - 1})
    {
        SCOPED_TRACE(given);
        std::vector<char> buffer(needed + 4, 'x');
        uint32_t size = given;
        EXPECT_EQ(_NSGetExecutablePath(buffer.data(), &size), -1);
        EXPECT_EQ(size, needed);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 'x'), static_cast<long>(buffer.size()));
    }
}

TEST(ExecutablePath, ExactSizeHoldsThePathWithItsTerminator)
{
    const std::string expected = ExecutableLink();
    ASSERT_FALSE(expected.empty());
    // The size is exactly length plus terminator, and the buffer holds one spare 'x' at index
    // size. That 'x' must survive, showing nothing is written past the terminator.
    uint32_t size = static_cast<uint32_t>(expected.size() + 1);
    std::vector<char> buffer(size + 1, 'x');
    EXPECT_EQ(_NSGetExecutablePath(buffer.data(), &size), 0);
    EXPECT_STREQ(buffer.data(), expected.c_str());
    EXPECT_EQ(buffer[size], 'x');
}

TEST(ExecutablePath, NullBufferOnlyReportsTheSize)
{
    // With a null buffer the size still comes back as the needed one; with a null size pointer
    // too, the call only fails.
    uint32_t size = 4096;
    EXPECT_EQ(_NSGetExecutablePath(nullptr, &size), -1);
    EXPECT_EQ(size, ExecutableLink().size() + 1);
    EXPECT_EQ(_NSGetExecutablePath(nullptr, nullptr), -1);
}

} // namespace
