// The builders of parametrized formulas: names that the plain builders reject become parameters.
#pragma once

#include "formula/FormulaBuilders.h"
#include "formula/TParametrizedFunction.h"

#include <utility>

namespace Zindel::Math
{

// A bare name that is neither "pi" nor a variable becomes a value parameter; a call of a name outside
// the library with one argument a curve parameter, and with two arguments (other than min and max) a
// surface parameter. Placeholders are registered with the target as they are built.
template <class I>
class TParametrizedFunctionFormulaBuilder : private TFormulaKind<I>::CPlainBuilder
{
    using CBase = typename TFormulaKind<I>::CPlainBuilder;

public:
    using CBase::Build;
    using typename CBase::CNode;
    using typename CBase::CResult;

    // The variable names as the plain builder of the kind takes them.
    template <class... TNames>
    explicit TParametrizedFunctionFormulaBuilder(TParametrizedFunction<I>& target, TNames... names)
        : CBase(names...), m_target(&target)
    {
    }

    CResult BuildIdentifier(CNode node) override
    {
        if (CResult plain = CBase::BuildIdentifier(node))
        {
            return plain;
        }
        return m_target->AddValueParam(CBase::GetIdentifierName(node));
    }

    CResult BuildFunctionCall(CNode node) override
    {
        const char* name = node.GetText();
        if (node.GetChildCount() != 1 || name == nullptr)
        {
            return nullptr;
        }
        // A library function stays one, even when its argument cannot be built.
        if (std::unique_ptr<IFunction> function = FormulaNames::CloneLibraryFunction(name))
        {
            return CBase::BuildComposition(node, std::move(function));
        }
        std::unique_ptr<CFunctionProxy> proxy = m_target->AddCurveParam(name);
        return proxy != nullptr ? CBase::BuildComposition(node, std::move(proxy)) : nullptr;
    }

    CResult BuildBinaryFunctionCall(CNode node) override
    {
        const char* name = node.GetText();
        if (node.GetChildCount() != 2 || name == nullptr)
        {
            return nullptr;
        }
        if (std::unique_ptr<IBinaryFunction> combine = FormulaNames::CloneMinMax(name))
        {
            return CBase::BuildCombination(node, std::move(combine));
        }
        std::unique_ptr<CBinaryFunctionProxy> proxy = m_target->AddSurfaceParam(name);
        return proxy != nullptr ? CBase::BuildCombination(node, std::move(proxy)) : nullptr;
    }

private:
    TParametrizedFunction<I>* m_target;
};

using CParametrizedFunctionFormulaBuilder = TParametrizedFunctionFormulaBuilder<IFunction>;
using CParametrizedBinaryFunctionFormulaBuilder = TParametrizedFunctionFormulaBuilder<IBinaryFunction>;

} // namespace Zindel::Math
