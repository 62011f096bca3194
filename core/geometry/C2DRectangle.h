// An integer rectangle: a position and a size.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DSize.h"

namespace Zindel::Core
{

// Covers the points with x <= px < x + width and y <= py < y + height; a width or height of
// 0 or less covers nothing. Edges are computed in 64 bits, so far-out rectangles neither
// overflow nor wrap; results are clamped back into the int range.
class C2DRectangle
{
public:
    C2DRectangle() = default;
    C2DRectangle(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    C2DRectangle(const C2DPoint& position, const C2DSize& size) { Set(position, size); }

    void Set(const C2DPoint& position, const C2DSize& size);
    void Set(int x_, int y_, int width_, int height_);
    // Both corners are inside: a rectangle from a point to itself is 1 by 1.
    void SetCorners(const C2DPoint& first, const C2DPoint& last);
    // Makes a negative width or height positive, moving the origin so the area stays put.
    void Normalize();
    // An empty result (width or height 0) lies at the larger origin values.
    C2DRectangle GetIntersection(const C2DRectangle& other) const;
    // Removes what other covers when the rest is still one rectangle, else changes nothing.
    // When other covers this rectangle entirely, the result is empty (height 0).
    void Subtract(const C2DRectangle& other);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace Zindel::Core
