// Drawing contexts over bitmap memory: graphics state, transforms, clipping, colours, fills, lines, images
// and text state.
#pragma once

#include "platform/Quartz/CGColor.h"
#include "platform/Quartz/CGImage.h"

extern "C"
{

    struct CGContext;
    using CGContextRef = CGContext*;
    // Layers are never made on this platform; the calls that draw them accept any and draw nothing.
    struct CGLayer;
    using CGLayerRef = CGLayer*;

    ZINDEL_PLATFORM_API CFTypeID CGContextGetTypeID();

    // A context drawing into `data` (or into zeroed memory of its own when `data` is null) in one of three
    // formats, with rows stored top first and device y pointing up:
    // - device grey, 8 bits per component, kCGImageAlphaNone: one byte per pixel;
    // - device RGB, 5 bits per component, kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst: one
    //   little-endian word 0RRRRRGGGGGBBBBB per pixel;
    // - device RGB, 8 bits per component, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst: one
    //   little-endian word 0xAARRGGBB per pixel, premultiplied.
    // Null for any other combination, a size of 0 or above 32767, or row bytes below the width's; row bytes 0
    // with no data are computed.
    ZINDEL_PLATFORM_API CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height,
                                                           size_t bitsPerComponent, size_t bytesPerRow,
                                                           CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
    // Each answers null or 0 for null or a context that is not a bitmap context.
    ZINDEL_PLATFORM_API void* CGBitmapContextGetData(CGContextRef context);
    ZINDEL_PLATFORM_API size_t CGBitmapContextGetWidth(CGContextRef context);
    ZINDEL_PLATFORM_API size_t CGBitmapContextGetHeight(CGContextRef context);
    ZINDEL_PLATFORM_API size_t CGBitmapContextGetBitsPerPixel(CGContextRef context);
    ZINDEL_PLATFORM_API size_t CGBitmapContextGetBitsPerComponent(CGContextRef context);
    ZINDEL_PLATFORM_API size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
    // A copy of the pixels as they are now, of the context's bits per pixel.
    ZINDEL_PLATFORM_API CGImageRef CGBitmapContextCreateImage(CGContextRef context);
    ZINDEL_PLATFORM_API void CGContextRelease(CGContextRef context);

    // The graphics state: transform, clip, colours, alpha and antialiasing. The text matrix is not part of
    // it.
    ZINDEL_PLATFORM_API void CGContextSaveGState(CGContextRef context);
    // Nothing without a saved state.
    ZINDEL_PLATFORM_API void CGContextRestoreGState(CGContextRef context);

    // Each step applies before the current transform (user space moves).
    ZINDEL_PLATFORM_API void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
    ZINDEL_PLATFORM_API void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
    ZINDEL_PLATFORM_API void CGContextRotateCTM(CGContextRef context, CGFloat angle);
    ZINDEL_PLATFORM_API void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
    // User space to the context's base space (y up, origin at the bottom-left); identity for null.
    ZINDEL_PLATFORM_API CGAffineTransform CGContextGetCTM(CGContextRef context);

    ZINDEL_PLATFORM_API void CGContextClipToRect(CGContextRef context, CGRect rect);
    // Clips to the union of the rectangles; none (or a null array) leaves nothing to draw.
    ZINDEL_PLATFORM_API void CGContextClipToRects(CGContextRef context, const CGRect* rects, size_t count);
    // In user space; an empty rectangle when nothing can be drawn, CGRectZero for null.
    ZINDEL_PLATFORM_API CGRect CGContextGetClipBoundingBox(CGContextRef context);

    // Multiplies everything drawn; clamped to [0, 1].
    ZINDEL_PLATFORM_API void CGContextSetAlpha(CGContextRef context, CGFloat alpha);
    ZINDEL_PLATFORM_API void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias);

    // The text matrix maps text space to user space; its translation is the text position.
    ZINDEL_PLATFORM_API void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform matrix);
    ZINDEL_PLATFORM_API CGAffineTransform CGContextGetTextMatrix(CGContextRef context);
    ZINDEL_PLATFORM_API void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y);
    ZINDEL_PLATFORM_API CGPoint CGContextGetTextPosition(CGContextRef context);

    // Components are clamped to [0, 1].
    ZINDEL_PLATFORM_API void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green,
                                                        CGFloat blue, CGFloat alpha);
    ZINDEL_PLATFORM_API void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green,
                                                      CGFloat blue, CGFloat alpha);

    // Strokes the segments points[0]-points[1], points[2]-points[3], ...: width 1, butt caps. An odd last
    // point is ignored.
    ZINDEL_PLATFORM_API void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points,
                                                         size_t count);
    ZINDEL_PLATFORM_API void CGContextFillRect(CGContextRef context, CGRect rect);
    // The image scaled to fill the rectangle, its top row at the rectangle's top (largest y).
    ZINDEL_PLATFORM_API void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
    ZINDEL_PLATFORM_API void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer);
    ZINDEL_PLATFORM_API void CGContextDrawLayerInRect(CGContextRef context, CGRect rect, CGLayerRef layer);

    // Test hooks: segments handed to strokes of any context since the process started, and an end (0 or 1)
    // of the last one, in the user space of its call.
    ZINDEL_PLATFORM_API long ZindelCGStrokedSegmentCount();
    ZINDEL_PLATFORM_API CGPoint ZindelCGLastStrokedSegmentPoint(int end);
    // Test hook: the antialiasing of the last drawing call of any context (true before any).
    ZINDEL_PLATFORM_API bool ZindelCGLastDrawAntialiased();

} // extern "C"
