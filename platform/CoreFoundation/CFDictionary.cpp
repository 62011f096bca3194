// Dictionary objects: pairs in insertion order, found by the key callbacks' equality.
#include "platform/CoreFoundation/CFDictionary.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <utility>
#include <vector>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::AsMutable;
using Zindel::Platform::CF::CObject;
using Zindel::Platform::CF::ReleaseValue;
using Zindel::Platform::CF::RetainValue;

// With these key callbacks, CFEqual matches keys and CFHash fills the hash entry.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {&RetainValue, &ReleaseValue, &CFEqual,
                                                                &CFHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {&RetainValue, &ReleaseValue, &CFEqual};

// Pairs live in a vector in insertion order. Every lookup is a linear scan using the key
// callbacks' equality, so lookups slow down as pairs are added.
struct CFOpaqueDictionary final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kDictionaryTypeID;

    CFOpaqueDictionary(const CFDictionaryKeyCallBacks& keys, const CFDictionaryValueCallBacks& values)
        : CObject(kTypeID), keyCallBacks(keys), valueCallBacks(values)
    {
    }
    // This gives back the references that the retain callbacks took for each stored key and value.
    ~CFOpaqueDictionary() override
    {
        for (const auto& [key, value] : pairs)
        {
            ReleasePair(key, value);
        }
    }

    // The value is released before its key, and each only when its release callback is set.
    void ReleasePair(const void* key, const void* value) const
    {
        if (valueCallBacks.release)
        {
            valueCallBacks.release(value);
        }
        if (keyCallBacks.release)
        {
            keyCallBacks.release(key);
        }
    }

    bool KeysEqual(const void* a, const void* b) const
    {
        // Identical pointers match at once. Otherwise the equal callback decides, and when none is
        // set only identity matches.
        return a == b || (keyCallBacks.equal && keyCallBacks.equal(a, b));
    }
    bool ValuesEqual(const void* a, const void* b) const
    {
        return a == b || (valueCallBacks.equal && valueCallBacks.equal(a, b));
    }

    // Find returns the first pair whose key matches; SetValue replaces on a match instead of
    // adding, so keys stored through it do not repeat.
    const std::pair<const void*, const void*>* Find(const void* key) const
    {
        for (const auto& pair : pairs)
        {
            if (KeysEqual(pair.first, key))
            {
                return &pair;
            }
        }
        return nullptr;
    }

    // Order does not matter here. Each pair of this dictionary must find its key in the other one,
    // through the other's key callbacks, and have an equal value there: {a:1, b:2} equals {b:2,
    // a:1}.
    bool EqualsSameType(const CObject& other) const override
    {
        const auto& that = static_cast<const CFOpaqueDictionary&>(other);
        if (pairs.size() != that.pairs.size())
        {
            return false;
        }
        for (const auto& [key, value] : pairs)
        {
            const auto* match = that.Find(key);
            if (!match || !ValuesEqual(value, match->second))
            {
                return false;
            }
        }
        return true;
    }

    const CFDictionaryKeyCallBacks keyCallBacks;
    const CFDictionaryValueCallBacks valueCallBacks;
    std::vector<std::pair<const void*, const void*>> pairs;
};

CFTypeID CFDictionaryGetTypeID()
{
    return CFOpaqueDictionary::kTypeID;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks)
{
    // A null callbacks pointer gives value-initialized callbacks, all null, so keys and values are
    // kept as plain pointers.
    auto* dictionary =
        new CFOpaqueDictionary(keyCallBacks ? *keyCallBacks : CFDictionaryKeyCallBacks{},
                               valueCallBacks ? *valueCallBacks : CFDictionaryValueCallBacks{});
    // Only hints from 1 to 4096 are reserved up front; other hints leave the vector to grow.
    if (capacity > 0 && capacity <= 4096)
    {
        dictionary->pairs.reserve(static_cast<size_t>(capacity));
    }
    return dictionary;
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                   CFIndex count, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks)
{
    // A zero count with null arrays is allowed and gives an empty dictionary.
    if (count < 0 || (count > 0 && (!keys || !values)))
    {
        return nullptr;
    }
    CFMutableDictionaryRef dictionary =
        CFDictionaryCreateMutable(allocator, count, keyCallBacks, valueCallBacks);
    for (CFIndex i = 0; i < count; ++i)
    {
        // Going through SetValue retains each pair and lets a repeated key overwrite: keys {a, b,
        // a} with values {1, 2, 3} give two pairs, a to 3 and b to 2.
        CFDictionarySetValue(dictionary, keys[i], values[i]);
    }
    return dictionary;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary)
{
    const CFOpaqueDictionary* object = As<CFOpaqueDictionary>(dictionary);
    return object ? static_cast<CFIndex>(object->pairs.size()) : 0;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionary, const void** keys, const void** values)
{
    const CFOpaqueDictionary* object = As<CFOpaqueDictionary>(dictionary);
    if (!object)
    {
        return;
    }
    // Exactly GetCount entries are written into each array that is given, in insertion order, so
    // the caller must size both arrays from CFDictionaryGetCount.
    for (size_t i = 0; i < object->pairs.size(); ++i)
    {
        if (keys)
        {
            keys[i] = object->pairs[i].first;
        }
        if (values)
        {
            values[i] = object->pairs[i].second;
        }
    }
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key)
{
    const CFOpaqueDictionary* object = As<CFOpaqueDictionary>(dictionary);
    return object && object->Find(key);
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key)
{
    const void* value = nullptr;
    // value stays null when the key is missing, so here a stored null value and a missing key look
    // the same.
    CFDictionaryGetValueIfPresent(dictionary, key, &value);
    return value;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dictionary, const void* key, const void** value)
{
    const CFOpaqueDictionary* object = As<CFOpaqueDictionary>(dictionary);
    const auto* pair = object ? object->Find(key) : nullptr;
    if (!pair)
    {
        return false;
    }
    // With a null value pointer, the call still answers whether the key is present.
    if (value)
    {
        *value = pair->second;
    }
    return true;
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value)
{
    CFOpaqueDictionary* object = AsMutable<CFOpaqueDictionary>(dictionary);
    if (!object)
    {
        return;
    }
    // The value is retained once, up front. It is then either swapped in for the value of a
    // matching key or stored beside a newly added key.
    const void* kept = object->valueCallBacks.retain ? object->valueCallBacks.retain(value) : value;
    for (auto& pair : object->pairs)
    {
        if (object->KeysEqual(pair.first, key))
        {
            // Retained before the old value goes, so replacing a value by itself is safe.
            const void* old = std::exchange(pair.second, kept);
            if (object->valueCallBacks.release)
            {
                object->valueCallBacks.release(old);
            }
            return;
        }
    }
    // No key matched, so the key is retained and the pair is appended at the end, which keeps
    // insertion order.
    object->pairs.emplace_back(object->keyCallBacks.retain ? object->keyCallBacks.retain(key) : key, kept);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key)
{
    CFOpaqueDictionary* object = AsMutable<CFOpaqueDictionary>(dictionary);
    if (!object)
    {
        return;
    }
    for (auto it = object->pairs.begin(); it != object->pairs.end(); ++it)
    {
        if (object->KeysEqual(it->first, key))
        {
            // erase invalidates the iterator, so the pair is copied first so that its key and
            // value can be released afterwards.
            const auto pair = *it;
            object->pairs.erase(it);
            object->ReleasePair(pair.first, pair.second);
            return;
        }
    }
}
