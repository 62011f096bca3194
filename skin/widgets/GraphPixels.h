// How graph drawers turn normalised positions into pixels, and the bounds they keep to.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zindel::DataModel::GUIWidgets::GraphPixels
{

// Skins and published properties can ask for any sample rate or positions count: beyond these a graph
// draws nothing rather than allocate or loop without bound.
constexpr float kMaxSamplesPerPixel = 64.0f;
constexpr int kMaxPoints = 1 << 20;
// How far beyond its area a finite value may be drawn: far enough to keep the slope of any line that
// crosses the area, near enough for int conversions and the rasteriser's fixed point.
constexpr float kFarBeyond = static_cast<float>(1 << 20);

// trunc(a), saturated to the int range so that no value converts with undefined behaviour (NaN gives
// INT_MIN; callers leave NaN samples out before they get here).
inline int Truncate(double a)
{
    const double truncated = std::trunc(a);
    if (!(truncated > static_cast<double>(INT_MIN)))
    {
        return INT_MIN;
    }
    return truncated < static_cast<double>(INT_MAX) ? static_cast<int>(truncated) : INT_MAX;
}

// trunc(a + 0.5), saturated likewise: the pixel of a coordinate.
inline int Round(double a)
{
    return Truncate(a + 0.5);
}

// A normalised position ready to be scaled by an axis of `extent` pixels (its size - 1): an infinite
// position lands just beyond the edge it runs to, so a line to it leaves the graph; a finite one stays
// within kFarBeyond pixels of the area. NaN stays NaN: such a sample is not drawn. -inf scales to -1.5,
// since Round(-1) is 0, on the area; Round(-1.5) is -1.
inline float LimitPosition(float position, int extent)
{
    if (std::isnan(position) || extent <= 0)
    {
        return std::isnan(position) ? position : 0.0f;
    }
    const float pixels = static_cast<float>(extent);
    if (std::isinf(position))
    {
        return position > 0.0f ? (pixels + 1.0f) / pixels : -1.5f / pixels;
    }
    return std::clamp(position, -kFarBeyond / pixels, 1.0f + kFarBeyond / pixels);
}

} // namespace Zindel::DataModel::GUIWidgets::GraphPixels
