// Tests of the named-value pairs and the serializers of vectors and lists.
#include "FakeCurves.h"

#include "core/containers/TDynamicVector.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/StreamItems.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "core/serialization/TSerializableNamedPointer.h"
#include "core/serialization/TSerializableNamedValue.h"
#include "core/serialization/TStdContainerSerializer.h"
#include "core/serialization/TVectorSerializer.h"
#include "core/string/IntToString.h"

#include "support/StreamText.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Serialization;
using Zindel::Core::CCharString;
using Zindel::Core::CStepGrowthStrategy;
using Zindel::Core::TDynamicVector;
using Zindel::Core::TEqualOperatorCopier;

using FloatVector = TDynamicVector<float, CStepGrowthStrategy, TEqualOperatorCopier>;

using TestSupport::ReadText;

// Builds a vector holding exactly the given values. SetSize(n, true) sizes it first, and the loop
// then fills indices 0 to n-1 in order.
FloatVector Floats(std::initializer_list<float> values)
{
    FloatVector vector;
    vector.SetSize(static_cast<int>(values.size()), true);
    int i = 0;
    for (const float value : values)
    {
        vector[i++] = value;
    }
    return vector;
}

// Copies the first GetCount() elements into a std::vector, so the whole contents can be compared
// in one EXPECT_EQ.
std::vector<float> Items(const FloatVector& vector)
{
    return std::vector<float>(vector.GetData(), vector.GetData() + vector.GetCount());
}

TEST(IntToString, WritesPlainDecimal)
{
    struct Case
    {
        int value;
        const char* text;
    };
    const Case cases[] = {
        {-12, "-12"}, {0, "0"}, {1234567, "1234567"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The buffer starts with other text, so the expected result shows that IntToString, called
        // with true as its last argument, leaves only the number.
        CCharString text("previous content");
        Zindel::Core::IntToString(c.value, text, true);
        EXPECT_STREQ(text.GetCString(), c.text);
    }
}

TEST(VectorSerializer, WritesTheCountAndNumberedItems)
{
    const FloatVector vector = Floats({0.5f, -1.0f});
    CMemDataObject stored;
    // Writes the count under the prefix plus "Count" and each item under the prefix plus its
    // index: itemCount = 2, then item0 and item1.
    ASSERT_TRUE(TVectorSerializer<FloatVector>(vector, "item").Serialize(stored));

    int count = 0;
    float first = 0;
    float second = 0;
    EXPECT_TRUE(stored.ReadInt("itemCount", count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(stored.ReadFloat("item0", first));
    EXPECT_TRUE(stored.ReadFloat("item1", second));
    EXPECT_EQ(first, 0.5f);
    EXPECT_EQ(second, -1.0f);
    // No key is written beyond the count.
    EXPECT_FALSE(stored.HasValue("item2"));
}

// A store of three floats under the prefix "value".
class StoredFloats : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Leaves valueCount = 3, with value0, value1 and value2 holding 1, 2 and 3.
        ASSERT_TRUE(TVectorSerializer<FloatVector>(Floats({1, 2, 3}), "value").Serialize(stored));
    }

    CMemDataObject stored;
};

TEST_F(StoredFloats, DynamicReaderSizesTheVectorToTheStoredCount)
{
    // Whatever size the vector had (0, 2 or 5), the dynamic reader resizes it to the stored count
    // 3 and overwrites every item.
    for (const int presentCount : {0, 2, 5})
    {
        SCOPED_TRACE(presentCount);
        FloatVector vector;
        vector.SetSize(presentCount, true);
        EXPECT_TRUE(TDynamicVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stored));
        EXPECT_EQ(Items(vector), (std::vector<float>{1, 2, 3}));
    }
}

TEST_F(StoredFloats, DynamicReaderRefusesAbsentNegativeOrHugeCountsAndKeepsTheVector)
{
    struct Case
    {
        const char* label;
        bool removeCount;
        int count;
    };
    // Each case changes only valueCount, and the items value0 to value2 stay in the store.
    // kMaxStoredCount + 1 tests the value just above the cap.
    const Case cases[] = {
        {"absent", true, 0},
        {"negative", false, -1},
        {"most negative", false, INT_MIN},
        {"beyond the cap", false, kMaxStoredCount + 1},
        {"largest int", false, INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        if (c.removeCount)
        {
            // stored is shared by all cases, but every case removes or rewrites valueCount again,
            // so no case depends on the one before.
            stored.RemoveValue("valueCount");
        }
        else
        {
            stored.WriteInt("valueCount", c.count);
        }
        FloatVector vector = Floats({9, 8});
        EXPECT_FALSE(TDynamicVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stored));
        // A refused count leaves the vector as it was, neither emptied nor resized.
        EXPECT_EQ(Items(vector), (std::vector<float>{9, 8}));
    }
}

TEST_F(StoredFloats, DynamicReaderWithMissingItemsKeepsTheCountAndFails)
{
    // valueCount still says 3, but item 1 is gone.
    stored.RemoveValue("value1");
    FloatVector vector;
    EXPECT_FALSE(TDynamicVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stored));
    // The vector is sized to the count before the items are read, so it keeps 3 items. Items 0 and
    // 2 are filled even though the call fails.
    ASSERT_EQ(vector.GetCount(), 3);
    EXPECT_EQ(vector[0], 1);
    EXPECT_EQ(vector[2], 3);
}

TEST_F(StoredFloats, FixedReaderReadsOnlyThePresentCount)
{
    FloatVector shorter = Floats({0, 0});
    // The fixed reader never resizes. It reads as many items as the vector already holds, here 2,
    // and succeeds.
    EXPECT_TRUE(TVectorDeSerializer<FloatVector>(shorter, "value").DeSerialize(stored));
    EXPECT_EQ(Items(shorter), (std::vector<float>{1, 2}));

    FloatVector longer = Floats({0, 0, 0, 7});
    // With 4 items, value3 is absent, so the call fails, but items 0 to 2 are still read.
    EXPECT_FALSE(TVectorDeSerializer<FloatVector>(longer, "value").DeSerialize(stored));
    EXPECT_EQ(Items(longer), (std::vector<float>{1, 2, 3, 7}))
        << "the item without a stored value keeps its own";

    FloatVector empty;
    // An empty vector needs no stored values, so even a prefix with nothing stored succeeds.
    EXPECT_TRUE(TVectorDeSerializer<FloatVector>(empty, "nothing").DeSerialize(stored));
}

using Setting = TSerializableNamedValue<int>;
using SettingVector = TDynamicVector<Setting, CStepGrowthStrategy, TEqualOperatorCopier>;

TEST(VectorSerializer, SerializableItemsAreNestedObjects)
{
    SettingVector settings;
    settings.SetSize(2, true);
    settings[0] = Setting("channel", 3);
    settings[1] = Setting("number", 64);
    CMemDataObject stored;
    // Each named value is written as a nested object under setting0 and setting1.
    ASSERT_TRUE(TVectorSerializer<SettingVector>(settings, "setting").Serialize(stored));

    SettingVector readBack;
    // readBack is sized before reading because the fixed reader fills only the items the vector
    // already has.
    readBack.SetSize(2, true);
    EXPECT_TRUE(TVectorDeSerializer<SettingVector>(readBack, "setting").DeSerialize(stored));
    EXPECT_STREQ(readBack[1].GetName().GetCString(), "number");
    EXPECT_EQ(readBack[1].GetValue(), 64);
}

using CurveWriters = TDynamicVector<CTypeSerializer, CStepGrowthStrategy, TEqualOperatorCopier>;
using CurveReaders =
    TDynamicVector<TRuntimeDeSerializer<FakeCurves::ICurve>, CStepGrowthStrategy, TEqualOperatorCopier>;

TEST(VectorSerializer, TypedItemsReadBackThroughTheFactoryWithNullSlots)
{
    const FakeCurves::CLine line(3.0f);
    CurveWriters writers;
    writers.SetSize(2, true);
    // One writer points at a line and the other at nothing, so a null slot is stored too.
    writers[0] = CTypeSerializer(&line);
    writers[1] = CTypeSerializer(nullptr);
    CMemDataObject stored;
    ASSERT_TRUE(TVectorSerializer<CurveWriters>(writers, "item").Serialize(stored));

    CurveReaders readers;
    // The dynamic reader sizes readers to the stored count 2, with the null slot included.
    ASSERT_TRUE(TDynamicVectorDeSerializer<CurveReaders>(readers, "item").DeSerialize(stored));
    ASSERT_EQ(readers.GetCount(), 2);
    // The object that GetObject returns is held by the unique_ptr and deleted when the test ends.
    const std::unique_ptr<FakeCurves::ICurve> curve(readers[0].GetObject());
    ASSERT_NE(curve, nullptr);
    // The line built with 3.0 must give 6.0 at 2.0, which shows the factory restored its stored
    // state.
    EXPECT_EQ(curve->GetValue(2.0f), 6.0f);
    EXPECT_EQ(readers[1].GetObject(), nullptr);
}

using FloatEntry = TSerializableNamedValue<float>;

TEST(ListSerializer, AppendsTheStoredElementsInOrder)
{
    const std::list<FloatEntry> source{FloatEntry("a", 1.0f), FloatEntry("b", 2.0f)};
    CMemDataObject stored;
    ASSERT_TRUE(TStdContainerSerializer<std::list<FloatEntry>>(source, "param").Serialize(stored));

    std::list<FloatEntry> target{FloatEntry("kept", 0.0f)};
    // The list reader appends after the existing elements rather than clearing them, so "kept"
    // stays first.
    EXPECT_TRUE((TStdContainerDeSerializer<FloatEntry>(target, "param").DeSerialize(stored)));
    std::vector<std::string> names;
    for (const FloatEntry& entry : target)
    {
        names.push_back(entry.GetName().GetCString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "a", "b"}));
    EXPECT_EQ(target.back().GetValue(), 2.0f);
}

TEST(ListSerializer, StopsAppendingAfterTheFirstUnreadableElement)
{
    const std::list<FloatEntry> source{FloatEntry("a", 1.0f), FloatEntry("b", 2.0f), FloatEntry("c", 3.0f)};
    CMemDataObject stored;
    // The Serialize result is not checked here. Removing param1 then makes the middle one of the
    // three elements unreadable.
    TStdContainerSerializer<std::list<FloatEntry>>(source, "param").Serialize(stored);
    stored.RemoveValue("param1");

    std::list<FloatEntry> target;
    EXPECT_FALSE((TStdContainerDeSerializer<FloatEntry>(target, "param").DeSerialize(stored)));
    // Reading stops at param1. "a" is appended, and "c" is not, even though it is stored.
    ASSERT_EQ(target.size(), 1u);
    EXPECT_STREQ(target.front().GetName().GetCString(), "a");
}

TEST(ListSerializer, AbsentNegativeOrHugeCountsReadNothing)
{
    // -1 and INT_MAX are refused even though param0 is present, so nothing is appended.
    for (const int count : {-1, INT_MAX})
    {
        SCOPED_TRACE(count);
        CMemDataObject stored;
        stored.WriteInt("paramCount", count);
        stored.WriteObject("param0", FloatEntry("a", 1.0f));
        std::list<FloatEntry> target;
        EXPECT_FALSE((TStdContainerDeSerializer<FloatEntry>(target, "param").DeSerialize(stored)));
        EXPECT_TRUE(target.empty());
    }
    const CMemDataObject empty;
    std::list<FloatEntry> target;
    // A store without any paramCount also fails.
    EXPECT_FALSE((TStdContainerDeSerializer<FloatEntry>(target, "param").DeSerialize(empty)));
}

using TextEntry = TSerializableNamedValue<char*>;

TEST(NamedValue, TextIsTakenOnlyWithItsName)
{
    struct Case
    {
        const char* label;
        bool withName;
        bool withValue;
        bool result;
        const char* name;
        const char* value;
    };
    // Both values present: the entry takes both. Value missing: the name is taken and the text is
    // emptied. Name missing: the entry keeps "old" and "old text" unchanged.
    const Case cases[] = {
        {"both", true, true, true, "id", "text"},
        {"value missing empties the text", true, false, false, "id", ""},
        {"name missing changes nothing", false, true, false, "old", "old text"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stored;
        if (c.withName)
        {
            stored.WriteString("name", "id");
        }
        if (c.withValue)
        {
            stored.WriteString("value", "text");
        }
        // Each entry starts as "old" with "old text", so each case shows exactly what reading
        // changed.
        TextEntry entry("old", CCharString("old text"));
        EXPECT_EQ(entry.DeSerialize(stored), c.result);
        EXPECT_STREQ(entry.GetName().GetCString(), c.name);
        EXPECT_STREQ(entry.GetValue().GetCString(), c.value);
    }
}

TEST(NamedValue, NumberIsReadEvenWithoutItsName)
{
    CMemDataObject stored;
    stored.WriteInt("value", 5);
    Setting entry("old", 1);
    // Unlike the text entry, the number is read even without a name. The call still returns false,
    // and the name stays "old".
    EXPECT_FALSE(entry.DeSerialize(stored));
    EXPECT_STREQ(entry.GetName().GetCString(), "old");
    EXPECT_EQ(entry.GetValue(), 5);
}

TEST(NamedValue, EmptyTextsAreStoredAsEmptyTexts)
{
    const TextEntry entry;
    CMemDataObject stored;
    // A default text entry writes its name and value as empty texts, which read back as "".
    ASSERT_TRUE(entry.Serialize(stored));
    EXPECT_EQ(ReadText(stored, "name"), "");
    EXPECT_EQ(ReadText(stored, "value"), "");
}

TEST(NamedPointer, WritesAndReadsThePointedObject)
{
    Setting inner("gain", 3);
    const TSerializableNamedPointer<Setting> source("param", &inner);
    CMemDataObject stored;
    ASSERT_TRUE(stored.WriteObject("entry", source));

    Setting target;
    // The reader's name starts empty and is replaced by "param". The value goes into target
    // through the pointer.
    TSerializableNamedPointer<Setting> reader("", &target);
    EXPECT_TRUE(stored.ReadObject("entry", reader));
    EXPECT_STREQ(reader.GetName().GetCString(), "param");
    EXPECT_EQ(target.GetValue(), 3);
}

TEST(NamedPointer, WithoutAnObjectOnlyTheNameIsHandled)
{
    const TSerializableNamedPointer<Setting> empty("lonely", nullptr);
    CMemDataObject stored;
    // With a null pointer, Serialize still writes the name but no value, and it reports failure.
    EXPECT_FALSE(empty.Serialize(stored));
    EXPECT_EQ(ReadText(stored, "name"), "lonely");
    EXPECT_FALSE(stored.HasValue("value"));

    TSerializableNamedPointer<Setting> reader("", nullptr);
    // A reader with a null pointer still takes the stored name, but it reports failure.
    EXPECT_FALSE(reader.DeSerialize(stored));
    EXPECT_STREQ(reader.GetName().GetCString(), "lonely");
}

} // namespace
