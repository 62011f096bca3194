// Immutable attributed strings: a string with one dictionary of attributes that covers all of it.
#pragma once

#include "platform/CoreFoundation/CFDictionary.h"
#include "platform/CoreFoundation/CFString.h"

extern "C"
{

    struct CFOpaqueAttributedString;
    using CFAttributedStringRef = const CFOpaqueAttributedString*;

    struct CFRange
    {
        CFIndex location;
        CFIndex length;
    };
    inline CFRange CFRangeMake(CFIndex location, CFIndex length)
    {
        return CFRange{location, length};
    }

    ZINDEL_PLATFORM_API CFTypeID CFAttributedStringGetTypeID();
    // Keeps the string (retained) and a copy of the attributes (null gives none); null for a null or
    // non-string string.
    ZINDEL_PLATFORM_API CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef allocator,
                                                                       CFStringRef string,
                                                                       CFDictionaryRef attributes);
    // The string, not retained for the caller.
    ZINDEL_PLATFORM_API CFStringRef CFAttributedStringGetString(CFAttributedStringRef string);
    // Length in UTF-16 units.
    ZINDEL_PLATFORM_API CFIndex CFAttributedStringGetLength(CFAttributedStringRef string);
    // The attributes at a position inside the string (not retained for the caller), with the range they
    // cover when `effectiveRange` is given; null outside the string.
    ZINDEL_PLATFORM_API CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef string,
                                                                        CFIndex location,
                                                                        CFRange* effectiveRange);

} // extern "C"
