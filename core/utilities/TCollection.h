// A fixed number of separately allocated items seen through a vector interface.
#pragma once

#include "core/containers/TIVector.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <type_traits>

namespace Zindel::CoreUtilities
{

// Owns count items. GetAt takes an index from 0 to below the count, checked only in debug builds: callers
// check numbers that come from outside first.
// GetAt carries no override: the writable form overrides only when the vector interface is writable.
template <class TItem, class TItemInterface, class TVectorInterface = Containers::TIVector<TItemInterface>>
class TCollection : public TVectorInterface
{
public:
    // Each item is a copy of source[i]; a null source default-constructs them.
    TCollection(int count, const TItem* source) : TCollection(count)
    {
        for (int i = 0; i < m_count; ++i)
        {
            m_items[i] = source ? std::make_unique<TItem>(source[i]) : std::make_unique<TItem>();
        }
    }

    // Each item is what make() builds, for items whose default needs arguments.
    template <class TMake, class = std::enable_if_t<std::is_invocable_r_v<std::unique_ptr<TItem>, TMake&>>>
    TCollection(int count, TMake make) : TCollection(count)
    {
        for (int i = 0; i < m_count; ++i)
        {
            m_items[i] = make();
        }
    }

    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    // Items go first to last, then the array.
    ~TCollection()
    {
        for (int i = 0; i < m_count; ++i)
        {
            m_items[i].reset();
        }
    }

    int GetCount() const { return m_count; }
    const TItemInterface& GetAt(int index) const
    {
        assert(index >= 0 && index < m_count);
        return *m_items[index];
    }
    TItemInterface& GetAt(int index)
    {
        assert(index >= 0 && index < m_count);
        return *m_items[index];
    }

private:
    explicit TCollection(int count)
        : m_items(std::make_unique<std::unique_ptr<TItem>[]>(static_cast<size_t>(std::max(count, 0)))),
          m_count(std::max(count, 0))
    {
    }

    std::unique_ptr<std::unique_ptr<TItem>[]> m_items;
    int m_count;
};

} // namespace Zindel::CoreUtilities
