// Tests of the scalar functions: their exact rules for halves, zeros, NaN and infinities.
#include "FloatMatch.h"

#include "math/functions/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

using namespace Zindel::Math;
using MathTests::IsSameFloat;

using ZindelTesting::kNaN;
const float kInf = std::numeric_limits<float>::infinity();

struct CUnaryCase
{
    const char* label;
    UnaryLibraryFunction function;
    float x;
    float expected;
};

TEST(FunctionsLibrary, UnaryFunctionsFollowTheirRulesAtTheEdges)
{
    // The float just below 0.5. Adding 0.5 to it in float rounds up to exactly 1.0, so a rounding
    // that adds 0.5 and floors would give 1 here.
    const float belowHalf = std::nextafter(0.5f, 0.0f);
    // Round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. It gives +0 for -0 and for
    // small negatives. Values that are already whole or not finite come back unchanged, even
    // beyond the range of 32-bit integers. Just below 2^23, floats still carry a half, so
    // 8388607.5 is a half case.
    const CUnaryCase cases[] = {
        {"Round 0.5", &FunctionsLibrary::Round, 0.5f, 1.0f},
        {"Round -0.5", &FunctionsLibrary::Round, -0.5f, -1.0f},
        {"Round 2.5", &FunctionsLibrary::Round, 2.5f, 3.0f},
        {"Round -2.5", &FunctionsLibrary::Round, -2.5f, -3.0f},
        {"Round of the largest float below 0.5", &FunctionsLibrary::Round, belowHalf, 0.0f},
        {"Round -0.3 gives +0", &FunctionsLibrary::Round, -0.3f, 0.0f},
        {"Round -0 gives +0", &FunctionsLibrary::Round, -0.0f, 0.0f},
        {"Round 1.4999", &FunctionsLibrary::Round, 1.4999f, 1.0f},
        {"Round just below 2^23, a half", &FunctionsLibrary::Round, 8388607.5f, 8388608.0f},
        {"Round just above -2^23, a half", &FunctionsLibrary::Round, -8388607.5f, -8388608.0f},
        {"Round keeps NaN", &FunctionsLibrary::Round, kNaN, kNaN},
        {"Round keeps 2^23 + 2", &FunctionsLibrary::Round, 8388610.0f, 8388610.0f},
        {"Round keeps a value beyond 32-bit integers", &FunctionsLibrary::Round, 1e10f, 1e10f},
        {"Round keeps a negative value beyond 32-bit integers", &FunctionsLibrary::Round, -3e9f, -3e9f},
        {"Round keeps infinity", &FunctionsLibrary::Round, -kInf, -kInf},
        {"SquareRoot of a negative value", &FunctionsLibrary::SquareRoot, -4.0f, 0.0f},
        {"SquareRoot of 0", &FunctionsLibrary::SquareRoot, 0.0f, 0.0f},
        {"SquareRoot of -0 gives +0", &FunctionsLibrary::SquareRoot, -0.0f, 0.0f},
        {"SquareRoot of 9", &FunctionsLibrary::SquareRoot, 9.0f, 3.0f},
        {"SquareRoot keeps NaN", &FunctionsLibrary::SquareRoot, kNaN, kNaN},
        {"Not of 0", &FunctionsLibrary::Not, 0.0f, 1.0f},
        {"Not of -0", &FunctionsLibrary::Not, -0.0f, 1.0f},
        {"Not of NaN", &FunctionsLibrary::Not, kNaN, 1.0f},
        {"Not of 2", &FunctionsLibrary::Not, 2.0f, 0.0f},
        {"Not of -0.25", &FunctionsLibrary::Not, -0.25f, 0.0f},
        {"Negate of 0 gives -0", &FunctionsLibrary::Negate, 0.0f, -0.0f},
        {"Negate of 3", &FunctionsLibrary::Negate, 3.0f, -3.0f},
        {"Abs of -0 gives +0", &FunctionsLibrary::Abs, -0.0f, 0.0f},
        {"Abs of -2", &FunctionsLibrary::Abs, -2.0f, 2.0f},
        {"Square of -3", &FunctionsLibrary::Square, -3.0f, 9.0f},
        {"Floor of -1.5", &FunctionsLibrary::Floor, -1.5f, -2.0f},
        {"Ceil of -1.5", &FunctionsLibrary::Ceil, -1.5f, -1.0f},
        {"Log of 0", &FunctionsLibrary::Log, 0.0f, -kInf},
        {"Log of a negative value", &FunctionsLibrary::Log, -1.0f, kNaN},
        {"Exp of 0", &FunctionsLibrary::Exp, 0.0f, 1.0f},
        {"TodB of 0", &FunctionsLibrary::TodB, 0.0f, -kInf},
        {"TodB of 1", &FunctionsLibrary::TodB, 1.0f, 0.0f},
        {"TodB of 10", &FunctionsLibrary::TodB, 10.0f, 20.0f},
        {"TodB of a negative value", &FunctionsLibrary::TodB, -1.0f, kNaN},
        {"FromdB of 0", &FunctionsLibrary::FromdB, 0.0f, 1.0f},
        {"FromdB of 20", &FunctionsLibrary::FromdB, 20.0f, 10.0f},
        {"Cos of 0", &FunctionsLibrary::Cos, 0.0f, 1.0f},
        {"Tanh of 0", &FunctionsLibrary::Tanh, 0.0f, 0.0f},
    };
    // Beyond Round, the table fixes these rules. SquareRoot gives 0 below zero and +0 for -0. Not
    // gives 1 for either zero and for NaN, and 0 otherwise. Negate of +0 is -0. TodB is 20 log10
    // x, so 10 gives 20, 0 gives -inf and negative input gives NaN.
    for (const CUnaryCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(IsSameFloat(c.function(c.x), c.expected));
    }
}

TEST(FunctionsLibrary, TodBWorksInDoublePrecision)
{
    // 20 log10(0.001f): the float 0.001f lies slightly above 1/1000, which double precision keeps.
    const float x = 0.001f;
    // The check is exact, so TodB must give the float nearest the double result of 20 log10.
    EXPECT_EQ(FunctionsLibrary::TodB(x), static_cast<float>(20.0 * std::log10(static_cast<double>(x))));
    // FromdB followed by TodB brings -6 back to within 1e-5.
    EXPECT_NEAR(FunctionsLibrary::TodB(FunctionsLibrary::FromdB(-6.0f)), -6.0f, 1e-5f);
}

struct CNormCurve
{
    const char* label;
    UnaryLibraryFunction normLog;
    UnaryLibraryFunction normExp;
    // Below this the logarithm's argument is negative.
    float domainStart;
};

// Table order matters to the next test. Each curve's domain starts ten times closer to zero than
// the one before it.
const CNormCurve kNormCurves[] = {
    {"NormLog/NormExp", &FunctionsLibrary::NormLog, &FunctionsLibrary::NormExp, -1.0f},
    {"NormLog1/NormExp1", &FunctionsLibrary::NormLog1, &FunctionsLibrary::NormExp1, -0.1f},
    {"NormLog2/NormExp2", &FunctionsLibrary::NormLog2, &FunctionsLibrary::NormExp2, -0.01f},
    {"NormLog3/NormExp3", &FunctionsLibrary::NormLog3, &FunctionsLibrary::NormExp3, -0.001f},
};

TEST(FunctionsLibrary, NormalisedCurvesGoThroughBothEndsAndInvertEachOther)
{
    for (const CNormCurve& curve : kNormCurves)
    {
        SCOPED_TRACE(curve.label);
        // Both ends are fixed. The log curve maps 0 to +0 exactly and 1 to 1 exactly, while the
        // exponential reaches 1 only to within 1e-6.
        EXPECT_TRUE(IsSameFloat(curve.normLog(0.0f), 0.0f));
        EXPECT_EQ(curve.normLog(1.0f), 1.0f);
        EXPECT_TRUE(IsSameFloat(curve.normExp(0.0f), 0.0f));
        EXPECT_NEAR(curve.normExp(1.0f), 1.0f, 1e-6f);
        // Inside (0, 1), the log curve lies strictly between x and 1, and the exponential brings
        // it back to x within 1e-5.
        for (const float x : {0.01f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f})
        {
            SCOPED_TRACE(x);
            const float bent = curve.normLog(x);
            EXPECT_GT(bent, x) << "the logarithmic curve lies above the diagonal";
            EXPECT_LT(bent, 1.0f);
            EXPECT_NEAR(curve.normExp(bent), x, 1e-5f);
        }
        // domainStart is negative, so 1.5 times it lies below the domain. For the first curve that
        // is -1.5, where the logarithm gives NaN.
        EXPECT_TRUE(std::isnan(curve.normLog(curve.domainStart * 1.5f)));
    }
}

TEST(FunctionsLibrary, NormalisedLogCurvesBendMoreWithTheirNumber)
{
    // In table order, each curve rises higher at 0.1 than the one before.
    for (size_t i = 1; i < std::size(kNormCurves); ++i)
    {
        SCOPED_TRACE(kNormCurves[i].label);
        EXPECT_GT(kNormCurves[i].normLog(0.1f), kNormCurves[i - 1].normLog(0.1f));
    }
}

struct CBinaryCase
{
    const char* label;
    BinaryLibraryFunction function;
    float x;
    float y;
    float expected;
};

TEST(FunctionsLibrary, BinaryFunctionsTakeXFirstAndFollowTheirNaNRules)
{
    // Min gives x when x <= y and y otherwise, and Max does the same with x >= y. So a NaN x
    // yields y, a NaN y yields NaN, and equal zeros keep x's sign. With a NaN operand, NotEqual,
    // GreaterThan and GreaterThanEqual give 0, while Equality, LowerThan and LowerThanEqual give
    // 1. And and Or treat NaN as false, as Not does. Module of (3e30, 4e30) overflows to infinity.
    const CBinaryCase cases[] = {
        {"Difference 5 - 2", &FunctionsLibrary::Difference, 5.0f, 2.0f, 3.0f},
        {"Division 6 / 3", &FunctionsLibrary::Division, 6.0f, 3.0f, 2.0f},
        {"Division 1 / 0", &FunctionsLibrary::Division, 1.0f, 0.0f, kInf},
        {"Division -1 / 0", &FunctionsLibrary::Division, -1.0f, 0.0f, -kInf},
        {"Division 0 / 0", &FunctionsLibrary::Division, 0.0f, 0.0f, kNaN},
        {"Power 2^3", &FunctionsLibrary::Power, 2.0f, 3.0f, 8.0f},
        {"Sum", &FunctionsLibrary::Sum, 1.5f, 2.0f, 3.5f},
        {"Sum with NaN", &FunctionsLibrary::Sum, kNaN, 2.0f, kNaN},
        {"Product", &FunctionsLibrary::Product, -1.5f, 2.0f, -3.0f},
        {"Average", &FunctionsLibrary::Average, 2.0f, 4.0f, 3.0f},
        {"Distance 2 to 5", &FunctionsLibrary::Distance, 2.0f, 5.0f, 3.0f},
        {"Module of (3, 4)", &FunctionsLibrary::Module, 3.0f, 4.0f, 5.0f},
        {"Module overflows without scaling", &FunctionsLibrary::Module, 3e30f, 4e30f, kInf},
        {"X", &FunctionsLibrary::X, 3.0f, 7.0f, 3.0f},
        {"Y", &FunctionsLibrary::Y, 3.0f, 7.0f, 7.0f},
        {"Min", &FunctionsLibrary::Min, 3.0f, 2.0f, 2.0f},
        {"Min with NaN x gives y", &FunctionsLibrary::Min, kNaN, 2.0f, 2.0f},
        {"Min with NaN y gives y", &FunctionsLibrary::Min, 2.0f, kNaN, kNaN},
        {"Min of equal values gives x", &FunctionsLibrary::Min, -0.0f, 0.0f, -0.0f},
        {"Max", &FunctionsLibrary::Max, 3.0f, 2.0f, 3.0f},
        {"Max with NaN x gives y", &FunctionsLibrary::Max, kNaN, 2.0f, 2.0f},
        {"Max with NaN y gives y", &FunctionsLibrary::Max, 2.0f, kNaN, kNaN},
        {"Max of equal values gives x", &FunctionsLibrary::Max, 0.0f, -0.0f, 0.0f},
        {"Equality of NaN and 1", &FunctionsLibrary::Equality, kNaN, 1.0f, 1.0f},
        {"NotEqual of NaN and 1", &FunctionsLibrary::NotEqual, kNaN, 1.0f, 0.0f},
        {"LowerThan of NaN and 1", &FunctionsLibrary::LowerThan, kNaN, 1.0f, 1.0f},
        {"LowerThanEqual of 1 and NaN", &FunctionsLibrary::LowerThanEqual, 1.0f, kNaN, 1.0f},
        {"GreaterThan of NaN and 1", &FunctionsLibrary::GreaterThan, kNaN, 1.0f, 0.0f},
        {"GreaterThanEqual of 1 and NaN", &FunctionsLibrary::GreaterThanEqual, 1.0f, kNaN, 0.0f},
        {"Equality of -0 and 0", &FunctionsLibrary::Equality, -0.0f, 0.0f, 1.0f},
        {"LowerThan 1 < 2", &FunctionsLibrary::LowerThan, 1.0f, 2.0f, 1.0f},
        {"LowerThan 2 < 1", &FunctionsLibrary::LowerThan, 2.0f, 1.0f, 0.0f},
        {"And of 1 and NaN", &FunctionsLibrary::And, 1.0f, kNaN, 0.0f},
        {"And of 2 and -3", &FunctionsLibrary::And, 2.0f, -3.0f, 1.0f},
        {"And of 2 and 0", &FunctionsLibrary::And, 2.0f, 0.0f, 0.0f},
        {"Or of NaN and 0", &FunctionsLibrary::Or, kNaN, 0.0f, 0.0f},
        {"Or of NaN and 3", &FunctionsLibrary::Or, kNaN, 3.0f, 1.0f},
        {"Or of -0 and 0", &FunctionsLibrary::Or, -0.0f, 0.0f, 0.0f},
    };
    for (const CBinaryCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(IsSameFloat(c.function(c.x, c.y), c.expected));
    }
}

TEST(FunctionsLibrary, ComparisonsAreExactlyZeroOrOneAndPairwiseNegations)
{
    struct CNegation
    {
        const char* label;
        BinaryLibraryFunction function;
        BinaryLibraryFunction negation;
    };
    const CNegation negations[] = {
        {"Equality/NotEqual", &FunctionsLibrary::Equality, &FunctionsLibrary::NotEqual},
        {"LowerThan/GreaterThanEqual", &FunctionsLibrary::LowerThan, &FunctionsLibrary::GreaterThanEqual},
        {"LowerThanEqual/GreaterThan", &FunctionsLibrary::LowerThanEqual, &FunctionsLibrary::GreaterThan},
    };
    // Seven values, including both zeros, both infinities and NaN, taken in all 49 ordered pairs
    // for each comparison.
    const float values[] = {-kInf, -1.0f, -0.0f, 0.0f, 1.0f, kInf, kNaN};
    for (const CNegation& pair : negations)
    {
        SCOPED_TRACE(pair.label);
        for (const float x : values)
        {
            for (const float y : values)
            {
                SCOPED_TRACE(testing::Message() << "x " << x << ", y " << y);
                const float value = pair.function(x, y);
                // Each result is exactly +0 or 1, never -0 or NaN, and it adds up with its
                // negation to exactly 1.
                EXPECT_TRUE(IsSameFloat(value, 0.0f) || IsSameFloat(value, 1.0f));
                EXPECT_EQ(value + pair.negation(x, y), 1.0f);
            }
        }
    }
}

TEST(FunctionsLibrary, NormalizeDividesOnlyByANonEmptyRange)
{
    // With the empty range 2..2 nothing is divided: 5 - 2 = 3.
    EXPECT_EQ(FunctionsLibrary::Normalize(5.0f, 2.0f, 2.0f), 3.0f);
    EXPECT_EQ(FunctionsLibrary::Normalize(5.0f, 0.0f, 10.0f), 0.5f);
    EXPECT_EQ(FunctionsLibrary::Normalize(5.0f, 10.0f, 0.0f), 0.5f) << "a reversed range still divides";
    // A NaN max leaves the undivided 5 - 2 = 3, while a NaN min turns the result into NaN.
    EXPECT_EQ(FunctionsLibrary::Normalize(5.0f, 2.0f, kNaN), 3.0f);
    EXPECT_TRUE(std::isnan(FunctionsLibrary::Normalize(5.0f, kNaN, 2.0f)));
    // Denormalize maps 0 and 1 to the two ends of the range: 2 + 0.5 × (4 - 2) = 3.
    EXPECT_EQ(FunctionsLibrary::Denormalize(0.5f, 2.0f, 4.0f), 3.0f);
    EXPECT_EQ(FunctionsLibrary::Denormalize(0.0f, -24.0f, 24.0f), -24.0f);
    EXPECT_EQ(FunctionsLibrary::Denormalize(1.0f, -24.0f, 24.0f), 24.0f);
    for (const float x : {20.0f, 440.0f, 1000.0f, 20000.0f})
    {
        SCOPED_TRACE(x);
        // Normalising over 20..20000 and back returns each x within a relative error of 1e-6.
        const float t = FunctionsLibrary::Normalize(x, 20.0f, 20000.0f);
        EXPECT_NEAR(FunctionsLibrary::Denormalize(t, 20.0f, 20000.0f), x, x * 1e-6f);
    }
}

} // namespace
