// Storable test functions of one and two variables and a test constant that count their live objects.
#pragma once

#include "core/serialization/IReadWriteDataStream.h"
#include "math/constants/IConstant.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

#include <gtest/gtest.h>

namespace MathTests
{

// One count over all three classes, so a test sees every creation and destruction of an operand.
class CLiveObjects
{
public:
    static int Count() { return s_count; }

protected:
    CLiveObjects() { ++s_count; }
    CLiveObjects(const CLiveObjects&) { ++s_count; }
    CLiveObjects& operator=(const CLiveObjects&) = default;
    ~CLiveObjects() { --s_count; }

private:
    static int s_count;
};

// slope * x + offset; stores "slope" and "offset", and fails to read without them.
class CLine : public virtual Zindel::Math::IFunction, private CLiveObjects
{
public:
    static constexpr const char* kClassId = "{5D0C7A21-3B4E-4f19-8A6C-2E9D1B7F4A30}";

    explicit CLine(float slope = 1.0f, float offset = 0.0f) : m_slope(slope), m_offset(offset) {}

    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override { return m_slope * x + m_offset; }
    IFunction* Clone() const override { return new CLine(*this); }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override;

private:
    float m_slope;
    float m_offset;
};

// a * x + b * y; stores "a" and "b".
class CPlane : public virtual Zindel::Math::IBinaryFunction, private CLiveObjects
{
public:
    static constexpr const char* kClassId = "{9E4B2C61-7A0D-4c35-B1F8-6D2A9C0E5B47}";

    explicit CPlane(float a = 1.0f, float b = 0.0f) : m_a(a), m_b(b) {}

    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x, float y) const override { return m_a * x + m_b * y; }
    IBinaryFunction* Clone() const override { return new CPlane(*this); }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override;

private:
    float m_a;
    float m_b;
};

// A stored number; stores "number".
class CNumber : public virtual Zindel::Math::IConstant, private CLiveObjects
{
public:
    static constexpr const char* kClassId = "{2F7E9A13-C46B-4d02-9E5A-8B1C3D7F6E24}";

    explicit CNumber(float value = 0.0f) : m_value(value) {}

    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue() const override { return m_value; }
    IConstant* Clone() const override { return new CNumber(*this); }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override;

private:
    float m_value;
};

// Fails a test that leaves more or fewer tracked objects alive than it found.
class TrackedObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_liveBefore = CLiveObjects::Count(); }
    void TearDown() override
    {
        EXPECT_EQ(CLiveObjects::Count(), m_liveBefore) << "tracked objects leaked or lost";
    }

    int Live() const { return CLiveObjects::Count() - m_liveBefore; }

private:
    int m_liveBefore = 0;
};

} // namespace MathTests
