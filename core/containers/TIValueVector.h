// The interface of a vector whose items can be read and replaced by value.
#pragma once

#include "core/containers/TIConstValueVector.h"

namespace Zindel::Containers
{

// Each implementation says what an index outside 0 to GetCount() - 1 does.
template <class T>
class TIValueVector : public virtual TIConstValueVector<T>
{
public:
    virtual void SetValue(int index, T value) = 0;
};

} // namespace Zindel::Containers
