// Sample counts and pixel words of the colour graphs, bounded so that a value from a skin or a property can
// never make a drawer allocate or loop without end.
#pragma once

#include "core/graphics/CColor.h"
#include "skin/widgets/GraphPixels.h"

#include <cstdint>

namespace Zindel::DataModel::GUIWidgets::GraphSampling
{

// More samples than this per pixel of a continuous axis, or a negative or NaN rate, draw nothing.
constexpr float kMaxSampleRate = GraphPixels::kMaxSamplesPerPixel;
// The most points of one drawing (a polyline, a dot set, a colour scale).
constexpr int kMaxPoints = GraphPixels::kMaxPoints;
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

// The 32-bit pixel word of a colour: opaque alpha, then red, green and blue.
inline std::uint32_t OpaquePixel(const Graphics::CColor& color)
{
    return 0xFF000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
}

} // namespace Zindel::DataModel::GUIWidgets::GraphSampling
