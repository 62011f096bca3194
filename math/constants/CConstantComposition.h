// The constant that applies a function of one variable to another constant: function(constFunction()).
#pragma once

#include "core/ownership/TOwnershipWithClone.h"
#include "math/constants/IConstant.h"
#include "math/functions/ComposedEvaluation.h"
#include "math/functions/IFunction.h"

namespace Zindel::Math
{

// Each part has its own ownership flag: after a read the function may be the shared identity, not
// owned, while the constant is owned.
class CConstantComposition : public virtual IConstant, public IEvaluationSteps<IConstant>
{
public:
    static constexpr const char* kClassId = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

    // A new identity of a new constant 0, both owned: evaluates to 0.
    CConstantComposition();
    // Both parts take the one flag (tested against 1); callers pass real objects.
    CConstantComposition(const IFunction* function, const IConstant* constFunction, int owned);
    // The copy owns clones of both parts, whatever the source owns.
    CConstantComposition(const CConstantComposition& other) = default;
    CConstantComposition& operator=(const CConstantComposition&) = delete;

    // "function", then "constFunction", as typed objects; both writes are attempted.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CConstantComposition() override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue() const override
    {
        if (!IsLow())
        {
            return EvaluateComposed<IConstant>(*this, {});
        }
        return m_function.Get()->GetValue(m_constFunction.Get()->GetValue());
    }
    const IEvaluationSteps<IConstant>* GetEvaluationSteps() const override { return this; }
    // The constant, then the function applied to its value.
    bool NextOperand(TEvaluationFrame<IConstant>& frame, float last, const IConstant*& operand,
                     CEvaluationArguments& arguments) const override;
    IConstant* Clone() const override;
    // Each stored part replaces its part, owned. A function that cannot be read (or was stored as no
    // object) becomes the shared identity, not owned; such a constant becomes a new constant 0. Then
    // the read fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_function;
    Core::TOwnershipWithClone<const IConstant> m_constFunction;
};

} // namespace Zindel::Math
