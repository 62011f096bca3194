// A read-only iterator over the values of a collection, behind an interface.
#pragma once

namespace Zindel::Containers
{

// Not positioned when created: IsEnd is true until First.
template <class T>
class TIConstValueIterator
{
public:
    virtual bool IsEnd() const = 0;
    // Drops the current element, as if past the end.
    virtual void Reset() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    // The current element's value; only while IsEnd is false.
    virtual T GetValue() const = 0;
    virtual ~TIConstValueIterator() = default;
};

} // namespace Zindel::Containers
