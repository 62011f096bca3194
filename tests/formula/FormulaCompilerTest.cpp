// The formula compiler: what each kind builds and evaluates, and every way a compile fails.
#include "formula/CFormulaCompiler.h"
#include "formula/FormulaSyntax.h"
#include "math/functions/FunctionsLibrary.h"
#include "support/AllocationCounter.h"
#include "support/RunOnSmallStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Math;

// One result kind: compiles a text and evaluates it at (x, y); nothing when the compile fails.
struct CKind
{
    const char* name;
    std::function<std::optional<float>(const char* text, float x, float y)> evaluate;
};

template <class T>
std::optional<float> ValueOf(T* compiled, const std::function<float(const T&)>& read)
{
    std::unique_ptr<T> owner(compiled);
    return owner != nullptr ? std::optional<float>(read(*owner)) : std::nullopt;
}

const CKind kConstant{"constant", [](const char* text, float, float)
                      {
                          return ValueOf<IConstant>(CFormulaCompiler::CompileConstant(text),
                                                    [](const IConstant& c) { return c.GetValue(); });
                      }};
const CKind kFunction{"function of x", [](const char* text, float x, float)
                      {
                          return ValueOf<IFunction>(CFormulaCompiler::CompileFunction(text, "x"),
                                                    [x](const IFunction& f) { return f.GetValue(x); });
                      }};
// There is no plain compile of two variables: the parametrized one without parameters stands for it.
const CKind kBinary{"function of x and y", [](const char* text, float x, float y)
                    {
                        using CCompiled = TIParametrizedFunction<IBinaryFunction>;
                        return ValueOf<CCompiled>(
                            CFormulaCompiler::CompileParametrizedBinaryFunction(text, "x", "y"),
                            [x, y](const CCompiled& f) { return f.GetFunction()->GetValue(x, y); });
                    }};
const CKind* const kKinds[] = {&kConstant, &kFunction, &kBinary};

TEST(FormulaCompiler, ConstantFormulasGiveTheSameValueInEveryKind)
{
    const struct
    {
        const char* text;
        float value;
    } cases[] = {
        {"pi", 3.1415927f},   {"2^10", 1024.0f},      {"2^3^2", 64.0f},     {"1+2", 3.0f},
        {".5", 0.5f},         {"true", 1.0f},         {"false", 0.0f},      {"-3", -3.0f},
        {"!0", 1.0f},         {"!2", 0.0f},           {"10 - 2 - 3", 5.0f}, {"7/2", 3.5f},
        {"2*3+4", 10.0f},     {"(2+3)*4", 20.0f},     {"-2^2", 4.0f},       {"1 < 2", 1.0f},
        {"2 <= 1", 0.0f},     {"3 > 2", 1.0f},        {"2 >= 3", 0.0f},     {"1 = 1", 1.0f},
        {"1 <> 1", 0.0f},     {"1 and 0", 0.0f},      {"0 or 2", 1.0f},     {"not 0 && 1", 1.0f},
        {"min(4, 3)", 3.0f},  {"max(4, 3)", 4.0f},    {"sqrt(16)", 4.0f},   {"abs(-2)", 2.0f},
        {"round(2.5)", 3.0f}, {"floor(-1.5)", -2.0f}, {"ceil(1.2)", 2.0f},  {"exp(0)", 1.0f},
        {"log(1)", 0.0f},     {"cos(0)", 1.0f},       {"sin(0)", 0.0f},     {"tan(0)", 0.0f},
        {"cosh(0)", 1.0f},    {"sinh(0)", 0.0f},      {"tanh(0)", 0.0f},    {"16777217", 16777216.0f},
    };
    for (const CKind* kind : kKinds)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(kind->name) + ": " + c.text);
            const std::optional<float> value = kind->evaluate(c.text, 5.0f, 7.0f);
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(c.value, *value);
        }
    }
}

TEST(FormulaCompiler, DivisionByZeroCompilesAndGivesWhatTheLibraryGives)
{
    for (const CKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->name);
        EXPECT_EQ(INFINITY, kind->evaluate("1/0", 0.0f, 0.0f));
        EXPECT_TRUE(std::isnan(kind->evaluate("0/0", 0.0f, 0.0f).value_or(0.0f)));
        EXPECT_EQ(INFINITY, kind->evaluate("99999999999999999999999999999999999999999", 0.0f, 0.0f));
    }
}

TEST(FormulaCompiler, FormulasThatNoBuilderBuildsFailInEveryKind)
{
    const char* const texts[] = {
        nullptr,      "",    "7 % 2", "'text'",   "#2024-01-01#", "max(1, 2, 3)",
        "h(1, 2, 3)", "f()", "sin()", "sin('a')", "min(1, 'a')",  "'a' + 1",
        "1 + #d#",    "--1", "1 ? 2", "1 +",      "\xe9",         "f(1 % 2)",
    };
    for (const CKind* kind : kKinds)
    {
        for (const char* text : texts)
        {
            SCOPED_TRACE(std::string(kind->name) + ": " + (text != nullptr ? text : "<null>"));
            EXPECT_FALSE(kind->evaluate(text, 1.0f, 2.0f).has_value());
        }
    }
}

TEST(FormulaCompiler, PlainBuildersRejectUnknownNamesAndArities)
{
    const char* const texts[] = {"min(x)", "max(2)", "sin(1, 2)", "f(1)", "g(1, 2)",
                                 "pi(1)",  "PI",     "Pi",        "a"};
    for (const CKind* kind : {&kConstant, &kFunction})
    {
        for (const char* text : texts)
        {
            SCOPED_TRACE(std::string(kind->name) + ": " + text);
            EXPECT_FALSE(kind->evaluate(text, 1.0f, 2.0f).has_value());
        }
    }
}

TEST(FormulaCompiler, VariablesAreMatchedByExactName)
{
    const struct
    {
        const CKind* kind;
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {&kConstant, "x", std::nullopt}, {&kFunction, "x", 5.0f},
        {&kFunction, "X", std::nullopt}, {&kFunction, "-x", -5.0f},
        {&kFunction, "!x", 0.0f},        {&kFunction, "pi+x", 3.1415927f + 5.0f},
        {&kFunction, "min(x, 2)", 2.0f}, {&kFunction, "max(x, 2)", 5.0f},
        {&kFunction, "y", std::nullopt}, {&kFunction, "x(2)", std::nullopt},
        {&kBinary, "x - y", -2.0f},      {&kBinary, "x * 10 + y", 57.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind->name) + ": " + c.text);
        EXPECT_EQ(c.value, c.kind->evaluate(c.text, 5.0f, 7.0f));
    }
    std::unique_ptr<IFunction> logicalNot(CFormulaCompiler::CompileFunction("!x", "x"));
    ASSERT_NE(nullptr, logicalNot);
    EXPECT_EQ(1.0f, logicalNot->GetValue(0.0f));
}

TEST(FormulaCompiler, TheVariableNameIsTheCallers)
{
    std::unique_ptr<IFunction> function(CFormulaCompiler::CompileFunction("t+1", "t"));
    ASSERT_NE(nullptr, function);
    EXPECT_EQ(3.0f, function->GetValue(2.0f));
    EXPECT_EQ(nullptr, std::unique_ptr<IFunction>(CFormulaCompiler::CompileFunction("x+1", "t")));
    // A null name is empty and matches nothing; "pi" is never a variable.
    EXPECT_EQ(nullptr, std::unique_ptr<IFunction>(CFormulaCompiler::CompileFunction("x", nullptr)));
    std::unique_ptr<IFunction> pi(CFormulaCompiler::CompileFunction("pi", "pi"));
    ASSERT_NE(nullptr, pi);
    EXPECT_EQ(3.1415927f, pi->GetValue(1.0f));

    // With equal names the first variable wins.
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> same(
        CFormulaCompiler::CompileParametrizedBinaryFunction("v", "v", "v"));
    ASSERT_NE(nullptr, same);
    EXPECT_EQ(2.0f, same->GetFunction()->GetValue(2.0f, 9.0f));
}

// A decimal-comma locale for the test's duration, when the machine has one.
class FormulaCompilerInCommaLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        m_previous = previous != nullptr ? previous : "C";
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        {
            GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/deps makes it)";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_F(FormulaCompilerInCommaLocale, NumbersAreReadWithAPoint)
{
    for (const CKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->name);
        EXPECT_EQ(2.75f, kind->evaluate("2.25 + .5", 0.0f, 0.0f));
    }
}

// Where a piece of a test runs: on the test's own stack, and on a secondary thread's small stack.
struct CStack
{
    const char* name;
    std::function<bool(const std::function<void()>&)> run;
};
const CStack kStacks[] = {
    {"main stack",
     [](const std::function<void()>& work)
     {
         work();
         return true;
     }},
    {"512 KB thread stack",
     [](const std::function<void()>& work) { return TestSupport::RunOnSmallStack(work); }},
};

uint32_t FloatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A long formula and its value: a first number, then runs of one term repeated, each term applied to the
// value so far from left to right in float.
class CLongFormula
{
public:
    explicit CLongFormula(float first) : m_text(FormatNumber(first)), m_value(first) {}

    CLongFormula& Then(const std::string& term, int count, const std::function<float(float)>& step)
    {
        m_text.reserve(m_text.size() + term.size() * static_cast<size_t>(count));
        for (int index = 0; index < count; ++index)
        {
            m_text += term;
            m_value = step(m_value);
        }
        return *this;
    }

    const std::string& GetText() const { return m_text; }
    float GetValue() const { return m_value; }

private:
    static std::string FormatNumber(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
        return text;
    }

    std::string m_text;
    float m_value;
};

// Runs of operators are built, evaluated and destroyed without a stack frame per operator, and give
// what evaluating from left to right in float gives: the value of the nested combinations, bit for bit,
// not that of a regrouped sum.
TEST(FormulaCompiler, LongRunsOfOperatorsEvaluateFromTheLeftOnASmallStack)
{
    // 2^24 + 1 rounds back to 2^24, so adding ones one at a time never moves it; adding them up first
    // would.
    const struct
    {
        const char* name;
        CLongFormula formula;
    } cases[] = {
        {"ones after 2^24", CLongFormula(16777216.0f).Then("+1", 12000, [](float v) { return v + 1.0f; })},
        {"tenths", CLongFormula(0.5f).Then("+0.1", 4000, [](float v) { return v + 0.1f; })},
        {"sums of products", CLongFormula(0.5f).Then("-0.3*0.7+1.1/3", 2000,
                                                     [](float v)
                                                     {
                                                         const float product = 0.3f * 0.7f;
                                                         const float quotient = 1.1f / 3.0f;
                                                         return (v - product) + quotient;
                                                     })},
        // One run down through three levels: powers, then products and quotients, then sums.
        {"levels", CLongFormula(0.5f)
                       .Then("^1", 1000, [](float v) { return v; })
                       .Then("*1.1/1.3", 1000, [](float v) { return v * 1.1f / 1.3f; })
                       .Then("+0.7-0.2", 1000, [](float v) { return v + 0.7f - 0.2f; })},
        {"comparisons", CLongFormula(2.0f)
                            .Then("<1", 2000, [](float v) { return v < 1.0f ? 1.0f : 0.0f; })
                            .Then("=0", 2000, [](float v) { return v == 0.0f ? 1.0f : 0.0f; })},
    };
    for (const CStack& stack : kStacks)
    {
        SCOPED_TRACE(stack.name);
        const bool ran = stack.run(
            [&]
            {
                for (const auto& c : cases)
                {
                    SCOPED_TRACE(c.name);
                    for (const CKind* kind : kKinds)
                    {
                        SCOPED_TRACE(kind->name);
                        const std::optional<float> value =
                            kind->evaluate(c.formula.GetText().c_str(), 0.5f, 0.0f);
                        ASSERT_TRUE(value.has_value());
                        EXPECT_EQ(FloatBits(c.formula.GetValue()), FloatBits(*value));
                    }
                }
            });
        EXPECT_TRUE(ran);
    }
}

// The longest text a skin attribute is expected to hold, in time linear in its length (a sanitizer
// build takes seconds, so one kind stands for all).
TEST(FormulaCompiler, AMebibyteOfOnesCompilesOnASmallStack)
{
    const CLongFormula ones = CLongFormula(1.0f).Then("+1", (1 << 19) - 2, [](float v) { return v + 1.0f; });
    ASSERT_LE(ones.GetText().size(), 1u << 20);
    const bool ran = TestSupport::RunOnSmallStack(
        [&ones] { EXPECT_EQ(ones.GetValue(), kConstant.evaluate(ones.GetText().c_str(), 0.0f, 0.0f)); });
    EXPECT_TRUE(ran);
}

// The parameters that the parametrized kinds below are given: the value a, the curve f(v) = v / 2 and
// the surface g(u, v) = u - v; names that are variables of the plain kinds (x, y) are given as values
// where they are parameters.
constexpr float kA = 0.25f;
constexpr float kX = 0.75f;
constexpr float kY = 0.5f;

template <class I>
std::optional<float> ValueWithParameters(TIParametrizedFunction<I>* compiled,
                                         const std::function<float(const I&)>& read)
{
    std::unique_ptr<TIParametrizedFunction<I>> owner(compiled);
    if (owner == nullptr)
    {
        return std::nullopt;
    }
    std::unique_ptr<IFunction> half(CFormulaCompiler::CompileFunction("x / 2", "x"));
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> minus(
        CFormulaCompiler::CompileParametrizedBinaryFunction("x - y", "x", "y"));
    if (half == nullptr || minus == nullptr)
    {
        ADD_FAILURE() << "the parameters do not compile";
        return std::nullopt;
    }
    // A name that the formula does not use is refused, which changes nothing.
    owner->SetParam("a", kA);
    owner->SetParam("x", kX);
    owner->SetParam("y", kY);
    owner->SetCurveParam("f", *half);
    owner->SetSurfaceParam("g", *minus->GetFunction());
    return read(*owner->GetFunction());
}

// The names a nested formula uses, and so the kinds that build it.
enum class ENames
{
    kNone,
    kX,
    kXAndY,
    kParameters,
};

struct CNestingKind
{
    const char* name;
    ENames takes;
    // Compiles the text and evaluates it at (kX, kY).
    std::function<std::optional<float>(const char* text)> evaluate;
};

const CNestingKind kNestingKinds[] = {
    {"constant", ENames::kNone, [](const char* text) { return kConstant.evaluate(text, kX, kY); }},
    {"function of x", ENames::kX, [](const char* text) { return kFunction.evaluate(text, kX, kY); }},
    {"parametrized constant", ENames::kParameters,
     [](const char* text)
     {
         return ValueWithParameters<IConstant>(CFormulaCompiler::CompileParametrizedConstant(text),
                                               [](const IConstant& c) { return c.GetValue(); });
     }},
    {"parametrized function of x", ENames::kParameters,
     [](const char* text)
     {
         return ValueWithParameters<IFunction>(CFormulaCompiler::CompileParametrizedFunction(text, "x"),
                                               [](const IFunction& f) { return f.GetValue(kX); });
     }},
    {"parametrized function of x and y", ENames::kParameters,
     [](const char* text)
     {
         return ValueWithParameters<IBinaryFunction>(
             CFormulaCompiler::CompileParametrizedBinaryFunction(text, "x", "y"),
             [](const IBinaryFunction& f) { return f.GetValue(kX, kY); });
     }},
};

// The deepest texts the limit lets through parse, build, evaluate and are destroyed on a secondary
// thread's small stack in every build, with the value that applying each level in float from the
// innermost out gives; one level more fails without harm.
TEST(FormulaCompiler, NestingUpToTheLimitFitsASmallStackAndDeeperFailsCleanly)
{
    namespace L = FunctionsLibrary;
    using Formula::kMaxNesting;
    const struct
    {
        const char* name;
        ENames uses;
        // Repeated from the outside in until the parentheses nest kMaxNesting deep.
        std::vector<std::string> openings;
        const char* innermost;
        float innermostValue;
        // The value of a level (the index of its opening) around the value inside it.
        std::function<float(size_t opening, float inside)> level;
    } cases[] = {
        {"parentheses",
         ENames::kNone,
         {"(1+"},
         "pi",
         3.1415927f,
         [](size_t, float v) { return L::Sum(1.0f, v); }},
        {"unary minus and abs",
         ENames::kX,
         {"-(", "abs("},
         "x",
         kX,
         [](size_t opening, float v) { return opening == 0 ? L::Negate(v) : L::Abs(v); }},
        {"sines", ENames::kX, {"sin("}, "x", kX, [](size_t, float v) { return L::Sin(v); }},
        {"calls of two arguments",
         ENames::kXAndY,
         {"max(x - 1, "},
         "y",
         kY,
         [](size_t, float v) { return L::Max(L::Difference(kX, 1.0f), v); }},
        {"every level of the grammar",
         ENames::kNone,
         {"1 or 1 and 1 = 1 < 1 + 1 * 1 ^ -sin("},
         "pi",
         3.1415927f,
         [](size_t, float v)
         {
             const float power = L::Power(1.0f, L::Negate(L::Sin(v)));
             return L::Or(1.0f, L::And(1.0f, L::Equality(1.0f, L::LowerThan(1.0f, L::Sum(1.0f, power)))));
         }},
        {"parameters of every kind",
         ENames::kParameters,
         {"f(a + g(x, "},
         "y",
         kY,
         [](size_t, float v) { return L::Division(L::Sum(kA, L::Difference(kX, v)), 2.0f); }},
    };
    for (const auto& c : cases)
    {
        std::string text;
        std::vector<size_t> levels;
        for (int depth = 0; depth < kMaxNesting;)
        {
            const size_t opening = levels.size() % c.openings.size();
            text += c.openings[opening];
            levels.push_back(opening);
            depth +=
                static_cast<int>(std::count(c.openings[opening].begin(), c.openings[opening].end(), '('));
        }
        ASSERT_EQ(kMaxNesting, Formula::GetNestingDepth((text + c.innermost).c_str())) << c.name;
        text += c.innermost + std::string(static_cast<size_t>(kMaxNesting), ')');
        float value = c.innermostValue;
        for (auto opening = levels.rbegin(); opening != levels.rend(); ++opening)
        {
            value = c.level(*opening, value);
        }
        const std::string deeper = "(" + text + ")";
        for (const CStack& stack : kStacks)
        {
            SCOPED_TRACE(std::string(c.name) + " on the " + stack.name);
            const bool ran = stack.run(
                [&]
                {
                    for (const CNestingKind& kind : kNestingKinds)
                    {
                        if (kind.takes < c.uses)
                        {
                            continue;
                        }
                        SCOPED_TRACE(kind.name);
                        const std::optional<float> compiled = kind.evaluate(text.c_str());
                        ASSERT_TRUE(compiled.has_value());
                        EXPECT_EQ(FloatBits(value), FloatBits(*compiled));
                        EXPECT_FALSE(kind.evaluate(deeper.c_str()).has_value());
                    }
                });
            EXPECT_TRUE(ran);
        }
    }
    const std::string far = std::string(100000, '(') + "1" + std::string(100000, ')');
    for (const CNestingKind& kind : kNestingKinds)
    {
        SCOPED_TRACE(kind.name);
        EXPECT_TRUE(
            TestSupport::RunOnSmallStack([&] { EXPECT_FALSE(kind.evaluate(far.c_str()).has_value()); }));
    }
}

TEST(FormulaCompiler, ControlAndNonAsciiBytesAreRejectedWithoutHarm)
{
    std::string bytes;
    for (int c = 1; c < 256; ++c)
    {
        bytes += static_cast<char>(c);
    }
    for (const CKind* kind : kKinds)
    {
        SCOPED_TRACE(kind->name);
        EXPECT_FALSE(kind->evaluate(bytes.c_str(), 0.0f, 0.0f).has_value());
        EXPECT_FALSE(kind->evaluate("\x01\x02\x1b", 0.0f, 0.0f).has_value());
    }
}

// Fails each allocation of a compile in turn: every attempt gives null and leaks nothing (the leak
// checker of the sanitizer build sees the rest), and the compile succeeds once nothing fails.
TEST(FormulaCompiler, AFailedAllocationGivesNullAndFreesEverything)
{
    const char* const text = "max(a, 2) * f(x) + g(x, y) - sin(k) / (1 < 2)";
    for (long failing = 0;; ++failing)
    {
        ZindelTesting::FailThreadAllocationAfter(failing);
        const long before = ZindelTesting::ThreadAllocations();
        std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> compiled(
            CFormulaCompiler::CompileParametrizedBinaryFunction(text, "x", "y"));
        const long made = ZindelTesting::ThreadAllocations() - before;
        ZindelTesting::FailThreadAllocationAfter(-1);
        if (made <= failing)
        {
            ASSERT_NE(nullptr, compiled) << "nothing failed";
            EXPECT_GT(failing, 10);
            break;
        }
        ASSERT_EQ(nullptr, compiled) << "allocation " << failing << " failed";
    }
    for (long failing = 0; failing < 40; ++failing)
    {
        ZindelTesting::FailThreadAllocationAfter(failing);
        std::unique_ptr<IFunction> compiled(CFormulaCompiler::CompileFunction("sin(x) * 0.5 + 0.5", "x"));
        ZindelTesting::FailThreadAllocationAfter(-1);
        if (compiled != nullptr)
        {
            EXPECT_EQ(0.5f, compiled->GetValue(0.0f));
        }
    }
}

TEST(FormulaCompiler, EvaluationAllocatesNothing)
{
    std::unique_ptr<IFunction> function(CFormulaCompiler::CompileFunction("sin(x)*0.5+0.5 + max(x, 1)", "x"));
    ASSERT_NE(nullptr, function);
    const long before = ZindelTesting::ThreadAllocations();
    float sum = 0.0f;
    for (int step = 0; step < 100; ++step)
    {
        sum += function->GetValue(static_cast<float>(step));
    }
    EXPECT_EQ(before, ZindelTesting::ThreadAllocations());
    EXPECT_GT(sum, 0.0f);
}

} // namespace
