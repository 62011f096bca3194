// Attributed string objects.
#include "platform/CoreFoundation/CFAttributedString.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <vector>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::CObject;

// The object holds one reference to the string and owns the copy of the attributes; the destructor
// gives up both.
struct CFOpaqueAttributedString final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kAttributedStringTypeID;

    CFOpaqueAttributedString(CFStringRef string, CFDictionaryRef attributes)
        : CObject(kTypeID), string(string), attributes(attributes)
    {
    }
    ~CFOpaqueAttributedString() override
    {
        CFRelease(attributes);
        CFRelease(string);
    }

    // Two attributed strings are equal when their strings are CFEqual and their attribute
    // dictionaries are CFEqual too.
    bool EqualsSameType(const CObject& other) const override
    {
        const auto& that = static_cast<const CFOpaqueAttributedString&>(other);
        return CFEqual(string, that.string) && CFEqual(attributes, that.attributes);
    }

    const CFStringRef string;
    const CFDictionaryRef attributes;
};

CFTypeID CFAttributedStringGetTypeID()
{
    return CFOpaqueAttributedString::kTypeID;
}

CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef allocator, CFStringRef string,
                                               CFDictionaryRef attributes)
{
    if (CFGetTypeID(string) != CFStringGetTypeID())
    {
        return nullptr;
    }
    // A copy, so that later changes of a mutable dictionary do not reach the string.
    const CFIndex count = CFDictionaryGetCount(attributes);
    // Both arrays are sized from the count, so CFDictionaryGetKeysAndValues, which writes that
    // many entries, stays inside them. A null attributes dictionary counts 0 and gives an empty
    // copy.
    std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(attributes, keys.data(), values.data());
    // The copy retains its keys and values with the CoreFoundation callbacks, whatever callbacks
    // the source dictionary used. The copy's single reference passes to the new object.
    CFDictionaryRef copy =
        CFDictionaryCreate(allocator, keys.data(), values.data(), count, &kCFTypeDictionaryKeyCallBacks,
                           &kCFTypeDictionaryValueCallBacks);
    // This retain matches the CFRelease of the string in the destructor.
    CFRetain(string);
    return new CFOpaqueAttributedString(string, copy);
}

CFStringRef CFAttributedStringGetString(CFAttributedStringRef string)
{
    const CFOpaqueAttributedString* object = As<CFOpaqueAttributedString>(string);
    return object ? object->string : nullptr;
}

CFIndex CFAttributedStringGetLength(CFAttributedStringRef string)
{
    return CFStringGetLength(CFAttributedStringGetString(string));
}

CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef string, CFIndex location,
                                                CFRange* effectiveRange)
{
    const CFOpaqueAttributedString* object = As<CFOpaqueAttributedString>(string);
    const CFIndex length = CFAttributedStringGetLength(string);
    // Valid positions run from 0 to length minus 1: for a 5-unit string, location 5 gives null.
    if (!object || location < 0 || location >= length)
    {
        return nullptr;
    }
    // One dictionary covers the whole string, so the effective range always starts at 0 and spans
    // the full length.
    if (effectiveRange)
    {
        *effectiveRange = CFRangeMake(0, length);
    }
    return object->attributes;
}
