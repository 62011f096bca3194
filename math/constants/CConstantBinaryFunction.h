// The function of two variables that has one stored value everywhere.
#pragma once

#include "math/functions/IBinaryFunction.h"

namespace Zindel::Math
{

class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
    static constexpr const char* kClassId = "{D21815E0-885C-4996-B493-90E08E953055}";

    explicit CConstantBinaryFunction(float value = 0.0f) : m_value(value) {}
    CConstantBinaryFunction(const CConstantBinaryFunction& other) = default;
    CConstantBinaryFunction& operator=(const CConstantBinaryFunction& other) = default;

    // The float "value".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CConstantBinaryFunction() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float, float) const override { return m_value; }
    IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(*this); }
    // Reads "value"; without it the value stays and the read fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    void SetValue(float value) { m_value = value; }

private:
    float m_value;
};

} // namespace Zindel::Math
