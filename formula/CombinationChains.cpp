// The three kinds of combination chain, registered with the object factory so that stored ones load.
#include "core/runtime/TObjectFactory.h"
#include "formula/TCombinationChain.h"

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kConstantsRegistered = Runtime::RegisterObjectClass<CConstantsChain, IConstant>();
[[maybe_unused]] const bool kFunctionsRegistered = Runtime::RegisterObjectClass<CFunctionsChain, IFunction>();
[[maybe_unused]] const bool kBinaryRegistered =
    Runtime::RegisterObjectClass<CBinaryFunctionsChain, IBinaryFunction>();

} // namespace

IConstant* CConstantsChain::Clone() const
{
    return new CConstantsChain(*this);
}

IFunction* CFunctionsChain::Clone() const
{
    return new CFunctionsChain(*this);
}

IBinaryFunction* CBinaryFunctionsChain::Clone() const
{
    return new CBinaryFunctionsChain(*this);
}

} // namespace Zindel::Math
