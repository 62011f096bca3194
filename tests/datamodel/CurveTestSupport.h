// Helpers shared by the tests of curves, curve viewers and curve factories.
#pragma once

#include "ParamTestSupport.h"
#include "core/events/IEventProvider.h"
#include "math/functions/IFunction.h"
#include "support/EventLog.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace CurveTestSupport
{

// f(x) = slope * x, counting its live objects so a test sees who clones and who deletes.
class CLinearFunction : public Zindel::Math::IFunction
{
public:
    static std::atomic<int> s_alive;

    explicit CLinearFunction(float slope) : m_slope(slope) { ++s_alive; }
    CLinearFunction(const CLinearFunction& other) : IFunction(other), m_slope(other.m_slope) { ++s_alive; }
    ~CLinearFunction() override { --s_alive; }

    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test linear function}"; }
    float GetValue(float x) const override { return m_slope * x; }
    IFunction* Clone() const override { return new CLinearFunction(*this); }

private:
    float m_slope;
};

inline std::atomic<int> CLinearFunction::s_alive{0};

using ZindelTesting::CEventLog;

} // namespace CurveTestSupport
