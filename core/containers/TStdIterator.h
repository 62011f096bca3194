// Adapters of the iterator interfaces over a standard container, with a converter from an element to
// the item.
#pragma once

#include "core/containers/TIConstIterator.h"

#include <optional>
#include <utility>

namespace Zindel::Containers
{

// Walks the container in its own order, so two iterators over an unchanged container walk it in step.
// The container must outlive the iterator and stay unchanged while it is positioned. TBase is the
// iterator interface, TContainer the container (const for the read-only walk), TConverter has
// `static T* Get(element&)`.
template <class T, class TContainer, class TConverter, class TBase>
class TStdIteratorBase : public TBase
{
public:
    explicit TStdIteratorBase(TContainer& container) : m_container(container) {}
    // The writable interface's other GetCurrent stays visible beside the one overridden here.
    using TBase::GetCurrent;

    bool IsEnd() const override { return !m_current || *m_current == m_container.end(); }
    void Reset() override { m_current.reset(); }
    void First() override { m_current = m_container.begin(); }
    void Next() override
    {
        if (!IsEnd())
        {
            ++*m_current;
        }
    }
    const T* GetCurrent() const override { return IsEnd() ? nullptr : TConverter::Get(**m_current); }

protected:
    TContainer& m_container;
    std::optional<decltype(std::declval<TContainer&>().begin())> m_current;
};

template <class T, class TContainer, class TConverter>
class TStdConstIterator : public TStdIteratorBase<T, const TContainer, TConverter, TIConstIterator<T>>
{
public:
    using TStdIteratorBase<T, const TContainer, TConverter, TIConstIterator<T>>::TStdIteratorBase;
};

template <class T, class TContainer, class TConverter>
class TStdIterator : public TStdIteratorBase<T, TContainer, TConverter, TIIterator<T>>
{
public:
    using TStdIteratorBase<T, TContainer, TConverter, TIIterator<T>>::TStdIteratorBase;
    using TStdIteratorBase<T, TContainer, TConverter, TIIterator<T>>::GetCurrent;

    T* GetCurrent() override { return this->IsEnd() ? nullptr : TConverter::Get(**this->m_current); }
};

} // namespace Zindel::Containers
