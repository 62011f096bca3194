// The combination of two functions of two variables.
#include "math/functions/CBinaryFunctionsCombination.h"

#include "core/runtime/TObjectFactory.h"

namespace Zindel::Math
{

namespace
{

// Initializing this flag during static initialization registers the class under IBinaryFunction;
// the value itself is never read.
[[maybe_unused]] const bool kBinaryFunctionsCombinationRegistered =
    Runtime::RegisterObjectClass<CBinaryFunctionsCombination, IBinaryFunction>();

} // namespace

// The shared combine function fills all three parts, and owned 0 keeps that shared object from
// being destroyed. The result is the mean of x and y: at (2, 4) both inner means give 3, and the
// mean of 3 and 3 is 3.
CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : CBinaryFunctionsCombination(DefaultCombineFunction(), DefaultCombineFunction(),
                                  DefaultCombineFunction(), 0)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(const IBinaryFunction* func1,
                                                         const IBinaryFunction* func2,
                                                         const IBinaryFunction* combineFunction, int owned)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned)
{
}

// The copy constructor is defaulted, so what the copy owns is decided by the members of
// TNFunctionsCombination.
IBinaryFunction* CBinaryFunctionsCombination::Clone() const
{
    return new CBinaryFunctionsCombination(*this);
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const
{
    // This returns a clone rather than the shared object, so the caller owns what it gets.
    return DefaultCombineFunction()->Clone();
}

} // namespace Zindel::Math
