// Serializers of standard lists: prefix + "Count", then one object per element named prefix + index.
#pragma once

#include "core/serialization/ISerializable.h"
#include "core/serialization/StreamItems.h"
#include "core/string/CCharString.h"

#include <list>
#include <utility>

namespace Zindel::Serialization
{

// L is a standard container of serializable elements, written in its order; every write is
// attempted, true when all succeeded.
template <class L>
class TStdContainerSerializer : public virtual ISerialize
{
public:
    TStdContainerSerializer(const L& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteInt(MakeCountName(m_prefix.GetCString()).GetCString(),
                                       static_cast<int>(m_list.size()));
        int index = 0;
        for (const auto& element : m_list)
        {
            const Core::CCharString name = MakeItemName(m_prefix.GetCString(), index++);
            written = stream.WriteObject(name.GetCString(), element) && written;
        }
        return written;
    }

private:
    const L& m_list;
    Core::CCharString m_prefix;
};

// Appends the stored elements to the list (which is not emptied first): each is read into a new
// default element, and appended only while every read so far succeeded. An absent count, or one
// that is negative or beyond the stored-count cap, reads nothing and fails.
template <class T, class L = std::list<T>>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
    TStdContainerDeSerializer(L& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        int count = 0;
        bool read = ReadStoredCount(stream, MakeCountName(m_prefix.GetCString()).GetCString(), count);
        for (int index = 0; index < count; ++index)
        {
            T element;
            const Core::CCharString name = MakeItemName(m_prefix.GetCString(), index);
            read = stream.ReadObject(name.GetCString(), element) && read;
            if (read)
            {
                m_list.push_back(std::move(element));
            }
        }
        return read;
    }

private:
    L& m_list;
    Core::CCharString m_prefix;
};

} // namespace Zindel::Serialization
