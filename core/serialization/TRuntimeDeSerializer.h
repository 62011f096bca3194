// The reader of the typed-object form: creates the stored class through the object factory.
#pragma once

#include "core/runtime/CObjectsFactory.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"

#include <memory>
#include <type_traits>

namespace Zindel::Serialization
{

// I is an interface of storable objects (`kInterfaceId`, ITypeSerializable). A successful read hands
// the created object (or null, for a stored null) to the caller, who takes it and owns it; this
// reader never destroys it. On a failed read no object created on the way survives.
template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize
{
    static_assert(std::is_base_of_v<ITypeSerializable, I>, "typed objects are ITypeSerializable");

public:
    bool DeSerialize(const IReadDataStream& stream) override
    {
        m_object = nullptr;
        bool isNull = false;
        if (!stream.ReadBool("isNull", isNull))
        {
            return false;
        }
        if (isNull)
        {
            return true;
        }
        char* type = nullptr;
        if (!stream.ReadString("type", type))
        {
            return false;
        }
        const std::unique_ptr<char[]> typeText(type);
        // A class registered only for another interface, or not at all, gives nothing.
        std::unique_ptr<I> object(Runtime::CreateObject<I>(typeText.get()));
        if (object == nullptr || !stream.ReadObject("content", *object))
        {
            return false;
        }
        m_object = object.release();
        return true;
    }

    // The object of the last successful read; null before, after a failure and for a stored null.
    I* GetObject() const { return m_object; }

private:
    I* m_object = nullptr;
};

} // namespace Zindel::Serialization
