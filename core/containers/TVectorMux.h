// Two vectors of one item type seen as one, the first one's items first: read-only and writable views.
#pragma once

#include "core/containers/TIVector.h"

#include <utility>

namespace Zindel::Containers
{

// Owns neither vector and asks both for their counts on every call, so it follows their changes. A
// null vector counts as empty. GetAt takes an index below GetCount; there is no range check.
template <class T, class TConstVector = TIConstVector<T>>
class TConstVectorMux : public virtual TIConstVector<T>
{
public:
    TConstVectorMux(const TConstVector* first, const TConstVector* second) : m_first(first), m_second(second)
    {
    }

    int GetCount() const override { return CountOf(m_first) + CountOf(m_second); }
    const T& GetAt(int index) const override
    {
        const int firstCount = CountOf(m_first);
        return index < firstCount ? m_first->GetAt(index) : m_second->GetAt(index - firstCount);
    }

    // The second vector comes first from now on.
    void Swap() { std::swap(m_first, m_second); }

private:
    static int CountOf(const TConstVector* vector) { return vector != nullptr ? vector->GetCount() : 0; }

    const TConstVector* m_first;
    const TConstVector* m_second;
};

// Keeps a writable pair of the same two pointers beside the read-only pair of its base; Swap swaps both.
template <class T, class TVector = TIVector<T>>
class TVectorMux : public TConstVectorMux<T, TVector>, public virtual TIVector<T>
{
    using CBase = TConstVectorMux<T, TVector>;

public:
    TVectorMux(TVector* first, TVector* second) : CBase(first, second), m_first(first), m_second(second) {}

    using CBase::GetAt;
    T& GetAt(int index) override
    {
        const int firstCount = m_first != nullptr ? m_first->GetCount() : 0;
        return index < firstCount ? m_first->GetAt(index) : m_second->GetAt(index - firstCount);
    }

    void Swap()
    {
        CBase::Swap();
        std::swap(m_first, m_second);
    }

private:
    TVector* m_first;
    TVector* m_second;
};

} // namespace Zindel::Containers
