// The interface of a storable function of two variables: a surface.
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Math
{

template <class I>
class IEvaluationSteps;

class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
    static constexpr const char* kInterfaceId = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

    // Evaluation allocates nothing and takes no lock: the audio side evaluates surfaces too.
    virtual float GetValue(float x, float y) const = 0;
    // A new object of the same class that evaluates and stores alike; the caller owns it.
    virtual IBinaryFunction* Clone() const = 0;
    // The steps by which a composed object is evaluated without a stack frame per operand
    // (ComposedEvaluation.h); null for every other object.
    virtual const IEvaluationSteps<IBinaryFunction>* GetEvaluationSteps() const { return nullptr; }
    ~IBinaryFunction() override = default;
};

} // namespace Zindel::Math
