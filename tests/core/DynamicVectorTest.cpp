// Tests of the dynamic vectors: growth and shrink rules, and what survives a reallocation.
#include "core/containers/TDynamicVector.h"
#include "core/string/CCharString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{

using Zindel::Core::CCharString;
using Zindel::Core::CExpGrowthStrategy;
using Zindel::Core::CStepGrowthStrategy;
using Zindel::Core::TDynamicVector;
using Zindel::Core::TEqualOperatorCopier;
using Zindel::Core::TMemoryCopier;
using Zindel::Core::TNCDynamicVector;

// One call of GetCapacity: the current capacity, the count wanted, whether shrinking is allowed,
// and the capacity the strategy must return.
struct CapacityCase
{
    int capacity;
    int count;
    bool allowShrink;
    int expected;
};

TEST(DynamicVector, ExpStrategyGrowsByHalfRoundedToFourAndShrinksBelowTwoThirds)
{
    // Worked from the rows: growing 8 for 9 adds half of 8 to give 12, growing 12 adds 6 to give
    // 18 and rounds up to 20, and growing 20 gives 30 rounded to 32. A count past that, 30 from 4,
    // is itself rounded to 32. With shrink allowed, 32 keeps its size for 21 but drops to 20 for a
    // count of 20 and to 12 for 10. 12 keeps its size for 8 and drops to 8 for 7.
    const CapacityCase cases[] = {
        {0, 0, true, 0},     {0, 1, false, 4},    {0, 5, false, 8},    {4, 5, false, 8},   {8, 9, false, 12},
        {12, 13, false, 20}, {20, 21, false, 32}, {32, 33, false, 48}, {4, 30, false, 32}, {32, 21, true, 32},
        {32, 20, true, 20},  {32, 10, true, 12},  {32, 10, false, 32}, {32, 0, true, 0},   {32, 0, false, 32},
        {12, 8, true, 12},   {12, 7, true, 8},    {6, 3, false, 6},    {3, 1, false, 4},   {5, 4, true, 5},
    };
    const CExpGrowthStrategy strategy;
    for (const CapacityCase& c : cases)
    {
        // Names the failing row, since otherwise the loop reports only the two capacities.
        SCOPED_TRACE(testing::Message()
                     << "capacity " << c.capacity << " count " << c.count << " shrink " << c.allowShrink);
        EXPECT_EQ(strategy.GetCapacity(c.count, c.capacity, c.allowShrink), c.expected);
    }
}

TEST(DynamicVector, StepStrategyGrowsByAtLeastTheStepAndShrinksToTheCount)
{
    const CapacityCase cases[] = {
        {0, 1, false, 1}, {1, 2, false, 2}, {2, 7, false, 7}, {5, 4, true, 5},
        {5, 3, true, 3},  {5, 3, false, 5}, {5, 0, true, 0},  {5, 5, true, 5},
    };
    // With a step of 1 the rows expect growth to exactly the count. With shrink allowed, 3 of 5
    // shrinks to 3 while 4 of 5 keeps 5, and a count of 0 empties it.
    const CStepGrowthStrategy strategy(1);
    for (const CapacityCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "capacity " << c.capacity << " count " << c.count << " shrink " << c.allowShrink);
        EXPECT_EQ(strategy.GetCapacity(c.count, c.capacity, c.allowShrink), c.expected);
    }
    // Step 4 from capacity 2: a count of 3 grows by the step to 6, while a count of 10, beyond the
    // step, is taken as is.
    EXPECT_EQ(CStepGrowthStrategy(4).GetCapacity(3, 2, false), 6);
    EXPECT_EQ(CStepGrowthStrategy(4).GetCapacity(10, 2, false), 10);
}

TEST(DynamicVector, HugeCapacitiesDoNotOverflow)
{
    // Adding half of 1000000000 gives 1500000000. In the next rows growth would pass INT_MAX, and
    // the strategies are expected to clamp to INT_MAX instead of wrapping.
    EXPECT_EQ(CExpGrowthStrategy().GetCapacity(1000000001, 1000000000, false), 1500000000);
    EXPECT_EQ(CExpGrowthStrategy().GetCapacity(2000000000, 1999999990, false), INT_MAX);
    EXPECT_EQ(CExpGrowthStrategy().GetCapacity(INT_MAX, INT_MAX - 1, false), INT_MAX);
    EXPECT_EQ(CStepGrowthStrategy(1000).GetCapacity(INT_MAX, INT_MAX - 1, false), INT_MAX);
}

TEST(DynamicVector, InitialCountAllocatesExactlyThatMany)
{
    TDynamicVector<float, CStepGrowthStrategy, TMemoryCopier> values(5);
    EXPECT_EQ(values.GetCount(), 5);
    EXPECT_EQ(values.GetCapacity(), 5);
    for (int i = 0; i < 5; ++i)
    {
        // The test expects elements made by the count constructor to read as zero.
        EXPECT_EQ(values[i], 0.0f);
    }
    TDynamicVector<float, CStepGrowthStrategy, TMemoryCopier> empty;
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetCapacity(), 0);
    // An empty vector owns no buffer at all.
    EXPECT_EQ(empty.GetData(), nullptr);
}

TEST(DynamicVector, CopyingVectorKeepsElementsWhenItGrows)
{
    TDynamicVector<CCharString, CStepGrowthStrategy, TEqualOperatorCopier> names;
    for (int i = 0; i < 5; ++i)
    {
        // Growing one element at a time up to capacity 5 needs reallocations, so the earlier
        // strings must be carried over by operator= each time.
        names.SetSize(i + 1, true);
        names[i] = std::to_string(i).c_str();
    }
    EXPECT_EQ(names.GetCapacity(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(names[i], std::to_string(i).c_str());
    }

    TDynamicVector<float, CStepGrowthStrategy, TMemoryCopier> values(2);
    values[0] = 1.5f;
    values[1] = 2.5f;
    // TMemoryCopier carries the two floats across the growth to 10, and the new tail reads zero.
    values.SetSize(10, false);
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], 2.5f);
    EXPECT_EQ(values[9], 0.0f);
}

TEST(DynamicVector, NonCopyingVectorStartsOverWhenItReallocates)
{
    TNCDynamicVector<CCharString, CStepGrowthStrategy> names(2);
    names[0] = "kept only while the capacity holds";
    // Shrinking within the capacity keeps the buffer, so the string survives. Growing to 3, past
    // the capacity of 2, reallocates, and the non-copying vector drops the old contents, leaving
    // default strings.
    names.SetSize(1, false);
    EXPECT_EQ(names[0], "kept only while the capacity holds");
    names.SetSize(3, false);
    EXPECT_EQ(names.GetCount(), 3);
    EXPECT_EQ(names[0], "");
}

// Counts assignments, to see which elements a reallocation carries over.
struct CAssignCounter
{
    static int s_assignments;
    int value = 0;
    // Counts each copy assignment so a test can tell how many elements a copier moved.
    CAssignCounter& operator=(const CAssignCounter& other)
    {
        ++s_assignments;
        value = other.value;
        return *this;
    }
};
int CAssignCounter::s_assignments = 0;

TEST(DynamicVector, ReallocationCarriesOnlyTheElementsInUse)
{
    TDynamicVector<CAssignCounter, CStepGrowthStrategy, TEqualOperatorCopier> vector(4);
    for (int i = 0; i < 4; ++i)
    {
        vector[i].value = i + 1;
    }
    vector.SetSize(3, false); // count 3, capacity 4: the fourth element stays constructed
    EXPECT_EQ(vector.GetCapacity(), 4);
    vector.SetSize(4, false);
    EXPECT_EQ(vector[3].value, 4);

    // Count 2 in capacity 4. Growing to 6 reallocates, and the copier assigns just the two
    // elements in use, not all four constructed ones, so the third reads as a fresh zero.
    vector.SetSize(2, false);
    CAssignCounter::s_assignments = 0;
    vector.SetSize(6, false);
    EXPECT_EQ(CAssignCounter::s_assignments, 2);
    EXPECT_EQ(vector[0].value, 1);
    EXPECT_EQ(vector[1].value, 2);
    EXPECT_EQ(vector[2].value, 0);
}

TEST(DynamicVector, NegativeCountCountsAsZero)
{
    TDynamicVector<int, CStepGrowthStrategy, TEqualOperatorCopier> vector(3);
    // -4 is treated as 0, and a count of 0 with shrink allowed frees the buffer.
    vector.SetSize(-4, true);
    EXPECT_EQ(vector.GetCount(), 0);
    EXPECT_EQ(vector.GetCapacity(), 0);
    EXPECT_EQ(vector.GetData(), nullptr);
}

TEST(DynamicVector, CopyIsDeepAndAssignmentResizesToTheSource)
{
    TDynamicVector<CCharString, CStepGrowthStrategy, TEqualOperatorCopier> source(2);
    source[0] = "a";
    source[1] = "b";
    // The copy holds its own strings, so changing the source afterwards leaves it at a and b.
    TDynamicVector<CCharString, CStepGrowthStrategy, TEqualOperatorCopier> copy(source);
    source[0] = "changed";
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy[0], "a");
    EXPECT_EQ(copy[1], "b");

    TDynamicVector<CCharString, CStepGrowthStrategy, TEqualOperatorCopier> target(7);
    // The target of 7 is resized to the source's count and to capacity 2, not kept at 7.
    target = source;
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetCapacity(), 2);
    EXPECT_EQ(target[0], "changed");
    const auto& same = target;
    // Self-assignment must leave the contents intact.
    target = same;
    EXPECT_EQ(target[1], "b");
}

TEST(DynamicVector, VirtualSetSizeOfTheCopyingVectorKeepsElements)
{
    TDynamicVector<int, CStepGrowthStrategy, TMemoryCopier> vector(1);
    vector[0] = 42;
    // SetSize called through the non-copying base reference still keeps element 0 across the
    // growth from 1 to 5, so the call reaches the copying vector's behaviour.
    TNCDynamicVector<int, CStepGrowthStrategy>& base = vector;
    base.SetSize(5, false);
    EXPECT_EQ(vector[0], 42);
}

} // namespace
