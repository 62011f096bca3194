// A fixed read-only vector of objects that somebody else owns, handed out by reference.
#pragma once

#include "core/containers/TIConstValueVector.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Zindel::Containers
{

// An index outside the items, or a null item, gives the fallback object, so that a reader never follows
// a bad index into other memory. Not copyable: a copy would point at the source owner's objects.
template <class T>
class TPointersValueVector : public virtual TIConstValueVector<const T&>
{
public:
    TPointersValueVector(std::initializer_list<const T*> items, const T& fallback)
        : m_items(items), m_fallback(&fallback)
    {
    }
    TPointersValueVector(const TPointersValueVector&) = delete;
    TPointersValueVector& operator=(const TPointersValueVector&) = delete;

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    ~TPointersValueVector() override = default;
    const T& GetValue(int index) const override
    {
        if (index < 0 || index >= GetCount() || m_items[static_cast<std::size_t>(index)] == nullptr)
        {
            return *m_fallback;
        }
        return *m_items[static_cast<std::size_t>(index)];
    }

private:
    std::vector<const T*> m_items;
    const T* m_fallback;
};

} // namespace Zindel::Containers
