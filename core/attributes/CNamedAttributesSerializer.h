// Storing a named-attribute set in a data stream and reading it back.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/serialization/ISerializable.h"

namespace Zindel::Serialization
{

// The stored form: the int "count", then for each attribute i (0, 1, ...) an object named "item<i>"
// ("item0", "item1", ...) holding the strings "name" and "value". Item names start with a letter so
// that they stay valid element names in an XML data object.
inline constexpr const char* kNamedAttributesCountName = "count";
inline constexpr const char* kNamedAttributesItemPrefix = "item";

// Writes the set it was given, which must outlive it. True when every write succeeded.
class CNamedAttributesSerializer : public virtual ISerialize
{
public:
    explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& attributes)
        : m_attributes(&attributes)
    {
    }

    bool Serialize(IWriteDataStream& stream) const override;

private:
    const Containers::IConstNamedAttributes* m_attributes;
};

// Replaces the content of the set it was given. Without "count" the set ends empty and the read
// succeeds; a negative count, or one beyond the stored-count cap, fails the read and leaves the set
// as it was. An item whose name cannot be read is skipped; one whose value cannot be read is set
// with an empty value. True only when every item was read whole.
class CNamedAttributesDeSerializer : public virtual IDeSerialize
{
public:
    explicit CNamedAttributesDeSerializer(Containers::INamedAttributes& attributes)
        : m_attributes(&attributes)
    {
    }

    bool DeSerialize(const IReadDataStream& stream) override;

private:
    Containers::INamedAttributes* m_attributes;
};

} // namespace Zindel::Serialization
