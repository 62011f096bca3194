// Serializers of dynamic vectors: prefix + "Count", then one value per item named prefix + index.
#pragma once

#include "core/serialization/ISerializable.h"
#include "core/serialization/StreamItems.h"
#include "core/string/CCharString.h"

#include <type_traits>
#include <utility>

namespace Zindel::Serialization
{

// V is a dynamic vector (GetCount, operator[], SetSize); its items are bool, int, float, double or
// serializable objects (a CTypeSerializer item writes the typed-object form).
template <class V>
using TVectorItem = std::remove_reference_t<decltype(std::declval<V&>()[0])>;

// Writes the count, then every item; every write is attempted, true when all succeeded.
template <class V>
class TVectorSerializer : public virtual ISerialize
{
public:
    TVectorSerializer(const V& vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const int count = m_vector.GetCount();
        bool written = stream.WriteInt(MakeCountName(m_prefix.GetCString()).GetCString(), count);
        for (int index = 0; index < count; ++index)
        {
            const Core::CCharString name = MakeItemName(m_prefix.GetCString(), index);
            written = WriteItem(stream, name.GetCString(), m_vector[index]) && written;
        }
        return written;
    }

private:
    const V& m_vector;
    Core::CCharString m_prefix;
};

// Reads the items of the vector's present count in place; reads no count and never resizes. True when
// every item was read (true for an empty vector); an item that cannot be read keeps its value.
template <class V>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
    TVectorDeSerializer(V& vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}

    bool DeSerialize(const IReadDataStream& stream) override { return ReadItems(stream, m_vector, m_prefix); }

    static bool ReadItems(const IReadDataStream& stream, V& vector, const Core::CCharString& prefix)
    {
        bool read = true;
        for (int index = 0; index < vector.GetCount(); ++index)
        {
            const Core::CCharString name = MakeItemName(prefix.GetCString(), index);
            read = ReadItem(stream, name.GetCString(), vector[index]) && read;
        }
        return read;
    }

private:
    V& m_vector;
    Core::CCharString m_prefix;
};

// Reads the stored count, sizes the vector to it, then reads the items. An absent count, or one that
// is negative or beyond the stored-count cap, fails the read and leaves the vector as it was.
template <class V>
class TDynamicVectorDeSerializer : public virtual IDeSerialize
{
public:
    TDynamicVectorDeSerializer(V& vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        int count = 0;
        if (!ReadStoredCount(stream, MakeCountName(m_prefix.GetCString()).GetCString(), count))
        {
            return false;
        }
        m_vector.SetSize(count, true);
        return TVectorDeSerializer<V>::ReadItems(stream, m_vector, m_prefix);
    }

private:
    V& m_vector;
    Core::CCharString m_prefix;
};

} // namespace Zindel::Serialization
