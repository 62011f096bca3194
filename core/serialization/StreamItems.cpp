// Item names and stored counts of the container serializers.
#include "core/serialization/StreamItems.h"

#include <charconv>
#include <cstring>

namespace Zindel::Serialization
{

bool ReadStoredCount(const IReadDataStream& stream, const char* name, int& count)
{
    int stored = 0;
    if (!stream.ReadInt(name, stored) || !IsValidStoredCount(stream, stored))
    {
        return false;
    }
    count = stored;
    return true;
}

Core::CCharString MakeItemName(const char* prefix, int index)
{
    // One buffer per name: a list of a million items makes a million names.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof(digits), index).ptr;
    const auto digitCount = static_cast<int>(end - digits);
    Core::CCharString name;
    name.Reserve((prefix != nullptr ? static_cast<int>(std::strlen(prefix)) : 0) + digitCount, false);
    name.Append(prefix, false);
    name.Append(digits, digitCount, false);
    return name;
}

Core::CCharString MakeCountName(const char* prefix)
{
    Core::CCharString name(prefix);
    name.Append("Count", false);
    return name;
}

} // namespace Zindel::Serialization
