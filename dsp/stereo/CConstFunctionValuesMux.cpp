// The two-source vector of curves.
#include "dsp/stereo/CConstFunctionValuesMux.h"

#include "math/constants/CConstantFunction.h"

namespace Zindel::Math
{

namespace
{

// What an index outside the sources gives: the curves' drawing code must not follow a bad index
// into another vector's memory.
const IFunction& SharedZeroCurve()
{
    static const CConstantFunction zero(0.0f);
    return zero;
}

} // namespace

const IFunction& CConstFunctionValuesMux::GetValue(int index) const
{
    const int firstCount = CountOf(m_first);
    if (index < 0)
    {
        return SharedZeroCurve();
    }
    if (index < firstCount)
    {
        return m_first->GetValue(index);
    }
    if (index - firstCount < CountOf(m_second))
    {
        return m_second->GetValue(index - firstCount);
    }
    return SharedZeroCurve();
}

} // namespace Zindel::Math
