// The constant that joins two constants with a function of two variables: combineFunction(func1(), func2()).
#pragma once

#include "math/constants/IConstant.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/TNFunctionsCombination.h"

namespace Zindel::Math
{

// func1 is evaluated first and is the first argument: with a division, func1() / func2().
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    static constexpr const char* kClassId = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

    // Two process-wide zero constants joined by the shared mean, none owned: evaluates to 0. The
    // shared parts live until exit, so such a combination can be used for as long as it exists.
    CConstantsCombination();
    // Stores the three parts unchanged; owned (tested against 1) covers all three.
    CConstantsCombination(const IConstant* func1, const IConstant* func2,
                          const IBinaryFunction* combineFunction, int owned);
    CConstantsCombination(const CConstantsCombination& other) = default;

    ~CConstantsCombination() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue() const override
    {
        if (!IsLow())
        {
            return EvaluateComposed<IConstant>(*this, {});
        }
        const float a = m_func1->GetValue();
        const float b = m_func2->GetValue();
        return m_combineFunction->GetValue(a, b);
    }
    IConstant* Clone() const override;
    // A new constant 0.
    IConstant* CreateDefaultFunction() const override;
};

} // namespace Zindel::Math
