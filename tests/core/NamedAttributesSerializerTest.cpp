// Tests of the stored form of named-attribute sets.
#include "core/attributes/CNamedAttributes.h"
#include "core/attributes/CNamedAttributesSerializer.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/StreamItems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Serialization;
using Zindel::Containers::CNamedAttributes;
using Zindel::Containers::IConstNamedAttributes;

// Walks the name and value iterators in step and stops as soon as either one ends. Collecting into
// a map makes the comparison independent of the set's order.
std::map<std::string, std::string> Content(const IConstNamedAttributes& attributes)
{
    std::map<std::string, std::string> content;
    const auto names = attributes.CreateNamesIterator();
    const auto values = attributes.CreateValuesIterator();
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        content[names->GetValue()] = values->GetValue();
    }
    return content;
}

// Builds a set from a map, so names are added in sorted order.
CNamedAttributes Make(const std::map<std::string, std::string>& content)
{
    CNamedAttributes attributes;
    for (const auto& [name, value] : content)
    {
        attributes.SetValue(name.c_str(), value.c_str());
    }
    return attributes;
}

// Writes one attribute item by hand, for stores that the serializer would not write.
class CSerializedItem : public ISerialize
{
public:
    // Keeps the two pointers rather than copies, so the texts must outlive the item. Every use
    // here passes string literals.
    CSerializedItem(const char* name, const char* value) : m_name(name), m_value(value) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        // A null name or value leaves that entry out entirely, which produces items that the
        // serializer itself would never write.
        if (m_name)
        {
            stream.WriteString("name", m_name);
        }
        if (m_value)
        {
            stream.WriteString("value", m_value);
        }
        return true;
    }

private:
    const char* m_name;
    const char* m_value;
};

// An XML name of the ASCII kind: a letter or "_" first, then letters, digits, "-", "_" and ".".
bool IsXmlName(const std::string& name)
{
    // An underscore counts as a letter, so it may start a name.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !isLetter(name[0]))
    {
        return false;
    }
    for (const char c : name)
    {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.')
        {
            return false;
        }
    }
    return true;
}

// Records every value name written, nested objects included, as "outer/inner".
class CNameRecorder : public IWriteDataStream
{
public:
    // Nested recorders push into the same vector by reference. Each level adds "name/" to the
    // prefix.
    explicit CNameRecorder(std::vector<std::string>& names, std::string prefix = "")
        : m_names(names), m_prefix(std::move(prefix))
    {
    }

    bool WriteBool(const char* name, const bool&) override { return Record(name); }
    bool WriteInt(const char* name, const int&) override { return Record(name); }
    bool WriteFloat(const char* name, const float&) override { return Record(name); }
    bool WriteDouble(const char* name, const double&) override { return Record(name); }
    bool WriteString(const char* name, const char*) override { return Record(name); }
    bool WriteData(const char* name, const void*, int) override { return Record(name); }
    // Records the object's own name first and then its inner values. For example, "item0" is
    // followed by "item0/name" and "item0/value".
    bool WriteObject(const char* name, const ISerialize& writer) override
    {
        Record(name);
        CNameRecorder nested(m_names, m_prefix + name + "/");
        return writer.Serialize(nested);
    }

private:
    // Always returns true, so the serializer never sees a failed write.
    bool Record(const char* name)
    {
        m_names.push_back(m_prefix + name);
        return true;
    }

    std::vector<std::string>& m_names;
    std::string m_prefix;
};

TEST(NamedAttributesStore, RoundTripGivesTheSameAttributes)
{
    // The values cover an empty text, XML special characters, and leading, trailing and doubled
    // spaces.
    const std::map<std::string, std::string> content = {
        {"file", "skins/knob.png"}, {"empty", ""}, {"Text", " spaced  <&> \"quoted\" "}};
    const CNamedAttributes source = Make(content);
    CMemDataObject store;
    EXPECT_TRUE(CNamedAttributesSerializer(source).Serialize(store));

    // The target starts with a "stale" entry, so matching the content proves that reading replaces
    // the set instead of merging into it.
    CNamedAttributes target = Make({{"stale", "1"}});
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerialize(store));
    EXPECT_EQ(Content(target), content);
}

TEST(NamedAttributesStore, SurvivesARoundTripThroughXmlText)
{
    // Attribute names that are not XML names travel as text values, so any name comes back.
    const std::map<std::string, std::string> content = {
        {"0", "digit first"}, {"a b", "spaced name"}, {"", "empty name"}, {"Text", "<&> \"quoted\""}};
    CXmlDataObject written("Root", 0);
    ASSERT_TRUE(CNamedAttributesSerializer(Make(content)).Serialize(written));
    char* text = nullptr;
    // The test takes the text over and frees it with delete[].
    ASSERT_TRUE(written.SaveToText(text));
    const std::unique_ptr<char[]> owned(text);

    CXmlDataObject read("Root", 0);
    // The length passed is the text's length without the terminating zero.
    ASSERT_TRUE(read.LoadFromText(text, static_cast<int>(std::strlen(text))));
    CNamedAttributes target;
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerialize(read));
    EXPECT_EQ(Content(target), content);
}

// The expected layout is an int "count" and objects "item0" to "item<count-1>". No attribute name
// ever appears as a key of its own.
TEST(NamedAttributesStore, WritesTheCountAndNumberedItems)
{
    const CNamedAttributes source = Make({{"a", "1"}, {"b", "2"}});
    CMemDataObject store;
    ASSERT_TRUE(CNamedAttributesSerializer(source).Serialize(store));
    int count = -1;
    EXPECT_TRUE(store.ReadInt("count", count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(store.HasValue("item0"));
    EXPECT_TRUE(store.HasValue("item1"));
    EXPECT_FALSE(store.HasValue("item2"));
    EXPECT_FALSE(store.HasValue("0"));

    // An empty set still writes "count" as 0, and reading that back clears the target's stale
    // entry.
    const CNamedAttributes empty;
    CMemDataObject emptyStore;
    ASSERT_TRUE(CNamedAttributesSerializer(empty).Serialize(emptyStore));
    EXPECT_TRUE(emptyStore.ReadInt("count", count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(emptyStore.HasValue("item0"));
    CNamedAttributes target = Make({{"stale", "1"}});
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerialize(emptyStore));
    EXPECT_TRUE(Content(target).empty());
}

TEST(NamedAttributesStore, EveryStoredNameIsAValidXmlName)
{
    // The names of the attributes themselves are stored as values, so they may be anything.
    const CNamedAttributes source = Make({{"0", "digit"}, {"a b", "blank"}, {"", "empty"}});
    std::vector<std::string> names;
    CNameRecorder recorder(names);
    ASSERT_TRUE(CNamedAttributesSerializer(source).Serialize(recorder));
    // One "count" value, plus three entries for each of the three items (itemN, itemN/name,
    // itemN/value), gives 10 names in total.
    EXPECT_EQ(names.size(), 1u + 3u * 3u);
    for (const std::string& path : names)
    {
        SCOPED_TRACE(path);
        // Only the last segment is checked; "item2/name" is checked as "name".
        EXPECT_TRUE(IsXmlName(path.substr(path.rfind('/') + 1)));
    }
}

// A store without "count" still reads successfully, as an empty set that replaces the stale
// content.
TEST(NamedAttributesStore, MissingCountReadsAsAnEmptySet)
{
    CMemDataObject store;
    store.WriteString("other", "x");
    CNamedAttributes target = Make({{"stale", "1"}});
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerialize(store));
    EXPECT_TRUE(Content(target).empty());
}

TEST(NamedAttributesStore, ImpossibleCountFailsAndKeepsTheSet)
{
    // A count of -1 and one over kMaxStoredCount are both refused. The "kept" entry must survive,
    // so the read stops before it touches the set, even though a readable "item0" is present.
    for (const int count : {-1, kMaxStoredCount + 1})
    {
        SCOPED_TRACE(count);
        CMemDataObject store;
        store.WriteInt("count", count);
        store.WriteObject("item0", CSerializedItem("a", "1"));
        CNamedAttributes target = Make({{"kept", "1"}});
        EXPECT_FALSE(CNamedAttributesDeSerializer(target).DeSerialize(store));
        EXPECT_EQ(Content(target), (std::map<std::string, std::string>{{"kept", "1"}}));
    }
}

// With a count of 4, item0 reads as a=1 and item1 is absent. Item2 has a name without a value and
// reads as b="". Item3 has a value without a name and is dropped. The result is false, yet both
// readable entries stay.
TEST(NamedAttributesStore, DamagedItemsFailTheReadButKeepWhatCanBeRead)
{
    CMemDataObject store;
    store.WriteInt("count", 4);
    store.WriteObject("item0", CSerializedItem("a", "1"));
    // item1 is missing altogether.
    store.WriteObject("item2", CSerializedItem("b", nullptr));
    store.WriteObject("item3", CSerializedItem(nullptr, "orphan"));
    CNamedAttributes target;
    EXPECT_FALSE(CNamedAttributesDeSerializer(target).DeSerialize(store));
    EXPECT_EQ(Content(target), (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}}));
}

} // namespace
