// Iterators over the items of a collection, behind interfaces: a read-only one and a writable one.
#pragma once

namespace Zindel::Containers
{

// Not positioned when created, nor after Reset: IsEnd is true until First. Next at the end stays there.
template <class T>
class TIConstIterator
{
public:
    virtual bool IsEnd() const = 0;
    virtual void Reset() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    // The current item; null at the end.
    virtual const T* GetCurrent() const = 0;
    virtual ~TIConstIterator() = default;
};

template <class T>
class TIIterator : public TIConstIterator<T>
{
public:
    using TIConstIterator<T>::GetCurrent;
    virtual T* GetCurrent() = 0;
    ~TIIterator() override = default;
};

} // namespace Zindel::Containers
