// The composition of functions of one variable.
#include "math/functions/CFunctionsComposition.h"

#include "core/runtime/TObjectFactory.h"

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kFunctionsCompositionRegistered =
    Runtime::RegisterObjectClass<CFunctionsComposition, IFunction>();

} // namespace

// The count slots start null, and a null slot passes its input on, so a new composition evaluates
// to x.
CFunctionsComposition::CFunctionsComposition(int count, int owned)
    : TNFunctionsAggregate<IFunction>(count, owned)
{
}

CFunctionsComposition* CFunctionsComposition::CloneAggregate() const
{
    // The concrete type is returned so that Clone and callers needing the aggregate share this one
    // copy path.
    return new CFunctionsComposition(*this);
}

} // namespace Zindel::Math
