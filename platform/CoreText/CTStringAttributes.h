// The attribute keys that lines read from attributed strings.
#pragma once

#include "platform/CoreFoundation/CFString.h"

extern "C"
{

    // A CTFontRef; without it a line uses the interface face at 12 points.
    ZINDEL_PLATFORM_API extern const CFStringRef kCTFontAttributeName;
    // A CGColorRef; black without it.
    ZINDEL_PLATFORM_API extern const CFStringRef kCTForegroundColorAttributeName;
    // A CFNumber: kCTUnderlineStyleNone or kCTUnderlineStyleSingle (any other value above 0 draws single).
    ZINDEL_PLATFORM_API extern const CFStringRef kCTUnderlineStyleAttributeName;

    enum : int32_t
    {
        kCTUnderlineStyleNone = 0,
        kCTUnderlineStyleSingle = 1,
    };

} // extern "C"
