// A serializable pair of a name and an owned object of an interface, stored as a typed object.
#pragma once

#include "core/ownership/TOwnershipWithClone.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "core/string/CCharString.h"

#include <memory>

namespace Zindel::Serialization
{

// T is an interface of storable objects (IFunction, IBinaryFunction). The pair owns its object
// (possibly none); a copy holds a clone of it.
template <class T>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
    TSerializableNamedTypedPointer() = default;
    // Takes ownership of the object.
    TSerializableNamedTypedPointer(const char* name, T* object) : m_name(name), m_object(object, 1) {}

    const Core::CCharString& GetName() const { return m_name; }
    T* GetObject() const { return m_object.Get(); }

    // "name", then "value" in the typed-object form ("isNull" true without an object).
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool named = stream.WriteString("name", m_name.GetCString());
        const bool written = stream.WriteObject("value", CTypeSerializer(m_object.Get()));
        return named && written;
    }

    // Destroys the held object first; true only when the name and an object were read.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        m_object = Core::TOwnershipWithClone<T>();
        char* name = nullptr;
        const bool named = stream.ReadString("name", name);
        const std::unique_ptr<char[]> ownedName(name);
        if (named)
        {
            m_name = name;
        }
        TRuntimeDeSerializer<T> reader;
        const bool read = stream.ReadObject("value", reader);
        m_object = Core::TOwnershipWithClone<T>(reader.GetObject(), 1);
        return named && read && m_object.Get() != nullptr;
    }

private:
    Core::CCharString m_name;
    Core::TOwnershipWithClone<T> m_object;
};

} // namespace Zindel::Serialization
