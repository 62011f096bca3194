// Native rectangles as plain arrays, the counterpart of the toolkit's rectangles in GeometryFields.h.
#pragma once

#include "platform/Quartz/CGGeometry.h"

#include <array>

namespace ZindelTesting
{

inline std::array<double, 4> Fields(const CGRect& r)
{
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

} // namespace ZindelTesting
