// The plug-in's entry of a class-info dictionary: read, and replaced in a copy of the dictionary.
#pragma once

#include "host/CCFObject.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <string>
#include <vector>

namespace TestSupport
{

using Zindel::Host::CCFObject;

inline constexpr const char* kPluginStateKey = "TVN_PluginState";

// The bytes of the plug-in's entry, NUL included; empty when the entry is missing or not data.
inline std::string PluginStateBytes(const CCFObject& state)
{
    const void* value = nullptr;
    if (!state || CFGetTypeID(state.Get()) != CFDictionaryGetTypeID() ||
        !CFDictionaryGetValueIfPresent(static_cast<CFDictionaryRef>(state.Get()),
                                       CFStringMakeConstant(kPluginStateKey), &value) ||
        CFGetTypeID(value) != CFDataGetTypeID())
    {
        return {};
    }
    const auto data = static_cast<CFDataRef>(value);
    const auto* bytes = reinterpret_cast<const char*>(CFDataGetBytePtr(data));
    return bytes ? std::string(bytes, static_cast<size_t>(CFDataGetLength(data))) : std::string();
}

inline CCFObject MakeData(const std::string& bytes)
{
    return CCFObject(CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bytes.data()),
                                  static_cast<CFIndex>(bytes.size())));
}

// A copy of the state whose entry under `key` is `value`, or has none when `value` is null.
inline CCFObject WithEntry(const CCFObject& state, const char* key, CFTypeRef value)
{
    const auto source = static_cast<CFDictionaryRef>(state.Get());
    const CFIndex count = CFDictionaryGetCount(source);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(source, keys.data(), values.data());
    CFMutableDictionaryRef copy = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (CFIndex i = 0; i < count; ++i)
    {
        CFDictionarySetValue(copy, keys[static_cast<size_t>(i)], values[static_cast<size_t>(i)]);
    }
    if (value)
    {
        CFDictionarySetValue(copy, CFStringMakeConstant(key), value);
    }
    else
    {
        CFDictionaryRemoveValue(copy, CFStringMakeConstant(key));
    }
    return CCFObject(copy);
}

// A copy of the state whose plug-in entry is `value`, or has none when `value` is null.
inline CCFObject WithPluginState(const CCFObject& state, CFTypeRef value)
{
    return WithEntry(state, kPluginStateKey, value);
}

// A copy of the state whose plug-in entry holds these bytes.
inline CCFObject WithPluginStateBytes(const CCFObject& state, const std::string& bytes)
{
    const CCFObject data = MakeData(bytes);
    return WithPluginState(state, data.Get());
}

} // namespace TestSupport
