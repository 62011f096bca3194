// File-system locations as URL objects.
#pragma once

#include "platform/CoreFoundation/CFString.h"

extern "C"
{

    struct CFOpaqueURL;
    using CFURLRef = const CFOpaqueURL*;

    using CFURLPathStyle = CFIndex;
    // Paths with "/" separators; the only style supported.
    constexpr CFURLPathStyle kCFURLPOSIXPathStyle = 0;

    ZINDEL_PLATFORM_API CFTypeID CFURLGetTypeID();
    // A URL for a file-system path, kept as given apart from trailing "/"s; null for a null or empty path or
    // another style.
    ZINDEL_PLATFORM_API CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef path,
                                                               CFURLPathStyle style, Boolean isDirectory);
    // A new string with the path (without a directory's trailing "/", except for the root).
    ZINDEL_PLATFORM_API CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);
    // Copies the path with its terminator when it fits in `size` bytes; else writes nothing, returns false.
    ZINDEL_PLATFORM_API Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase,
                                                                 UInt8* buffer, CFIndex size);
    ZINDEL_PLATFORM_API Boolean CFURLHasDirectoryPath(CFURLRef url);

} // extern "C"
