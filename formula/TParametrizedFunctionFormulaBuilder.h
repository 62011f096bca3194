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

    // A library function stays one; any other name is a curve parameter.
    std::unique_ptr<IFunction> GetCallFunction(const char* name) override
    {
        if (std::unique_ptr<IFunction> function = CBase::GetCallFunction(name))
        {
            return function;
        }
        return m_target->AddCurveParam(name);
    }

    // "min" and "max" stay themselves; any other name is a surface parameter.
    std::unique_ptr<IBinaryFunction> GetCallCombination(const char* name) override
    {
        if (std::unique_ptr<IBinaryFunction> combine = CBase::GetCallCombination(name))
        {
            return combine;
        }
        return m_target->AddSurfaceParam(name);
    }

private:
    TParametrizedFunction<I>* m_target;
};

using CParametrizedFunctionFormulaBuilder = TParametrizedFunctionFormulaBuilder<IFunction>;
using CParametrizedBinaryFunctionFormulaBuilder = TParametrizedFunctionFormulaBuilder<IBinaryFunction>;

} // namespace Zindel::Math
