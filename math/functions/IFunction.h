// The interface of a storable function of one variable: a curve.
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Math
{

template <class I>
class IEvaluationSteps;

class IFunction : public virtual Serialization::ITypeSerializable
{
public:
    static constexpr const char* kInterfaceId = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";

    // Evaluation allocates nothing and takes no lock: the audio side evaluates curves too.
    virtual float GetValue(float x) const = 0;
    // A new object of the same class that evaluates and stores alike; the caller owns it.
    virtual IFunction* Clone() const = 0;
    // The steps by which a composed object is evaluated without a stack frame per operand
    // (ComposedEvaluation.h); null for every other object.
    virtual const IEvaluationSteps<IFunction>* GetEvaluationSteps() const { return nullptr; }
    ~IFunction() override = default;
};

} // namespace Zindel::Math
