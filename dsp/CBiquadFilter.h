// The base of the second-order sections: coefficients, state, the block routine and three response curves.
#pragma once

#include "core/containers/TPointersValueVector.h"
#include "core/flags/CDirty.h"
#include "core/utilities/TDynamicCollection.h"
#include "dsp/AudioStreamFunctions.h"
#include "dsp/BiquadLoop.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/CBiquadFrequencyResponse.h"
#include "dsp/IParamsVariations.h"
#include "math/functions/CFunctionsComposition.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Audio::DSP::Filters
{

// One biquad section run in double precision, publishing its gain, its gain in dB and its phase. An
// unconfigured section (all coefficients 0) outputs silence. Subclasses supply Clone, GetInfo,
// SetParams, Process (through ProcessBlock) and the coefficient computation.
class CBiquadFilter : public CBaseCoreDSPFilter
{
public:
    using CCoefficients = Algorithm::CBiquadCoefficients;

    CBiquadFilter& operator=(const CBiquadFilter&) = delete;

    const IProcessInfo& GetProcessInfo() const override;
    // A positive count clears the filter memory; coefficients and parameters stay.
    void Skip(int count) noexcept override;
    const IConstCurves& GetOutputCurves() const override { return m_curves; }
    IDirtyFlags& GetOutputCurvesDirty() override { return m_curvesDirty; }
    ~CBiquadFilter() override = default;
    // Copies changed coefficients into the responses and marks the curves that changed.
    void UpdateOutputCurves() noexcept override;
    // Takes 1 / the sample rate, or 0 without a usable (positive, finite) rate.
    void OnInit(const IConstParamsValues& initValues) override;
    void ResetState() noexcept override;

    const CCoefficients& GetCoefficients() const { return m_coefficients; }
    // The two previous inputs and outputs.
    const Algorithm::CBiquadMemory& GetMemory() const { return m_memory; }
    // Takes the memory a block run outside the section left; one that went non-finite is cleared, as a
    // block of its own would clear it.
    void SetMemory(const Algorithm::CBiquadMemory& memory) noexcept
    {
        m_memory = memory;
        ClearIfNotFinite();
    }
    double GetInvSampleRate() const { return m_invSampleRate; }

protected:
    CBiquadFilter();
    // Copies coefficients, state, responses and the pending curve update; the curves are the copy's own,
    // their flags clear.
    CBiquadFilter(const CBiquadFilter& other);

    // Sets the coefficients and marks them changed for the next curve update.
    void SetCoefficients(const CCoefficients& coefficients)
    {
        m_coefficients = coefficients;
        m_coefficientsChanged = true;
    }

    // The block routine of the subclasses' Process. tuples are the parameter tuples of orders 0 to 2;
    // convert(values) makes a tuple of one order's values; a tuple's Combine(next) advances it by the
    // tuple of the next order; update() recomputes the coefficients from tuples[0]. Order 0 goes
    // through SetParams. With two or more orders, and a sample rate, the tuples advance after every
    // sample and the coefficients are recomputed every recomputeInterval samples (a power of two).
    // Only stream 0 of each set is used; input and output may share a buffer. A memory that a non-finite
    // input or an overflow left non-finite is cleared at the end of the block. Always inlined: the
    // per-sample loop is then compiled with the caller's constant interval and update.
    template <class TTuple, class TConvert, class TUpdate>
    [[gnu::always_inline]] void ProcessBlock(const IConstAudioStreams& inputs, IAudioStreams& outputs,
                                             int count, const IParamsVariations* variations,
                                             TTuple (&tuples)[3], TConvert convert, TUpdate update,
                                             int recomputeInterval = 1);

    // The block start of ProcessBlock: takes the orders' tuples and the block-start values. Returns the
    // number of orders the block ramps with (2 or 3), or 0 when the coefficients stay.
    template <class TTuple, class TConvert>
    int StartBlock(const IParamsVariations* variations, TTuple (&tuples)[3], TConvert convert);
    // Moves the tuples on by one sample: highest order first, so each tuple advances by the one just
    // updated.
    template <class TTuple>
    static void AdvanceTuples(TTuple (&tuples)[3], int orders)
    {
        if (orders == 3)
        {
            tuples[1].Combine(tuples[2]);
        }
        tuples[0].Combine(tuples[1]);
    }
    // The angular frequency in radians per sample of a frequency in Hz, as the tuples hold it.
    float ToAngularFrequency(float hz) const
    {
        return static_cast<float>(6.283185307179586 * m_invSampleRate * static_cast<double>(hz));
    }
    // Value index of values, or 0 when the vector is shorter: a missing increment moves nothing.
    static float IncrementAt(const IConstParamsValues& values, int index)
    {
        return index < values.GetCount() ? values.GetValue(index) : 0.0f;
    }
    bool HasSampleRate() const { return m_invSampleRate != 0.0; }

private:
    // Checked once per block rather than per sample: a NaN or infinity would otherwise stay for good.
    void ClearIfNotFinite() noexcept
    {
        if (!Algorithm::IsFinite(m_memory))
        {
            ResetState();
        }
    }

    CCoefficients m_coefficients;
    Algorithm::CBiquadMemory m_memory;
    double m_invSampleRate = 0.0;
    Algorithm::CBiquadGain m_gainResponse;
    Math::CFunctionsComposition m_decibelResponse;
    Algorithm::CBiquadPhaseShift m_phaseResponse;
    bool m_coefficientsChanged = false;
    CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> m_curvesDirty;
    Containers::TPointersValueVector<Math::IFunction> m_curves;
};

template <class TTuple, class TConvert>
inline int CBiquadFilter::StartBlock(const IParamsVariations* variations, TTuple (&tuples)[3],
                                     TConvert convert)
{
    const int orders = variations != nullptr ? std::clamp(variations->GetCount(), 0, 3) : 0;
    if (orders >= 2)
    {
        tuples[1] = convert(variations->GetAt(1));
    }
    if (orders >= 3)
    {
        tuples[2] = convert(variations->GetAt(2));
    }
    if (orders >= 1)
    {
        SetParams(variations->GetAt(0));
    }
    // Without a sample rate SetParams is ignored, so there is no start to ramp from.
    return orders >= 2 && HasSampleRate() ? orders : 0;
}

template <class TTuple, class TConvert, class TUpdate>
inline void CBiquadFilter::ProcessBlock(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                                        const IParamsVariations* variations, TTuple (&tuples)[3],
                                        TConvert convert, TUpdate update, int recomputeInterval)
{
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
    {
        return;
    }
    const int orders = StartBlock(variations, tuples, convert);
    const bool ramping = orders != 0;
    CSectionSamples samples;
    if (!GetSectionSamples(inputs, outputs, samples))
    {
        return;
    }
    const float* in = samples.in;
    const long inStride = samples.inStride;
    float* out = samples.out;
    const long outStride = samples.outStride;

    if (!ramping)
    {
        Algorithm::ProcessBiquad(m_coefficients, m_memory, in, inStride, out, outStride, count);
    }
    else
    {
        const int intervalMask = std::max(recomputeInterval, 1) - 1;
        // update() sets m_coefficients, the coefficients the loop reads.
        Algorithm::ProcessBiquadRamp(m_coefficients, m_memory, in, inStride, out, outStride, count,
                                     [&](int i, CCoefficients&)
                                     {
                                         AdvanceTuples(tuples, orders);
                                         if (((i + 1) & intervalMask) == 0)
                                         {
                                             update();
                                         }
                                     });
    }
    ClearIfNotFinite();
}

} // namespace Zindel::Audio::DSP::Filters
