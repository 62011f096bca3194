// The combination of two constants.
#include "math/constants/CConstantsCombination.h"

#include "core/runtime/TObjectFactory.h"
#include "math/constants/CConstant.h"

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kConstantsCombinationRegistered =
    Runtime::RegisterObjectClass<CConstantsCombination, IConstant>();

// Made on first use and destroyed at exit, after every combination that was made before it; never
// destroyed by a combination, which does not own it.
const IConstant* SharedZero()
{
    static const CConstant zero(0.0f);
    return &zero;
}

} // namespace

CConstantsCombination::CConstantsCombination()
    : CConstantsCombination(SharedZero(), SharedZero(), DefaultCombineFunction(), 0)
{
}

CConstantsCombination::CConstantsCombination(const IConstant* func1, const IConstant* func2,
                                             const IBinaryFunction* combineFunction, int owned)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, owned)
{
}

IConstant* CConstantsCombination::Clone() const
{
    return new CConstantsCombination(*this);
}

IConstant* CConstantsCombination::CreateDefaultFunction() const
{
    return new CConstant(0.0f);
}

} // namespace Zindel::Math
