// The writer of the typed-object form.
#include "core/serialization/CTypeSerializer.h"

#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Serialization
{

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
    // A null object is stored as "isNull" true alone.
    if (!stream.WriteBool("isNull", m_object == nullptr))
    {
        return false;
    }
    if (m_object == nullptr)
    {
        return true;
    }
    const char* typeId = m_object->GetTypeId();
    // An object whose type id is null is stored as "isNull" false with no "type" or "content", and
    // the write returns true.
    if (typeId == nullptr)
    {
        return true;
    }
    if (!stream.WriteString("type", typeId))
    {
        return false;
    }
    return stream.WriteObject("content", *m_object);
}

} // namespace Zindel::Serialization
