// An integer point of the graphics and widget layers.
#include "core/geometry/C2DPoint.h"

#include "core/geometry/C2DRectangle.h"
#include "core/geometry/GeometryMath.h"

namespace Zindel::Core
{

// Sums are taken in 64 bits and saturated, so adding (1, 0) to (INT_MAX, 0) leaves x at INT_MAX
// instead of wrapping.
C2DPoint& C2DPoint::operator+=(const C2DPoint& other)
{
    x = GeometryMath::ClampToInt(static_cast<long long>(x) + other.x);
    y = GeometryMath::ClampToInt(static_cast<long long>(y) + other.y);
    return *this;
}

void C2DPoint::Negate()
{
    // Negating INT_MIN would overflow an int; in 64 bits it gives 2147483648, which is clamped to
    // INT_MAX.
    x = GeometryMath::ClampToInt(-static_cast<long long>(x));
    y = GeometryMath::ClampToInt(-static_cast<long long>(y));
}

bool C2DPoint::IsInside(const C2DRectangle& rectangle) const
{
    return GeometryMath::Covers(rectangle, x, y);
}

} // namespace Zindel::Core
