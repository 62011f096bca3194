// Tests of the dirty flag.
#include "core/flags/CDirty.h"

#include <gtest/gtest.h>

using Zindel::Core::CDirty;
using Zindel::Core::IDirty;

TEST(Dirty, StartsCleanAndCopiesCarryTheirOwnValue)
{
    CDirty flag;
    EXPECT_FALSE(flag.IsDirty());
    flag.SetDirty();
    CDirty copy(flag);
    // Cleared through the IDirty reference: the copy made earlier keeps its own set flag, and
    // assignment then takes the source's cleared value.
    IDirty& reader = flag;
    reader.ClearDirty();
    EXPECT_FALSE(flag.IsDirty());
    EXPECT_TRUE(copy.IsDirty());
    copy = flag;
    EXPECT_FALSE(copy.IsDirty());
}
