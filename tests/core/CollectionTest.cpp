// Tests of the collections seen through vector interfaces, and of the C-string key equality.
#include "core/containers/TIVector.h"
#include "core/utilities/CCharEquals.h"
#include "core/utilities/TCollection.h"
#include "core/utilities/TDynamicCollection.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using Zindel::Containers::TIConstVector;
using Zindel::Containers::TIVector;
using Zindel::Core::CStepGrowthStrategy;
using Zindel::Core::TNCDynamicVector;
using Zindel::CoreUtilities::CCharEquals;
using Zindel::CoreUtilities::TCollection;
using Zindel::CoreUtilities::TDynamicCollection;

// The interface that the collections hand out. Every check below reads and writes items only
// through it, not through CItem.
class IItem
{
public:
    virtual int GetValue() const = 0;
    virtual void SetValue(int value) = 0;
    virtual ~IItem() = default;
};

// Records its destruction, to check who deletes items and in which order.
class CItem : public virtual IItem
{
public:
    // Holds the values of destroyed items in the order they were destroyed. Temporaries and copies
    // made elsewhere also add to it, so tests clear it just before the scope they watch.
    static std::vector<int> s_destroyed;

    CItem() = default;
    explicit CItem(int value) : m_value(value) {}
    CItem(const CItem&) = default;
    CItem& operator=(const CItem&) = default;
    ~CItem() override { s_destroyed.push_back(m_value); }

    int GetValue() const override { return m_value; }
    void SetValue(int value) override { m_value = value; }

private:
    // A default-built item holds -1, which tells a newly built item apart from one that was copied
    // or set.
    int m_value = -1;
};
std::vector<int> CItem::s_destroyed;

// Adds the values of items 0 to GetCount()-1 through the const interface, so any collection that
// converts to TIConstVector<IItem> can be passed in. An empty collection gives 0.
int Sum(const TIConstVector<IItem>& items)
{
    int sum = 0;
    for (int i = 0; i < items.GetCount(); ++i)
    {
        sum += items.GetAt(i).GetValue();
    }
    return sum;
}

TEST(Collection, ItemsAreCopiesOfTheSourceAndWritableThroughTheInterface)
{
    const CItem source[] = {CItem(1), CItem(2), CItem(3)};
    TCollection<CItem, IItem> items(3, source);
    ASSERT_EQ(items.GetCount(), 3);
    // source[0] must still be 1 after this write, which shows the collection holds copies. The sum
    // is then 10 + 2 + 3 = 15.
    items.GetAt(0).SetValue(10);
    EXPECT_EQ(source[0].GetValue(), 1);
    EXPECT_EQ(Sum(items), 15);
}

TEST(Collection, WithoutSourceItemsAreBuiltNewAndAllDeletedFirstToLast)
{
    CItem::s_destroyed.clear();
    {
        // With a null source, each of the three items is built new, so each one starts at -1.
        TCollection<CItem, IItem> items(3, nullptr);
        ASSERT_EQ(items.GetCount(), 3);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(items.GetAt(i).GetValue(), -1);
            items.GetAt(i).SetValue(i);
        }
        // Different addresses show that each index has its own item.
        EXPECT_NE(&items.GetAt(0), &items.GetAt(1));
    }
    // The values 0, 1 and 2 were set by index, so this order shows the collection deletes from
    // index 0 upward when it leaves the scope.
    EXPECT_EQ(CItem::s_destroyed, (std::vector<int>{0, 1, 2}));
}

TEST(Collection, ItemsCanBeBuiltByTheCaller)
{
    int next = 100;
    // The factory is called once per item, in index order. next goes 100 and then 101, so the sum
    // is 201.
    const TCollection<CItem, IItem, TIConstVector<IItem>> items(2, [&next]
                                                                { return std::make_unique<CItem>(next++); });
    EXPECT_EQ(items.GetAt(0).GetValue(), 100);
    EXPECT_EQ(items.GetAt(1).GetValue(), 101);
    EXPECT_EQ(Sum(items), 201);
}

TEST(Collection, NegativeCountGivesAnEmptyCollection)
{
    // A negative count is treated like zero rather than failing.
    const TCollection<CItem, IItem> items(-2, nullptr);
    EXPECT_EQ(items.GetCount(), 0);
}

using CItems = TDynamicCollection<CItem, IItem>;

TEST(DynamicCollection, StartsEmptyAndGrowsWithDefaultItems)
{
    CItems items;
    EXPECT_EQ(items.GetCount(), 0);
    // SetCount builds default items, so both new items start at -1 before being set.
    items.SetCount(2);
    items.GetAt(0).SetValue(5);
    items.GetAt(1).SetValue(6);
    items.SetCount(3);
    // After growing from 2 to 3, the capacity is expected to be exactly 3.
    EXPECT_EQ(items.GetVector().GetCapacity(), 3);
    EXPECT_EQ(items.GetAt(0).GetValue(), 5);
    EXPECT_EQ(items.GetAt(1).GetValue(), 6);
    EXPECT_EQ(items.GetAt(2).GetValue(), -1);

    // Shrinking by one keeps the storage; growing again must not bring the old item back.
    items.GetAt(2).SetValue(7);
    items.SetCount(2);
    items.SetCount(3);
    EXPECT_EQ(items.GetAt(2).GetValue(), -1);
    // The sum is 5 + 6 + (-1) = 10, because the rebuilt third item is back at -1.
    EXPECT_EQ(Sum(items), 10);
}

TEST(DynamicCollection, CopyAssignsItemsOneByOne)
{
    CItems items;
    items.SetCount(2);
    items.GetAt(0).SetValue(1);
    items.GetAt(1).SetValue(2);
    // The copy is made before item 0 becomes 50, so the copy keeps 1. The later assignment sees 50
    // and 2, which gives 52.
    CItems copy(items);
    items.GetAt(0).SetValue(50);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetAt(0).GetValue(), 1);
    CItems assigned;
    assigned = items;
    EXPECT_EQ(Sum(assigned), 52);
}

TEST(DynamicCollection, DestroysItsItemsLastFirst)
{
    {
        CItems items;
        items.SetCount(3);
        for (int i = 0; i < 3; ++i)
        {
            items.GetAt(i).SetValue(i);
        }
        // The list is cleared inside the scope, so only the destructions that happen as the
        // collection leaves the scope are recorded.
        CItem::s_destroyed.clear();
    }
    // This is last-to-first, the reverse of the fixed collection's first-to-last deletion.
    EXPECT_EQ(CItem::s_destroyed, (std::vector<int>{2, 1, 0}));
}

TEST(DynamicCollection, ItemsThatAreNeverCopiedLiveInANonCopyingVector)
{
    // The storage here is a TNCDynamicVector. The same item is reached both through GetVector()[i]
    // and through GetAt(i).
    TDynamicCollection<CItem, IItem, TIVector<IItem>, TNCDynamicVector<CItem, CStepGrowthStrategy>> items;
    items.SetCount(4);
    EXPECT_EQ(items.GetCount(), 4);
    items.GetVector()[3].SetValue(9);
    EXPECT_EQ(items.GetAt(3).GetValue(), 9);
}

// An index from outside that nobody checked stops a debug build at the lookup, whichever container holds it.
TEST(CollectionsDeathTest, AnIndexOutsideTheItemsStopsADebugBuild)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the range is checked in debug builds only";
#else
    TCollection<CItem, IItem> fixed(3, nullptr);
    CItems dynamic;
    dynamic.SetCount(3);
    TNCDynamicVector<int, CStepGrowthStrategy> vector(3);
    // The cases are -1 (below the range), 3 (one past the last item) and INT_MAX (far beyond it).
    // Each must stop all three containers.
    for (const int index : {-1, 3, INT_MAX})
    {
        SCOPED_TRACE(index);
        // Each death message must contain the word "index".
        EXPECT_DEATH(fixed.GetAt(index), "index");
        EXPECT_DEATH(dynamic.GetAt(index), "index");
        EXPECT_DEATH(vector[index], "index");
    }
    // The last item is still in range.
    fixed.GetAt(2).SetValue(5);
    dynamic.GetAt(2).SetValue(6);
    vector[2] = 7;
    // The sum is 5 + 6 + 7 = 18.
    EXPECT_EQ(fixed.GetAt(2).GetValue() + dynamic.GetAt(2).GetValue() + vector[2], 18);
#endif
}

TEST(CharEquals, ComparesTextsWithNullAsEmpty)
{
    const CCharEquals equals;
    const std::string a = "abc";
    EXPECT_TRUE(equals("abc", a.c_str()));
    EXPECT_FALSE(equals("abc", "ABC"));
    // A null text equals the empty text, but it does not equal a non-empty one.
    EXPECT_TRUE(equals(nullptr, ""));
    EXPECT_FALSE(equals(nullptr, "a"));

    struct Hash
    {
        // Hashes by content, so equal texts at different addresses fall in the same bucket, which
        // matches the content comparison of CCharEquals.
        size_t operator()(const char* text) const { return std::hash<std::string>()(text); }
    };
    std::unordered_map<const char*, int, Hash, CCharEquals> map;
    map["key"] = 1;
    // a holds "abc", not "key", so nothing is found. A separate buffer holding "key" is found,
    // which shows lookups compare content, not pointers.
    EXPECT_EQ(map.count(a.c_str()), 0u);
    EXPECT_EQ(map.count(std::string("key").c_str()), 1u);
}

} // namespace
