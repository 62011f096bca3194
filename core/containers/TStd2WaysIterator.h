// Iterators that walk a sequence both ways: their interface, and its adapter over a standard list.
#pragma once

namespace Zindel::Containers
{

// "Done" when positioned past the last or before the first item, and before First or Last was called.
// GetCurrent answers null when done.
template <class T>
class TI2WaysIterator
{
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Last() = 0;
    virtual void Previous() = 0;
    virtual bool IsDone() const = 0;
    virtual T* GetCurrent() const = 0;
    virtual ~TI2WaysIterator() = default;
};

// Walks a bidirectional container of elements from which TConverter (`static T* Get(const element&)`)
// takes the item. The container must outlive the iterator and keep the current element while the
// iterator stands on it.
template <class T, class TContainer, class TConverter>
class TStd2WaysIterator : public TI2WaysIterator<T>
{
public:
    explicit TStd2WaysIterator(TContainer& container) : m_container(container), m_current(container.end()) {}

    void First() override
    {
        m_current = m_container.begin();
        m_beforeFirst = false;
    }
    void Next() override
    {
        if (!IsDone())
        {
            ++m_current;
        }
    }
    void Last() override
    {
        m_current = m_container.end();
        m_beforeFirst = m_container.empty();
        if (!m_beforeFirst)
        {
            --m_current;
        }
    }
    void Previous() override
    {
        if (IsDone())
        {
            return;
        }
        if (m_current == m_container.begin())
        {
            m_current = m_container.end();
            m_beforeFirst = true;
        }
        else
        {
            --m_current;
        }
    }
    bool IsDone() const override { return m_beforeFirst || m_current == m_container.end(); }
    T* GetCurrent() const override { return IsDone() ? nullptr : TConverter::Get(*m_current); }

private:
    TContainer& m_container;
    typename TContainer::iterator m_current;
    // Stepping back from the first element cannot be expressed by a standard iterator alone.
    bool m_beforeFirst = false;
};

} // namespace Zindel::Containers
