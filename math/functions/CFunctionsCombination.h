// The function of one variable that joins the values of two functions of x with a function of two variables.
#pragma once

#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"
#include "math/functions/TNFunctionsCombination.h"

namespace Zindel::Math
{

// combineFunction(func1(x), func2(x)): with a difference as combineFunction, func1(x) - func2(x).
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    static constexpr const char* kClassId = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";

    // The shared identity twice, joined by the shared mean, none owned: evaluates to x.
    CFunctionsCombination();
    // Stores the three parts unchanged; owned (tested against 1) covers all three.
    CFunctionsCombination(const IFunction* func1, const IFunction* func2,
                          const IBinaryFunction* combineFunction, int owned);
    CFunctionsCombination(const CFunctionsCombination& other) = default;

    ~CFunctionsCombination() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override
    {
        if (!IsLow())
        {
            return EvaluateComposed<IFunction>(*this, {x, 0.0f});
        }
        const float a = m_func1->GetValue(x);
        const float b = m_func2->GetValue(x);
        return m_combineFunction->GetValue(a, b);
    }
    IFunction* Clone() const override;
    // A new identity function.
    IFunction* CreateDefaultFunction() const override;
};

} // namespace Zindel::Math
