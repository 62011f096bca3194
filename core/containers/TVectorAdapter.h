// A read-only vector of one item type seen as a read-only vector of a base type of its items.
#pragma once

#include "core/containers/TIVector.h"

#include <type_traits>

namespace Zindel::Containers
{

// Shows the items of a vector of TSource as T (a base of TSource), for example writable parameters as
// read-only ones. Owns nothing and asks the source for its count on every call, so it follows the source;
// a null source counts as empty. GetAt takes an index below GetCount; there is no range check.
template <class T, class TSource>
class TVectorAdapter : public virtual TIConstVector<T>
{
    static_assert(std::is_base_of_v<T, TSource>, "the source's items must be items of the adapter");

public:
    explicit TVectorAdapter(const TIConstVector<TSource>* source) : m_source(source) {}

    int GetCount() const override { return m_source != nullptr ? m_source->GetCount() : 0; }
    const T& GetAt(int index) const override { return m_source->GetAt(index); }

private:
    const TIConstVector<TSource>* m_source;
};

} // namespace Zindel::Containers
