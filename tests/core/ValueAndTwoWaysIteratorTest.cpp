// Tests of the stored observable value and of the two-way iterator over a list.
#include "core/capture/TValue.h"
#include "core/containers/TStd2WaysIterator.h"

#include "support/Listener.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

using namespace Zindel;

// The value starts at 3, so setting 3 again must leave the changed event silent, and only the step
// to 4 fires it.
TEST(StoredValue, NotifiesOnlyWhenTheValueChanges)
{
    Core::TValue<int> value(3);
    int notified = 0;
    int seen = -1;
    ZindelTesting::CListener listener(
        [&]
        {
            ++notified;
            // The callback reads the value itself, so the value must already hold 4 when listeners
            // are called.
            seen = value.GetValue();
        });
    // The listener is connected before any SetValue and disconnected at the end, while both it and
    // the value are still alive.
    value.GetValueChangedEvent().Connect(listener);

    value.SetValue(3);
    EXPECT_EQ(0, notified);
    value.SetValue(4);
    EXPECT_EQ(1, notified);
    EXPECT_EQ(4, seen) << "listeners see the new value";
    value.GetValueChangedEvent().Disconnect(listener);
}

namespace
{

// Supplies the raw int pointer of each list element; it is the third template argument of the
// iterator alias below, which yields int pointers while the list owns the ints through unique_ptr.
struct SPointerOf
{
    static int* Get(const std::unique_ptr<int>& element) { return element.get(); }
};

using TIterator = Containers::TStd2WaysIterator<int, std::list<std::unique_ptr<int>>, SPointerOf>;

// The items met walking forwards from First, then backwards from Last.
std::string Walk(TIterator& iterator)
{
    // The forward and backward parts are split by "|", so an empty list gives "|" and the items 1,
    // 2, 3 give "123|321".
    std::string walk;
    for (iterator.First(); !iterator.IsDone(); iterator.Next())
    {
        walk += std::to_string(*iterator.GetCurrent());
    }
    walk += "|";
    for (iterator.Last(); !iterator.IsDone(); iterator.Previous())
    {
        walk += std::to_string(*iterator.GetCurrent());
    }
    return walk;
}

} // namespace

TEST(TwoWaysIterator, WalksBothWaysAndIsDonePastEitherEnd)
{
    std::list<std::unique_ptr<int>> items;
    // The iterator is built over the still-empty list and reused after the pushes, so First and
    // Last have to see the list as it is at that moment.
    TIterator iterator(items);
    EXPECT_TRUE(iterator.IsDone()) << "not positioned yet";
    EXPECT_EQ("|", Walk(iterator));

    for (int i = 1; i <= 3; ++i)
    {
        items.push_back(std::make_unique<int>(i));
    }
    EXPECT_EQ("123|321", Walk(iterator));

    // Stepping before the first item ends the walk: IsDone turns true and GetCurrent gives null.
    iterator.First();
    iterator.Previous();
    EXPECT_TRUE(iterator.IsDone());
    EXPECT_EQ(nullptr, iterator.GetCurrent());
    iterator.Previous();
    iterator.Next();
    EXPECT_TRUE(iterator.IsDone()) << "stepping from a done position stays done";
    iterator.Last();
    iterator.Next();
    EXPECT_TRUE(iterator.IsDone());
}
