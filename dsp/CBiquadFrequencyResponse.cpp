// The biquad response functions: evaluation, stored form and registration.
#include "dsp/CBiquadFrequencyResponse.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/IReadWriteDataStream.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Audio::DSP::Algorithm
{

namespace
{

// Gain first, then phase, each as itself and then as a function.
[[maybe_unused]] const bool kGainRegistered = Runtime::RegisterObjectClass<CBiquadGain, Math::IFunction>();
[[maybe_unused]] const bool kPhaseRegistered =
    Runtime::RegisterObjectClass<CBiquadPhaseShift, Math::IFunction>();

// 2π and 1/(2π), which turn a frequency ratio into radians and an angle into turns.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kOneOverTwoPi = 0.15915494309189535;

// How far X lags, in turns from 0 to 1, given R = Re X and Q = -Im X.
double LagInTurns(double real, double minusImaginary)
{
    // The phase of X comes from its cosine: acos of R over |X| gives a lag from 0 to half a turn,
    // and the sign of Q picks the half. For X = -j (R = 0, Q = 1) the lag is 0.25; for X = j (Q =
    // -1) it is 1 - 0.25 = 0.75.
    const double magnitude = std::sqrt(real * real + minusImaginary * minusImaginary);
    if (magnitude == 0.0)
    {
        // A zero has no angle; returning 0 here also keeps the division below from dividing by
        // zero.
        return 0.0;
    }
    // Rounding can put the ratio just outside [-1, 1], where acos gives NaN.
    const double lag = std::acos(std::clamp(real / magnitude, -1.0, 1.0)) * kOneOverTwoPi;
    return minusImaginary < 0.0 ? 1.0 - lag : lag;
}

} // namespace

bool CBiquadFrequencyResponse::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Each write call stands left of the && so that an earlier failure cannot short-circuit it;
    // the flag only collects the results.
    bool written = stream.WriteDouble("inputCoeff0", m_coefficients.b0);
    written = stream.WriteDouble("inputCoeff1", m_coefficients.b1) && written;
    written = stream.WriteDouble("inputCoeff2", m_coefficients.b2) && written;
    written = stream.WriteDouble("outputCoeff1", m_coefficients.a1) && written;
    written = stream.WriteDouble("outputCoeff2", m_coefficients.a2) && written;
    written = stream.WriteDouble("invSampleRate", m_invSampleRate) && written;
    return written;
}

bool CBiquadFrequencyResponse::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // The same operand order as Serialize, so a failed read still lets the later fields be read.
    bool read = stream.ReadDouble("inputCoeff0", m_coefficients.b0);
    read = stream.ReadDouble("inputCoeff1", m_coefficients.b1) && read;
    read = stream.ReadDouble("inputCoeff2", m_coefficients.b2) && read;
    read = stream.ReadDouble("outputCoeff1", m_coefficients.a1) && read;
    read = stream.ReadDouble("outputCoeff2", m_coefficients.a2) && read;
    read = stream.ReadDouble("invSampleRate", m_invSampleRate) && read;
    return read;
}

float CBiquadGain::GetValue(float frequency) const
{
    // The frequency as a fraction of the sample rate. With an inverse rate of 0, every frequency
    // maps to 0 and gives the DC gain (b0 + b1 + b2) / (1 - a1 - a2).
    const double ratio = static_cast<double>(frequency) * m_invSampleRate;
    if (ratio > 0.5)
    {
        return 0.0f;
    }
    const double w = kTwoPi * ratio;
    const double c1 = std::cos(w);
    const double c2 = std::cos(2.0 * w);
    const double s1 = std::sin(w);
    const double s2 = std::sin(2.0 * w);
    const CBiquadCoefficients& k = m_coefficients;
    // H(e^jw) is split into its parts. e^-jw is cos w - j sin w, so the numerator's true imaginary
    // part is minus this sum, which leaves the magnitude unchanged. With b0 = b1 = 1 at ratio 0.25
    // (w = pi/2), the numerator is 1 - j and its magnitude is about 1.414.
    const double numeratorReal = k.b0 + k.b1 * c1 + k.b2 * c2;
    const double numeratorImaginary = k.b1 * s1 + k.b2 * s2;
    // In the denominator 1 - a1 e^-jw - a2 e^-2jw, the sine terms enter with a plus, which is its
    // true imaginary part.
    const double denominatorReal = 1.0 - k.a1 * c1 - k.a2 * c2;
    const double denominatorImaginary = k.a1 * s1 + k.a2 * s2;
    const double numerator =
        std::sqrt(numeratorReal * numeratorReal + numeratorImaginary * numeratorImaginary);
    const double denominator =
        std::sqrt(denominatorReal * denominatorReal + denominatorImaginary * denominatorImaginary);
    return static_cast<float>(numerator / denominator);
}

float CBiquadPhaseShift::GetValue(float frequency) const
{
    const double ratio = static_cast<double>(frequency) * m_invSampleRate;
    if (ratio > 0.5)
    {
        return 0.0f;
    }
    const double w = static_cast<float>(kTwoPi * ratio);
    const double c1 = std::cos(w);
    const double c2 = std::cos(2.0 * w);
    const double s1 = std::sin(w);
    const double s2 = std::sin(2.0 * w);
    const CBiquadCoefficients& k = m_coefficients;
    // LagInTurns takes minus the imaginary part: the numerator sums already hold it, and the
    // denominator sums are negated. The difference of two lags in [0, 1] lies between -1 and 1.
    const double numeratorLag = LagInTurns(k.b0 + k.b1 * c1 + k.b2 * c2, k.b1 * s1 + k.b2 * s2);
    const double denominatorLag = LagInTurns(1.0 - k.a1 * c1 - k.a2 * c2, -(k.a1 * s1 + k.a2 * s2));
    return static_cast<float>(numeratorLag - denominatorLag);
}

} // namespace Zindel::Audio::DSP::Algorithm
