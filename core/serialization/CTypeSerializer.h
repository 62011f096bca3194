// The writer of the typed-object form: "isNull", and for an object its "type" and "content".
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Serialization
{

// Refers to the object without owning it (null stores "no object"); copies freely. A caller writes an
// object of an interface by passing one of these to WriteObject under its own name.
class CTypeSerializer : public virtual ISerialize
{
public:
    explicit CTypeSerializer(const ITypeSerializable* object = nullptr) : m_object(object) {}

    // "isNull"; then, for an object with a class id, the string "type" and the object "content".
    bool Serialize(IWriteDataStream& stream) const override;

    const ITypeSerializable* GetObject() const { return m_object; }
    void SetObject(const ITypeSerializable* object) { m_object = object; }

private:
    const ITypeSerializable* m_object;
};

} // namespace Zindel::Serialization
