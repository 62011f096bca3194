// The interface of a read-only vector that hands out its items by value or by reference.
#pragma once

#include "core/containers/IConstCount.h"

namespace Zindel::Containers
{

// T is the item as handed out: `float` for values, `Math::IFunction const&` for curves. Each
// implementation says what an index outside 0 to GetCount() - 1 gives.
template <class T>
class TIConstValueVector : public virtual IConstCount
{
public:
    virtual T GetValue(int index) const = 0;
};

} // namespace Zindel::Containers
