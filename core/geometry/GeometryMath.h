// Overflow-free helpers shared by the plane geometry types.
#pragma once

#include "core/geometry/C2DRectangle.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zindel::Core::GeometryMath
{

inline int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Toward zero, saturated to the int range; NaN gives 0.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    return static_cast<int>(std::clamp<double>(std::trunc(value), INT_MIN, INT_MAX));
}

// The integer part of value + 0.5, saturated like TruncateToInt: how sizes read as doubles are rounded.
inline int RoundToInt(double value)
{
    return TruncateToInt(value + 0.5);
}

inline long long Right(const C2DRectangle& r)
{
    return static_cast<long long>(r.x) + r.width;
}

inline long long Bottom(const C2DRectangle& r)
{
    return static_cast<long long>(r.y) + r.height;
}

inline bool Covers(const C2DRectangle& r, int px, int py)
{
    return r.x <= px && px < Right(r) && r.y <= py && py < Bottom(r);
}

} // namespace Zindel::Core::GeometryMath
