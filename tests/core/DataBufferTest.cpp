// Tests of the typed value holder: its stored layout, kinds, comparisons and bad stored input.
#include "core/serialization/CDataBuffer.h"
#include "core/serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Serialization;
using Bytes = std::vector<unsigned char>;

// The type code and the bytes that a buffer stores.
struct CStored
{
    // -99 marks a type that was never read, distinct from the -1 that a new buffer stores.
    int type = -99;
    Bytes bytes;
    // Records whether "value" was present at all, which is separate from its bytes being empty.
    bool hasData = false;
};

// Serializes the buffer into a memory store, then reads back "type" and the "value" bytes. The
// block that ReadData hands out is held and freed by the unique_ptr.
CStored StoredFormOf(const CDataBuffer& buffer)
{
    CMemDataObject stored;
    EXPECT_TRUE(buffer.Serialize(stored));
    CStored result;
    EXPECT_TRUE(stored.ReadInt("type", result.type));
    unsigned char* data = nullptr;
    int size = 0;
    result.hasData = stored.ReadData("value", data, size);
    const std::unique_ptr<unsigned char[]> owned(data);
    // A null block leaves bytes empty, so an empty block and an absent one both give {}. hasData
    // tells them apart.
    if (data != nullptr)
    {
        result.bytes.assign(data, data + size);
    }
    return result;
}

// A stored buffer form written by hand.
void WriteStored(CMemDataObject& stored, int type, const Bytes& bytes)
{
    // Lets tests write combinations of type and bytes that the setters would never produce.
    stored.WriteInt("type", type);
    stored.WriteData("value", bytes.data(), static_cast<int>(bytes.size()));
}

// Returns "<no string>" when the buffer holds another kind, and "<null>" for a stored null text.
// Otherwise it copies the text and frees the new copy that the buffer handed out.
std::string StringOf(const CDataBuffer& buffer)
{
    char* text = nullptr;
    if (!buffer.GetString(text))
    {
        return "<no string>";
    }
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "<null>";
}

TEST(DataBuffer, StoresEachKindWithItsTypeCodeAndLittleEndianBytes)
{
    struct Case
    {
        const char* label;
        std::function<void(CDataBuffer&)> set;
        int type;
        Bytes bytes;
    };
    const unsigned char block[] = {9, 8, 7};
    // The type codes here are -1 for a new buffer, 1 bool, 2 int, 3 float, 4 double, 5 text and 6
    // block. Bytes are lowest first, so the int -2 is FE FF FF FF. A text stores its ending NUL,
    // and a null text stores no bytes.
    const Case cases[] = {
        {"new buffer", [](CDataBuffer&) {}, -1, {}},
        {"bool true", [](CDataBuffer& b) { b.SetBool(true); }, 1, {1}},
        {"bool false", [](CDataBuffer& b) { b.SetBool(false); }, 1, {0}},
        {"int -2", [](CDataBuffer& b) { b.SetInt(-2); }, 2, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"float 1", [](CDataBuffer& b) { b.SetFloat(1.0f); }, 3, {0x00, 0x00, 0x80, 0x3F}},
        {"double 1", [](CDataBuffer& b) { b.SetDouble(1.0); }, 4, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"two characters with their NUL", [](CDataBuffer& b) { b.SetString("ab"); }, 5, {'a', 'b', 0}},
        {"empty text", [](CDataBuffer& b) { b.SetString(""); }, 5, {0}},
        {"null text", [](CDataBuffer& b) { b.SetString(nullptr); }, 5, {}},
        {"block", [&](CDataBuffer& b) { b.SetData(block, 3); }, 6, {9, 8, 7}},
        {"empty block", [&](CDataBuffer& b) { b.SetData(block, 0); }, 6, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CDataBuffer buffer;
        c.set(buffer);
        const CStored stored = StoredFormOf(buffer);
        EXPECT_EQ(stored.type, c.type);
        // Even a new buffer or a null text writes a "value" entry, just with no bytes in it.
        EXPECT_TRUE(stored.hasData);
        EXPECT_EQ(stored.bytes, c.bytes);
    }
}

TEST(DataBuffer, SizedBufferHoldsThatManyZeroBytesWithoutAKind)
{
    // A sized buffer has bytes but type -1, so no typed getter accepts it.
    const CDataBuffer buffer(3);
    const CStored stored = StoredFormOf(buffer);
    EXPECT_EQ(stored.type, -1);
    EXPECT_EQ(stored.bytes, (Bytes{0, 0, 0}));
    int value = 5;
    EXPECT_FALSE(buffer.GetInt(value));
}

TEST(DataBuffer, EveryKindSurvivesItsStoredForm)
{
    CDataBuffer source;
    CDataBuffer copy;
    // Each call serializes source and reads it into the same copy, so each step also shows that a
    // new kind replaces the kind copy held before.
    const auto roundTrip = [&]
    {
        CMemDataObject stored;
        source.Serialize(stored);
        return copy.DeSerialize(stored);
    };

    source.SetBool(true);
    ASSERT_TRUE(roundTrip());
    bool b = false;
    EXPECT_TRUE(copy.GetBool(b));
    EXPECT_TRUE(b);

    source.SetInt(-123456);
    ASSERT_TRUE(roundTrip());
    int i = 0;
    EXPECT_TRUE(copy.GetInt(i));
    EXPECT_EQ(i, -123456);

    source.SetFloat(0.1f);
    ASSERT_TRUE(roundTrip());
    float f = 0;
    EXPECT_TRUE(copy.GetFloat(f));
    EXPECT_EQ(f, 0.1f);

    source.SetDouble(-1e300);
    ASSERT_TRUE(roundTrip());
    double d = 0;
    EXPECT_TRUE(copy.GetDouble(d));
    EXPECT_EQ(d, -1e300);

    source.SetString("Preset 1");
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(StringOf(copy), "Preset 1");

    // A null text comes back as null, not as an empty text.
    source.SetString(nullptr);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(StringOf(copy), "<null>");

    const unsigned char block[] = {1, 0, 255};
    source.SetData(block, 3);
    ASSERT_TRUE(roundTrip());
    EXPECT_TRUE(copy.EqualsData(block, 3));
}

TEST(DataBuffer, GetterOfAnotherKindFailsAndLeavesTheOutput)
{
    CDataBuffer buffer;
    buffer.SetFloat(2.5f);
    int i = 42;
    bool b = true;
    double d = 4.0;
    char* text = nullptr;
    unsigned char* data = nullptr;
    int size = 17;
    // A float buffer refuses every getter of another kind, even one of the same size, and each
    // output keeps its earlier value.
    EXPECT_FALSE(buffer.GetInt(i)) << "an int and a float are both four bytes";
    EXPECT_FALSE(buffer.GetBool(b));
    EXPECT_FALSE(buffer.GetDouble(d));
    EXPECT_FALSE(buffer.GetString(text));
    EXPECT_FALSE(buffer.GetData(data, size));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 4.0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(size, 17);
}

TEST(DataBuffer, TextsComeOutAsNewCopiesAndNullStaysNull)
{
    CDataBuffer buffer;
    buffer.SetString("ab");
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_TRUE(buffer.GetString(first));
    ASSERT_TRUE(buffer.GetString(second));
    EXPECT_STREQ(first, "ab");
    // Each GetString call hands out a new copy, which the caller deletes.
    EXPECT_NE(first, second);
    delete[] first;
    delete[] second;

    buffer.SetString(nullptr);
    // text starts out holding first's old address, so the test can see GetString overwrite it with
    // null.
    char* text = first;
    EXPECT_TRUE(buffer.GetString(text));
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(buffer.EqualsString(nullptr));
    // A null text and an empty text are different values.
    EXPECT_FALSE(buffer.EqualsString(""));
}

TEST(DataBuffer, EmptyBlockReadsAsNullAndZero)
{
    CDataBuffer buffer;
    const unsigned char block[] = {1};
    buffer.SetData(block, 0);
    unsigned char earlier = 0;
    // data starts out pointing at a real byte and size at 9, so the test can see GetData overwrite
    // both.
    unsigned char* data = &earlier;
    int size = 9;
    EXPECT_TRUE(buffer.GetData(data, size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
}

TEST(DataBuffer, BadBlockArgumentsAreRefusedAndKeepTheValue)
{
    CDataBuffer buffer;
    buffer.SetInt(5);
    const unsigned char block[] = {1, 2};
    // A negative size, or a null pointer with a non-zero size, is refused, and the int 5 stays.
    EXPECT_FALSE(buffer.SetData(block, -1));
    EXPECT_FALSE(buffer.SetData(nullptr, 2));
    int value = 0;
    EXPECT_TRUE(buffer.GetInt(value));
    EXPECT_EQ(value, 5);
}

TEST(DataBuffer, ComparesOnlyValuesOfItsOwnKind)
{
    // Float and double equality here means neither less nor greater. So NaN compares equal to
    // anything: the 1.0 buffer equals NaN, and the NaN double equals 3.0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CDataBuffer f;
    f.SetFloat(1.0f);
    EXPECT_TRUE(f.EqualsFloat(1.0f));
    EXPECT_FALSE(f.EqualsFloat(1.5f));
    EXPECT_TRUE(f.EqualsFloat(nan)) << "neither less nor greater";
    EXPECT_FALSE(f.EqualsInt(0x3F800000)) << "same bytes, other kind";
    EXPECT_FALSE(f.EqualsDouble(1.0));

    CDataBuffer d;
    d.SetDouble(std::nan(""));
    EXPECT_TRUE(d.EqualsDouble(3.0));

    CDataBuffer b;
    b.SetBool(true);
    EXPECT_TRUE(b.EqualsBool(true));
    EXPECT_FALSE(b.EqualsBool(false));

    CDataBuffer s;
    s.SetString("ab");
    EXPECT_TRUE(s.EqualsString("ab"));
    EXPECT_FALSE(s.EqualsString("abc"));
    EXPECT_FALSE(s.EqualsString(nullptr));
    // "ab" with size 3 covers exactly the bytes the text holds, NUL included. It still fails
    // because the kind is text, not block.
    EXPECT_FALSE(s.EqualsData("ab", 3));

    const unsigned char block[] = {1, 2, 3};
    CDataBuffer data;
    data.SetData(block, 3);
    EXPECT_TRUE(data.EqualsData(block, 3));
    EXPECT_FALSE(data.EqualsData(block, 2));
    EXPECT_FALSE(data.EqualsData(nullptr, 0));
    data.SetData(nullptr, 0);
    // A null pointer with size 0 and any pointer with size 0 both match an empty block.
    EXPECT_TRUE(data.EqualsData(nullptr, 0));
    EXPECT_TRUE(data.EqualsData(block, 0)) << "a block of size 0 is no block";
}

// Writes one int under a name.
class CIntWriter : public ISerializable
{
public:
    explicit CIntWriter(int value) : m_value(value) {}
    // Reads and writes its value under "n", so one class can both fill a buffer and read from it.
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("n", m_value); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("n", m_value); }
    int m_value;
};

// Reads any object, noting whether it held the int "n".
class CAcceptAll : public IDeSerialize
{
public:
    // Always accepts, and records in foundValue whether "n" was present. The initial true is
    // overwritten on every call.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        int n = 0;
        foundValue = stream.ReadInt("n", n);
        return true;
    }
    bool foundValue = true;
};

TEST(DataBuffer, HoldsAnObjectThatTheWriterFilled)
{
    CDataBuffer buffer;
    // The temporary is gone after this line, yet GetObject later reads 7, so SetObject must
    // capture the written values here.
    buffer.SetObject(CIntWriter(7));
    CIntWriter reader(0);
    EXPECT_TRUE(buffer.GetObject(reader));
    EXPECT_EQ(reader.m_value, 7);

    buffer.SetInt(1);
    EXPECT_FALSE(buffer.GetObject(reader)) << "no longer an object";
}

TEST(DataBuffer, ObjectRoundTripsThroughItsStoredForm)
{
    CDataBuffer source;
    source.SetObject(CIntWriter(11));
    CMemDataObject stored;
    ASSERT_TRUE(source.Serialize(stored));

    CDataBuffer copy;
    ASSERT_TRUE(copy.DeSerialize(stored));
    CIntWriter reader(0);
    EXPECT_TRUE(copy.GetObject(reader));
    EXPECT_EQ(reader.m_value, 11);
}

TEST(DataBuffer, StoreWithoutTypeKeepsTheKindButFails)
{
    CDataBuffer buffer;
    buffer.SetInt(1);
    CMemDataObject stored;
    const Bytes bytes{0x2A, 0, 0, 0};
    // The store has "value" but no "type". DeSerialize reports failure, yet the bytes still
    // replace the value while the int kind stays, which gives 0x2A = 42.
    stored.WriteData("value", bytes.data(), 4);

    EXPECT_FALSE(buffer.DeSerialize(stored));
    int value = 0;
    EXPECT_TRUE(buffer.GetInt(value));
    EXPECT_EQ(value, 42);
}

TEST(DataBuffer, ObjectThatFailsToReadHoldsNothingAndStillWritesAnEmptyObject)
{
    CMemDataObject stored;
    stored.WriteInt("type", 0);
    // Type 0 is the object kind, but "value" is an int, so no nested object can be read.
    stored.WriteInt("value", 3); // not an object

    CDataBuffer buffer;
    buffer.SetString("before");
    EXPECT_FALSE(buffer.DeSerialize(stored));
    CIntWriter reader(5);
    // After the failed read the buffer holds neither "before" nor a readable object, yet it still
    // serializes with type 0.
    EXPECT_FALSE(buffer.GetObject(reader));

    CMemDataObject rewritten;
    EXPECT_TRUE(buffer.Serialize(rewritten));
    int type = -1;
    EXPECT_TRUE(rewritten.ReadInt("type", type));
    EXPECT_EQ(type, 0);
    CDataBuffer readBack;
    EXPECT_TRUE(readBack.DeSerialize(rewritten)) << "the empty object reads back";
    // The empty object reads back and GetObject accepts it. CAcceptAll then finds no "n" inside
    // it.
    CAcceptAll content;
    EXPECT_TRUE(readBack.GetObject(content));
    EXPECT_FALSE(content.foundValue) << "it holds no values";
}

TEST(DataBuffer, StoredTextWithoutItsTerminatorFailsAndLeavesTheBuffer)
{
    CMemDataObject stored;
    // Type 5 (text) with bytes that have no ending 0.
    WriteStored(stored, 5, {'a', 'b'});

    CDataBuffer buffer;
    buffer.SetString("kept");
    // The store is refused as a whole, so the buffer keeps "kept".
    EXPECT_FALSE(buffer.DeSerialize(stored));
    EXPECT_EQ(StringOf(buffer), "kept");
    EXPECT_TRUE(buffer.EqualsString("kept"));
}

TEST(DataBuffer, StoredBoolByteOtherThanZeroOrOneReadsAsTrue)
{
    CMemDataObject stored;
    // A byte of 2 under the bool type is accepted on reading and counts as true.
    WriteStored(stored, 1, {2});
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.DeSerialize(stored));
    bool value = false;
    EXPECT_TRUE(buffer.GetBool(value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(buffer.EqualsBool(true));
}

TEST(DataBuffer, StoredValueOfTheWrongSizeCannotBeReadAsItsKind)
{
    CMemDataObject stored;
    // Three bytes under the int type are accepted on reading, but both the int getter and the int
    // comparison refuse a value that is not four bytes long.
    WriteStored(stored, 2, {1, 2, 3});
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.DeSerialize(stored));
    int value = 9;
    EXPECT_FALSE(buffer.GetInt(value));
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(buffer.EqualsInt(0x030201));
}

} // namespace
