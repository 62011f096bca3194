// A serializable view of a named-attribute set, in the stored form of the named-attributes serializer.
#pragma once

#include "core/attributes/CNamedAttributesSerializer.h"
#include "core/attributes/INamedAttributes.h"
#include "core/serialization/ISerializable.h"

namespace Zindel::Serialization
{

// The set must outlive the view. Reading replaces the set's content.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
    explicit CSerializableNamedAttributes(Containers::INamedAttributes& attributes)
        : m_attributes(&attributes)
    {
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        return CNamedAttributesSerializer(*m_attributes).Serialize(stream);
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        return CNamedAttributesDeSerializer(*m_attributes).DeSerialize(stream);
    }

private:
    Containers::INamedAttributes* m_attributes;
};

} // namespace Zindel::Serialization
