// Immutable UTF-8 text objects and the constant strings made with CFSTR.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

extern "C"
{

    struct CFOpaqueString;
    using CFStringRef = const CFOpaqueString*;

    using CFStringEncoding = UInt32;
    // Strings are made from UTF-8 only; they can be read in UTF-8, or in ASCII when every character is one.
    constexpr CFStringEncoding kCFStringEncodingUTF8 = 1;
    constexpr CFStringEncoding kCFStringEncodingASCII = 0x0600;

    ZINDEL_PLATFORM_API CFTypeID CFStringGetTypeID();

    // A new string from a NUL-terminated text; null for a null text, another encoding or text that is not
    // valid UTF-8.
    ZINDEL_PLATFORM_API CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                              CFStringEncoding encoding);
    // A new string from exactly `length` bytes (no terminator needed); same failures as above, and a
    // negative length or a NUL byte inside gives null.
    ZINDEL_PLATFORM_API CFStringRef CFStringCreateWithBytes(CFAllocatorRef allocator, const UInt8* bytes,
                                                            CFIndex length, CFStringEncoding encoding);

    // Length in UTF-16 code units, as text lengths are counted on the platform.
    ZINDEL_PLATFORM_API CFIndex CFStringGetLength(CFStringRef string);
    // The UTF-16 code unit at the index (half of a surrogate pair for a character beyond U+FFFF); 0 for a
    // null string or an index out of range.
    ZINDEL_PLATFORM_API UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index);
    // The text, valid while the string lives; null for a null string, another encoding, or ASCII asked of a
    // text that is not all ASCII.
    ZINDEL_PLATFORM_API const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);
    // Copies the text with its terminator when it fits in `size` bytes; otherwise writes nothing and
    // returns false.
    ZINDEL_PLATFORM_API Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex size,
                                                   CFStringEncoding encoding);

    // The process-wide constant string of a text: made once per distinct text, never destroyed, and its
    // retain and release do nothing. The text is copied.
    ZINDEL_PLATFORM_API CFStringRef CFStringMakeConstant(const char* text);

} // extern "C"

#define CFSTR(text) CFStringMakeConstant("" text "")
