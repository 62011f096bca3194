// A compiled formula whose free names are parameters, listed and set by name.
#pragma once

#include "core/containers/TIConstValueIterator.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

namespace Zindel::Math
{

// I is IConstant, IFunction or IBinaryFunction. Names of three kinds: values (a bare name), curves (a
// name called with one argument) and surfaces (a name called with two). A set takes effect at the next
// evaluation. The setters and the evaluation are not synchronised: one thread at a time.
template <class I>
class TIParametrizedFunction
{
public:
    // The built formula; it stays this object's.
    virtual const I* GetFunction() const = 0;
    // Sets every occurrence of the value parameter; false for a null name or a name without one.
    virtual bool SetParam(const char* name, float value) = 0;
    // Every occurrence of the name then evaluates one clone of the curve; the caller keeps its curve.
    // False for a null name or a name without curve occurrences.
    virtual bool SetCurveParam(const char* name, const IFunction& curve) = 0;
    // The same for a surface.
    virtual bool SetSurfaceParam(const char* name, const IBinaryFunction& surface) = 0;
    // New iterators, owned by the caller and positioned at the end, over the names of one kind, each
    // once, in the order of their first appearance in the formula. They must not outlive this object.
    virtual Containers::TIConstValueIterator<const char*>* CreateParamsIterator() const = 0;
    virtual Containers::TIConstValueIterator<const char*>* CreateCurveParamsIterator() const = 0;
    virtual Containers::TIConstValueIterator<const char*>* CreateSurfaceParamsIterator() const = 0;
    virtual ~TIParametrizedFunction() = default;
};

} // namespace Zindel::Math
