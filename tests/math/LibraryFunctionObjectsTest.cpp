// Tests of the library's function objects as stored objects: what they write, read and re-create.
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::Math;
using namespace Zindel::Serialization;

// Records every write, nested objects included; refuses them all when asked to.
class CRecordingStream : public IWriteDataStream
{
public:
    // The refuse flag is handed on to every nested recorder made by WriteObject, so a refusing
    // recorder also refuses the writes of nested objects.
    explicit CRecordingStream(bool refuse = false) : m_refuse(refuse) {}

    bool WriteBool(const char* name, const bool& value) override
    {
        // Every write goes through Record. Record adds one to writes and keeps the value as text
        // under its name, so a second write under the same name replaces the first value but is
        // still counted.
        return Record(name, value ? "true" : "false");
    }
    bool WriteInt(const char* name, const int& value) override { return Record(name, std::to_string(value)); }
    bool WriteFloat(const char* name, const float& value) override
    {
        return Record(name, std::to_string(value));
    }
    bool WriteDouble(const char* name, const double& value) override
    {
        return Record(name, std::to_string(value));
    }
    bool WriteString(const char* name, const char* value) override
    {
        return Record(name, value ? value : "");
    }
    // Only the name is recorded. The bytes and their length are ignored, and the text kept for the
    // value is "data".
    bool WriteData(const char* name, const void*, int) override { return Record(name, "data"); }
    // The writer's own result is discarded. This method returns what Record returns, which depends
    // only on the refuse flag. The nested recorder is kept under the name so that Object can
    // return it afterwards.
    bool WriteObject(const char* name, const ISerialize& writer) override
    {
        auto nested = std::make_unique<CRecordingStream>(m_refuse);
        writer.Serialize(*nested);
        m_objects[name] = std::move(nested);
        return Record(name, "object");
    }

    // This counts calls, repeated names included. values keeps only the last text written under
    // each name.
    int writes = 0;
    std::map<std::string, std::string> values;

    // Returns the nested recorder written under this name by WriteObject, or null if there is
    // none. The pointer is owned by this recorder and is replaced if the same name is written
    // again as an object.
    const CRecordingStream* Object(const std::string& name) const
    {
        const auto found = m_objects.find(name);
        return found == m_objects.end() ? nullptr : found->second.get();
    }

private:
    // The write is recorded even when it is refused. Only the returned success flag changes.
    bool Record(const char* name, const std::string& value)
    {
        ++writes;
        values[name] = value;
        return !m_refuse;
    }

    bool m_refuse;
    std::map<std::string, std::unique_ptr<CRecordingStream>> m_objects;
};

// Holds nothing and counts the reads asked of it.
class CEmptyReadStream : public IReadDataStream
{
public:
    // Each read is counted and fails without touching its output. An object that tried any read
    // would therefore both raise reads above zero and get false back.
    bool ReadBool(const char*, bool&) const override { return Count(); }
    bool ReadInt(const char*, int&) const override { return Count(); }
    bool ReadFloat(const char*, float&) const override { return Count(); }
    bool ReadDouble(const char*, double&) const override { return Count(); }
    bool ReadString(const char*, char*&) const override { return Count(); }
    bool ReadData(const char*, unsigned char*&, int&) const override { return Count(); }
    bool ReadObject(const char*, IDeSerialize&) const override { return Count(); }

    mutable int reads = 0;

private:
    // reads is mutable so that these const read methods can count.
    bool Count() const
    {
        ++reads;
        return false;
    }
};

using CAbs = TFunction<&FunctionsLibrary::Abs>;
using CFromdB = TFunction<&FunctionsLibrary::FromdB>;
using CDifference = TBinaryFunction<&FunctionsLibrary::Difference>;

// Serialize must succeed and write nothing, even on a stream that refuses every write. DeSerialize
// must succeed and read nothing from a stream that holds nothing. Together these show that the
// three objects have no state of their own to store.
TEST(LibraryFunctionObjects, WriteNothingAndReadAnyStream)
{
    const std::unique_ptr<ITypeSerializable> objects[] = {
        std::make_unique<CAbs>(), std::make_unique<CFromdB>(), std::make_unique<CDifference>()};
    for (const auto& object : objects)
    {
        SCOPED_TRACE(object->GetTypeId());
        CRecordingStream refusing(true);
        EXPECT_TRUE(object->Serialize(refusing));
        EXPECT_EQ(refusing.writes, 0);

        CEmptyReadStream empty;
        EXPECT_TRUE(object->DeSerialize(empty));
        EXPECT_EQ(empty.reads, 0);
    }
}

// Wrapped in CTypeSerializer, each object is written as a nested object holding isNull false, type
// set to its class id, and a content object with no writes at all. Abs is checked through its
// shared instance, and the other two through local objects.
TEST(LibraryFunctionObjects, AreStoredAsTheirClassIdWithAnEmptyContent)
{
    const CFromdB fromdB;
    const CDifference difference;
    const ITypeSerializable* objects[] = {CAbs::GetInstance(), &fromdB, &difference};
    for (const ITypeSerializable* object : objects)
    {
        SCOPED_TRACE(object->GetTypeId());
        CRecordingStream stream;
        // Writing to the recorder runs CTypeSerializer's Serialize into a nested recorder named
        // "f", and the checks below inspect that recorder.
        ASSERT_TRUE(stream.WriteObject("f", CTypeSerializer(object)));
        const CRecordingStream* typed = stream.Object("f");
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->values.at("isNull"), "false");
        EXPECT_EQ(typed->values.at("type"), object->GetTypeId());
        const CRecordingStream* content = typed->Object("content");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->writes, 0);
    }
}

// Reads the object stored as "f" through a TRuntimeDeSerializer<I>. ReadObject's success is
// reported through result, and the function takes ownership of whatever object the reader holds,
// which may be null.
template <class I>
std::unique_ptr<I> ReadBack(const CMemDataObject& stored, bool& result)
{
    TRuntimeDeSerializer<I> reader;
    result = stored.ReadObject("f", reader);
    return std::unique_ptr<I>(reader.GetObject());
}

// A stored typed form makes the factory create a new object of the same class. The test expects
// FromdB to give 10 at 20, and Difference to give 3 at (5, 2).
TEST(LibraryFunctionObjects, StoredObjectsAreCreatedAgainFromTheirClassId)
{
    const CFromdB fromdB;
    CMemDataObject stored;
    ASSERT_TRUE(stored.WriteObject("f", CTypeSerializer(&fromdB)));
    bool result = false;
    const std::unique_ptr<IFunction> function = ReadBack<IFunction>(stored, result);
    EXPECT_TRUE(result);
    ASSERT_NE(function, nullptr);
    EXPECT_STREQ(function->GetTypeId(), CFromdB::kClassId);
    EXPECT_EQ(function->GetValue(20.0f), 10.0f);

    const CDifference difference;
    // "f" is written a second time into the same stored object. The following read is expected to
    // give back the function of two variables.
    ASSERT_TRUE(stored.WriteObject("f", CTypeSerializer(&difference)));
    const std::unique_ptr<IBinaryFunction> binary = ReadBack<IBinaryFunction>(stored, result);
    EXPECT_TRUE(result);
    ASSERT_NE(binary, nullptr);
    EXPECT_STREQ(binary->GetTypeId(), CDifference::kClassId);
    EXPECT_EQ(binary->GetValue(5.0f, 2.0f), 3.0f);
}

// Writes a typed-object form by hand: the type given, with or without its content.
class CTypedForm : public ISerialize
{
public:
    // Only the type pointer is kept, so the string it points to must outlive the form.
    CTypedForm(const char* type, bool withContent) : m_type(type), m_withContent(withContent) {}
    bool Serialize(IWriteDataStream& stream) const override
    {
        // isNull and type are written in the same order and under the same names as in
        // CTypeSerializer's form checked above. When content is asked for, it is written before
        // the && so that it is attempted even after an earlier write failed.
        bool written = stream.WriteBool("isNull", false) && stream.WriteString("type", m_type);
        if (m_withContent)
        {
            written = stream.WriteObject("content", CMemDataObject()) && written;
        }
        return written;
    }

private:
    const char* m_type;
    bool m_withContent;
};

// Each case must read as false with no object. The form written afterwards is the first case with
// its content added, and it must read. This shows that the missing content alone made the first
// case fail.
TEST(LibraryFunctionObjects, StoredFunctionThatCannotBeCreatedReadsAsFalseAndNoObject)
{
    struct CCase
    {
        const char* label;
        const char* type;
        bool withContent;
    };
    const CCase cases[] = {
        {"content missing", CAbs::kClassId, false},
        {"unknown class id", "{00000000-0000-4000-8000-000000000000}", true},
        {"function of two variables read as one of one variable", CDifference::kClassId, true},
        {"interface id as class id", IFunction::kInterfaceId, true},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stored;
        stored.WriteObject("f", CTypedForm(c.type, c.withContent));
        // result starts as true, so a false afterwards can only come from ReadObject.
        bool result = true;
        EXPECT_EQ(ReadBack<IFunction>(stored, result), nullptr);
        EXPECT_FALSE(result);
    }

    CMemDataObject stored;
    stored.WriteObject("f", CTypedForm(CAbs::kClassId, true));
    bool result = false;
    EXPECT_NE(ReadBack<IFunction>(stored, result), nullptr) << "the same form with its content reads";
    EXPECT_TRUE(result);
}

// A stored null differs from the failures above: it reads as success and gives no object.
TEST(LibraryFunctionObjects, StoredNullReadsAsNoObject)
{
    CMemDataObject stored;
    ASSERT_TRUE(stored.WriteObject("f", CTypeSerializer(nullptr)));
    bool result = false;
    EXPECT_EQ(ReadBack<IBinaryFunction>(stored, result), nullptr);
    EXPECT_TRUE(result);
}

// Clone must return a separate object of the same class that gives the same value, checked here at
// -20.
TEST(LibraryFunctionObjects, CloneOfAnObjectWithoutSharedInstanceIsAnotherObjectOfTheClass)
{
    const CFromdB fromdB;
    const std::unique_ptr<IFunction> clone(fromdB.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), &fromdB);
    EXPECT_STREQ(clone->GetTypeId(), CFromdB::kClassId);
    EXPECT_EQ(clone->GetValue(-20.0f), fromdB.GetValue(-20.0f));
}

} // namespace
