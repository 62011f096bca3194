// Tests of the in-memory data stream: one value per name, kinds, and its stored form read back.
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/StreamItems.h"

#include "support/StreamText.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Serialization;

using TestSupport::ReadText;

// Returns -1 when the name is missing or does not hold an int.
int ReadNumber(const IReadDataStream& stream, const char* name)
{
    int value = -1;
    return stream.ReadInt(name, value) ? value : -1;
}

// Writes itself as an int and a nested object.
class CSample : public ISerializable
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        // The && means the nested object is written only when n was.
        return stream.WriteInt("n", n) && stream.WriteObject("inner", CInner{text});
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        CInner inner{""};
        const bool read = stream.ReadInt("n", n) && stream.ReadObject("inner", inner);
        text = inner.text;
        return read;
    }

    int n = 0;
    std::string text;

private:
    struct CInner : ISerializable
    {
        explicit CInner(std::string t) : text(std::move(t)) {}
        bool Serialize(IWriteDataStream& stream) const override
        {
            return stream.WriteString("text", text.c_str());
        }
        bool DeSerialize(const IReadDataStream& stream) override
        {
            // A missing text comes back as the "<absent>" marker, which counts as a failed read.
            text = ReadText(stream, "text");
            return text != "<absent>";
        }
        std::string text;
    };
};

TEST(MemDataObject, EmptyObjectReadsNothingAndStoresOnlyItsCount)
{
    const CMemDataObject empty;
    bool b = true;
    int i = 3;
    float f = 1;
    double d = 2;
    char* text = nullptr;
    unsigned char* data = nullptr;
    int size = 4;
    CSample sample;
    EXPECT_FALSE(empty.ReadBool("x", b));
    EXPECT_FALSE(empty.ReadInt("x", i));
    EXPECT_FALSE(empty.ReadFloat("x", f));
    EXPECT_FALSE(empty.ReadDouble("x", d));
    EXPECT_FALSE(empty.ReadString("x", text));
    EXPECT_FALSE(empty.ReadData("x", data, size));
    EXPECT_FALSE(empty.ReadObject("x", sample));
    EXPECT_FALSE(empty.HasValue("x"));
    // A failed read leaves its output untouched: i is still 3.
    EXPECT_EQ(i, 3);

    CMemDataObject stored;
    ASSERT_TRUE(empty.Serialize(stored));
    // An empty store's stored form holds only ItemsCount 0, with no item names or items.
    EXPECT_EQ(ReadNumber(stored, "ItemsCount"), 0);
    EXPECT_FALSE(stored.HasValue("ItemName0"));
    EXPECT_FALSE(stored.HasValue("Item0"));

    CMemDataObject readBack;
    readBack.WriteInt("old", 1);
    // DeSerialize replaces the whole content, so "old" is gone even though the form was empty.
    EXPECT_TRUE(readBack.DeSerialize(stored));
    EXPECT_FALSE(readBack.HasValue("old"));
}

TEST(MemDataObject, EachKindReadsBackAsWritten)
{
    CMemDataObject store;
    const unsigned char block[] = {4, 5, 6};
    ASSERT_TRUE(store.WriteBool("b", true));
    ASSERT_TRUE(store.WriteInt("i", -7));
    ASSERT_TRUE(store.WriteFloat("f", 0.25f));
    // 1e-300 is far below the smallest float, so reading it back checks that a double is stored at
    // full precision.
    ASSERT_TRUE(store.WriteDouble("d", 1e-300));
    ASSERT_TRUE(store.WriteString("s", "text"));
    ASSERT_TRUE(store.WriteData("data", block, 3));
    CSample sample;
    sample.n = 12;
    sample.text = "nested";
    ASSERT_TRUE(store.WriteObject("o", sample));

    bool b = false;
    int i = 0;
    float f = 0;
    double d = 0;
    unsigned char* data = nullptr;
    int size = 0;
    CSample readSample;
    EXPECT_TRUE(store.ReadBool("b", b) && b);
    EXPECT_TRUE(store.ReadInt("i", i));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(store.ReadFloat("f", f));
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(store.ReadDouble("d", d));
    EXPECT_EQ(d, 1e-300);
    EXPECT_EQ(ReadText(store, "s"), "text");
    ASSERT_TRUE(store.ReadData("data", data, size));
    // The block from ReadData is a new array owned by the caller.
    const std::unique_ptr<unsigned char[]> owned(data);
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), (std::vector<unsigned char>{4, 5, 6}));
    EXPECT_TRUE(store.ReadObject("o", readSample));
    EXPECT_EQ(readSample.n, 12);
    EXPECT_EQ(readSample.text, "nested");
}

TEST(MemDataObject, ANameHoldsOnlyItsLastValue)
{
    CMemDataObject store;
    store.WriteInt("gain", 3);
    store.WriteString("gain", "loud");

    int value = 99;
    // Writing a string under "gain" replaced the int, so ReadInt fails without changing value, and
    // the stored form counts one item.
    EXPECT_FALSE(store.ReadInt("gain", value));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(ReadText(store, "gain"), "loud");

    CMemDataObject stored;
    store.Serialize(stored);
    EXPECT_EQ(ReadNumber(stored, "ItemsCount"), 1);
}

TEST(MemDataObject, NamesAreExactAndNullIsTheEmptyName)
{
    CMemDataObject store;
    store.WriteInt("Gain", 1);
    // Names match exactly: a different case or a trailing space does not find "Gain".
    EXPECT_FALSE(store.HasValue("gain"));
    EXPECT_FALSE(store.HasValue("Gain "));

    // A null name acts as the empty name for writing, reading and removing.
    store.WriteInt(nullptr, 5);
    EXPECT_EQ(ReadNumber(store, ""), 5);
    EXPECT_TRUE(store.RemoveValue(nullptr));
    EXPECT_FALSE(store.HasValue(""));
}

TEST(MemDataObject, RemovingAValueSucceedsWhetherOrNotItWasThere)
{
    CMemDataObject store;
    store.WriteInt("a", 1);
    store.WriteInt("b", 2);
    // RemoveValue succeeds for an absent name too. RemoveAll clears every value.
    EXPECT_TRUE(store.RemoveValue("absent"));
    EXPECT_TRUE(store.RemoveValue("a"));
    EXPECT_FALSE(store.HasValue("a"));
    EXPECT_TRUE(store.HasValue("b"));
    store.RemoveAll();
    EXPECT_FALSE(store.HasValue("b"));
}

TEST(MemDataObject, RefusedBlockKeepsTheEarlierValue)
{
    CMemDataObject store;
    store.WriteInt("v", 8);
    // Both refused writes fail before touching "v", so the earlier int is still readable.
    EXPECT_FALSE(store.WriteData("v", nullptr, 4));
    EXPECT_FALSE(store.WriteData("v", "x", -1));
    EXPECT_EQ(ReadNumber(store, "v"), 8);
}

TEST(MemDataObject, StoredFormNamesEachValueAndItsBuffer)
{
    CMemDataObject store;
    store.WriteFloat("gain", 1.0f);
    CMemDataObject stored;
    ASSERT_TRUE(store.Serialize(stored));

    // The stored form holds ItemsCount, and for each index i an "ItemName" plus i with the name
    // and an "Item" plus i with the nested buffer.
    EXPECT_EQ(ReadNumber(stored, "ItemsCount"), 1);
    EXPECT_EQ(ReadText(stored, "ItemName0"), "gain");
    CMemDataObject item;
    // The item is a nested store whose values are the buffer's "type" and "value".
    struct CItemReader : IDeSerialize
    {
        bool DeSerialize(const IReadDataStream& stream) override
        {
            unsigned char* data = nullptr;
            int size = 0;
            const bool read = stream.ReadInt("type", type) && stream.ReadData("value", data, size);
            const std::unique_ptr<unsigned char[]> owned(data);
            bytes.assign(data, data + size);
            return read;
        }
        int type = -1;
        std::vector<unsigned char> bytes;
    } reader;
    ASSERT_TRUE(stored.ReadObject("Item0", reader));
    EXPECT_EQ(reader.type, 3);
    EXPECT_EQ(reader.bytes, (std::vector<unsigned char>{0x00, 0x00, 0x80, 0x3F}));
}

TEST(MemDataObject, StoreWithNestedObjectsCopiesIntoAnotherThroughItsStoredForm)
{
    CMemDataObject source;
    source.WriteString("name", "Preset");
    source.WriteString("none", nullptr);
    CSample sample;
    sample.n = 4;
    sample.text = "deep";
    source.WriteObject("sample", sample);

    CMemDataObject stored;
    // Writing a whole store as an object nests its stored form, and reading it into another store
    // copies every value, including nested objects and a null string, which ReadText shows as
    // "<null>".
    ASSERT_TRUE(stored.WriteObject("store", source));
    CMemDataObject copy;
    ASSERT_TRUE(stored.ReadObject("store", copy));

    EXPECT_EQ(ReadText(copy, "name"), "Preset");
    EXPECT_EQ(ReadText(copy, "none"), "<null>");
    CSample readSample;
    EXPECT_TRUE(copy.ReadObject("sample", readSample));
    EXPECT_EQ(readSample.n, 4);
    EXPECT_EQ(readSample.text, "deep");
}

// The stored form of a store of four values a, b, c and d, which tests damage before reading it back.
class StoredForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each value is a string equal to its own name, so a value read back can be checked
        // against the name it was found under.
        CMemDataObject source;
        for (const char* name : {"a", "b", "c", "d"})
        {
            source.WriteString(name, name);
        }
        ASSERT_TRUE(source.Serialize(form));
    }

    // The value names in stored order (the table's order is its own).
    std::vector<std::string> StoredNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i)
        {
            // MakeItemName builds the name of each pair, "ItemName0" to "ItemName3".
            names.push_back(ReadText(form, MakeItemName("ItemName", i).GetCString()));
        }
        return names;
    }

    // A target that already holds a value, to see whether a read replaced its content.
    void Prefill() { target.WriteInt("earlier", 1); }

    // form holds the stored form that the tests damage; target is read back from it.
    CMemDataObject form;
    CMemDataObject target;
};

TEST_F(StoredForm, ReadsBackEveryValue)
{
    Prefill();
    EXPECT_TRUE(target.DeSerialize(form));
    for (const char* name : {"a", "b", "c", "d"})
    {
        EXPECT_EQ(ReadText(target, name), name);
    }
    EXPECT_FALSE(target.HasValue("earlier"));
}

TEST_F(StoredForm, MissingNameOfTheFourthPairDropsThatValueAndReadsTheOthers)
{
    const std::vector<std::string> names = StoredNames();
    form.RemoveValue("ItemName3");

    // Without the fourth pair's name, DeSerialize reports failure but still keeps the three pairs
    // it could read.
    EXPECT_FALSE(target.DeSerialize(form));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ReadText(target, names[i].c_str()), names[i]);
    }
    EXPECT_FALSE(target.HasValue(names[3].c_str()));
}

TEST_F(StoredForm, MissingOrDamagedBufferDropsThatValueAndReadsTheOthers)
{
    const std::vector<std::string> names = StoredNames();
    form.RemoveValue("Item1");
    // A buffer's stored form holding a text without its terminating NUL.
    struct CUnterminated : ISerialize
    {
        bool Serialize(IWriteDataStream& stream) const override
        {
            return stream.WriteInt("type", 5) && stream.WriteData("value", "xy", 2);
        }
    };
    form.WriteObject("Item2", CUnterminated());

    // The missing Item1 and the replaced Item2 are both dropped, while the first and fourth values
    // are still read.
    EXPECT_FALSE(target.DeSerialize(form));
    EXPECT_EQ(ReadText(target, names[0].c_str()), names[0]);
    EXPECT_FALSE(target.HasValue(names[1].c_str()));
    EXPECT_FALSE(target.HasValue(names[2].c_str())) << "a text without its terminator is not taken";
    EXPECT_EQ(ReadText(target, names[3].c_str()), names[3]);
}

TEST_F(StoredForm, NameStoredTwiceKeepsItsFirstValue)
{
    // ItemName1 now repeats the first name, so that pair is skipped. The name keeps Item0's value,
    // and the read still succeeds.
    form.WriteString("ItemName1", ReadText(form, "ItemName0").c_str());
    const std::string first = ReadText(form, "ItemName0");

    EXPECT_TRUE(target.DeSerialize(form));
    EXPECT_EQ(ReadText(target, first.c_str()), first);
}

TEST_F(StoredForm, WithoutItsCountReadsNothingAndFails)
{
    Prefill();
    form.RemoveValue("ItemsCount");
    // Without a count nothing is read, yet the earlier content is cleared.
    EXPECT_FALSE(target.DeSerialize(form));
    EXPECT_FALSE(target.HasValue("a"));
    EXPECT_FALSE(target.HasValue("earlier"));
}

TEST_F(StoredForm, CountBeyondTheStoredValuesReadsThemAndFails)
{
    // A count of 6 with four pairs stored reads all four and fails on the missing pairs 4 and 5.
    form.WriteInt("ItemsCount", 6);
    EXPECT_FALSE(target.DeSerialize(form));
    for (const char* name : {"a", "b", "c", "d"})
    {
        EXPECT_EQ(ReadText(target, name), name);
    }
}

TEST_F(StoredForm, NegativeOrHugeCountFailsAndLeavesTheContent)
{
    const int counts[] = {-1, INT_MIN, kMaxStoredCount + 1, INT_MAX};
    for (const int count : counts)
    {
        SCOPED_TRACE(count);
        // Writing "earlier" again on each pass keeps every count checked against a target that has
        // content.
        Prefill();
        form.WriteInt("ItemsCount", count);
        // A negative count, or one above kMaxStoredCount, fails before the target is touched, so
        // "earlier" survives and nothing is read.
        EXPECT_FALSE(target.DeSerialize(form));
        EXPECT_EQ(ReadNumber(target, "earlier"), 1);
        EXPECT_FALSE(target.HasValue("a"));
    }
}

} // namespace
