// Tests of the response curve table: function pairs and names by kind.
#include "datamodel/objects/ValueCurveFunctions.h"
#include "math/functions/IFunction.h"
#include "math/functions/TFunction.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Zindel::DataModel::Objects;
using Zindel::Math::IFunction;
using Zindel::Math::TFunction;
namespace Library = Zindel::Math::FunctionsLibrary;

// Returns the one shared instance of TFunction<F>. Comparing pointers with it checks that the
// table hands out these instances and does not build new objects.
template <Zindel::Math::UnaryLibraryFunction F>
const IFunction* Shared()
{
    return TFunction<F>::GetInstance();
}

TEST(ValueCurveFunctions, GivesEachKindItsSharedForwardAndInverseFunctions)
{
    // One expected row per kind: the forward and inverse functions and the name. A null name means
    // the kind has no name.
    struct CCase
    {
        int kind;
        const IFunction* forward;
        const IFunction* inverse;
        const char* name;
    };
    const IFunction* identity = Shared<&Library::Identity>();
    // The kinds are listed from Log3 to Exp3, and each log kind sits opposite the exp kind that
    // inverts it. Kinds 13 and -1 lie outside the table and must get the identity pair and a null
    // name.
    const CCase cases[] = {
        {kCurveLog3, Shared<&Library::NormLog3>(), Shared<&Library::NormExp3>(), "Log3"},
        {kCurveLog2, Shared<&Library::NormLog2>(), Shared<&Library::NormExp2>(), "Log2"},
        {kCurveLog1, Shared<&Library::NormLog1>(), Shared<&Library::NormExp1>(), "Log1"},
        {kCurveLog0, identity, identity, "Log0"},
        {kCurveSquareRoot, Shared<&Library::SquareRoot>(), Shared<&Library::Square>(), "Square Root"},
        {kCurveLog, Shared<&Library::NormLog>(), Shared<&Library::NormExp>(), "Log"},
        {kCurveLinear, identity, identity, "Linear"},
        {kCurveExp, Shared<&Library::NormExp>(), Shared<&Library::NormLog>(), "Exp"},
        {kCurveSquare, Shared<&Library::Square>(), Shared<&Library::SquareRoot>(), "Square"},
        {kCurveExp0, identity, identity, "Exp0"},
        {kCurveExp1, Shared<&Library::NormExp1>(), Shared<&Library::NormLog1>(), "Exp1"},
        {kCurveExp2, Shared<&Library::NormExp2>(), Shared<&Library::NormLog2>(), "Exp2"},
        {kCurveExp3, Shared<&Library::NormExp3>(), Shared<&Library::NormLog3>(), "Exp3"},
        {13, identity, identity, nullptr},
        {-1, identity, identity, nullptr},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Starting from null means a call that leaves an out-parameter unset fails the comparison.
        const IFunction* forward = nullptr;
        const IFunction* inverse = nullptr;
        GetValueCurveFunctions(c.kind, forward, inverse);
        EXPECT_EQ(forward, c.forward);
        EXPECT_EQ(inverse, c.inverse);
        // A null name is turned into "<null>" on both sides, so that no std::string is ever built
        // from a null pointer.
        EXPECT_EQ(std::string(GetValueCurveName(c.kind) ? GetValueCurveName(c.kind) : "<null>"),
                  c.name ? c.name : "<null>");
    }
}

TEST(ValueCurveFunctions, MirroredKindsSwapTheirPair)
{
    for (int kind = 0; kind < kValueCurveCount; ++kind)
    {
        SCOPED_TRACE(kind);
        const IFunction* forward = nullptr;
        const IFunction* inverse = nullptr;
        const IFunction* mirroredForward = nullptr;
        const IFunction* mirroredInverse = nullptr;
        GetValueCurveFunctions(kind, forward, inverse);
        // The index 12 - kind pairs each kind with its mirror; kind 6 pairs with itself. The
        // mirror's forward function must be this kind's inverse, and the mirror's inverse must be
        // this kind's forward function.
        GetValueCurveFunctions(12 - kind, mirroredForward, mirroredInverse);
        EXPECT_EQ(forward, mirroredInverse);
        EXPECT_EQ(inverse, mirroredForward);
        // Each pair undoes itself on [0, 1].
        EXPECT_NEAR(inverse->GetValue(forward->GetValue(0.3f)), 0.3f, 1e-5f);
    }
}

} // namespace
