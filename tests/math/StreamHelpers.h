// Writers and readers made of lambdas, for hand-made stored forms and for looking into nested objects.
#pragma once

#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"
#include "support/StreamText.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace MathTests
{

// Writes whatever its function writes; hands the nested stream to its function.
using CWriteWith = TestSupport::CWriter;
using CReadWith = TestSupport::CReader;

// Hands the nested object of the name to the function; false when there is none or the function fails.
inline bool ReadNested(const Zindel::Serialization::IReadDataStream& stream, const char* name,
                       std::function<bool(const Zindel::Serialization::IReadDataStream&)> read)
{
    CReadWith reader(std::move(read));
    return stream.ReadObject(name, reader);
}

// The typed-object form of a class id with an empty content: what a stored library function, or an
// unknown class, looks like.
inline CWriteWith TypedForm(const char* classId)
{
    return CWriteWith(
        [classId](Zindel::Serialization::IWriteDataStream& stream)
        {
            return stream.WriteBool("isNull", false) && stream.WriteString("type", classId) &&
                   stream.WriteObject("content", CWriteWith([](auto&) { return true; }));
        });
}

// An unregistered class id.
inline constexpr const char* kUnknownClassId = "{00000000-0000-4000-8000-000000000000}";

// Refuses every write and records the top-level names it was asked to write.
class CRefusingStream : public Zindel::Serialization::IWriteDataStream
{
public:
    bool WriteBool(const char* name, const bool&) override { return Refuse(name); }
    bool WriteInt(const char* name, const int&) override { return Refuse(name); }
    bool WriteFloat(const char* name, const float&) override { return Refuse(name); }
    bool WriteDouble(const char* name, const double&) override { return Refuse(name); }
    bool WriteString(const char* name, const char*) override { return Refuse(name); }
    bool WriteData(const char* name, const void*, int) override { return Refuse(name); }
    bool WriteObject(const char* name, const Zindel::Serialization::ISerialize&) override
    {
        return Refuse(name);
    }

    std::set<std::string> names;

private:
    bool Refuse(const char* name)
    {
        names.insert(name);
        return false;
    }
};

} // namespace MathTests
