// An integer rectangle: a position and a size.
#include "core/geometry/C2DRectangle.h"

#include "core/geometry/GeometryMath.h"

#include <algorithm>

namespace Zindel::Core
{

using GeometryMath::Bottom;
using GeometryMath::ClampToInt;
using GeometryMath::Right;

void C2DRectangle::Set(const C2DPoint& position, const C2DSize& size)
{
    Set(position.x, position.y, size.width, size.height);
}

void C2DRectangle::Set(int x_, int y_, int width_, int height_)
{
    x = x_;
    y = y_;
    width = width_;
    height = height_;
}

void C2DRectangle::SetCorners(const C2DPoint& first, const C2DPoint& last)
{
    x = first.x;
    y = first.y;
    // For first (2, 3) and last (5, 3) this gives width 4 and height 1; a last corner left of or
    // above the first gives 0 or less, an empty rectangle.
    width = ClampToInt(static_cast<long long>(last.x) - first.x + 1);
    height = ClampToInt(static_cast<long long>(last.y) - first.y + 1);
}

void C2DRectangle::Normalize()
{
    if (width < 0)
    {
        // For x 10 and width -4 the origin moves to 6 and the width becomes 4, so the same columns
        // 6 to 9 stay covered.
        x = ClampToInt(static_cast<long long>(x) + width);
        width = ClampToInt(-static_cast<long long>(width));
    }
    if (height < 0)
    {
        y = ClampToInt(static_cast<long long>(y) + height);
        height = ClampToInt(-static_cast<long long>(height));
    }
}

C2DRectangle C2DRectangle::GetIntersection(const C2DRectangle& other) const
{
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    // Far edges stay in 64 bits. For (0, 0, 10, 10) and (5, 5, 10, 10) the result is (5, 5, 5, 5);
    // disjoint rectangles get a width or height of 0 from the max with 0.
    const long long right = std::min(Right(*this), Right(other));
    const long long bottom = std::min(Bottom(*this), Bottom(other));
    return C2DRectangle(left, top, ClampToInt(std::max(0LL, right - left)),
                        ClampToInt(std::max(0LL, bottom - top)));
}

void C2DRectangle::Subtract(const C2DRectangle& other)
{
    const C2DRectangle& s = other;
    const long long right = Right(*this);
    const long long bottom = Bottom(*this);
    const long long sRight = Right(s);
    const long long sBottom = Bottom(s);

    if (s.x > x || sRight < right)
    {
        // Other does not span the whole width: only a band of full height can be cut away.
        if (s.y > y || sBottom < bottom)
        {
            return;
        }
        // Other reaches over the right edge: for this (0, 0, 10, 10) and other (6, -1, 10, 20) the
        // width drops to 6. An other lying strictly inside the width fits neither branch and
        // changes nothing.
        if (x < s.x && sRight >= right && right > s.x)
        {
            width = s.x - x;
        }
        else if (x >= s.x && sRight > x)
        {
            width = ClampToInt(right - sRight);
            x = ClampToInt(sRight);
        }
        return;
    }

    // From here on other spans the whole width, so the same two cuts are made on the top or bottom
    // edge instead.
    if (y < s.y && sBottom >= bottom && bottom > s.y)
    {
        height = s.y - y;
    }
    else if (y >= s.y && sBottom > y)
    {
        // When other covers this rectangle entirely nothing remains: the height would go
        // negative, and is held at 0 instead.
        height = ClampToInt(std::max(0LL, bottom - sBottom));
        y = ClampToInt(sBottom);
    }
}

} // namespace Zindel::Core
