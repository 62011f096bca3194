// The four pixel formats of bitmap memory: strides, the value a colour is written as, and reading back.
#pragma once

#include "core/graphics/CColor.h"

#include <cstddef>
#include <cstdint>

namespace Zindel::Graphics
{

// One channel q moved toward the pen's channel p by the coverage (0 to 255): q + floor((p - q) x a / 256).
// Full coverage stays one step short of the pen where the difference is large.
inline int BlendChannel(int q, int p, int coverage)
{
    return q + (((p - q) * coverage) >> 8);
}

// Each format: the memory unit, the row stride in units, units per pixel, and how a colour is stored.
struct CDIB8MonoIterator
{
    using TUnit = uint8_t;
    using TValue = uint8_t;
    static constexpr int kBitsPerPixel = 8;
    static constexpr int kUnitsPerPixel = 1;
    static int Stride(int width) { return (width + 3) & ~3; }
    static TValue Encode(const CColor& c) { return static_cast<TValue>((c.r + 2 * c.g + c.b) >> 2); }
    static void Write(TUnit* pixel, TValue value) { *pixel = value; }
    static void Blend(TUnit* pixel, TValue pen, int coverage)
    {
        *pixel = static_cast<TUnit>(BlendChannel(*pixel, pen, coverage));
    }
    static CColor Read(const TUnit* pixel) { return {*pixel, *pixel, *pixel}; }
};

struct CDIB16BGRIterator
{
    using TUnit = uint16_t;
    using TValue = uint16_t;
    static constexpr int kBitsPerPixel = 16;
    static constexpr int kUnitsPerPixel = 1;
    static int Stride(int width) { return width + (width & 1); }
    static TValue Encode(const CColor& c)
    {
        return static_cast<TValue>((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
    }
    static void Write(TUnit* pixel, TValue value) { *pixel = value; }
    // The three 5-bit fields move in place; bit 15 ends up 0.
    static void Blend(TUnit* pixel, TValue pen, int coverage)
    {
        const auto field = [pixel, pen, coverage](int shift)
        { return BlendChannel((*pixel >> shift) & 31, (pen >> shift) & 31, coverage) << shift; };
        const int blended = field(10) | field(5) | field(0);
        *pixel = static_cast<TUnit>(blended);
    }
    static CColor Read(const TUnit* pixel)
    {
        const unsigned w = *pixel;
        return {static_cast<unsigned char>(((w >> 10) & 31) << 3),
                static_cast<unsigned char>(((w >> 5) & 31) << 3), static_cast<unsigned char>((w & 31) << 3)};
    }
};

struct CDIB24BGRIterator
{
    using TUnit = uint8_t;
    using TValue = CColor;
    static constexpr int kBitsPerPixel = 24;
    static constexpr int kUnitsPerPixel = 3;
    static int Stride(int width) { return (3 * width + 3) & ~3; }
    static TValue Encode(const CColor& c) { return c; }
    static void Write(TUnit* pixel, const TValue& c)
    {
        pixel[0] = c.b;
        pixel[1] = c.g;
        pixel[2] = c.r;
    }
    static void Blend(TUnit* pixel, const TValue& pen, int coverage)
    {
        pixel[0] = static_cast<TUnit>(BlendChannel(pixel[0], pen.b, coverage));
        pixel[1] = static_cast<TUnit>(BlendChannel(pixel[1], pen.g, coverage));
        pixel[2] = static_cast<TUnit>(BlendChannel(pixel[2], pen.r, coverage));
    }
    static CColor Read(const TUnit* pixel) { return {pixel[2], pixel[1], pixel[0]}; }
};

struct CDIB32BGRIterator
{
    using TUnit = uint32_t;
    using TValue = uint32_t;
    static constexpr int kBitsPerPixel = 32;
    static constexpr int kUnitsPerPixel = 1;
    // Rows are `width` words apart.
    static int Stride(int width) { return width; }
    static TValue Encode(const CColor& c)
    {
        return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
    static void Write(TUnit* pixel, TValue value) { *pixel = value; }
    // Blue, green and red move toward the pen; the pixel becomes opaque whatever the coverage.
    static void Blend(TUnit* pixel, TValue pen, int coverage)
    {
        const uint32_t w = *pixel;
        const auto channel = [w, pen, coverage](int shift)
        {
            const int blended = BlendChannel(static_cast<int>((w >> shift) & 255),
                                             static_cast<int>((pen >> shift) & 255), coverage);
            return static_cast<uint32_t>(blended) << shift;
        };
        const uint32_t blended = 0xFF000000u | channel(16) | channel(8) | channel(0);
        *pixel = blended;
    }
    static CColor Read(const TUnit* pixel)
    {
        const uint32_t w = *pixel;
        return {static_cast<unsigned char>((w >> 16) & 255), static_cast<unsigned char>((w >> 8) & 255),
                static_cast<unsigned char>(w & 255)};
    }
};

// The address of pixel (x, y) in memory of that format and width.
template <class TIterator>
typename TIterator::TUnit* PixelAddress(void* bits, int width, int x, int y)
{
    return static_cast<typename TIterator::TUnit*>(bits) +
           static_cast<std::ptrdiff_t>(y) * TIterator::Stride(width) +
           static_cast<std::ptrdiff_t>(x) * TIterator::kUnitsPerPixel;
}

} // namespace Zindel::Graphics
