// Tests of the constants: stored numbers, constant functions, and constant compositions and combinations.
#include "FloatMatch.h"
#include "StreamHelpers.h"
#include "TrackedFunctions.h"

#include "core/runtime/CObjectsFactory.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "math/constants/CConstant.h"
#include "math/constants/CConstantBinaryFunction.h"
#include "math/constants/CConstantComposition.h"
#include "math/constants/CConstantFunction.h"
#include "math/constants/CConstantsCombination.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <limits>
#include <memory>

namespace
{

using namespace Zindel::Math;
using namespace Zindel::Serialization;
using namespace MathTests;

using CDivision = TBinaryFunction<&FunctionsLibrary::Division>;
using CSquare = TFunction<&FunctionsLibrary::Square>;

using ZindelTesting::kNaN;

TEST(ConstantFunctions, GiveTheirValueWhateverTheArguments)
{
    // The values tried include a huge negative, zero, NaN and infinity; each call must still give
    // the stored 2.5, and so must GetValue with no argument.
    const CConstantFunction function(2.5f);
    const CConstantBinaryFunction surface(2.5f);
    for (const float x : {-1e30f, 0.0f, kNaN, std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(function.GetValue(x), 2.5f);
        EXPECT_EQ(surface.GetValue(x, -x), 2.5f);
        EXPECT_EQ(surface.GetValue(1.0f, x), 2.5f);
    }
    EXPECT_EQ(function.GetValue(), 2.5f);
}

TEST(StoredConstants, ReadTheirValueAndKeepItWhenItIsMissing)
{
    CConstant constant(1.5f);
    CConstantFunction function(-2.0f);
    CConstantBinaryFunction surface(7.0f);
    CMemDataObject stored;
    ASSERT_TRUE(constant.Serialize(stored));
    function.SetValue(9.0f);
    surface.SetValue(9.0f);
    // The function and the surface both read what a CConstant wrote and take 1.5 in place of 9, so
    // the three types share one stored form.
    EXPECT_TRUE(function.DeSerialize(stored));
    EXPECT_TRUE(surface.DeSerialize(stored));
    EXPECT_EQ(function.GetValue(), 1.5f);
    EXPECT_EQ(surface.GetValue(0.0f, 0.0f), 1.5f);

    const CMemDataObject empty;
    constant.SetValue(4.0f);
    // An empty stream makes reading fail, and the value set just before, 4, is kept.
    EXPECT_FALSE(constant.DeSerialize(empty));
    EXPECT_EQ(constant.GetValue(), 4.0f);
}

using ConstantComposition = TrackedObjectsTest;

TEST_F(ConstantComposition, AppliesTheFunctionToTheConstant)
{
    const std::unique_ptr<IConstant> made(
        Zindel::Runtime::CreateObject<IConstant>(CConstantComposition::kClassId));
    ASSERT_NE(made, nullptr);
    // The factory-made composition evaluates to 0.
    EXPECT_EQ(made->GetValue(), 0.0f);

    const CConstant three(3.0f);
    // The shared square applied to 3 gives 9. The flag of 0 leaves both parts unowned.
    const CConstantComposition composition(CSquare::GetInstance(), &three, 0);
    EXPECT_EQ(composition.GetValue(), 9.0f);
}

TEST_F(ConstantComposition, APartThatCannotBeReadGetsItsDefaultAndTheOtherIsStillRead)
{
    const CLine line(2.0f, 1.0f);
    const CNumber number(5.0f);
    const auto function = [&](IWriteDataStream& s)
    { return s.WriteObject("function", CTypeSerializer(&line)); };
    const auto constant = [&](IWriteDataStream& s)
    { return s.WriteObject("constFunction", CTypeSerializer(&number)); };
    struct CCase
    {
        const char* label;
        CWriteWith stored;
        bool read;
        float expected;
    };
    const CCase cases[] = {
        {"both", CWriteWith([&](IWriteDataStream& s) { return function(s) && constant(s); }), true, 11.0f},
        {"no constFunction", CWriteWith(function), false, 1.0f},
        {"constFunction stored as no object",
         CWriteWith([&](IWriteDataStream& s)
                    { return function(s) && s.WriteObject("constFunction", CTypeSerializer()); }),
         false, 1.0f},
        {"function of an unknown class",
         CWriteWith([&](IWriteDataStream& s)
                    { return s.WriteObject("function", TypedForm(kUnknownClassId)) && constant(s); }),
         false, 5.0f},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        c.stored.Serialize(stream);
        // Each composition starts out owning a fresh line and number, which reading replaces.
        CConstantComposition composition(new CLine(), new CNumber(), 1);
        EXPECT_EQ(composition.DeSerialize(stream), c.read);
        EXPECT_EQ(composition.GetValue(), c.expected);
        // The clone must give the same value in every case, including cases where a part fell back
        // to its default.
        std::unique_ptr<IConstant> copy(composition.Clone());
        EXPECT_EQ(copy->GetValue(), c.expected);
    }
    // Only the two locals remain, so every owned or cloned part was freed.
    EXPECT_EQ(Live(), 2);
}

using ConstantsCombination = TrackedObjectsTest;

TEST_F(ConstantsCombination, JoinsTheFirstConstantAndThenTheSecond)
{
    const CConstant six(6.0f);
    const CConstant three(3.0f);
    // The first constant is the dividend: 6 / 3 = 2, not 0.5.
    EXPECT_EQ(CConstantsCombination(&six, &three, CDivision::GetInstance(), 0).GetValue(), 2.0f);
}

// The factory's combination holds zero constants that it does not own: they must stay alive however
// many such combinations come and go, and reading must not destroy them.
TEST_F(ConstantsCombination, MadeByTheFactoryUsesSharedZerosThatOutliveEveryCombination)
{
    // Three rounds each make, clone and destroy a factory combination; every round must still read
    // 0 from the shared zeros.
    for (int round = 0; round < 3; ++round)
    {
        const std::unique_ptr<IConstant> made(
            Zindel::Runtime::CreateObject<IConstant>(CConstantsCombination::kClassId));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetValue(), 0.0f);
        std::unique_ptr<IConstant> copy(made->Clone());
        EXPECT_EQ(copy->GetValue(), 0.0f);
    }
    const std::unique_ptr<IConstant> kept(
        Zindel::Runtime::CreateObject<IConstant>(CConstantsCombination::kClassId));
    const CNumber one(1.0f);
    const CNumber three(3.0f);
    CMemDataObject stream;
    CWriteWith(
        [&](IWriteDataStream& s)
        {
            return s.WriteObject("func1", CTypeSerializer(&one)) &&
                   s.WriteObject("func2", CTypeSerializer(&three)) &&
                   s.WriteObject("combineFunction", CTypeSerializer(CDivision::GetInstance()));
        })
        .Serialize(stream);
    std::unique_ptr<IConstant> other(
        Zindel::Runtime::CreateObject<IConstant>(CConstantsCombination::kClassId));
    // Reading replaces the shared zeros with owned operands and the division, giving 1 / 3.
    EXPECT_TRUE(other->DeSerialize(stream));
    EXPECT_EQ(other->GetValue(), 1.0f / 3.0f);
    other.reset();
    // After the combination that read is destroyed, the one kept from the factory still gives 0,
    // so neither reading nor destruction touched the shared zeros.
    EXPECT_EQ(kept->GetValue(), 0.0f);
}

TEST_F(ConstantsCombination, ReadingPutsDefaultsInPlaceOfWhatCannotBeRead)
{
    const CNumber six(6.0f);
    const CNumber three(3.0f);
    const auto operands = [&](IWriteDataStream& s) {
        return s.WriteObject("func1", CTypeSerializer(&six)) &&
               s.WriteObject("func2", CTypeSerializer(&three));
    };
    struct CCase
    {
        const char* label;
        CWriteWith stored;
        float expected;
    };
    // Without a combining function the operands fall back to the mean, (6 + 3) / 2 = 4.5. A func2
    // stored as no object falls back to zero, so 6 / 0 gives infinity.
    const CCase cases[] = {
        {"no combineFunction", CWriteWith(operands), 4.5f},
        {"func2 stored as no object",
         CWriteWith(
             [&](IWriteDataStream& s)
             {
                 return s.WriteObject("func1", CTypeSerializer(&six)) &&
                        s.WriteObject("func2", CTypeSerializer()) &&
                        s.WriteObject("combineFunction", CTypeSerializer(CDivision::GetInstance()));
             }),
         std::numeric_limits<float>::infinity()},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        c.stored.Serialize(stream);
        CConstantsCombination combination(new CNumber(), new CNumber(), CDivision::GetInstance()->Clone(), 1);
        // Both streams make reading fail, yet the parts that were read are kept.
        EXPECT_FALSE(combination.DeSerialize(stream));
        EXPECT_EQ(combination.GetValue(), c.expected);
    }
    // Only the two locals remain, so each combination freed its owned numbers.
    EXPECT_EQ(Live(), 2);
}

TEST_F(ConstantsCombination, CopyOfANonOwningCombinationOwnsItsClones)
{
    const CNumber six(6.0f);
    const CNumber three(3.0f);
    const CConstantsCombination combination(&six, &three, CDivision::GetInstance(), 0);
    std::unique_ptr<IConstant> copy(combination.Clone());
    // The clone owns copies of both numbers, bringing the count to 4, and gives 6 / 3 = 2.
    EXPECT_EQ(Live(), 4);
    EXPECT_EQ(copy->GetValue(), 2.0f);
    copy.reset();
    EXPECT_EQ(Live(), 2);
    // After the clone is destroyed, the original still gives 2, since it only refers to the
    // locals.
    EXPECT_EQ(combination.GetValue(), 2.0f);
}

} // namespace
