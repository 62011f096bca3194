// Tests of the typed-object form: objects stored with their class id and created again by the factory.
#include "FakeCurves.h"

#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "core/serialization/TSerializableNamedTypedPointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::Serialization;
using FakeCurves::CAnonymousCurve;
using FakeCurves::CLine;
using FakeCurves::CUnlistedCurve;
using FakeCurves::ICurve;

// Reads a stored typed object back; the created object, if any, is owned by the result.
struct CReadBack
{
    bool result = false;
    std::unique_ptr<ICurve> object;
};

// Any object the reader created is handed to the result even when the read fails, so the tests can
// check that none was left.
CReadBack ReadCurve(const CMemDataObject& stored, const char* name = "curve")
{
    TRuntimeDeSerializer<ICurve> reader;
    CReadBack back;
    back.result = stored.ReadObject(name, reader);
    back.object.reset(reader.GetObject());
    return back;
}

TEST(TypedObject, NullObjectIsStoredAsIsNullAloneAndReadsBackAsNoObject)
{
    CMemDataObject stored;
    // A null object is written; the hand-made form below checks that only isNull, as true, was
    // stored, with no type and no content.
    ASSERT_TRUE(stored.WriteObject("curve", CTypeSerializer(nullptr)));

    // Reads the three fields of the typed form directly and records which are present; the string
    // returned through type is freed with delete[].
    struct CForm : IDeSerialize
    {
        bool DeSerialize(const IReadDataStream& stream) override
        {
            bool isNull = false;
            char* type = nullptr;
            hasIsNull = stream.ReadBool("isNull", isNull) && isNull;
            hasType = stream.ReadString("type", type);
            delete[] type;
            hasContent = stream.ReadObject("content", content);
            return true;
        }
        bool hasIsNull = false;
        bool hasType = true;
        bool hasContent = true;
        CMemDataObject content;
    } form;
    ASSERT_TRUE(stored.ReadObject("curve", form));
    EXPECT_TRUE(form.hasIsNull);
    EXPECT_FALSE(form.hasType);
    EXPECT_FALSE(form.hasContent);

    // Read through the factory, the null form succeeds and yields no object.
    const CReadBack back = ReadCurve(stored);
    EXPECT_TRUE(back.result);
    EXPECT_EQ(back.object, nullptr);
}

TEST(TypedObject, ObjectIsCreatedAgainFromItsClassIdWithItsContent)
{
    // A slope of 2.5 read back gives 5 at 2, showing the content was restored along with the type.
    const CLine line(2.5f);
    CMemDataObject stored;
    ASSERT_TRUE(stored.WriteObject("curve", CTypeSerializer(&line)));

    const CReadBack back = ReadCurve(stored);
    ASSERT_TRUE(back.result);
    ASSERT_NE(back.object, nullptr);
    EXPECT_STREQ(back.object->GetTypeId(), line.GetTypeId());
    EXPECT_EQ(back.object->GetValue(2.0f), 5.0f);
}

// Builds a typed-object form by hand, with the pieces a case chooses.
class CHandmadeForm : public ISerialize
{
public:
    // Serialize hands the stream to the stored function, whose return value is the write result.
    explicit CHandmadeForm(std::function<bool(IWriteDataStream&)> write) : write(std::move(write)) {}
    std::function<bool(IWriteDataStream&)> write;
    bool Serialize(IWriteDataStream& stream) const override { return write(stream); }
};

// Writes "slope" when asked to.
class CContent : public ISerialize
{
public:
    explicit CContent(bool withSlope) : m_withSlope(withSlope) {}
    bool Serialize(IWriteDataStream& stream) const override
    {
        // Without slope nothing is written and success is still reported, which gives a content
        // object the line cannot read.
        return !m_withSlope || stream.WriteFloat("slope", 3.0f);
    }

private:
    bool m_withSlope;
};

TEST(TypedObject, UnreadableFormsFailAndLeaveNoObjectBehind)
{
    struct Case
    {
        const char* label;
        std::function<bool(IWriteDataStream&)> write;
    };
    // Builds a form with isNull false, the given type and, if asked, a content object; it reports
    // only the result of the content write.
    const auto typed = [](const char* type, bool withContent, bool withSlope)
    {
        return [=](IWriteDataStream& s)
        {
            s.WriteBool("isNull", false);
            s.WriteString("type", type);
            return !withContent || s.WriteObject("content", CContent(withSlope));
        };
    };
    // Each case leaves out or spoils one part of the form, as its label names.
    const Case cases[] = {
        {"no isNull", [](IWriteDataStream& s) { return s.WriteString("type", CLine::kClassId); }},
        {"isNull of another kind", [](IWriteDataStream& s) { return s.WriteInt("isNull", 0); }},
        {"no type", [](IWriteDataStream& s) { return s.WriteBool("isNull", false); }},
        {"null type", typed(nullptr, true, true)},
        {"unknown class id", typed("{00000000-1111-4222-8333-444444444444}", true, true)},
        {"class id in another letter case", typed("{6A1F3C22-90B4-4D8E-A5C7-1E2F3D4B5C61}", true, true)},
        {"class registered only as itself", typed(CUnlistedCurve::kClassId, true, true)},
        {"content missing", typed(CLine::kClassId, false, false)},
        {"content unreadable", typed(CLine::kClassId, true, false)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Comparing the live count of lines before and after catches a line created for a case and
        // not destroyed.
        const int liveBefore = CLine::GetLiveCount();
        const CHandmadeForm form(c.write);
        CMemDataObject stored;
        // The write's result is not checked; only the read has to fail.
        stored.WriteObject("curve", form);

        const CReadBack back = ReadCurve(stored);
        EXPECT_FALSE(back.result);
        EXPECT_EQ(back.object, nullptr);
        EXPECT_EQ(CLine::GetLiveCount(), liveBefore) << "an object created on the way was destroyed";
    }
}

TEST(TypedObject, AbsentNameFailsWithoutObject)
{
    // An empty store has no "curve", so the read fails without creating anything.
    const CMemDataObject stored;
    const CReadBack back = ReadCurve(stored);
    EXPECT_FALSE(back.result);
    EXPECT_EQ(back.object, nullptr);
}

TEST(TypedObject, ObjectWithoutClassIdStoresOnlyIsNullFalse)
{
    const CAnonymousCurve anonymous;
    CMemDataObject stored;
    ASSERT_TRUE(stored.WriteObject("curve", CTypeSerializer(&anonymous)));

    CMemDataObject form;
    // Copies isNull and any type into the form so the test can check what was stored, and reports
    // whether isNull was read.
    struct CCopy : IDeSerialize
    {
        explicit CCopy(CMemDataObject& target) : target(target) {}
        bool DeSerialize(const IReadDataStream& stream) override
        {
            bool isNull = true;
            const bool read = stream.ReadBool("isNull", isNull);
            target.WriteBool("isNull", isNull);
            char* type = nullptr;
            if (stream.ReadString("type", type))
            {
                target.WriteString("type", type);
            }
            delete[] type;
            return read;
        }
        CMemDataObject& target;
    } copy(form);
    ASSERT_TRUE(stored.ReadObject("curve", copy));
    bool isNull = true;
    EXPECT_TRUE(form.ReadBool("isNull", isNull));
    EXPECT_FALSE(isNull);
    EXPECT_FALSE(form.HasValue("type"));
    // Without a class id the factory cannot create the object, so the typed read fails.
    EXPECT_FALSE(ReadCurve(stored).result) << "it cannot be created again";
}

TEST(NamedTypedPointer, StoresItsNameAndObjectAndReadsThemBack)
{
    // A name and a line of slope 4 are stored, while the target starts with another name and a
    // line of its own.
    const TSerializableNamedTypedPointer<ICurve> source("dsp.curve", new CLine(4.0f));
    CMemDataObject stored;
    ASSERT_TRUE(stored.WriteObject("entry", source));

    TSerializableNamedTypedPointer<ICurve> target("old", new CLine(1.0f));
    const int liveBefore = CLine::GetLiveCount();
    ASSERT_TRUE(stored.ReadObject("entry", target));
    // Reading replaces the held line with the stored one, so the live count of lines is unchanged.
    EXPECT_EQ(CLine::GetLiveCount(), liveBefore) << "the held object was replaced, not leaked";
    EXPECT_STREQ(target.GetName().GetCString(), "dsp.curve");
    ASSERT_NE(target.GetObject(), nullptr);
    EXPECT_EQ(target.GetObject()->GetValue(1.0f), 4.0f);
}

TEST(NamedTypedPointer, CopyHoldsItsOwnClone)
{
    const TSerializableNamedTypedPointer<ICurve> original("c", new CLine(2.0f));
    // Copying clones the held object: the copy holds a different pointer whose slope is still 2.
    const TSerializableNamedTypedPointer<ICurve> copy(original);
    EXPECT_NE(copy.GetObject(), original.GetObject());
    EXPECT_EQ(copy.GetObject()->GetValue(1.0f), 2.0f);
}

TEST(NamedTypedPointer, StoredNullNameOrObjectFailsTheRead)
{
    // A name with a null object can be written.
    const TSerializableNamedTypedPointer<ICurve> empty("nothing", nullptr);
    CMemDataObject stored;
    EXPECT_TRUE(stored.WriteObject("withoutObject", empty));
    // This form holds only a typed line under "value" and no name.
    stored.WriteObject("withoutName", CHandmadeForm(
                                          [](IWriteDataStream& s)
                                          {
                                              const CLine line(6.0f);
                                              return s.WriteObject("value", CTypeSerializer(&line));
                                          }));

    TSerializableNamedTypedPointer<ICurve> target("kept", new CLine(1.0f));
    // Reading the stored null object fails, yet the name is read and the held line is destroyed.
    EXPECT_FALSE(stored.ReadObject("withoutObject", target));
    EXPECT_STREQ(target.GetName().GetCString(), "nothing");
    EXPECT_EQ(target.GetObject(), nullptr) << "the held object is destroyed first";

    TSerializableNamedTypedPointer<ICurve> unnamed("kept", nullptr);
    // Without a name the read fails and the old name stays, yet the stored line of slope 6
    // replaces the null object.
    EXPECT_FALSE(stored.ReadObject("withoutName", unnamed));
    EXPECT_STREQ(unnamed.GetName().GetCString(), "kept");
    ASSERT_NE(unnamed.GetObject(), nullptr);
    EXPECT_EQ(unnamed.GetObject()->GetValue(1.0f), 6.0f);
}

} // namespace
