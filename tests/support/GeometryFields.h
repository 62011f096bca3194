// Rectangles and sizes as plain arrays, so tests compare them with one EXPECT_EQ and print every field.
#pragma once

#include "core/geometry/C2DRectangle.h"

#include <array>

namespace ZindelTesting
{

using TRectangleFields = std::array<int, 4>;

inline TRectangleFields Fields(const Zindel::Core::C2DRectangle& r)
{
    return {r.x, r.y, r.width, r.height};
}

} // namespace ZindelTesting
