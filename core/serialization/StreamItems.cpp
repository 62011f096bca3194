// Item names and stored counts of the container serializers.
#include "core/serialization/StreamItems.h"

#include "core/string/IntToString.h"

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
    Core::CCharString digits;
    Core::IntToString(index, digits);
    Core::CCharString name(prefix);
    name.Append(digits, false);
    return name;
}

Core::CCharString MakeCountName(const char* prefix)
{
    Core::CCharString name(prefix);
    name.Append("Count", false);
    return name;
}

} // namespace Zindel::Serialization
