// The walk that turns a formula's syntax tree into math function objects of one kind.
#pragma once

#include "formula/FormulaSyntax.h"
#include "formula/TCombinationChain.h"
#include "math/constants/CConstant.h"
#include "math/constants/CConstantBinaryFunction.h"
#include "math/constants/CConstantComposition.h"
#include "math/constants/CConstantFunction.h"
#include "math/constants/CConstantsCombination.h"
#include "math/functions/CBinaryFunctionComposition.h"
#include "math/functions/CBinaryFunctionsCombination.h"
#include "math/functions/CFunctionsCombination.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"
#include "math/functions/TFunction.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Zindel::Math
{

class CConstantFormulaBuilder;
class CFunctionFormulaBuilder;
class CBinaryFunctionFormulaBuilder;

// The classes a kind builds from constants, operators and one-argument functions, its plain builder and
// the settable constant that stands for a value parameter. Each operation takes its operands and hands
// back one object that owns them. The new object is allocated before the operands are released, so a
// failed allocation still frees them.
template <class I>
struct TFormulaKind;

template <>
struct TFormulaKind<IConstant>
{
    using CPlainBuilder = CConstantFormulaBuilder;
    using CChain = CConstantsChain;
    using CValuePlaceholder = CConstant;

    static std::unique_ptr<IConstant> MakeConstant(float value) { return std::make_unique<CConstant>(value); }

    static std::unique_ptr<IConstant> MakeCombination(std::unique_ptr<IConstant> first,
                                                      std::unique_ptr<IConstant> second,
                                                      std::unique_ptr<IBinaryFunction> combine)
    {
        return std::unique_ptr<IConstant>(
            new CConstantsCombination(first.release(), second.release(), combine.release(), 1));
    }

    static std::unique_ptr<IConstant> MakeComposition(std::unique_ptr<IFunction> function,
                                                      std::unique_ptr<IConstant> operand)
    {
        return std::unique_ptr<IConstant>(new CConstantComposition(function.release(), operand.release(), 1));
    }
};

template <>
struct TFormulaKind<IFunction>
{
    using CPlainBuilder = CFunctionFormulaBuilder;
    using CChain = CFunctionsChain;
    using CValuePlaceholder = CConstantFunction;

    static std::unique_ptr<IFunction> MakeConstant(float value)
    {
        return std::make_unique<CConstantFunction>(value);
    }

    static std::unique_ptr<IFunction> MakeCombination(std::unique_ptr<IFunction> first,
                                                      std::unique_ptr<IFunction> second,
                                                      std::unique_ptr<IBinaryFunction> combine)
    {
        return std::unique_ptr<IFunction>(
            new CFunctionsCombination(first.release(), second.release(), combine.release(), 1));
    }

    // The operand first, then the function: function(operand(x)).
    static std::unique_ptr<IFunction> MakeComposition(std::unique_ptr<IFunction> function,
                                                      std::unique_ptr<IFunction> operand)
    {
        auto composition = std::make_unique<CFunctionsComposition>(2, 1);
        composition->SetFunction(0, operand.release());
        composition->SetFunction(1, function.release());
        return composition;
    }
};

template <>
struct TFormulaKind<IBinaryFunction>
{
    using CPlainBuilder = CBinaryFunctionFormulaBuilder;
    using CChain = CBinaryFunctionsChain;
    using CValuePlaceholder = CConstantBinaryFunction;

    static std::unique_ptr<IBinaryFunction> MakeConstant(float value)
    {
        return std::make_unique<CConstantBinaryFunction>(value);
    }

    static std::unique_ptr<IBinaryFunction> MakeCombination(std::unique_ptr<IBinaryFunction> first,
                                                            std::unique_ptr<IBinaryFunction> second,
                                                            std::unique_ptr<IBinaryFunction> combine)
    {
        return std::unique_ptr<IBinaryFunction>(
            new CBinaryFunctionsCombination(first.release(), second.release(), combine.release(), 1));
    }

    static std::unique_ptr<IBinaryFunction> MakeComposition(std::unique_ptr<IFunction> function,
                                                            std::unique_ptr<IBinaryFunction> operand)
    {
        return std::unique_ptr<IBinaryFunction>(
            new CBinaryFunctionComposition(function.release(), operand.release(), 1));
    }
};

namespace FormulaNames
{

// The float nearest to pi.
constexpr float kPi = 3.1415927f;

// A new clone of the library's function of one variable of that name ("sin", "exp", ...); null for
// any other name.
std::unique_ptr<IFunction> CloneLibraryFunction(const char* name);
// "min" or "max" as a new clone of the library's function of two variables; null for any other name.
std::unique_ptr<IBinaryFunction> CloneMinMax(const char* name);
// A new clone of the library's function of two variables behind an operator node; null for other types.
std::unique_ptr<IBinaryFunction> CloneOperator(int tokenType);
// True when the text names a whole number or a decimal number; the value is read in the "C" locale.
bool ReadNumber(const char* text, float& value);

} // namespace FormulaNames

// Builds one kind (I is IConstant, IFunction or IBinaryFunction). Every result is new and belongs to the
// caller; null means the node cannot be built, and whatever was built below it has been freed. The
// builders own nothing and live on the stack of one compile.
template <class I>
class TLocalFormulaBuilder
{
public:
    using CNode = Formula::CSyntaxNode;
    using CResult = std::unique_ptr<I>;
    using CKind = TFormulaKind<I>;

    CResult Build(CNode node)
    {
        namespace F = Formula;
        switch (node.GetType())
        {
        case F::Param:
            return BuildIdentifier(node);
        case F::Negate:
            return BuildComposition(node, CloneFunction<&FunctionsLibrary::Negate>());
        case F::Not:
            return BuildComposition(node, CloneFunction<&FunctionsLibrary::Not>());
        case F::Integer:
        case F::Float:
        {
            float value = 0.0f;
            return FormulaNames::ReadNumber(node.GetText(), value) ? CKind::MakeConstant(value) : nullptr;
        }
        case F::Boolean:
            return BuildBoolean(node.GetText());
        case F::Ident:
            if (node.GetChildCount() == 1)
            {
                return BuildFunctionCall(node);
            }
            return node.GetChildCount() == 2 ? BuildBinaryFunctionCall(node) : nullptr;
        default:
            // Operators; the modulo, strings and dates have none and give null.
            return IsOperator(node) ? BuildOperators(node) : nullptr;
        }
    }

    // An operator node and the operator nodes down its first children: a * b + c - d is one run of three
    // operators over the operands a, b, c and d. A single operator builds the kind's combination; a
    // longer run builds one chain, so that no walk over the result needs a stack frame per operator and
    // a text of a million operators builds, evaluates and is destroyed like a short one. The operands are
    // built from left to right, the order in which the nested combinations would build them.
    CResult BuildOperators(CNode node)
    {
        std::vector<CNode> run;
        for (CNode link = node; IsOperator(link); link = link.GetChild(0))
        {
            if (link.GetChildCount() != 2)
            {
                return nullptr;
            }
            run.push_back(link);
        }
        if (run.size() == 1)
        {
            return BuildCombination(node, FormulaNames::CloneOperator(node.GetType()));
        }
        CResult first = Build(run.back().GetChild(0));
        if (first == nullptr)
        {
            return nullptr;
        }
        auto chain = std::make_unique<typename CKind::CChain>();
        chain->Reserve(run.size());
        chain->Start(std::move(first));
        for (auto link = run.rbegin(); link != run.rend(); ++link)
        {
            std::unique_ptr<IBinaryFunction> combine = FormulaNames::CloneOperator(link->GetType());
            if (combine == nullptr)
            {
                return nullptr;
            }
            CResult operand = Build(link->GetChild(1));
            if (operand == nullptr)
            {
                return nullptr;
            }
            chain->Append(std::move(combine), std::move(operand));
        }
        return chain;
    }

    // Both children, first then second, joined by the function.
    CResult BuildCombination(CNode node, std::unique_ptr<IBinaryFunction> combine)
    {
        if (combine == nullptr || node.GetChildCount() != 2)
        {
            return nullptr;
        }
        CResult first = Build(node.GetChild(0));
        if (first == nullptr)
        {
            return nullptr;
        }
        CResult second = Build(node.GetChild(1));
        if (second == nullptr)
        {
            return nullptr;
        }
        return CKind::MakeCombination(std::move(first), std::move(second), std::move(combine));
    }

    // A PARAM node: "pi" first, then the kind's variables.
    virtual CResult BuildIdentifier(CNode node)
    {
        const char* name = GetIdentifierName(node);
        if (name == nullptr)
        {
            return nullptr;
        }
        if (std::string_view(name) == "pi")
        {
            return CKind::MakeConstant(FormulaNames::kPi);
        }
        return BuildVariable(name);
    }

    // The function applied to the node's only child.
    virtual CResult BuildComposition(CNode node, std::unique_ptr<IFunction> function)
    {
        if (function == nullptr || node.GetChildCount() != 1)
        {
            return nullptr;
        }
        CResult operand = Build(node.GetChild(0));
        if (operand == nullptr)
        {
            return nullptr;
        }
        return CKind::MakeComposition(std::move(function), std::move(operand));
    }

    // A call with one argument of a library function.
    virtual CResult BuildFunctionCall(CNode node)
    {
        if (node.GetChildCount() != 1 || node.GetText() == nullptr)
        {
            return nullptr;
        }
        std::unique_ptr<IFunction> function = FormulaNames::CloneLibraryFunction(node.GetText());
        return function != nullptr ? BuildComposition(node, std::move(function)) : nullptr;
    }

    // "min" or "max" with two arguments.
    virtual CResult BuildBinaryFunctionCall(CNode node)
    {
        if (node.GetChildCount() != 2 || node.GetText() == nullptr)
        {
            return nullptr;
        }
        std::unique_ptr<IBinaryFunction> combine = FormulaNames::CloneMinMax(node.GetText());
        return combine != nullptr ? BuildCombination(node, std::move(combine)) : nullptr;
    }

protected:
    TLocalFormulaBuilder() = default;
    TLocalFormulaBuilder(const TLocalFormulaBuilder&) = default;
    TLocalFormulaBuilder& operator=(const TLocalFormulaBuilder&) = default;
    // Builders are never destroyed through this base.
    ~TLocalFormulaBuilder() = default;

    // A name that is neither "pi" nor malformed: the kind's variable of that name, or null.
    virtual CResult BuildVariable(const char* name) = 0;

    // The name under a PARAM node: its only child's text; null when the node has another shape.
    static const char* GetIdentifierName(CNode node)
    {
        return node.GetChildCount() == 1 ? node.GetChild(0).GetText() : nullptr;
    }

private:
    // A node of one of the infix operators, the modulo included (which builds nothing).
    static bool IsOperator(CNode node)
    {
        const int type = node.GetType();
        return type >= Formula::Or && type <= Formula::Pow;
    }

    template <UnaryLibraryFunction F>
    static std::unique_ptr<IFunction> CloneFunction()
    {
        return std::unique_ptr<IFunction>(TFunction<F>::GetInstance()->Clone());
    }

    static CResult BuildBoolean(const char* text)
    {
        if (text == nullptr)
        {
            return nullptr;
        }
        const std::string_view value(text);
        if (value == "true" || value == "false")
        {
            return CKind::MakeConstant(value == "true" ? 1.0f : 0.0f);
        }
        return nullptr;
    }
};

} // namespace Zindel::Math
