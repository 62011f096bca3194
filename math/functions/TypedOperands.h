// Writing and reading the operands of composed function objects, each stored as a typed object.
#pragma once

#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"
#include "core/serialization/TRuntimeDeSerializer.h"

#include <memory>

namespace Zindel::Math
{

// Writes the operand under the name in the typed-object form ("isNull" true for a null operand).
inline bool WriteOperand(Serialization::IWriteDataStream& stream, const char* name,
                         const Serialization::ITypeSerializable* operand)
{
    return stream.WriteObject(name, Serialization::CTypeSerializer(operand));
}

// The operand stored under the name, created through the object factory as an I. Null when it cannot
// be read, and also when it was stored as no object: an operand that is missing would be evaluated,
// so callers treat a stored null as a failed read and put their default in its place.
template <class I>
std::unique_ptr<I> ReadOperand(const Serialization::IReadDataStream& stream, const char* name)
{
    Serialization::TRuntimeDeSerializer<I> reader;
    const bool read = stream.ReadObject(name, reader);
    std::unique_ptr<I> operand(reader.GetObject());
    return read ? std::move(operand) : nullptr;
}

} // namespace Zindel::Math
