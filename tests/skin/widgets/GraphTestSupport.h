// Curves for the graph tests: a function given as a lambda and a curve capture object over 0..1 axes.
#pragma once

#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/objects/CParamInfo.h"
#include "math/functions/IFunction.h"

#include <functional>
#include <memory>
#include <utility>

namespace GraphTestSupport
{

// f as a storable function; clones share nothing but the lambda's copy.
class CLambdaFunction : public Zindel::Math::IFunction
{
public:
    explicit CLambdaFunction(std::function<float(float)> f) : m_f(std::move(f)) {}

    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{graph test function}"; }
    float GetValue(float x) const override { return m_f(x); }
    IFunction* Clone() const override { return new CLambdaFunction(*this); }

private:
    std::function<float(float)> m_f;
};

// A real axis over [min, max] with its default value.
inline Zindel::DataModel::Objects::CParamInfo Axis(float min = 0.0f, float max = 1.0f,
                                                   float defaultValue = 0.0f)
{
    return Zindel::DataModel::Objects::CParamInfo(Zindel::DataModel::Objects::ParamKind::kReal, "axis", "",
                                                  "", nullptr, min, max, defaultValue, true);
}

// A curve whose two axes run over 0..1, so that positions are values: v(p) = f(p). The y axis's default,
// the bars' baseline, is `baseline`.
inline std::unique_ptr<Zindel::DataModel::Objects::CCaptureCurve> MakeCurve(std::function<float(float)> f,
                                                                            float baseline = 0.0f)
{
    auto curve = std::make_unique<Zindel::DataModel::Objects::CCaptureCurve>();
    curve->GetCurveInfo().SetXInfo(Axis());
    curve->GetCurveInfo().SetYInfo(Axis(0.0f, 1.0f, baseline));
    curve->SetValue(CLambdaFunction(std::move(f)));
    return curve;
}

} // namespace GraphTestSupport
