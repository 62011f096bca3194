// The formula compiler: a formula text to a new tree of math function objects, plain or parametrized.
#pragma once

#include "formula/TIParametrizedFunction.h"
#include "math/constants/IConstant.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

namespace Zindel::Math
{

// Every result is new and belongs to the caller; null on any failure (a null text, a syntax error, a name
// or call the builder does not take, parentheses nested too deep), with everything built so far freed.
// Nothing is logged: callers report. A compile runs wholly on the caller's thread; compiles on
// different threads do not interact. A null variable name is the empty name, which nothing matches.
class CFormulaCompiler
{
public:
    static IConstant* CompileConstant(const char* text) noexcept;
    static IFunction* CompileFunction(const char* text, const char* variable) noexcept;
    static TIParametrizedFunction<IConstant>* CompileParametrizedConstant(const char* text) noexcept;
    static TIParametrizedFunction<IFunction>* CompileParametrizedFunction(const char* text,
                                                                          const char* variable) noexcept;
    static TIParametrizedFunction<IBinaryFunction>*
    CompileParametrizedBinaryFunction(const char* text, const char* firstVariable,
                                      const char* secondVariable) noexcept;
};

} // namespace Zindel::Math
