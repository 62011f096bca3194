// Overflow-free helpers shared by the plane geometry types.
#pragma once

#include "core/geometry/C2DRectangle.h"

#include <algorithm>
#include <climits>

namespace Zindel::Core::GeometryMath
{

inline int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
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
