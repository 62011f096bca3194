// The in-memory data stream.
#include "core/serialization/CMemDataObject.h"

#include "core/serialization/StreamItems.h"

#include <algorithm>
#include <climits>

namespace Zindel::Serialization
{

namespace
{

// A null name and "" share one key, so a value written under either name is read back under both.
std::string KeyOf(const char* name)
{
    return name != nullptr ? name : "";
}

} // namespace

const CDataBuffer* CMemDataObject::Find(const char* name) const
{
    // The pointer is to the buffer the map owns. It stays valid until its name is written again,
    // removed or cleared, because insert_or_assign and erase destroy the earlier buffer.
    const auto found = m_values.find(KeyOf(name));
    return found != m_values.end() ? found->second.get() : nullptr;
}

template <class TSet>
bool CMemDataObject::Write(const char* name, TSet set)
{
    // The buffer is filled before the map is touched. A refused set, such as SetData with size -1,
    // returns here and leaves the name's earlier value in place.
    auto buffer = std::make_unique<CDataBuffer>();
    if (!set(*buffer))
    {
        return false;
    }
    m_values.insert_or_assign(KeyOf(name), std::move(buffer));
    return true;
}

bool CMemDataObject::ReadBool(const char* name, bool& value) const
{
    const CDataBuffer* buffer = Find(name);
    // A missing name fails. Otherwise the buffer's getter decides, and it fails when the value was
    // written as another kind.
    return buffer != nullptr && buffer->GetBool(value);
}

bool CMemDataObject::ReadInt(const char* name, int& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetInt(value);
}

bool CMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetFloat(value);
}

bool CMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetDouble(value);
}

bool CMemDataObject::ReadString(const char* name, char*& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetString(value);
}

bool CMemDataObject::ReadData(const char* name, unsigned char*& data, int& size) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetData(data, size);
}

bool CMemDataObject::ReadObject(const char* name, IDeSerialize& reader) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetObject(reader);
}

int CMemDataObject::CountValues() const
{
    // Clamped so that a map of more than INT_MAX values reports INT_MAX and does not wrap to a
    // negative count.
    return static_cast<int>(std::min<size_t>(m_values.size(), INT_MAX));
}

bool CMemDataObject::HasValue(const char* name) const
{
    return Find(name) != nullptr;
}

bool CMemDataObject::WriteBool(const char* name, const bool& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetBool(value); });
}

bool CMemDataObject::WriteInt(const char* name, const int& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetInt(value); });
}

bool CMemDataObject::WriteFloat(const char* name, const float& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetFloat(value); });
}

bool CMemDataObject::WriteDouble(const char* name, const double& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetDouble(value); });
}

bool CMemDataObject::WriteString(const char* name, const char* value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetString(value); });
}

bool CMemDataObject::WriteData(const char* name, const void* data, int size)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetData(data, size); });
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& writer)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetObject(writer); });
}

bool CMemDataObject::RemoveValue(const char* name)
{
    // Erasing an absent key removes nothing, so the result is true in every case.
    m_values.erase(KeyOf(name));
    return true;
}

void CMemDataObject::RemoveAll()
{
    m_values.clear();
}

bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
    // Each write is the left operand of "&&", so it runs before the earlier result is looked at,
    // and one failed write does not skip the rest.
    bool written = stream.WriteInt("ItemsCount", static_cast<int>(m_values.size()));
    int index = 0;
    // An unordered_map gives no fixed order, so the index a name gets can differ between writes.
    // DeSerialize pairs "ItemName<i>" with "Item<i>" only by i, so the order does not matter.
    for (const auto& [name, buffer] : m_values)
    {
        written = stream.WriteString(MakeItemName("ItemName", index).GetCString(), name.c_str()) && written;
        written = stream.WriteObject(MakeItemName("Item", index).GetCString(), *buffer) && written;
        ++index;
    }
    return written;
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
    int count = 0;
    // The count is checked before RemoveAll, so a rejected count returns with the content
    // unchanged. A missing count clears the content and then fails.
    const bool counted = stream.ReadInt("ItemsCount", count);
    if (counted && !IsValidStoredCount(stream, count))
    {
        return false;
    }
    RemoveAll();
    if (!counted)
    {
        return false;
    }

    bool result = true;
    // Each index is read on its own. A failure drops that one value and marks the result false,
    // and the loop still reads the rest.
    for (int index = 0; index < count; ++index)
    {
        auto buffer = std::make_unique<CDataBuffer>();
        const bool read = stream.ReadObject(MakeItemName("Item", index).GetCString(), *buffer);
        char* name = nullptr;
        const bool named = stream.ReadString(MakeItemName("ItemName", index).GetCString(), name);
        // ownedName releases the returned text with delete[] when the iteration ends. KeyOf has
        // copied it into the map key by then, and a null name keys as "".
        const std::unique_ptr<char[]> ownedName(name);
        if (read && named)
        {
            // try_emplace leaves an existing name untouched. A second "ItemName" with the same
            // text keeps the first value, and this buffer is destroyed.
            m_values.try_emplace(KeyOf(name), std::move(buffer));
        }
        else
        {
            result = false;
        }
    }
    return result;
}

} // namespace Zindel::Serialization
