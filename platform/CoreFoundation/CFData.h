// Immutable byte blocks.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

extern "C"
{

    struct CFOpaqueData;
    using CFDataRef = const CFOpaqueData*;

    ZINDEL_PLATFORM_API CFTypeID CFDataGetTypeID();
    // A copy of `length` bytes; null for a negative length or null bytes with a positive length.
    ZINDEL_PLATFORM_API CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
    ZINDEL_PLATFORM_API CFIndex CFDataGetLength(CFDataRef data);
    // The bytes, valid while the data lives; null when empty.
    ZINDEL_PLATFORM_API const UInt8* CFDataGetBytePtr(CFDataRef data);

} // extern "C"
