// The function of a time offset that replays a value recorded at successive times.
#pragma once

#include "math/functions/IFunction.h"
#include "math/swept/CSweptRing.h"

namespace Zindel::Math
{

// f(t) is the value recorded t seconds before the latest sample, interpolated linearly between
// samples: t >= 0 gives the latest value; before the oldest sample, without samples or at NaN, the
// default. The owner sizes the ring before adding samples.
class CSweptValues : public virtual IFunction
{
public:
    static constexpr const char* kClassId = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";

    // Default 0, rings without storage.
    CSweptValues() = default;
    CSweptValues(const CSweptValues& other) = default;
    CSweptValues& operator=(const CSweptValues& other) = default;

    // "version", "values", "times", "currentIndex", "mask", "pointsCount", "duration",
    // "pointsPerSecond", "defaultValue". A ring that was never sized is not written: false.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CSweptValues() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float t) const override
    {
        const CSweptRing::CLookBack at = m_ring.LookBack(t);
        switch (at.kind)
        {
        case CSweptRing::CLookBack::kLatest:
            return m_values[at.before];
        case CSweptRing::CLookBack::kBetween:
            return m_values[at.before] + at.ratio * (m_values[at.after] - m_values[at.before]);
        case CSweptRing::CLookBack::kDefault:
            break;
        }
        return m_defaultValue;
    }
    IFunction* Clone() const override { return new CSweptValues(*this); }
    // Rings whose sizes or indexes do not agree read as an empty recorder with default 0, and false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Sizes the rings for n points (CSweptRing::SizeFor), all values 0, and forgets every sample.
    void SetPointsCount(unsigned int pointsCount);
    // Stored and copied only, for the owner's display; a negative or NaN duration is 0.
    void SetDuration(float seconds);
    void SetDefaultValue(float value) { m_defaultValue = value; }
    // False, changing nothing, when the time does not follow the latest sample's or the rings were
    // never sized. A full ring overwrites its oldest sample.
    bool AddPoint(float time, float value);

private:
    float m_defaultValue = 0.0f;
    CSweptRing::CFloatRing m_values;
    CSweptRing m_ring;
    float m_duration = 0.0f;
};

} // namespace Zindel::Math
