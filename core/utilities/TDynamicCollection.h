// Items held by value in a dynamic vector and seen through a vector interface.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/containers/TIVector.h"

#include <type_traits>

namespace Zindel::CoreUtilities
{

// GetAt takes an index from 0 to below the count, checked only in debug builds (by the vector). The vector's
// array destroys the items last first. Copying a collection assigns its items one by one (not for a
// TNCDynamicVector). GetAt carries no override: the writable form overrides only when the vector interface is
// writable.
template <class TItem, class TItemInterface, class TVectorInterface = Containers::TIVector<TItemInterface>,
          class TVector = Core::TDynamicVector<TItem, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>
class TDynamicCollection : public TVectorInterface
{
public:
    TDynamicCollection() = default;

    int GetCount() const { return m_items.GetCount(); }
    const TItemInterface& GetAt(int index) const { return m_items[index]; }
    TItemInterface& GetAt(int index) { return m_items[index]; }

    // Items added at the end are default items; assignable ones are reset also where the array still
    // held older ones. Over a TNCDynamicVector, growing past the capacity loses the present items.
    void SetCount(int count)
    {
        const int oldCount = m_items.GetCount();
        m_items.SetSize(count, true);
        if constexpr (std::is_copy_assignable_v<TItem>)
        {
            for (int i = oldCount; i < m_items.GetCount(); ++i)
            {
                m_items[i] = TItem();
            }
        }
    }

    // The items as their own class, for the owner that fills them.
    TVector& GetVector() { return m_items; }
    const TVector& GetVector() const { return m_items; }

private:
    TVector m_items;
};

} // namespace Zindel::CoreUtilities
