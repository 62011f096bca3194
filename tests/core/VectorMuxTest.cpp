// Two vectors seen as one through the read-only and the writable multiplexer.
#include "core/containers/TVectorMux.h"
#include "core/flags/CDirty.h"
#include "core/utilities/TDynamicCollection.h"

#include <gtest/gtest.h>

namespace
{

using Zindel::Containers::TConstVectorMux;
using Zindel::Containers::TIConstVector;
using Zindel::Containers::TIVector;
using Zindel::Containers::TVectorMux;
using Zindel::Core::CDirty;
using Zindel::Core::IDirty;
using CFlags = Zindel::CoreUtilities::TDynamicCollection<CDirty, IDirty>;

// Returns the collection by value, so CFlags has to be movable or copyable; SetCount creates the
// items whose addresses the tests compare.
CFlags MakeFlags(int count)
{
    CFlags flags;
    flags.SetCount(count);
    return flags;
}

TEST(VectorMux, ItemsOfTheFirstVectorComeFirstThenThoseOfTheSecond)
{
    // With 2 and 3 items the joined view has 5: indexes 0 and 1 map to first, and indexes 2 to 4
    // map to second at index minus 2.
    CFlags first = MakeFlags(2);
    CFlags second = MakeFlags(3);
    TVectorMux<IDirty> mux(&first, &second);
    const TConstVectorMux<IDirty> constMux(&first, &second);
    ASSERT_EQ(mux.GetCount(), 5);
    ASSERT_EQ(constMux.GetCount(), 5);
    for (int index = 0; index < 5; ++index)
    {
        const IDirty* expected = index < 2 ? &first.GetAt(index) : &second.GetAt(index - 2);
        EXPECT_EQ(&mux.GetAt(index), expected) << index;
        // std::as_const picks the const GetAt overload of the writable mux, so both overloads are
        // checked against the same addresses.
        EXPECT_EQ(&std::as_const(mux).GetAt(index), expected) << index;
        EXPECT_EQ(&constMux.GetAt(index), expected) << index;
    }
    // Writes through the joined view reach the vector that holds the item.
    second.GetVector()[1].SetDirty();
    // Item 3 of the mux is item 1 of second, which is why the flag set through second's vector
    // shows here and the flag cleared here shows in second.
    EXPECT_TRUE(mux.GetAt(3).IsDirty());
    mux.GetAt(3).ClearDirty();
    EXPECT_FALSE(second.GetAt(1).IsDirty());
}

TEST(VectorMux, FollowsTheVectorsCountsAndSwapsBothViews)
{
    CFlags first = MakeFlags(1);
    CFlags second = MakeFlags(2);
    TVectorMux<IDirty> mux(&first, &second);
    // The mux follows the vectors it points to: growing first from 1 to 3 items raises the count
    // to 5 and moves second's items to start at index 3.
    first.SetCount(3);
    EXPECT_EQ(mux.GetCount(), 5);
    EXPECT_EQ(&mux.GetAt(3), &second.GetAt(0));

    // After Swap, second's two items come first at indexes 0 and 1, and first's three follow at 2
    // to 4, for const and non-const access alike.
    mux.Swap();
    EXPECT_EQ(&mux.GetAt(0), &second.GetAt(0));
    EXPECT_EQ(&std::as_const(mux).GetAt(1), &second.GetAt(1));
    EXPECT_EQ(&mux.GetAt(2), &first.GetAt(0));
    EXPECT_EQ(&std::as_const(mux).GetAt(4), &first.GetAt(2));
}

TEST(VectorMux, NullVectorsCountAsEmpty)
{
    CFlags only = MakeFlags(2);
    // A null vector adds no items on either side, and with one side missing the other's indexes
    // pass through unchanged.
    TVectorMux<IDirty> secondMissing(&only, nullptr);
    TVectorMux<IDirty> firstMissing(nullptr, &only);
    TVectorMux<IDirty> none(nullptr, nullptr);
    EXPECT_EQ(secondMissing.GetCount(), 2);
    EXPECT_EQ(firstMissing.GetCount(), 2);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(&firstMissing.GetAt(1), &only.GetAt(1));
    EXPECT_EQ(&std::as_const(firstMissing).GetAt(0), &only.GetAt(0));
}

} // namespace
