// Ordered collections of values, either CoreFoundation objects that the array retains or plain pointers.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

extern "C"
{

    struct CFOpaqueArray;
    using CFArrayRef = const CFOpaqueArray*;
    using CFMutableArrayRef = CFOpaqueArray*;

    // How an array treats its values. Null callbacks (or a null pointer to them) keep plain pointers that
    // the array neither retains nor releases and compares by identity.
    struct CFArrayCallBacks
    {
        const void* (*retain)(const void* value);
        void (*release)(const void* value);
        Boolean (*equal)(const void* a, const void* b);
    };
    // Values are CoreFoundation objects: retained while in the array, compared with CFEqual.
    ZINDEL_PLATFORM_API extern const CFArrayCallBacks kCFTypeArrayCallBacks;

    ZINDEL_PLATFORM_API CFTypeID CFArrayGetTypeID();
    // The capacity is a hint; the array grows beyond it. The callbacks are copied.
    ZINDEL_PLATFORM_API CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                               const CFArrayCallBacks* callBacks);
    ZINDEL_PLATFORM_API void CFArrayAppendValue(CFMutableArrayRef array, const void* value);
    ZINDEL_PLATFORM_API CFIndex CFArrayGetCount(CFArrayRef array);
    // Null for an index outside the array.
    ZINDEL_PLATFORM_API const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

} // extern "C"
