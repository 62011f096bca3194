// The function of one variable that chains any number of functions, each applied to the result of the one
// before.
#pragma once

#include "math/functions/ComposedEvaluation.h"
#include "math/functions/IFunction.h"
#include "math/functions/TNFunctionsAggregate.h"

namespace Zindel::Math
{

// Slot 0 is applied first: [f, g] gives g(f(x)). A null slot passes its input on, so no slot at all
// gives x.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>, public IEvaluationSteps<IFunction>
{
public:
    static constexpr const char* kClassId = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";

    // count null slots; owned is tested against 1.
    explicit CFunctionsComposition(int count = 0, int owned = 0);
    CFunctionsComposition(const CFunctionsComposition& other) = default;

    ~CFunctionsComposition() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override
    {
        if (!IsLow())
        {
            return EvaluateComposed<IFunction>(*this, {x, 0.0f});
        }
        const IFunction* const* slots = m_functions.GetData();
        float value = x;
        for (int index = 0; index < m_functions.GetCount(); ++index)
        {
            if (slots[index] != nullptr)
            {
                value = slots[index]->GetValue(value);
            }
        }
        return value;
    }
    const IEvaluationSteps<IFunction>* GetEvaluationSteps() const override { return this; }
    // Each slot in turn at the value so far, which starts at x; frame.position is the next slot.
    bool NextOperand(TEvaluationFrame<IFunction>& frame, float last, const IFunction*& operand,
                     CEvaluationArguments& arguments) const override
    {
        frame.value = frame.requested == 0 ? frame.arguments.x : last;
        const IFunction* const* slots = m_functions.GetData();
        while (frame.position < m_functions.GetCount())
        {
            const IFunction* slot = slots[frame.position++];
            if (slot != nullptr)
            {
                operand = slot;
                arguments.x = frame.value;
                return true;
            }
        }
        return false;
    }
    IFunction* Clone() const override { return CloneAggregate(); }
    CFunctionsComposition* CloneAggregate() const override;

protected:
    void OperandsChanged() override
    {
        ResetHeight();
        for (int index = 0; index < m_functions.GetCount(); ++index)
        {
            AddOperand(m_functions[index]);
        }
    }
};

} // namespace Zindel::Math
