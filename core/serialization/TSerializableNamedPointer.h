// A serializable pair of a name and an object that it refers to, stored as "name" and "value".
#pragma once

#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"
#include "core/string/CCharString.h"

#include <memory>

namespace Zindel::Serialization
{

// T is serializable; the object is not owned. Without an object the value neither writes nor reads
// (a false result), and the name is still handled.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
    TSerializableNamedPointer() = default;
    TSerializableNamedPointer(const char* name, T* object) : m_name(name), m_object(object) {}

    const Core::CCharString& GetName() const { return m_name; }
    void SetName(const char* name) { m_name = name; }
    T* GetObject() const { return m_object; }
    void SetObject(T* object) { m_object = object; }

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool named = stream.WriteString("name", m_name.GetCString());
        const bool written = m_object != nullptr && stream.WriteObject("value", *m_object);
        return named && written;
    }

    // Takes the name when it reads, reads the value in any case; true when both were read.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* name = nullptr;
        const bool named = stream.ReadString("name", name);
        const std::unique_ptr<char[]> ownedName(name);
        if (named)
        {
            m_name = name;
        }
        const bool read = m_object != nullptr && stream.ReadObject("value", *m_object);
        return named && read;
    }

private:
    Core::CCharString m_name;
    T* m_object = nullptr;
};

} // namespace Zindel::Serialization
