#pragma once

#include <limits>

namespace ZindelTesting
{
// The values that must not leak out of a parameter, a curve or a rendered buffer.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace ZindelTesting
