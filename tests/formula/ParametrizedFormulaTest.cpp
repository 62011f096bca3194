// Parametrized formulas: which names become parameters of which kind, and how setting them acts.
#include "formula/CFormulaCompiler.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Math;
using CNameIterator = Zindel::Containers::TIConstValueIterator<const char*>;

// Takes ownership of the iterator and deletes it on return. It also checks that a fresh iterator
// reports its end before First is called.
std::vector<std::string> NamesOf(CNameIterator* created)
{
    std::unique_ptr<CNameIterator> iterator(created);
    std::vector<std::string> names;
    EXPECT_TRUE(iterator->IsEnd()) << "a new iterator starts at the end";
    for (iterator->First(); !iterator->IsEnd(); iterator->Next())
    {
        names.emplace_back(iterator->GetValue());
    }
    return names;
}

// The names of the three kinds, as one text: "values | curves | surfaces".
std::string JoinNames(CNameIterator* iterator)
{
    std::string names;
    for (const std::string& name : NamesOf(iterator))
    {
        // Names keep the iterator's order and are separated by single spaces.
        names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

template <class I>
std::string ParamsOf(const TIParametrizedFunction<I>& function)
{
    // An empty kind leaves nothing between its separators, e.g. "a b |  | " for value parameters
    // only.
    return JoinNames(function.CreateParamsIterator()) + " | " +
           JoinNames(function.CreateCurveParamsIterator()) + " | " +
           JoinNames(function.CreateSurfaceParamsIterator());
}

std::unique_ptr<TIParametrizedFunction<IConstant>> Constant(const char* text)
{
    // Holds null when compilation fails, which the tests check with EXPECT_EQ(nullptr, ...).
    return std::unique_ptr<TIParametrizedFunction<IConstant>>(
        CFormulaCompiler::CompileParametrizedConstant(text));
}

std::unique_ptr<TIParametrizedFunction<IFunction>> Function(const char* text)
{
    return std::unique_ptr<TIParametrizedFunction<IFunction>>(
        CFormulaCompiler::CompileParametrizedFunction(text, "x"));
}

std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> Binary(const char* text)
{
    return std::unique_ptr<TIParametrizedFunction<IBinaryFunction>>(
        CFormulaCompiler::CompileParametrizedBinaryFunction(text, "x", "y"));
}

TEST(ParametrizedFormula, NamesBecomeParametersOfTheKindTheirUseGives)
{
    const struct
    {
        const char* text;
        const char* constant;
        const char* function;
        const char* binary;
    } cases[] = {
        {"a+b", "a b |  | ", "a b |  | ", "a b |  | "},
        {"a*a", "a |  | ", "a |  | ", "a |  | "},
        {"x", "x |  | ", " |  | ", " |  | "},
        {"y", "y |  | ", "y |  | ", " |  | "},
        {"X", "X |  | ", "X |  | ", "X |  | "},
        {"pi", " |  | ", " |  | ", " |  | "},
        {"f(x)", "x | f | ", " | f | ", " | f | "},
        {"x(2)", " | x | ", " | x | ", " | x | "},
        {"g(x, 2)", "x |  | g", " |  | g", " |  | g"},
        {"sin(x)", "x |  | ", " |  | ", " |  | "},
        {"sin(x, 1)", "x |  | sin", " |  | sin", " |  | sin"},
        {"min(x)", "x | min | ", " | min | ", " | min | "},
        {"max(a, b)", "a b |  | ", "a b |  | ", "a b |  | "},
        {"k + k(1)", "k | k | ", "k | k | ", "k | k | "},
        {"a.b+1", "a.b |  | ", "a.b |  | ", "a.b |  | "},
        {"c + b*a + c(b) + a(c) + s(b, a) + r(1, 2) + s(c, c)", "c b a | c a | s r", "c b a | c a | s r",
         "c b a | c a | s r"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto constant = Constant(c.text);
        const auto function = Function(c.text);
        const auto binary = Binary(c.text);
        ASSERT_TRUE(constant && function && binary);
        EXPECT_EQ(c.constant, ParamsOf(*constant));
        EXPECT_EQ(c.function, ParamsOf(*function));
        EXPECT_EQ(c.binary, ParamsOf(*binary));
    }
}

TEST(ParametrizedFormula, CallsWithoutOrWithTooManyArgumentsFail)
{
    // Each text fails for all three kinds, and the compile returns null.
    for (const char* text : {"f()", "h(1, 2, 3)", "f(g())", "a + h(1, 2, 3)", "f(1 % 2)", "g(1, 'a')"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(nullptr, Constant(text));
        EXPECT_EQ(nullptr, Function(text));
        EXPECT_EQ(nullptr, Binary(text));
    }
    EXPECT_EQ(nullptr, Constant(nullptr));
}

TEST(ParametrizedFormula, ValueParametersStartAtZeroAndEveryOccurrenceIsSet)
{
    const auto sum = Constant("a+b");
    ASSERT_NE(nullptr, sum);
    // Unset value parameters are 0, so a + b starts at 0, then gives 2 + 3 = 5.
    EXPECT_EQ(0.0f, sum->GetFunction()->GetValue());
    EXPECT_TRUE(sum->SetParam("a", 2.0f));
    EXPECT_TRUE(sum->SetParam("b", 3.0f));
    EXPECT_EQ(5.0f, sum->GetFunction()->GetValue());

    const auto square = Function("a*a + x");
    ASSERT_NE(nullptr, square);
    // One set covers both occurrences: with a = 3 and x = 1, 3 * 3 + 1 = 10.
    EXPECT_TRUE(square->SetParam("a", 3.0f));
    EXPECT_EQ(10.0f, square->GetFunction()->GetValue(1.0f));

    const auto surface = Binary("a*x + a*y");
    ASSERT_NE(nullptr, surface);
    EXPECT_TRUE(surface->SetParam("a", 2.0f));
    // With a = 2, x = 2 and y = 3: 2 * 2 + 2 * 3 = 10.
    EXPECT_EQ(10.0f, surface->GetFunction()->GetValue(2.0f, 3.0f));
}

TEST(ParametrizedFormula, SettingAnUnknownNameChangesNothing)
{
    const auto formula = Function("k + k(x) + s(x, 1)");
    ASSERT_NE(nullptr, formula);
    ASSERT_TRUE(formula->SetParam("k", 1.0f));
    const TFunction<& FunctionsLibrary::Abs>& abs = *TFunction<&FunctionsLibrary::Abs>::GetInstance();
    const TBinaryFunction<& FunctionsLibrary::Sum>& sum =
        *TBinaryFunction<&FunctionsLibrary::Sum>::GetInstance();
    // With k = 1, the unset curve k as identity and the unset surface s averaging, x = -2 gives 1
    // - 2 - 0.5 = -1.5.
    const float before = formula->GetFunction()->GetValue(-2.0f);
    // Each refused set returns false, and the value below shows that none of them changed the
    // formula.
    EXPECT_FALSE(formula->SetParam(nullptr, 5.0f));
    EXPECT_FALSE(formula->SetParam("", 5.0f));
    EXPECT_FALSE(formula->SetParam("K", 5.0f));
    EXPECT_FALSE(formula->SetParam("s", 5.0f)) << "a surface parameter only";
    EXPECT_FALSE(formula->SetParam("x", 5.0f)) << "the variable";
    EXPECT_FALSE(formula->SetCurveParam(nullptr, abs));
    EXPECT_FALSE(formula->SetCurveParam("s", abs));
    EXPECT_FALSE(formula->SetSurfaceParam("k", sum));
    EXPECT_FALSE(formula->SetSurfaceParam(nullptr, sum));
    EXPECT_EQ(before, formula->GetFunction()->GetValue(-2.0f));
    // A value parameter and a curve parameter of one name are set separately.
    EXPECT_TRUE(formula->SetCurveParam("k", abs));
    // Now k(-2) = abs(-2) = 2, so the value is 1 + 2 - 0.5 = 2.5.
    EXPECT_EQ(1.0f + 2.0f + (-2.0f + 1.0f) * 0.5f, formula->GetFunction()->GetValue(-2.0f));
}

TEST(ParametrizedFormula, CurvesAreIdentitiesUntilSetAndOneCloneServesEveryOccurrence)
{
    const auto formula = Function("f(x) + f(x + 1)");
    ASSERT_NE(nullptr, formula);
    // The unset f is the identity: f(-1) + f(0) = -1 + 0 = -1.
    EXPECT_EQ(-1.0f, formula->GetFunction()->GetValue(-1.0f));
    {
        // The caller's curve may go at once: the formula holds its own copy.
        const std::unique_ptr<IFunction> abs(TFunction<&FunctionsLibrary::Abs>::GetInstance()->Clone());
        EXPECT_TRUE(formula->SetCurveParam("f", *abs));
    }
    // abs gives f(-1) + f(0) = 1 + 0 = 1.
    EXPECT_EQ(1.0f, formula->GetFunction()->GetValue(-1.0f));
    // A new set replaces the copy that both occurrences share; the old copy is freed.
    EXPECT_TRUE(formula->SetCurveParam("f", *TFunction<&FunctionsLibrary::Negate>::GetInstance()));
    EXPECT_EQ(1.0f, formula->GetFunction()->GetValue(-1.0f));
    // Negate gives 1 + 0 at x = -1 and -2 - 3 = -5 at x = 2.
    EXPECT_EQ(-5.0f, formula->GetFunction()->GetValue(2.0f));

    for (const char* text : {"f(2)", "f(pi) * 0 + f(2)"})
    {
        SCOPED_TRACE(text);
        const auto constant = Constant(text);
        ASSERT_NE(nullptr, constant);
        // The unset f is the identity, so f(2) is 2 and f(pi) * 0 adds nothing.
        EXPECT_EQ(2.0f, constant->GetFunction()->GetValue());
        EXPECT_TRUE(constant->SetCurveParam("f", *TFunction<&FunctionsLibrary::Negate>::GetInstance()));
        EXPECT_EQ(-2.0f, constant->GetFunction()->GetValue());
    }
    const auto binary = Binary("f(x - y)");
    ASSERT_NE(nullptr, binary);
    EXPECT_TRUE(binary->SetCurveParam("f", *TFunction<&FunctionsLibrary::Abs>::GetInstance()));
    // abs(1 - 4) = 3.
    EXPECT_EQ(3.0f, binary->GetFunction()->GetValue(1.0f, 4.0f));
}

TEST(ParametrizedFormula, SurfacesAverageUntilSet)
{
    const auto function = Function("g(x, 2)");
    ASSERT_NE(nullptr, function);
    // The unset surface averages: (4 + 2) / 2 = 3. As the product it gives 4 * 2 = 8.
    EXPECT_EQ(3.0f, function->GetFunction()->GetValue(4.0f));
    EXPECT_TRUE(function->SetSurfaceParam("g", *TBinaryFunction<&FunctionsLibrary::Product>::GetInstance()));
    EXPECT_EQ(8.0f, function->GetFunction()->GetValue(4.0f));

    const auto constant = Constant("g(1, 2) + g(3, 4)");
    ASSERT_NE(nullptr, constant);
    // Each occurrence averages: (1 + 2) / 2 + (3 + 4) / 2. A later set replaces the earlier one,
    // so Sum follows Product.
    EXPECT_EQ(1.5f + 3.5f, constant->GetFunction()->GetValue());
    EXPECT_TRUE(constant->SetSurfaceParam("g", *TBinaryFunction<&FunctionsLibrary::Product>::GetInstance()));
    EXPECT_EQ(2.0f + 12.0f, constant->GetFunction()->GetValue());
    EXPECT_TRUE(constant->SetSurfaceParam("g", *TBinaryFunction<&FunctionsLibrary::Sum>::GetInstance()));
    EXPECT_EQ(3.0f + 7.0f, constant->GetFunction()->GetValue());

    const auto binary = Binary("sin(x, y)");
    ASSERT_NE(nullptr, binary);
    // sin with two arguments is a surface parameter, so it averages: (2 + 4) / 2 = 3. Difference
    // then gives 2 - 4 = -2.
    EXPECT_EQ(3.0f, binary->GetFunction()->GetValue(2.0f, 4.0f));
    EXPECT_TRUE(
        binary->SetSurfaceParam("sin", *TBinaryFunction<&FunctionsLibrary::Difference>::GetInstance()));
    EXPECT_EQ(-2.0f, binary->GetFunction()->GetValue(2.0f, 4.0f));
}

TEST(ParametrizedFormula, IteratorsRestartAndReset)
{
    const auto formula = Constant("b + a");
    ASSERT_NE(nullptr, formula);
    std::unique_ptr<CNameIterator> iterator(formula->CreateParamsIterator());
    // Names come in first-occurrence order, so "b + a" yields b first.
    iterator->First();
    ASSERT_FALSE(iterator->IsEnd());
    EXPECT_STREQ("b", iterator->GetValue());
    // Reset returns the iterator to its end state, and First must then be called again.
    iterator->Reset();
    EXPECT_TRUE(iterator->IsEnd());
    iterator->First();
    iterator->Next();
    EXPECT_STREQ("a", iterator->GetValue());
    iterator->Next();
    EXPECT_TRUE(iterator->IsEnd());
    // Next past the end stays at the end.
    iterator->Next();
    EXPECT_TRUE(iterator->IsEnd());
    std::unique_ptr<CNameIterator> curves(formula->CreateCurveParamsIterator());
    // With no curve parameters, First lands directly on the end.
    curves->First();
    EXPECT_TRUE(curves->IsEnd());
}

} // namespace
