// Key-value collections, with CoreFoundation objects that the dictionary retains or plain pointers.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

extern "C"
{

    struct CFOpaqueDictionary;
    using CFDictionaryRef = const CFOpaqueDictionary*;
    using CFMutableDictionaryRef = CFOpaqueDictionary*;

    // How a dictionary treats its keys and values. Null callbacks (or a null pointer to them) keep plain
    // pointers, neither retained nor released, compared by identity.
    struct CFDictionaryKeyCallBacks
    {
        const void* (*retain)(const void* key);
        void (*release)(const void* key);
        Boolean (*equal)(const void* a, const void* b);
        CFHashCode (*hash)(const void* key);
    };
    struct CFDictionaryValueCallBacks
    {
        const void* (*retain)(const void* value);
        void (*release)(const void* value);
        Boolean (*equal)(const void* a, const void* b);
    };
    // Keys and values are CoreFoundation objects: retained while held, compared with CFEqual.
    ZINDEL_PLATFORM_API extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
    ZINDEL_PLATFORM_API extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

    ZINDEL_PLATFORM_API CFTypeID CFDictionaryGetTypeID();
    // The capacity is a hint. The callbacks are copied.
    ZINDEL_PLATFORM_API CFMutableDictionaryRef CFDictionaryCreateMutable(
        CFAllocatorRef allocator, CFIndex capacity, const CFDictionaryKeyCallBacks* keyCallBacks,
        const CFDictionaryValueCallBacks* valueCallBacks);
    // A dictionary of `count` pairs from the two arrays; a later key equal to an earlier one replaces its
    // value. Null for a negative count, or for null arrays with pairs to read.
    ZINDEL_PLATFORM_API CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys,
                                                           const void** values, CFIndex count,
                                                           const CFDictionaryKeyCallBacks* keyCallBacks,
                                                           const CFDictionaryValueCallBacks* valueCallBacks);
    ZINDEL_PLATFORM_API CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
    // Fills keys and values (either may be null) with CFDictionaryGetCount entries each, in the
    // dictionary's order; nothing is retained.
    ZINDEL_PLATFORM_API void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionary, const void** keys,
                                                          const void** values);
    ZINDEL_PLATFORM_API Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key);
    // Null when the key is missing (or its value is null).
    ZINDEL_PLATFORM_API const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
    ZINDEL_PLATFORM_API Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dictionary, const void* key,
                                                              const void** value);
    // Adds the pair, or replaces the value of an equal key (the key first stored stays).
    ZINDEL_PLATFORM_API void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key,
                                                  const void* value);
    ZINDEL_PLATFORM_API void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key);

} // extern "C"
