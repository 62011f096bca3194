// The value of a constant, a function or a binary function at a point (x, y), each taking what it needs
// of the point, so that code over all three kinds evaluates them alike.
#pragma once

#include "math/constants/IConstant.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

namespace ZindelTesting
{

inline float At(const Zindel::Math::IConstant& constant, float, float)
{
    return constant.GetValue();
}
inline float At(const Zindel::Math::IFunction& function, float x, float)
{
    return function.GetValue(x);
}
inline float At(const Zindel::Math::IBinaryFunction& function, float x, float y)
{
    return function.GetValue(x, y);
}

} // namespace ZindelTesting
