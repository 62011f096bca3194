// Fuzzes the formula compiler as skins reach it: every result kind, evaluated at a few points, and the
// parametrized kinds with their names set. Properties: a kind that compiles a text agrees with the
// others that must compile it too, a copy evaluates like its original, and nothing recurses with the
// length of the text.
#include "FuzzSupport.h"

#include "formula/CFormulaCompiler.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"
#include "support/EvaluateAt.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Zindel::Math;

namespace
{

const float kPoints[][2] = {{0.0f, 0.0f}, {0.5f, -2.0f}, {-3.25f, 1.0f}, {1e6f, 7.0f}};

// Equal, or both not a number (whose payloads may differ).
bool Same(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

using ZindelTesting::At;

// The function's value at each point, and a copy's.
template <class I>
std::vector<float> Values(const I& function)
{
    const std::unique_ptr<I> copy(function.Clone());
    FuzzSupport::Check(copy != nullptr, "a formula copies");
    std::vector<float> values;
    for (const auto& point : kPoints)
    {
        const float value = At(function, point[0], point[1]);
        FuzzSupport::Check(Same(value, At(*copy, point[0], point[1])), "a copy evaluates like its original");
        values.push_back(value);
    }
    return values;
}

bool SameValues(const std::vector<float>& a, const std::vector<float>& b)
{
    for (size_t index = 0; index < a.size() && index < b.size(); ++index)
    {
        if (!Same(a[index], b[index]))
        {
            return false;
        }
    }
    return a.size() == b.size();
}

std::vector<std::string> Names(Zindel::Containers::TIConstValueIterator<const char*>* created)
{
    const std::unique_ptr<Zindel::Containers::TIConstValueIterator<const char*>> names(created);
    std::vector<std::string> result;
    for (names->First(); !names->IsEnd(); names->Next())
    {
        result.emplace_back(names->GetValue());
    }
    return result;
}

// Sets every name the formula lists (values, curves and surfaces) and evaluates it; without names the
// values must be those of the plain kind.
template <class I>
void SetAndEvaluate(TIParametrizedFunction<I>* created, const std::vector<float>* plain)
{
    const std::unique_ptr<TIParametrizedFunction<I>> formula(created);
    if (formula == nullptr)
    {
        FuzzSupport::Check(plain == nullptr, "what the plain kind compiles, the parametrized kind compiles");
        return;
    }
    const std::vector<float> unset = Values(*formula->GetFunction());
    if (plain != nullptr)
    {
        FuzzSupport::Check(SameValues(*plain, unset), "the parametrized kind gives the plain kind's values");
    }
    float value = 0.25f;
    for (const std::string& name : Names(formula->CreateParamsIterator()))
    {
        FuzzSupport::Check(formula->SetParam(name.c_str(), value), "a listed value parameter is set");
        value *= -3.0f;
    }
    for (const std::string& name : Names(formula->CreateCurveParamsIterator()))
    {
        FuzzSupport::Check(
            formula->SetCurveParam(name.c_str(), *TFunction<&FunctionsLibrary::Sin>::GetInstance()),
            "a listed curve parameter is set");
    }
    for (const std::string& name : Names(formula->CreateSurfaceParamsIterator()))
    {
        FuzzSupport::Check(formula->SetSurfaceParam(
                               name.c_str(), *TBinaryFunction<&FunctionsLibrary::Product>::GetInstance()),
                           "a listed surface parameter is set");
    }
    FuzzSupport::Check(!formula->SetParam(nullptr, 1.0f), "a null name is no parameter");
    Values(*formula->GetFunction());
}

int Target(const uint8_t* data, size_t size)
{
    // Skins hand the compiler NUL-terminated attribute texts.
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    const std::unique_ptr<IConstant> constant(CFormulaCompiler::CompileConstant(text.c_str()));
    const std::unique_ptr<IFunction> function(CFormulaCompiler::CompileFunction(text.c_str(), "x"));
    std::vector<float> constantValues;
    std::vector<float> functionValues;
    if (constant != nullptr)
    {
        constantValues = Values(*constant);
        FuzzSupport::Check(function != nullptr, "a constant formula is a function of x too");
    }
    if (function != nullptr)
    {
        functionValues = Values(*function);
        if (constant != nullptr)
        {
            FuzzSupport::Check(SameValues(constantValues, functionValues),
                               "a constant formula gives its value at every x");
        }
    }
    SetAndEvaluate(CFormulaCompiler::CompileParametrizedConstant(text.c_str()),
                   constant != nullptr ? &constantValues : nullptr);
    SetAndEvaluate(CFormulaCompiler::CompileParametrizedFunction(text.c_str(), "x"),
                   function != nullptr ? &functionValues : nullptr);
    SetAndEvaluate(CFormulaCompiler::CompileParametrizedBinaryFunction(text.c_str(), "x", "y"), nullptr);
    return 0;
}

std::string Repeated(const std::string& first, const std::string& term, int count)
{
    std::string text = first;
    for (int index = 0; index < count; ++index)
    {
        text += term;
    }
    return text;
}

std::vector<std::string> Seeds()
{
    return {
        "pi",
        "2^10",
        "2^3^2",
        "-x^2",
        "a--b",
        "!x == 0 and x <> 1 or x >= 2",
        "sin(x)*0.5+0.5",
        "min(x, 2) + max(1, x) - abs(-x) / sqrt(4)",
        "exp(log(cosh(sinh(tanh(cos(tan(floor(ceil(round(x))))))))))",
        "gain * shape(x) + offset * x",
        "k + k(1) + g(x, 2) + sin(x, 1)",
        "a.b+1",
        "x y",
        "'it\\'s' + #2024-01-01#",
        "7 % 2",
        ".5 + 1.25 - 3",
        "1/0",
        "true and false or not true",
        "(((((x)))))",
        "band.gain * (1 - band.q) < 0.5",
        // Long runs of operators are in the regression corpus; short ones mutate faster.
        Repeated("1", "+1", 40),
        Repeated("x", "*0.5-y/3+1", 20),
        Repeated("", "-(", 256) + "pi" + std::string(256, ')'),
    };
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
