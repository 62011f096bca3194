// The function of a time offset and x that replays curves recorded at successive times.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"
#include "math/swept/CSweptRing.h"

#include <memory>

namespace Zindel::Math
{

// f(t, x) is the value at x of the curve recorded t seconds before the latest one, interpolated
// linearly in time between the two curves around that moment; before the oldest curve, without
// curves or at a NaN t, the default function's value at x. The recorder owns clones of every curve.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
    static constexpr const char* kClassId = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";

    // Default function a constant 0, rings without storage.
    CSweptCurvesFunction();
    // Clones of the default function and of every curve.
    CSweptCurvesFunction(const CSweptCurvesFunction& other);
    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;

    // "version", "values" (a typed object per ring slot), "times", "currentIndex", "mask",
    // "pointsCount", "duration", "pointsPerSecond", "defaultValue" (typed). A ring that was never sized
    // is not written: false.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CSweptCurvesFunction() override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float t, float x) const override
    {
        const CSweptRing::CLookBack at = m_ring.LookBack(t);
        switch (at.kind)
        {
        case CSweptRing::CLookBack::kLatest:
            return m_curves[at.before]->GetValue(x);
        case CSweptRing::CLookBack::kBetween:
        {
            const float a = m_curves[at.before]->GetValue(x);
            const float b = m_curves[at.after]->GetValue(x);
            return a + at.ratio * (b - a);
        }
        case CSweptRing::CLookBack::kDefault:
            break;
        }
        return m_defaultFunction->GetValue(x);
    }
    IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }
    // Rings whose sizes or indexes do not agree, or a recorded slot without its curve, read as an
    // empty recorder with a constant 0 default, and false. A missing "version" is not a failure.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Destroys every curve and sizes the rings for n points (CSweptRing::SizeFor), every slot empty.
    void SetPointsCount(unsigned int pointsCount);
    // Stored and copied only, for the owner's display; a negative or NaN duration is 0.
    void SetDuration(float seconds);
    // The default becomes a clone of the function; the caller keeps its own.
    void SetDefaultFunction(const IFunction& function);
    // Records a clone of the curve. False, changing nothing, when the time does not follow the latest
    // curve's or the rings were never sized. A full ring destroys its oldest curve.
    bool AddCurve(float time, const IFunction& curve);

private:
    using CCurves = Core::TDynamicVector<IFunction*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    void DestroyCurves();
    bool HasEveryRecordedCurve() const;

    std::unique_ptr<IFunction> m_defaultFunction;
    // Each slot is null or a curve that the recorder owns.
    CCurves m_curves;
    CSweptRing m_ring;
    float m_duration = 0.0f;
};

} // namespace Zindel::Math
