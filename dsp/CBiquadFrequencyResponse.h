// The gain and phase of a biquad section's transfer function as storable functions of the frequency.
#pragma once

#include "math/functions/IFunction.h"

namespace Zindel::Audio::DSP::Algorithm
{

// Normalised by a0; a1 and a2 carry the sign with which the difference equation adds them, so the
// transfer function is (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2).
struct CBiquadCoefficients
{
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;

    bool operator==(const CBiquadCoefficients& other) const
    {
        return b0 == other.b0 && b1 == other.b1 && b2 == other.b2 && a1 == other.a1 && a2 == other.a2;
    }
    bool operator!=(const CBiquadCoefficients& other) const { return !(*this == other); }
};

// The coefficients and the inverse sample rate, all 0 when made by the object factory. Frequencies
// above half the sample rate give 0.
class CBiquadFrequencyResponse : public virtual Math::IFunction
{
public:
    CBiquadFrequencyResponse() = default;
    CBiquadFrequencyResponse(const CBiquadFrequencyResponse& other) = default;
    CBiquadFrequencyResponse& operator=(const CBiquadFrequencyResponse& other) = default;

    // The doubles "inputCoeff0" to "inputCoeff2", "outputCoeff1", "outputCoeff2" and "invSampleRate";
    // every write and read is attempted, true only when all six succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CBiquadFrequencyResponse() override = default;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const CBiquadCoefficients& GetCoefficients() const { return m_coefficients; }
    void SetCoefficients(const CBiquadCoefficients& coefficients) { m_coefficients = coefficients; }
    double GetInvSampleRate() const { return m_invSampleRate; }
    void SetInvSampleRate(double invSampleRate) { m_invSampleRate = invSampleRate; }

protected:
    CBiquadCoefficients m_coefficients;
    double m_invSampleRate = 0.0;
};

// The magnitude of the transfer function, a linear factor.
class CBiquadGain : public CBiquadFrequencyResponse
{
public:
    static constexpr const char* kClassId = "{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}";

    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float frequency) const override;
    IFunction* Clone() const override { return new CBiquadGain(*this); }
};

// The phase lag in turns, between -1 and 1: positive is a delay of that fraction of a period.
class CBiquadPhaseShift : public CBiquadFrequencyResponse
{
public:
    static constexpr const char* kClassId = "{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}";

    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float frequency) const override;
    IFunction* Clone() const override { return new CBiquadPhaseShift(*this); }
};

} // namespace Zindel::Audio::DSP::Algorithm
