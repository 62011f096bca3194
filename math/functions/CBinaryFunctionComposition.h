// The function of two variables that applies a function of one variable to a function of two: f(g(x, y)).
#pragma once

#include "core/ownership/TOwnershipWithClone.h"
#include "math/functions/ComposedEvaluation.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

namespace Zindel::Math
{

// Each part has its own ownership flag: after a read one may be a shared default, the other owned.
class CBinaryFunctionComposition : public virtual IBinaryFunction, public IEvaluationSteps<IBinaryFunction>
{
public:
    static constexpr const char* kClassId = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

    // The shared identity of the shared mean, neither owned.
    CBinaryFunctionComposition();
    // Both parts take the one flag (tested against 1); callers pass real objects.
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, int owned);
    // The copy owns clones of both parts, whatever the source owns.
    CBinaryFunctionComposition(const CBinaryFunctionComposition& other) = default;
    CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;

    // "function", then "binaryFunction", as typed objects; both writes are attempted.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CBinaryFunctionComposition() override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x, float y) const override
    {
        if (!IsLow())
        {
            return EvaluateComposed<IBinaryFunction>(*this, {x, y});
        }
        return m_function.Get()->GetValue(m_binaryFunction.Get()->GetValue(x, y));
    }
    const IEvaluationSteps<IBinaryFunction>* GetEvaluationSteps() const override { return this; }
    // The function of two variables, then the function of one applied to its value.
    bool NextOperand(TEvaluationFrame<IBinaryFunction>& frame, float last, const IBinaryFunction*& operand,
                     CEvaluationArguments& arguments) const override;
    IBinaryFunction* Clone() const override;
    // Each stored part replaces its part, owned; a part that cannot be read (or was stored as no
    // object) becomes its shared default, not owned, and the read fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_function;
    // Declared last, so destroyed first.
    Core::TOwnershipWithClone<const IBinaryFunction> m_binaryFunction;
};

} // namespace Zindel::Math
