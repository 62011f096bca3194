// An integer point of the graphics and widget layers.
#pragma once

namespace Zindel::Core
{

class C2DRectangle;

// Coordinates grow to the right and downwards.
class C2DPoint
{
public:
    C2DPoint() = default;
    C2DPoint(int x_, int y_) : x(x_), y(y_) {}

    void Set(int x_, int y_)
    {
        x = x_;
        y = y_;
    }
    bool operator==(const C2DPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const C2DPoint& other) const { return !(*this == other); }
    C2DPoint& operator+=(const C2DPoint& other);
    void Negate();
    // True when the rectangle covers the point: x <= px < x + width, y <= py < y + height.
    bool IsInside(const C2DRectangle& rectangle) const;

    int x = 0;
    int y = 0;
};

} // namespace Zindel::Core
