// Tests of the functions of two variables built from other functions: proxy, composition and combination.
#include "FloatMatch.h"
#include "StreamHelpers.h"
#include "TrackedFunctions.h"

#include "core/runtime/CObjectsFactory.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "math/functions/CBinaryFunctionComposition.h"
#include "math/functions/CBinaryFunctionProxy.h"
#include "math/functions/CBinaryFunctionsCombination.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

using namespace Zindel::Math;
using namespace Zindel::Serialization;
using namespace MathTests;

using CAverage = TBinaryFunction<&FunctionsLibrary::Average>;
using CDifference = TBinaryFunction<&FunctionsLibrary::Difference>;
using CSum = TBinaryFunction<&FunctionsLibrary::Sum>;
using CX = TBinaryFunction<&FunctionsLibrary::X>;
using CY = TBinaryFunction<&FunctionsLibrary::Y>;
using CSquare = TFunction<&FunctionsLibrary::Square>;

const struct
{
    float x;
    float y;
} kPoints[] = {{2.0f, 4.0f}, {-1.0f, 0.5f}, {0.0f, 0.0f}, {3.0f, -7.0f}};

// Evaluates the function at every point of kPoints and compares it with what the expected callable
// gives for the same x and y, using IsSameFloat; the trace names the point of any failure.
template <class TExpected>
void ExpectValuesAt(const IBinaryFunction& function, TExpected expected)
{
    for (const auto& point : kPoints)
    {
        SCOPED_TRACE(testing::Message() << "at (" << point.x << ", " << point.y << ")");
        EXPECT_TRUE(IsSameFloat(function.GetValue(point.x, point.y), expected(point.x, point.y)));
    }
}

void ExpectMean(const IBinaryFunction& function)
{
    ExpectValuesAt(function, [](float x, float y) { return FunctionsLibrary::Average(x, y); });
}

// Each factory-made object is evaluated at (2, 4) exactly and at every sample point, so each of
// the three defaults must behave as the mean of x and y, e.g. (2 + 4) / 2 = 3.
TEST(BinaryFunctionAggregates, MadeByTheFactoryGiveTheMeanOfXAndY)
{
    for (const char* classId : {CBinaryFunctionComposition::kClassId, CBinaryFunctionProxy::kClassId,
                                CBinaryFunctionsCombination::kClassId})
    {
        SCOPED_TRACE(classId);
        // The unique_ptr takes ownership, so each object made by the factory is destroyed at the
        // end of its round.
        const std::unique_ptr<IBinaryFunction> made(Zindel::Runtime::CreateObject<IBinaryFunction>(classId));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetValue(2.0f, 4.0f), 3.0f);
        ExpectMean(*made);
    }
}

using BinaryFunctionComposition = TrackedObjectsTest;

// Judging by the tests below, the last constructor argument tells whether the parts are owned; 0
// leaves the shared instances alone. At (1, 2) the sum is 3 and its square 9, whereas the sum of
// the squares would be 5.
TEST_F(BinaryFunctionComposition, AppliesTheFunctionToTheValueOfTheFunctionOfTwoVariables)
{
    const CBinaryFunctionComposition composition(CSquare::GetInstance(), CSum::GetInstance(), 0);
    EXPECT_EQ(composition.GetValue(1.0f, 2.0f), 9.0f) << "the square of the sum, not the sum of the squares";
}

TEST_F(BinaryFunctionComposition, APartThatCannotBeReadBecomesItsSharedDefaultAndTheOtherPartIsStillRead)
{
    const CLine line(3.0f);
    const CPlane plane(1.0f, 2.0f);
    const auto function = [&](IWriteDataStream& s)
    { return s.WriteObject("function", CTypeSerializer(&line)); };
    const auto binary = [&](IWriteDataStream& s)
    { return s.WriteObject("binaryFunction", CTypeSerializer(&plane)); };
    struct CCase
    {
        const char* label;
        CWriteWith stored;
        bool read;
        float (*expected)(float x, float y);
    };
    // With the local parts, "both" gives 3 * (x + 2y), e.g. 30 at (2, 4). An unreadable function
    // falls back to a default that passes the plane's value through. An unreadable binaryFunction
    // falls back to the mean, so at (2, 4) the result is 3 * 3 = 9.
    const CCase cases[] = {
        {"both", CWriteWith([&](IWriteDataStream& s) { return function(s) && binary(s); }), true,
         [](float x, float y) { return 3.0f * (x + 2.0f * y); }},
        {"only binaryFunction", CWriteWith(binary), false,
         [](float x, float y) { return 1.0f * x + 2.0f * y; }},
        {"function stored as no object",
         CWriteWith([&](IWriteDataStream& s)
                    { return s.WriteObject("function", CTypeSerializer()) && binary(s); }),
         false, [](float x, float y) { return 1.0f * x + 2.0f * y; }},
        {"binaryFunction of an unknown class",
         CWriteWith([&](IWriteDataStream& s)
                    { return function(s) && s.WriteObject("binaryFunction", TypedForm(kUnknownClassId)); }),
         false, [](float x, float y) { return 3.0f * FunctionsLibrary::Average(x, y) + 0.0f; }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        c.stored.Serialize(stream);
        // Each composition starts out owning a fresh line and plane, which are to be replaced
        // whatever the stream holds.
        CBinaryFunctionComposition composition(new CLine(), new CPlane(), 1);
        // DeSerialize reports success only when both parts were read.
        EXPECT_EQ(composition.DeSerialize(stream), c.read);
        // With the two locals, "both" gives 4 live objects and every other case 3, because the
        // part that falls back to a shared default adds nothing to the count.
        EXPECT_EQ(Live(), 2 + (c.read ? 2 : 1)) << "the owned parts are replaced, each part read is owned";
        ExpectValuesAt(composition, c.expected);
    }
    // Each composition destroyed its owned parts at the end of its round, so only the two locals
    // remain.
    EXPECT_EQ(Live(), 2);
}

TEST_F(BinaryFunctionComposition, CopyOwnsClonesOfBothParts)
{
    const CLine line(3.0f);
    const CPlane plane(1.0f, 2.0f);
    // The composition only refers to the locals. Its clone brings the count to 4 with two new
    // parts, and destroying the clone brings it back to 2, so the clone owns and frees exactly its
    // own copies.
    const CBinaryFunctionComposition composition(&line, &plane, 0);
    std::unique_ptr<IBinaryFunction> copy(composition.Clone());
    EXPECT_EQ(Live(), 4);
    ExpectValuesAt(*copy, [](float x, float y) { return 3.0f * (1.0f * x + 2.0f * y) + 0.0f; });
    copy.reset();
    EXPECT_EQ(Live(), 2);
}

TEST_F(BinaryFunctionComposition, WritingAttemptsBothPartsWhenTheFirstIsRefused)
{
    const CBinaryFunctionComposition composition;
    CRefusingStream refusing;
    // Writing into a stream that refuses everything fails. The recorded names still hold both
    // fields, so a refused first part does not stop the second from being tried.
    EXPECT_FALSE(composition.Serialize(refusing));
    EXPECT_EQ(refusing.names, (std::set<std::string>{"function", "binaryFunction"}));
}

using BinaryFunctionProxy = TrackedObjectsTest;

TEST_F(BinaryFunctionProxy, WithoutATargetForwardsToTheSharedMeanAndItsCloneOwnsACopy)
{
    // Even though the ownership flag is 1, a null target gives a proxy that behaves as the mean.
    const CBinaryFunctionProxy proxy(nullptr, 1);
    ExpectMean(proxy);
    std::unique_ptr<IBinaryFunction> copy(proxy.Clone());
    ExpectMean(*copy);
    copy.reset();
    // The shared mean still works after the clone is destroyed, so the clone did not free the
    // shared instance.
    ExpectMean(*CAverage::GetInstance());
}

TEST_F(BinaryFunctionProxy, DestroysItsTargetOnlyWhenOwned)
{
    const CPlane referred(2.0f);
    {
        // Replacing the owned plane with the non-owned one destroys the owned plane, leaving only
        // the referred one live (count 1). A one-argument plane of 2 gives 2x + 0y.
        CBinaryFunctionProxy proxy(new CPlane(), 1);
        proxy.SetFunction(&referred, 0);
        EXPECT_EQ(Live(), 1);
        ExpectValuesAt(proxy, [](float x, float y) { return 2.0f * x + 0.0f * y; });
    }
    // Leaving the scope must not destroy the referred plane, which was never owned.
    EXPECT_EQ(Live(), 1);
    {
        CBinaryFunctionProxy proxy;
        // Setting a target with flag 1 makes the proxy own it, so the count rises to 2 and falls
        // back to 1 when the proxy goes.
        proxy.SetFunction(new CPlane(), 1);
        EXPECT_EQ(Live(), 2);
    }
    EXPECT_EQ(Live(), 1);
}

TEST_F(BinaryFunctionProxy, ATargetThatCannotBeReadBecomesTheSharedMean)
{
    struct CCase
    {
        const char* label;
        CWriteWith stored;
    };
    // None of these streams yields a function of two variables: the value is absent, stored as no
    // object, or of a one-variable class.
    const CCase cases[] = {
        {"no value", CWriteWith([](IWriteDataStream&) { return true; })},
        {"stored as no object",
         CWriteWith([](IWriteDataStream& s) { return s.WriteObject("value", CTypeSerializer()); })},
        {"a function of one variable",
         CWriteWith([](IWriteDataStream& s)
                    { return s.WriteObject("value", TypedForm(CSquare::kClassId)); })},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        c.stored.Serialize(stream);
        CBinaryFunctionProxy proxy(new CPlane(5.0f), 1);
        EXPECT_FALSE(proxy.DeSerialize(stream));
        // A count of 0 means the owned plane of 5 was destroyed even though reading failed.
        EXPECT_EQ(Live(), 0);
        ExpectMean(proxy);
    }

    const CPlane plane(1.0f, -1.0f);
    CMemDataObject stored;
    // A round trip through a non-owning proxy restores the plane x - y, e.g. 2 - 4 = -2 at (2, 4).
    ASSERT_TRUE(CBinaryFunctionProxy(&plane, 0).Serialize(stored));
    CBinaryFunctionProxy proxy;
    EXPECT_TRUE(proxy.DeSerialize(stored));
    ExpectValuesAt(proxy, [](float x, float y) { return 1.0f * x + -1.0f * y; });
}

using BinaryFunctionsCombination = TrackedObjectsTest;

TEST_F(BinaryFunctionsCombination, JoinsTheFirstOperandAndThenTheSecond)
{
    const CBinaryFunctionsCombination combination(CX::GetInstance(), CY::GetInstance(),
                                                  CDifference::GetInstance(), 0);
    // The first operand is x = 5 and the second is y = 2, so the difference is 3; swapping the
    // operands gives -3.
    EXPECT_EQ(combination.GetValue(5.0f, 2.0f), 3.0f);
    const CBinaryFunctionsCombination swapped(CY::GetInstance(), CX::GetInstance(),
                                              CDifference::GetInstance(), 0);
    EXPECT_EQ(swapped.GetValue(5.0f, 2.0f), -3.0f);
}

TEST_F(BinaryFunctionsCombination, ReadingReplacesAnUnknownCombiningFunctionByTheMeanAndReadsTheOperands)
{
    const CPlane first(1.0f, 0.0f);
    const CPlane second(0.0f, 1.0f);
    CMemDataObject stream;
    CWriteWith(
        [&](IWriteDataStream& s)
        {
            // The two planes give x and y on their own, so falling back to the mean makes the
            // whole function the mean of x and y.
            return s.WriteObject("func1", CTypeSerializer(&first)) &&
                   s.WriteObject("func2", CTypeSerializer(&second)) &&
                   s.WriteObject("combineFunction", TypedForm(kUnknownClassId));
        })
        .Serialize(stream);

    const std::unique_ptr<IBinaryFunction> made(
        Zindel::Runtime::CreateObject<IBinaryFunction>(CBinaryFunctionsCombination::kClassId));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->DeSerialize(stream))
        << "reading into the factory's combination destroys no shared part";
    // The two locals plus the two operands read into the factory's combination make 4.
    EXPECT_EQ(Live(), 4);
    ExpectValuesAt(*made, [](float x, float y)
                   { return FunctionsLibrary::Average(1.0f * x + 0.0f * y, 0.0f * x + 1.0f * y); });
    // The shared mean is still intact after reading into the factory's combination.
    ExpectMean(*CAverage::GetInstance());

    CBinaryFunctionsCombination owning(new CPlane(), new CPlane(), CDifference::GetInstance()->Clone(), 1);
    // The count of 6 is 4 from before plus the two new planes; the cloned difference is not
    // counted.
    EXPECT_EQ(Live(), 6);
    EXPECT_FALSE(owning.DeSerialize(stream));
    EXPECT_EQ(Live(), 6) << "the two owned operands are destroyed before the two read ones arrive";
}

TEST_F(BinaryFunctionsCombination, OperandsStoredAsNoObjectBecomeFreshMeans)
{
    CMemDataObject stream;
    CWriteWith(
        [](IWriteDataStream& s)
        {
            // Both operands fall back to fresh means and are joined by a difference, so mean minus
            // mean gives 0 at every point, both in the combination and in its clone.
            return s.WriteObject("func1", CTypeSerializer()) && s.WriteObject("func2", CTypeSerializer()) &&
                   s.WriteObject("combineFunction", CTypeSerializer(CDifference::GetInstance()));
        })
        .Serialize(stream);
    CBinaryFunctionsCombination combination;
    // Reading reports failure because the operands could not be read, even though the difference
    // was.
    EXPECT_FALSE(combination.DeSerialize(stream));
    ExpectValuesAt(combination, [](float, float) { return 0.0f; });

    std::unique_ptr<IBinaryFunction> copy(combination.Clone());
    ExpectValuesAt(*copy, [](float, float) { return 0.0f; });
}

TEST_F(BinaryFunctionsCombination, CopyOfANonOwningCombinationOwnsItsClones)
{
    const CPlane first(2.0f, 0.0f);
    const CPlane second(0.0f, 3.0f);
    // The combination refers to the locals only. The clone adds two copies (count 4) and gives 2x
    // - 3y, e.g. 4 - 12 = -8 at (2, 4).
    const CBinaryFunctionsCombination combination(&first, &second, CDifference::GetInstance(), 0);
    std::unique_ptr<IBinaryFunction> copy(combination.Clone());
    EXPECT_EQ(Live(), 4);
    ExpectValuesAt(*copy, [](float x, float y) { return (2.0f * x + 0.0f * y) - (0.0f * x + 3.0f * y); });
    copy.reset();
    EXPECT_EQ(Live(), 2);
}

} // namespace
