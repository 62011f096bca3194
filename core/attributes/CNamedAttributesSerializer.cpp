// The stored form of named-attribute sets.
#include "core/attributes/CNamedAttributesSerializer.h"

#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/StreamItems.h"
#include "core/string/CCharString.h"

#include <memory>

namespace Zindel::Serialization
{

namespace
{

constexpr const char* kNameItem = "name";
constexpr const char* kValueItem = "value";

// Writes one attribute as the strings "name" and "value", with null written as "". It keeps the
// given pointers rather than copying the texts, so they must stay valid until Serialize returns.
class CAttributeWriter : public ISerialize
{
public:
    CAttributeWriter(const char* name, const char* value) : m_name(name), m_value(value) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString(kNameItem, m_name ? m_name : "");
        const bool valueWritten = stream.WriteString(kValueItem, m_value ? m_value : "");
        // Both writes are tried before the results are combined, so a failed name still leaves its
        // value written.
        return nameWritten && valueWritten;
    }

private:
    const char* m_name;
    const char* m_value;
};

// Reads one stored item and records on its own whether the name was read, so the caller can tell a
// nameless item from one whose value alone failed.
class CAttributeReader : public IDeSerialize
{
public:
    bool DeSerialize(const IReadDataStream& stream) override
    {
        m_hasName = ReadText(stream, kNameItem, m_name);
        const bool valueRead = ReadText(stream, kValueItem, m_value);
        return m_hasName && valueRead;
    }

    bool HasName() const { return m_hasName; }
    const char* GetName() const { return m_name.GetCString(); }
    const char* GetValue() const { return m_value.GetCString(); }

private:
    // Copies the string the stream hands back into text, and frees the stream's buffer with
    // delete[] through the unique_ptr. A null string is stored as "".
    static bool ReadText(const IReadDataStream& stream, const char* name, Core::CCharString& text)
    {
        char* read = nullptr;
        if (!stream.ReadString(name, read))
        {
            return false;
        }
        const std::unique_ptr<char[]> owned(read);
        text.Assign(read ? read : "", true);
        return true;
    }

    bool m_hasName = false;
    Core::CCharString m_name;
    Core::CCharString m_value;
};

} // namespace

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
    const auto names = m_attributes->CreateNamesIterator();
    const auto values = m_attributes->CreateValuesIterator();
    if (!names || !values)
    {
        return false;
    }
    // The first pass only counts, so that "count" can be written before any item. For example,
    // three attributes write count 3, then item0, item1 and item2.
    int count = 0;
    for (names->First(); !names->IsEnd(); names->Next())
    {
        ++count;
    }
    bool result = stream.WriteInt(kNamedAttributesCountName, count);
    int index = 0;
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        const Core::CCharString itemName = MakeItemName(kNamedAttributesItemPrefix, index++);
        const CAttributeWriter writer(names->GetValue(), values->GetValue());
        // The write comes before && result, so every item is still written after an earlier item
        // has failed.
        result = stream.WriteObject(itemName.GetCString(), writer) && result;
    }
    return result;
}

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream)
{
    int count = 0;
    // A missing "count" is read as a stored empty set, not as an error.
    if (!stream.ReadInt(kNamedAttributesCountName, count))
    {
        m_attributes->Clear();
        return true;
    }
    // This check comes before Clear, so a count that is refused leaves the existing attributes in
    // place.
    if (!IsValidStoredCount(stream, count))
    {
        return false;
    }
    m_attributes->Clear();
    bool result = true;
    for (int index = 0; index < count; ++index)
    {
        const Core::CCharString itemName = MakeItemName(kNamedAttributesItemPrefix, index);
        CAttributeReader reader;
        // As in writing, each item is read even after an earlier one failed, and the result keeps
        // the failure.
        result = stream.ReadObject(itemName.GetCString(), reader) && result;
        // Without its name an item would come back as an attribute called "".
        if (reader.HasName())
        {
            // A value that failed to read is still set here, and the attribute comes back with an
            // empty value.
            m_attributes->SetValue(reader.GetName(), reader.GetValue());
        }
    }
    return result;
}

} // namespace Zindel::Serialization
