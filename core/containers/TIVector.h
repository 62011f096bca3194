// The interfaces of vectors of interface items, read-only and writable.
#pragma once

#include "core/containers/IConstCount.h"

namespace Zindel::Containers
{

// GetAt takes an index below GetCount; there is no range check.
template <class T>
class TIConstVector : public virtual IConstCount
{
public:
    virtual const T& GetAt(int index) const = 0;
};

template <class T>
class TIVector : public virtual TIConstVector<T>
{
public:
    using TIConstVector<T>::GetAt;
    virtual T& GetAt(int index) = 0;
};

} // namespace Zindel::Containers
