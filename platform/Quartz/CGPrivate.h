// What the other drawing frameworks use of the Quartz stand-in's inside: making images from pixels and
// drawing into a context with Cairo.
#pragma once

#include "platform/Quartz/CGContext.h"

#include <cairo.h>

#include <vector>

namespace Zindel::Platform::CG
{

// A new image of premultiplied 0xAARRGGBB words, `width` per row, that reports the given bits per pixel
// (the depth of the data it was made from). Null for an empty size or too few pixels.
ZINDEL_PLATFORM_API CGImageRef CreateImage(size_t width, size_t height, size_t bitsPerPixel,
                                           std::vector<uint32_t> pixels);

// One drawing call into a context: while it lives, Cairo draws into the context's pixels with user space
// set to the context's current transform. Does nothing for null or a context without pixels (Cairo() null).
class ZINDEL_PLATFORM_API CDrawing
{
public:
    explicit CDrawing(CGContextRef context);
    CDrawing(const CDrawing&) = delete;
    CDrawing& operator=(const CDrawing&) = delete;
    ~CDrawing();

    cairo_t* Cairo() const { return m_cairo; }
    bool Antialias() const;
    // The context's alpha, which the caller multiplies into what it draws.
    CGFloat Alpha() const;

private:
    CGContextRef m_context;
    cairo_t* m_cairo = nullptr;
};

} // namespace Zindel::Platform::CG
