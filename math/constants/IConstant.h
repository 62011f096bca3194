// The interface of a storable value without argument.
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Math
{

template <class I>
class IEvaluationSteps;

class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    static constexpr const char* kInterfaceId = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

    virtual float GetValue() const = 0;
    // A new object of the same class that evaluates and stores alike; the caller owns it.
    virtual IConstant* Clone() const = 0;
    // The steps by which a composed object is evaluated without a stack frame per operand
    // (ComposedEvaluation.h); null for every other object.
    virtual const IEvaluationSteps<IConstant>* GetEvaluationSteps() const { return nullptr; }
    ~IConstant() override = default;
};

} // namespace Zindel::Math
