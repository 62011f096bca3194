// Immutable number objects holding an integer or a floating-point value, and the two boolean objects.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

extern "C"
{

    struct CFOpaqueNumber;
    using CFNumberRef = const CFOpaqueNumber*;

    using CFNumberType = CFIndex;
    enum : CFNumberType
    {
        kCFNumberSInt32Type = 1,
        kCFNumberSInt64Type,
        kCFNumberFloat32Type,
        kCFNumberFloat64Type,
        kCFNumberIntType,
        kCFNumberDoubleType,
    };

    ZINDEL_PLATFORM_API CFTypeID CFNumberGetTypeID();
    // A number read from *value of the given type; null for a null value or an unknown type.
    ZINDEL_PLATFORM_API CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type,
                                                   const void* value);
    // Writes the number converted to the given type; returns false when the conversion lost something
    // (the converted value is still written) and when the type is unknown (nothing written).
    ZINDEL_PLATFORM_API Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value);
    ZINDEL_PLATFORM_API Boolean CFNumberIsFloatType(CFNumberRef number);

    struct CFOpaqueBoolean;
    using CFBooleanRef = const CFOpaqueBoolean*;

    // The only two boolean objects; like constant strings, they are never destroyed and not counted.
    ZINDEL_PLATFORM_API extern const CFBooleanRef kCFBooleanTrue;
    ZINDEL_PLATFORM_API extern const CFBooleanRef kCFBooleanFalse;
    ZINDEL_PLATFORM_API CFTypeID CFBooleanGetTypeID();
    // False for null and for anything that is not a boolean.
    ZINDEL_PLATFORM_API Boolean CFBooleanGetValue(CFBooleanRef boolean);

} // extern "C"
