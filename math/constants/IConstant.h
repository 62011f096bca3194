// The interface of a storable value without argument.
#pragma once

#include "core/serialization/ISerializable.h"

namespace Zindel::Math
{

class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    static constexpr const char* kInterfaceId = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

    virtual float GetValue() const = 0;
    // A new object of the same class that evaluates and stores alike; the caller owns it.
    virtual IConstant* Clone() const = 0;
    ~IConstant() override = default;
};

} // namespace Zindel::Math
