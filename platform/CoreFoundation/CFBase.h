// Reference-counted CoreFoundation objects: type ids, retain and release, equality and the live-object count.
#pragma once

#include "platform/CoreFoundation/MacTypes.h"

extern "C"
{

    using CFIndex = long;
    using CFHashCode = unsigned long;
    using CFTypeID = unsigned long;
    using CFOptionFlags = unsigned long;

    // Any CoreFoundation object; null is never an object.
    using CFTypeRef = const void*;
    using CFPropertyListRef = CFTypeRef;

    // Objects are always made on the process heap: allocator arguments are accepted and ignored.
    struct CFOpaqueAllocator;
    using CFAllocatorRef = const CFOpaqueAllocator*;
    constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

    // Adds a reference; returns the object (null stays null).
    ZINDEL_PLATFORM_API CFTypeRef CFRetain(CFTypeRef object);
    // Drops a reference and destroys the object with its last one; null stops the process with a message.
    ZINDEL_PLATFORM_API void CFRelease(CFTypeRef object);
    ZINDEL_PLATFORM_API CFIndex CFGetRetainCount(CFTypeRef object);
    // 0 for null.
    ZINDEL_PLATFORM_API CFTypeID CFGetTypeID(CFTypeRef object);
    // Strings, data and numbers compare by value, arrays and dictionaries by their contents, the rest by
    // identity.
    ZINDEL_PLATFORM_API Boolean CFEqual(CFTypeRef a, CFTypeRef b);
    ZINDEL_PLATFORM_API CFHashCode CFHash(CFTypeRef object);

    // Our test hook: how many objects exist now, constant strings excepted.
    ZINDEL_PLATFORM_API long ZindelCFLiveObjectCount();

} // extern "C"
