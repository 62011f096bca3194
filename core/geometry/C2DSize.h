// An integer size, handled with the same operations as a point.
#pragma once

namespace Zindel::Core
{

class C2DRectangle;

class C2DSize
{
public:
    C2DSize() = default;
    C2DSize(int width_, int height_) : width(width_), height(height_) {}

    void Set(int width_, int height_)
    {
        width = width_;
        height = height_;
    }
    bool operator==(const C2DSize& other) const { return width == other.width && height == other.height; }
    bool operator!=(const C2DSize& other) const { return !(*this == other); }
    C2DSize& operator+=(const C2DSize& other);
    void Negate();
    // Treats (width, height) as a point.
    bool IsInside(const C2DRectangle& rectangle) const;

    int width = 0;
    int height = 0;
};

} // namespace Zindel::Core
