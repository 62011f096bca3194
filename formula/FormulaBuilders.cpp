// The plain builders' variables and the names and numbers that every builder reads.
#include "formula/FormulaBuilders.h"

#include "core/string/StringFunctions.h"
#include "math/functions/TBinaryFunction.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace Zindel::Math
{

namespace
{

// The empty name matches no identifier: identifiers have at least one character.
bool IsVariable(const Core::CCharString& variable, const char* name)
{
    // A CCharString built from a null name holds the empty name, so the length check alone makes
    // such a builder reject every identifier.
    return variable.GetLength() > 0 && variable == name;
}

// Pairs a name with a shared library instance; lookups hand out clones of the instance, never the
// instance itself.
template <class TObject>
struct CNamedObject
{
    const char* name;
    const TObject* object;
};

} // namespace

CConstantFormulaBuilder::CResult CConstantFormulaBuilder::BuildVariable(const char*)
{
    // A constant has no variables, so every name that reaches this builder is rejected with null.
    return nullptr;
}

CFunctionFormulaBuilder::CResult CFunctionFormulaBuilder::BuildVariable(const char* name)
{
    if (IsVariable(m_variable, name))
    {
        // Each match clones the shared identity, so no two trees ever share a node and the caller
        // owns what it gets.
        return CResult(TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone());
    }
    return nullptr;
}

CBinaryFunctionFormulaBuilder::CResult CBinaryFunctionFormulaBuilder::BuildVariable(const char* name)
{
    // The first name is tested before the second, and that order is why the first argument wins
    // when both names are equal.
    if (IsVariable(m_first, name))
    {
        return CResult(TBinaryFunction<&FunctionsLibrary::X>::GetInstance()->Clone());
    }
    if (IsVariable(m_second, name))
    {
        return CResult(TBinaryFunction<&FunctionsLibrary::Y>::GetInstance()->Clone());
    }
    return nullptr;
}

namespace FormulaNames
{

std::unique_ptr<IFunction> CloneLibraryFunction(const char* name)
{
    using namespace FunctionsLibrary;
    // Built once, on the first call; the lookup compares names exactly and is case-sensitive, so
    // "Exp" finds nothing.
    static const CNamedObject<IFunction> kFunctions[] = {
        {"exp", TFunction<&Exp>::GetInstance()},   {"log", TFunction<&Log>::GetInstance()},
        {"cosh", TFunction<&Cosh>::GetInstance()}, {"sinh", TFunction<&Sinh>::GetInstance()},
        {"tanh", TFunction<&Tanh>::GetInstance()}, {"sqrt", TFunction<&SquareRoot>::GetInstance()},
        {"cos", TFunction<&Cos>::GetInstance()},   {"sin", TFunction<&Sin>::GetInstance()},
        {"tan", TFunction<&Tan>::GetInstance()},   {"floor", TFunction<&Floor>::GetInstance()},
        {"ceil", TFunction<&Ceil>::GetInstance()}, {"round", TFunction<&Round>::GetInstance()},
        {"abs", TFunction<&Abs>::GetInstance()},
    };
    // A null name gives null without scanning the table.
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const auto& function : kFunctions)
    {
        if (std::strcmp(function.name, name) == 0)
        {
            // The caller owns the clone; the table's instance stays shared.
            return std::unique_ptr<IFunction>(function.object->Clone());
        }
    }
    return nullptr;
}

std::unique_ptr<IBinaryFunction> CloneMinMax(const char* name)
{
    // Only the exact names "min" and "max" match; any other name, or null, gives null.
    if (name != nullptr && std::strcmp(name, "min") == 0)
    {
        return std::unique_ptr<IBinaryFunction>(
            TBinaryFunction<&FunctionsLibrary::Min>::GetInstance()->Clone());
    }
    if (name != nullptr && std::strcmp(name, "max") == 0)
    {
        return std::unique_ptr<IBinaryFunction>(
            TBinaryFunction<&FunctionsLibrary::Max>::GetInstance()->Clone());
    }
    return nullptr;
}

std::unique_ptr<IBinaryFunction> CloneOperator(int tokenType)
{
    using namespace FunctionsLibrary;
    // Maps a token type to its operator; a token type with no entry here, such as Mod, gives null.
    static const struct
    {
        int type;
        const IBinaryFunction* object;
    } kOperators[] = {
        {Formula::Or, TBinaryFunction<&Or>::GetInstance()},
        {Formula::And, TBinaryFunction<&And>::GetInstance()},
        {Formula::Equals, TBinaryFunction<&Equality>::GetInstance()},
        {Formula::NotEquals, TBinaryFunction<&NotEqual>::GetInstance()},
        {Formula::LowerThan, TBinaryFunction<&LowerThan>::GetInstance()},
        {Formula::LowerThanEqual, TBinaryFunction<&LowerThanEqual>::GetInstance()},
        {Formula::GreaterThan, TBinaryFunction<&GreaterThan>::GetInstance()},
        {Formula::GreaterThanEqual, TBinaryFunction<&GreaterThanEqual>::GetInstance()},
        {Formula::Plus, TBinaryFunction<&Sum>::GetInstance()},
        {Formula::Minus, TBinaryFunction<&Difference>::GetInstance()},
        {Formula::Mult, TBinaryFunction<&Product>::GetInstance()},
        {Formula::Div, TBinaryFunction<&Division>::GetInstance()},
        {Formula::Pow, TBinaryFunction<&Power>::GetInstance()},
    };
    // A linear search that takes the first entry whose type matches.
    for (const auto& entry : kOperators)
    {
        if (entry.type == tokenType)
        {
            return std::unique_ptr<IBinaryFunction>(entry.object->Clone());
        }
    }
    return nullptr;
}

bool ReadNumber(const char* text, float& value)
{
    // For example, a parsed 1e39 is above FLT_MAX and is stored as positive infinity, and -1e39 as
    // negative infinity; numbers within the range are narrowed to float.
    double number = 0.0;
    // A result of zero or less from ParseDouble counts as a failure, and value is then left
    // untouched.
    if (Core::ParseDouble(text, number) <= 0)
    {
        return false;
    }
    // Beyond the float range the value is the infinity of its sign, as the conversion would give.
    value = std::fabs(number) > FLT_MAX ? std::copysign(HUGE_VALF, static_cast<float>(number))
                                        : static_cast<float>(number);
    return true;
}

} // namespace FormulaNames
} // namespace Zindel::Math
