// Bitmap contexts over test-owned memory with guard bytes after the pixels, in the three formats of the
// drawing stand-in, and the pixel values each format stores for a colour.
#pragma once

#include "platform/Quartz/CGContext.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace ZindelTesting
{

struct SPixelFormat
{
    const char* name;
    CGColorSpaceModel model;
    size_t bitsPerComponent;
    CGBitmapInfo info;
    size_t bytesPerPixel;
};

inline constexpr SPixelFormat kGrey8{"grey", kCGColorSpaceModelMonochrome, 8, kCGImageAlphaNone, 1};
inline constexpr SPixelFormat kRGB555{"5-5-5", kCGColorSpaceModelRGB, 5,
                                      kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst, 2};
inline constexpr SPixelFormat kARGB32{"32-bit", kCGColorSpaceModelRGB, 8,
                                      kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst, 4};

// What a format stores for an opaque colour of bytes R, G, B.
inline uint32_t StoredColor(const SPixelFormat& format, uint32_t r, uint32_t g, uint32_t b)
{
    switch (format.bytesPerPixel)
    {
    case 1:
        return (r + 2 * g + b) >> 2;
    case 2:
        return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    default:
        return 0xFF000000u | r << 16 | g << 8 | b;
    }
}

inline CGColorSpaceRef CreateColorSpace(CGColorSpaceModel model)
{
    return model == kCGColorSpaceModelMonochrome ? CGColorSpaceCreateDeviceGray()
                                                 : CGColorSpaceCreateDeviceRGB();
}

class CBitmapContext
{
public:
    static constexpr uint8_t kGuard = 0xA5;
    static constexpr size_t kGuardBytes = 64;

    // Row bytes 0 takes the smallest for the width; `offset` moves the pixels off the memory's alignment.
    CBitmapContext(const SPixelFormat& format, size_t width, size_t height, uint8_t fill = 0,
                   size_t rowBytes = 0, size_t offset = 0)
        : m_format(format), m_width(width), m_height(height),
          m_rowBytes(rowBytes ? rowBytes : width * format.bytesPerPixel), m_offset(offset),
          m_memory(offset + m_rowBytes * height + kGuardBytes, fill)
    {
        std::memset(m_memory.data() + offset + m_rowBytes * height, kGuard, kGuardBytes);
        CGColorSpaceRef space = CreateColorSpace(format.model);
        m_context = CGBitmapContextCreate(Data(), width, height, format.bitsPerComponent, m_rowBytes, space,
                                          format.info);
        CGColorSpaceRelease(space);
    }
    CBitmapContext(const CBitmapContext&) = delete;
    CBitmapContext& operator=(const CBitmapContext&) = delete;
    ~CBitmapContext() { CGContextRelease(m_context); }

    CGContextRef Context() const { return m_context; }
    uint8_t* Data() { return m_memory.data() + m_offset; }
    size_t Width() const { return m_width; }
    size_t Height() const { return m_height; }

    // The stored value of the pixel in column x of row y, row 0 being the first in memory (the top).
    uint32_t Pixel(size_t x, size_t y) const
    {
        const uint8_t* p = m_memory.data() + m_offset + y * m_rowBytes + x * m_format.bytesPerPixel;
        uint32_t value = 0;
        for (size_t i = 0; i < m_format.bytesPerPixel; ++i)
        {
            value |= uint32_t{p[i]} << (8 * i);
        }
        return value;
    }
    void SetPixel(size_t x, size_t y, uint32_t value)
    {
        uint8_t* p = Data() + y * m_rowBytes + x * m_format.bytesPerPixel;
        for (size_t i = 0; i < m_format.bytesPerPixel; ++i)
        {
            p[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }

    // Whether any 32-bit pixel is partly covered (alpha neither 0 nor 255): what antialiasing leaves.
    bool HasPartialCoverage() const
    {
        for (size_t y = 0; y < m_height; ++y)
        {
            for (size_t x = 0; x < m_width; ++x)
            {
                const uint32_t alpha = Pixel(x, y) >> 24;
                if (alpha != 0 && alpha != 255)
                {
                    return true;
                }
            }
        }
        return false;
    }

    bool GuardIntact() const
    {
        const uint8_t* guard = m_memory.data() + m_offset + m_rowBytes * m_height;
        for (size_t i = 0; i < kGuardBytes; ++i)
        {
            if (guard[i] != kGuard)
            {
                return false;
            }
        }
        return true;
    }

private:
    const SPixelFormat m_format;
    const size_t m_width;
    const size_t m_height;
    const size_t m_rowBytes;
    const size_t m_offset;
    std::vector<uint8_t> m_memory;
    CGContextRef m_context = nullptr;
};

} // namespace ZindelTesting
