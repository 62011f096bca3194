// The plain formula builders of the three kinds: constants, functions of one and of two variables.
#pragma once

#include "core/string/CCharString.h"
#include "formula/TLocalFormulaBuilder.h"

namespace Zindel::Math
{

// No variables: every name but "pi" fails.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<IConstant>
{
protected:
    CResult BuildVariable(const char* name) override;
};

// One variable, the identity.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<IFunction>
{
public:
    // A null name is the empty name, which no identifier matches.
    explicit CFunctionFormulaBuilder(const char* variable = "x") : m_variable(variable) {}

protected:
    CResult BuildVariable(const char* name) override;

private:
    Core::CCharString m_variable;
};

// Two variables, the first and the second argument; when both names are equal the first wins.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<IBinaryFunction>
{
public:
    // Null names are empty names, which no identifier matches.
    explicit CBinaryFunctionFormulaBuilder(const char* first = "x", const char* second = "y")
        : m_first(first), m_second(second)
    {
    }

protected:
    CResult BuildVariable(const char* name) override;

private:
    Core::CCharString m_first;
    Core::CCharString m_second;
};

} // namespace Zindel::Math
