// Float comparison for the math tests: exact, with NaN equal to NaN and the sign of zero significant.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

namespace MathTests
{

inline ::testing::AssertionResult IsSameFloat(float actual, float expected)
{
    const bool same = std::isnan(actual)
                          ? std::isnan(expected)
                          : actual == expected && std::signbit(actual) == std::signbit(expected);
    if (same)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

} // namespace MathTests
