// Byte block objects.
#include "platform/CoreFoundation/CFData.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <string_view>
#include <vector>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::CObject;

struct CFOpaqueData final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kDataTypeID;

    // The caller's bytes are copied, so the data does not depend on the caller's buffer
    // afterwards.
    CFOpaqueData(const UInt8* data, size_t length) : CObject(kTypeID), bytes(data, data + length) {}

    bool EqualsSameType(const CObject& other) const override
    {
        return bytes == static_cast<const CFOpaqueData&>(other).bytes;
    }
    // The bytes are hashed as a string view, so two data objects with equal bytes hash alike, just
    // as EqualsSameType calls them equal.
    CFHashCode Hash() const override
    {
        return std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    const std::vector<UInt8> bytes;
};

CFTypeID CFDataGetTypeID()
{
    return CFOpaqueData::kTypeID;
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length)
{
    // A zero length with null bytes is allowed and builds empty data, because copying the range
    // from null to null+0 reads nothing.
    if (length < 0 || (!bytes && length > 0))
    {
        return nullptr;
    }
    return new CFOpaqueData(bytes, static_cast<size_t>(length));
}

CFIndex CFDataGetLength(CFDataRef data)
{
    const CFOpaqueData* object = As<CFOpaqueData>(data);
    return object ? static_cast<CFIndex>(object->bytes.size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef data)
{
    const CFOpaqueData* object = As<CFOpaqueData>(data);
    // Empty data gives null rather than a pointer into an empty vector.
    return object && !object->bytes.empty() ? object->bytes.data() : nullptr;
}
