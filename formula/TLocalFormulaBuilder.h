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
#include <utility>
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
// caller; null means the tree cannot be built, and whatever was built of it has been freed. The walk
// keeps the nodes it is inside of on a stack of its own, not in stack frames, so a tree as deep as the
// recogniser lets through builds on a secondary thread's small stack. The builders own nothing and live
// on the stack of one compile.
template <class I>
class TLocalFormulaBuilder
{
public:
    using CNode = Formula::CSyntaxNode;
    using CResult = std::unique_ptr<I>;
    using CKind = TFormulaKind<I>;

    // Builds the node's tree depth first, the children from left to right, each object that a node
    // needs besides its children (a function, an operator, a parameter) before its children: the order
    // in which the parameters of a parametrized formula are made.
    CResult Build(CNode root)
    {
        std::vector<CPending> pending;
        CResult result;
        if (!Enter(root, pending, result))
        {
            return nullptr;
        }
        while (!pending.empty())
        {
            CPending& open = pending.back();
            // A child just built: a leaf, or a node finished.
            if (result != nullptr && !Take(open, std::move(result)))
            {
                return nullptr;
            }
            CNode child;
            if (!NextChild(open, child))
            {
                return nullptr;
            }
            if (child.IsNull())
            {
                result = Finish(open);
                pending.pop_back();
                if (result == nullptr)
                {
                    return nullptr;
                }
                continue;
            }
            if (!Enter(child, pending, result))
            {
                return nullptr;
            }
        }
        return result;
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

    // The function that a call with one argument applies: a library function, or null.
    virtual std::unique_ptr<IFunction> GetCallFunction(const char* name)
    {
        return FormulaNames::CloneLibraryFunction(name);
    }

    // The function that joins a call's two arguments: "min" or "max", or null.
    virtual std::unique_ptr<IBinaryFunction> GetCallCombination(const char* name)
    {
        return FormulaNames::CloneMinMax(name);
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
    // A node being built, whose children are built one after the other. A composition applies
    // `function` to its only child; a combination joins its two children by `combine`; a run of
    // operators (`run`, from the last operator down to the first) folds its operands into `chain`.
    struct CPending
    {
        CNode node;
        std::unique_ptr<IFunction> function;
        std::unique_ptr<IBinaryFunction> combine;
        CResult first;
        std::vector<CNode> run;
        std::unique_ptr<typename CKind::CChain> chain;
        // The children built so far.
        size_t children = 0;
    };

    // Starts a node: a leaf's object in `result` (null when it cannot be built), or a new pending node
    // with an empty `result`. False when the node cannot be built.
    bool Enter(CNode node, std::vector<CPending>& pending, CResult& result)
    {
        namespace F = Formula;
        result.reset();
        CPending open;
        open.node = node;
        switch (node.GetType())
        {
        case F::Param:
            result = BuildIdentifier(node);
            return result != nullptr;
        case F::Negate:
            open.function = CloneFunction<&FunctionsLibrary::Negate>();
            break;
        case F::Not:
            open.function = CloneFunction<&FunctionsLibrary::Not>();
            break;
        case F::Integer:
        case F::Float:
        {
            float value = 0.0f;
            result = FormulaNames::ReadNumber(node.GetText(), value) ? CKind::MakeConstant(value) : nullptr;
            return result != nullptr;
        }
        case F::Boolean:
            result = BuildBoolean(node.GetText());
            return result != nullptr;
        case F::Ident:
            if (node.GetText() == nullptr)
            {
                return false;
            }
            if (node.GetChildCount() == 1)
            {
                open.function = GetCallFunction(node.GetText());
            }
            else if (node.GetChildCount() == 2)
            {
                open.combine = GetCallCombination(node.GetText());
            }
            break;
        default:
            // Operators; the modulo, strings and dates have none and give null.
            if (!IsOperator(node) || !EnterOperators(open))
            {
                return false;
            }
            break;
        }
        const int arity = open.function != nullptr                           ? 1
                          : open.combine != nullptr || open.chain != nullptr ? 2
                                                                             : 0;
        if (arity == 0 || (open.chain == nullptr && node.GetChildCount() != arity))
        {
            return false;
        }
        pending.push_back(std::move(open));
        return true;
    }

    // An operator node and the operator nodes down its first children: a * b + c - d is one run of three
    // operators over the operands a, b, c and d. A single operator builds the kind's combination; a
    // longer run builds one chain, so that no walk over the result needs a stack frame per operator and
    // a text of a million operators builds, evaluates and is destroyed like a short one.
    bool EnterOperators(CPending& open)
    {
        for (CNode link = open.node; IsOperator(link); link = link.GetChild(0))
        {
            if (link.GetChildCount() != 2)
            {
                return false;
            }
            open.run.push_back(link);
        }
        if (open.run.size() == 1)
        {
            open.run.clear();
            open.combine = FormulaNames::CloneOperator(open.node.GetType());
            return open.combine != nullptr;
        }
        open.chain = std::make_unique<typename CKind::CChain>();
        open.chain->Reserve(open.run.size());
        return true;
    }

    // The next child to build, or a null node when all are built; false when it cannot be built.
    bool NextChild(CPending& open, CNode& child)
    {
        child = CNode();
        if (open.chain == nullptr)
        {
            const size_t arity = open.function != nullptr ? 1 : 2;
            if (open.children < arity)
            {
                child = open.node.GetChild(static_cast<int>(open.children));
            }
            return true;
        }
        // The run's first operand, then each operator's second operand, its operator made first.
        if (open.children == 0)
        {
            child = open.run.back().GetChild(0);
            return true;
        }
        if (open.children > open.run.size())
        {
            return true;
        }
        const CNode link = open.run[open.run.size() - open.children];
        open.combine = FormulaNames::CloneOperator(link.GetType());
        if (open.combine == nullptr)
        {
            return false;
        }
        child = link.GetChild(1);
        return true;
    }

    // Hands a built child to its pending node.
    bool Take(CPending& open, CResult child)
    {
        ++open.children;
        if (open.chain != nullptr)
        {
            if (open.children == 1)
            {
                open.chain->Start(std::move(child));
            }
            else
            {
                open.chain->Append(std::move(open.combine), std::move(child));
            }
            return true;
        }
        if (open.children == 1)
        {
            open.first = std::move(child);
            return true;
        }
        open.first = CKind::MakeCombination(std::move(open.first), std::move(child), std::move(open.combine));
        return open.first != nullptr;
    }

    // The node's object once all its children are built.
    CResult Finish(CPending& open)
    {
        if (open.chain != nullptr)
        {
            return std::move(open.chain);
        }
        if (open.function != nullptr)
        {
            return CKind::MakeComposition(std::move(open.function), std::move(open.first));
        }
        return std::move(open.first);
    }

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
