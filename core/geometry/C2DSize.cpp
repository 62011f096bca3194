// An integer size, handled with the same operations as a point.
#include "core/geometry/C2DSize.h"

#include "core/geometry/C2DRectangle.h"
#include "core/geometry/GeometryMath.h"

namespace Zindel::Core
{

C2DSize& C2DSize::operator+=(const C2DSize& other)
{
    // The same 64-bit saturating sum as for points: growing a width of INT_MAX by 5 keeps INT_MAX.
    width = GeometryMath::ClampToInt(static_cast<long long>(width) + other.width);
    height = GeometryMath::ClampToInt(static_cast<long long>(height) + other.height);
    return *this;
}

void C2DSize::Negate()
{
    width = GeometryMath::ClampToInt(-static_cast<long long>(width));
    height = GeometryMath::ClampToInt(-static_cast<long long>(height));
}

// Uses the half-open test, so a size on the rectangle's edge, such as width 10 against (0, 0, 10,
// 10), is outside.
bool C2DSize::IsInside(const C2DRectangle& rectangle) const
{
    return GeometryMath::Covers(rectangle, width, height);
}

} // namespace Zindel::Core
