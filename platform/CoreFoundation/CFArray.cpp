// Array objects.
#include "platform/CoreFoundation/CFArray.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <vector>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::AsMutable;
using Zindel::Platform::CF::CObject;
using Zindel::Platform::CF::ReleaseValue;
using Zindel::Platform::CF::RetainValue;

// These callbacks are for arrays whose values are CoreFoundation objects; CFEqual here also drives
// array equality through Equal.
const CFArrayCallBacks kCFTypeArrayCallBacks = {&RetainValue, &ReleaseValue, &CFEqual};

struct CFOpaqueArray final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kArrayTypeID;

    explicit CFOpaqueArray(const CFArrayCallBacks& callBacks) : CObject(kTypeID), callBacks(callBacks) {}
    // Each stored value got a reference from the retain callback on append, and this gives it
    // back; arrays without a release callback leave their values alone.
    ~CFOpaqueArray() override
    {
        if (callBacks.release)
        {
            for (const void* value : values)
            {
                callBacks.release(value);
            }
        }
    }

    bool Equal(const void* a, const void* b) const
    {
        // Without an equal callback, values compare by pointer identity.
        return callBacks.equal ? callBacks.equal(a, b) : a == b;
    }

    // CFEqual calls this only after checking that both types match, so the static_cast holds.
    // Arrays are equal when their lengths match and each pair at the same index is equal, so order
    // matters: [a, b] and [b, a] differ.
    bool EqualsSameType(const CObject& other) const override
    {
        const auto& that = static_cast<const CFOpaqueArray&>(other);
        if (values.size() != that.values.size())
        {
            return false;
        }
        for (size_t i = 0; i < values.size(); ++i)
        {
            if (!Equal(values[i], that.values[i]))
            {
                return false;
            }
        }
        return true;
    }

    const CFArrayCallBacks callBacks;
    std::vector<const void*> values;
};

CFTypeID CFArrayGetTypeID()
{
    return CFOpaqueArray::kTypeID;
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity, const CFArrayCallBacks* callBacks)
{
    auto* array = new CFOpaqueArray(callBacks ? *callBacks : CFArrayCallBacks{nullptr, nullptr, nullptr});
    // Only hints from 1 to 4096 are reserved up front; a hint of 0, a negative hint or a larger
    // one leaves the vector to grow as values arrive.
    if (capacity > 0 && capacity <= 4096)
    {
        array->values.reserve(static_cast<size_t>(capacity));
    }
    return array;
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value)
{
    CFOpaqueArray* object = AsMutable<CFOpaqueArray>(array);
    if (!object)
    {
        return;
    }
    // The array stores what the retain callback returns, and that is the pointer the destructor
    // later releases.
    object->values.push_back(object->callBacks.retain ? object->callBacks.retain(value) : value);
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    const CFOpaqueArray* object = As<CFOpaqueArray>(array);
    return object ? static_cast<CFIndex>(object->values.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    const CFOpaqueArray* object = As<CFOpaqueArray>(array);
    // A negative index and a past-the-end index both give null: in a 3-value array, index 3 gives
    // null.
    if (!object || index < 0 || static_cast<size_t>(index) >= object->values.size())
    {
        return nullptr;
    }
    return object->values[static_cast<size_t>(index)];
}
