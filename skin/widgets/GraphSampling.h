// Sample counts of the graph drawers, bounded so that a value from a skin or a property can never make a
// drawer allocate or loop without end.
#pragma once

#include "core/graphics/CColor.h"

#include <cmath>
#include <cstdint>

namespace Zindel::DataModel::GUIWidgets::GraphSampling
{

// More samples than this per pixel of a continuous axis, or a negative or NaN rate, draw nothing.
constexpr float kMaxSampleRate = 64.0f;
// The most points of one drawing (a polyline, a dot set, a colour scale).
constexpr int kMaxPoints = 1 << 20;
// The most pixels on each side of a colour map's picture.
constexpr int kMaxMapSide = 4096;

// A rate that draws something: finite, at least 0 and at most kMaxSampleRate.
inline bool IsUsableSampleRate(float rate)
{
    return rate >= 0.0f && rate <= kMaxSampleRate;
}

// trunc(count + 0.5) of a visible positions count, or -1 for a continuous axis (any negative count);
// counts beyond the int range saturate instead of overflowing the conversion.
inline int RoundPositionsCount(float visibleCount)
{
    if (!(visibleCount >= 0.0f))
    {
        return -1;
    }
    const float rounded = visibleCount + 0.5f;
    return rounded >= 2147483520.0f ? 2147483647 : static_cast<int>(rounded);
}

// trunc(pixels x rate), saturated; the rate must be usable.
inline int ScaledCount(int pixels, float rate)
{
    const double count = static_cast<double>(pixels) * rate;
    return count >= 2147483647.0 ? 2147483647 : static_cast<int>(count);
}

// How far beyond its edges a drawer places finite points: enough for any visible slope, and far from
// overflowing an int.
constexpr float kFarBeyond = 1 << 20;

// A scaled position a = v x (size - 1) as a float pixel coordinate: +inf lies just beyond the far edge
// (size), -inf just before the near one (-1), and far finite values are brought in to kFarBeyond beyond the
// edges. A NaN stays NaN: the caller leaves that sample out.
inline float PixelCoordinate(float scaled, int size)
{
    if (std::isinf(scaled))
    {
        return scaled > 0.0f ? static_cast<float>(size) : -1.0f;
    }
    if (std::isnan(scaled))
    {
        return scaled;
    }
    return std::fmin(std::fmax(scaled, -kFarBeyond), static_cast<float>(size) + kFarBeyond);
}

// rnd(a) = trunc(a + 0.5) of a scaled position, with the infinities placed as PixelCoordinate does (rnd
// alone would bring -1 back onto the edge). The scaled position must not be NaN.
inline int RoundedPixel(float scaled, int size)
{
    if (std::isinf(scaled))
    {
        return scaled > 0.0f ? size : -1;
    }
    return static_cast<int>(PixelCoordinate(scaled, size) + 0.5f);
}

// The 32-bit pixel word of a colour: opaque alpha, then red, green and blue.
inline std::uint32_t OpaquePixel(const Graphics::CColor& color)
{
    return 0xFF000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
}

} // namespace Zindel::DataModel::GUIWidgets::GraphSampling
