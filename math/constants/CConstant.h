// The stored number behind IConstant.
#pragma once

#include "math/constants/IConstant.h"

namespace Zindel::Math
{

class CConstant : public virtual IConstant
{
public:
    static constexpr const char* kClassId = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

    explicit CConstant(float value = 0.0f) : m_value(value) {}
    CConstant(const CConstant& other) = default;
    CConstant& operator=(const CConstant& other) = default;

    // The float "value".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CConstant() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue() const override { return m_value; }
    IConstant* Clone() const override { return new CConstant(*this); }
    // Reads "value"; without it the value stays and the read fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    void SetValue(float value) { m_value = value; }

private:
    float m_value;
};

} // namespace Zindel::Math
