// The name under which widgets hold a member that a later base of theirs refers to.
#pragma once

#include "core/ownership/THolder.h"

namespace Zindel::Core
{

// The held object is built before and destroyed after the bases that follow the holder.
template <class T, int Tag = 0>
using TRefHolder = THolder<T, Tag>;

} // namespace Zindel::Core
