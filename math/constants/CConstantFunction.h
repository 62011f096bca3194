// The function of one variable that has one stored value everywhere.
#pragma once

#include "math/functions/IFunction.h"

namespace Zindel::Math
{

class CConstantFunction : public virtual IFunction
{
public:
    static constexpr const char* kClassId = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

    explicit CConstantFunction(float value = 0.0f) : m_value(value) {}
    CConstantFunction(const CConstantFunction& other) = default;
    CConstantFunction& operator=(const CConstantFunction& other) = default;

    // The float "value".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CConstantFunction() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float) const override { return m_value; }
    IFunction* Clone() const override { return new CConstantFunction(*this); }
    // Reads "value"; without it the value stays and the read fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }

private:
    float m_value;
};

} // namespace Zindel::Math
