// Read-only bitmap images.
#pragma once

#include "platform/Quartz/CGGeometry.h"

extern "C"
{

    struct CGImage;
    using CGImageRef = CGImage*;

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
