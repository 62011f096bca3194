// A vector of writable items seen as a vector of read-only items through the vector adapter.
#include "core/containers/TVectorAdapter.h"
#include "core/events/CEnable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using Zindel::Containers::TIConstVector;
using Zindel::Containers::TVectorAdapter;
using Zindel::Core::CEnable;
using Zindel::Core::IConstEnable;
using Zindel::Core::IEnable;

// Writable switches, as many as asked for.
class CSwitches : public TIConstVector<IEnable>
{
public:
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    const IEnable& GetAt(int index) const override { return *m_items[index]; }
    IEnable& GetAt(int index) { return *m_items[index]; }
    void SetCount(int count)
    {
        m_items.resize(count);
        for (auto& item : m_items)
        {
            if (item == nullptr)
            {
                item = std::make_unique<CEnable>();
            }
        }
    }

private:
    std::vector<std::unique_ptr<CEnable>> m_items;
};

TEST(VectorAdapter, ShowsTheSourcesItemsAsTheBaseAndFollowsItsCount)
{
    CSwitches flags;
    flags.SetCount(2);
    const TVectorAdapter<IConstEnable, IEnable> adapter(&flags);
    const TIConstVector<IConstEnable>& view = adapter;
    ASSERT_EQ(view.GetCount(), 2);
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_EQ(&view.GetAt(index), &static_cast<const IConstEnable&>(flags.GetAt(index))) << index;
    }
    // A change of the source shows through the adapter at once.
    const bool before = view.GetAt(1).IsEnabled();
    flags.GetAt(1).SetEnabled(!before);
    EXPECT_EQ(view.GetAt(1).IsEnabled(), !before);
    flags.SetCount(5);
    EXPECT_EQ(view.GetCount(), 5);
    EXPECT_EQ(&view.GetAt(4), &static_cast<const IConstEnable&>(flags.GetAt(4)));
}

TEST(VectorAdapter, WithoutASourceIsEmpty)
{
    const TVectorAdapter<IConstEnable, IEnable> adapter(nullptr);
    EXPECT_EQ(adapter.GetCount(), 0);
}

} // namespace
