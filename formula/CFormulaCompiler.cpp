// Parsing a formula and building it with the builder of the wanted kind.
#include "formula/CFormulaCompiler.h"

#include "formula/FormulaBuilders.h"
#include "formula/FormulaSyntax.h"
#include "formula/TParametrizedFunctionFormulaBuilder.h"

#include <memory>

namespace Zindel::Math
{

namespace
{

// Parses and builds. The parse's objects are freed when it ends, on every path; an exception (an
// allocation that fails) frees what was built and gives null.
template <class TBuilder>
auto Build(const char* text, TBuilder& builder) noexcept -> typename TBuilder::CResult
{
    if (text == nullptr)
    {
        return nullptr;
    }
    try
    {
        const Formula::CFormulaParse parse(text);
        if (!parse.Succeeded())
        {
            return nullptr;
        }
        return builder.Build(parse.GetTree());
    }
    catch (...)
    {
        return nullptr;
    }
}

template <class I, class... TNames>
TIParametrizedFunction<I>* CompileParametrized(const char* text, TNames... names) noexcept
{
    if (text == nullptr)
    {
        return nullptr;
    }
    try
    {
        auto function = std::make_unique<TParametrizedFunction<I>>();
        TParametrizedFunctionFormulaBuilder<I> builder(*function, names...);
        std::unique_ptr<I> built = Build(text, builder);
        if (built == nullptr)
        {
            // The placeholders went with the partial trees; the tables only named them.
            return nullptr;
        }
        function->SetFunction(built.release());
        return function.release();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace

IConstant* CFormulaCompiler::CompileConstant(const char* text) noexcept
{
    CConstantFormulaBuilder builder;
    return Build(text, builder).release();
}

IFunction* CFormulaCompiler::CompileFunction(const char* text, const char* variable) noexcept
{
    try
    {
        CFunctionFormulaBuilder builder(variable);
        return Build(text, builder).release();
    }
    catch (...)
    {
        return nullptr;
    }
}

TIParametrizedFunction<IConstant>* CFormulaCompiler::CompileParametrizedConstant(const char* text) noexcept
{
    return CompileParametrized<IConstant>(text);
}

TIParametrizedFunction<IFunction>*
CFormulaCompiler::CompileParametrizedFunction(const char* text, const char* variable) noexcept
{
    return CompileParametrized<IFunction>(text, variable);
}

TIParametrizedFunction<IBinaryFunction>*
CFormulaCompiler::CompileParametrizedBinaryFunction(const char* text, const char* firstVariable,
                                                    const char* secondVariable) noexcept
{
    return CompileParametrized<IBinaryFunction>(text, firstVariable, secondVariable);
}

} // namespace Zindel::Math
