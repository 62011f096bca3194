// Image sources: PNG files read into images.
#pragma once

#include "platform/CoreFoundation/CFDictionary.h"
#include "platform/CoreFoundation/CFURL.h"
#include "platform/Quartz/CGImage.h"

extern "C"
{

    struct CGImageSource;
    using CGImageSourceRef = CGImageSource*;

    // Option keys; their values are booleans. With kCGImageSourceShouldCache true the source keeps the image
    // it decoded and hands it out again. Unknown keys are ignored.
    ZINDEL_PLATFORM_API extern const CFStringRef kCGImageSourceShouldCache;

    ZINDEL_PLATFORM_API CFTypeID CGImageSourceGetTypeID();
    // A source over the file's bytes, read now; null for null, a URL that is not a file's, or a file that
    // cannot be read.
    ZINDEL_PLATFORM_API CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options);
    // The image at an index (only 0 exists): an RGBA (or grey with alpha, or palette with transparency) file
    // gives 32 bits per pixel premultiplied, an RGB or palette file 24, a grey file 8. Null for another
    // index, data that is not a whole PNG file, or a picture of more than 2^26 pixels or a side above 32767.
    ZINDEL_PLATFORM_API CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index,
                                                                   CFDictionaryRef options);

    // Test hook: PNG images decoded since the process started.
    ZINDEL_PLATFORM_API long ZindelCGImageSourceDecodeCount();

} // extern "C"
