// The combination of two functions of one variable.
#include "math/functions/CFunctionsCombination.h"

#include "core/runtime/TObjectFactory.h"
#include "math/functions/TFunction.h"

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kFunctionsCombinationRegistered =
    Runtime::RegisterObjectClass<CFunctionsCombination, IFunction>();

using CIdentity = TFunction<&FunctionsLibrary::Identity>;

} // namespace

// The shared identity is used twice, joined by the default combine function, and none is owned. At
// x = 3 both give 3 and their mean is 3, so the result is x.
CFunctionsCombination::CFunctionsCombination()
    : CFunctionsCombination(CIdentity::GetInstance(), CIdentity::GetInstance(), DefaultCombineFunction(), 0)
{
}

CFunctionsCombination::CFunctionsCombination(const IFunction* func1, const IFunction* func2,
                                             const IBinaryFunction* combineFunction, int owned)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned)
{
}

IFunction* CFunctionsCombination::Clone() const
{
    // The copy constructor is defaulted, so what the copy owns is decided in
    // TNFunctionsCombination.
    return new CFunctionsCombination(*this);
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const
{
    // This is a clone, not the shared instance from GetInstance, so the caller can own and delete
    // it.
    return CIdentity::GetInstance()->Clone();
}

} // namespace Zindel::Math
