// Read-only bitmap images, and the data providers that lend an image memory it reads in place.
#pragma once

#include "platform/Quartz/CGColor.h"
#include "platform/Quartz/CGGeometry.h"

extern "C"
{

    struct CGImage;
    using CGImageRef = CGImage*;
    struct CGDataProvider;
    using CGDataProviderRef = CGDataProvider*;

    using CGBitmapInfo = uint32_t;
    enum : CGBitmapInfo
    {
        kCGImageAlphaNone = 0,
        kCGImageAlphaPremultipliedFirst = 2,
        kCGImageAlphaNoneSkipFirst = 6,
        kCGBitmapByteOrder16Little = 1u << 12,
        kCGBitmapByteOrder32Little = 2u << 12,
    };

    enum CGColorRenderingIntent
    {
        kCGRenderingIntentDefault,
        kCGRenderingIntentAbsoluteColorimetric,
        kCGRenderingIntentRelativeColorimetric,
        kCGRenderingIntentPerceptual,
        kCGRenderingIntentSaturation,
    };

    // Called once the last image using the provider is gone, with what the provider was made with.
    using CGDataProviderReleaseDataCallback = void (*)(void* info, const void* data, size_t size);

    ZINDEL_PLATFORM_API CFTypeID CGDataProviderGetTypeID();
    // A provider of `size` bytes at `data`, which it neither copies nor owns: the memory must stay valid
    // until `releaseData` (which may be null) is called. Null for null data.
    ZINDEL_PLATFORM_API CGDataProviderRef CGDataProviderCreateWithData(
        void* info, const void* data, size_t size, CGDataProviderReleaseDataCallback releaseData);
    ZINDEL_PLATFORM_API CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
    ZINDEL_PLATFORM_API void CGDataProviderRelease(CGDataProviderRef provider);

    // An image that reads the provider's memory where it is, each time it is drawn or cropped, so what is
    // written there shows in the next drawing. Only device RGB, 8 bits per component, 32 bits per pixel,
    // kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst (premultiplied 0xAARRGGBB words, rows
    // top first) with no decode array is made; null for any other format, a size of 0 or above 32767, row
    // bytes below the width's or not a whole number of words, or a provider too small for the rows. The
    // interpolation flag and the intent are accepted and ignored.
    ZINDEL_PLATFORM_API CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent,
                                                 size_t bitsPerPixel, size_t bytesPerRow,
                                                 CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                                                 CGDataProviderRef provider, const CGFloat* decode,
                                                 bool shouldInterpolate, CGColorRenderingIntent intent);

    ZINDEL_PLATFORM_API CFTypeID CGImageGetTypeID();
    // 0 for null.
    ZINDEL_PLATFORM_API size_t CGImageGetWidth(CGImageRef image);
    ZINDEL_PLATFORM_API size_t CGImageGetHeight(CGImageRef image);
    ZINDEL_PLATFORM_API size_t CGImageGetBitsPerPixel(CGImageRef image);
    // The part of the image inside the rectangle (pixels, origin at the top-left corner), after the rectangle
    // is made integral and cut to the image. The image itself, retained, when that covers all of it; null
    // when nothing of the image is inside.
    ZINDEL_PLATFORM_API CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect);
    ZINDEL_PLATFORM_API CGImageRef CGImageRetain(CGImageRef image);
    ZINDEL_PLATFORM_API void CGImageRelease(CGImageRef image);

    // Test hooks: images drawn into contexts and crops made, since the process started.
    ZINDEL_PLATFORM_API long ZindelCGImageDrawCount();
    ZINDEL_PLATFORM_API long ZindelCGImageCropCount();

} // extern "C"
