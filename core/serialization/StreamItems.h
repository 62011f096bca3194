// What the serializers of vectors, lists and stores share: item names, stored counts, item kinds.
#pragma once

#include "core/serialization/IReadWriteDataStream.h"
#include "core/string/CCharString.h"

#include <type_traits>

namespace Zindel::Serialization
{

// The most items a stored count may announce. A damaged or hostile count must not make a reader
// allocate or loop without bound; nothing this system stores comes near it.
inline constexpr int kMaxStoredCount = 1 << 20;

inline bool IsValidStoredCount(int count)
{
    return count >= 0 && count <= kMaxStoredCount;
}

// A valid count that the stream's values can hold: each item is a value of its own, so a larger count
// is damaged, and reading it would look up every missing item among all the values.
inline bool IsValidStoredCount(const IReadDataStream& stream, int count)
{
    const int values = stream.CountValues();
    return IsValidStoredCount(count) && (values < 0 || count <= values);
}

// Reads the int of the name; false when it is absent or not a valid count for the stream (count
// left as it was).
bool ReadStoredCount(const IReadDataStream& stream, const char* name, int& count);

// The prefix followed by the index in decimal: "item" and 3 give "item3".
Core::CCharString MakeItemName(const char* prefix, int index);
// The prefix followed by "Count".
Core::CCharString MakeCountName(const char* prefix);

// Writes one item with the writer of its kind: numbers and bools as themselves, serializable items
// (a CTypeSerializer included) as nested objects.
template <class T>
bool WriteItem(IWriteDataStream& stream, const char* name, const T& item)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return stream.WriteBool(name, item);
    }
    else if constexpr (std::is_same_v<T, int>)
    {
        return stream.WriteInt(name, item);
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return stream.WriteFloat(name, item);
    }
    else if constexpr (std::is_same_v<T, double>)
    {
        return stream.WriteDouble(name, item);
    }
    else
    {
        static_assert(std::is_base_of_v<ISerialize, T>, "items are bool, int, float, double or ISerialize");
        return stream.WriteObject(name, item);
    }
}

// Reads one item in place with the reader of its kind.
template <class T>
bool ReadItem(const IReadDataStream& stream, const char* name, T& item)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return stream.ReadBool(name, item);
    }
    else if constexpr (std::is_same_v<T, int>)
    {
        return stream.ReadInt(name, item);
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return stream.ReadFloat(name, item);
    }
    else if constexpr (std::is_same_v<T, double>)
    {
        return stream.ReadDouble(name, item);
    }
    else
    {
        static_assert(std::is_base_of_v<IDeSerialize, T>,
                      "items are bool, int, float, double or IDeSerialize");
        return stream.ReadObject(name, item);
    }
}

} // namespace Zindel::Serialization
