// The function of two variables that joins the values of two functions of two variables with a third.
#pragma once

#include "math/functions/IBinaryFunction.h"
#include "math/functions/TNFunctionsCombination.h"

namespace Zindel::Math
{

// combineFunction(func1(x, y), func2(x, y)), func1 evaluated first.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    static constexpr const char* kClassId = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";

    // The shared mean three times, none owned.
    CBinaryFunctionsCombination();
    // Stores the three parts unchanged; owned (tested against 1) covers all three.
    CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                const IBinaryFunction* combineFunction, int owned);
    CBinaryFunctionsCombination(const CBinaryFunctionsCombination& other) = default;

    ~CBinaryFunctionsCombination() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x, float y) const override
    {
        if (!IsLow())
        {
            return EvaluateComposed<IBinaryFunction>(*this, {x, y});
        }
        const float a = m_func1->GetValue(x, y);
        const float b = m_func2->GetValue(x, y);
        return m_combineFunction->GetValue(a, b);
    }
    IBinaryFunction* Clone() const override;
    // A new mean of x and y.
    IBinaryFunction* CreateDefaultFunction() const override;
};

} // namespace Zindel::Math
