// The Halvex equaliser: a pre-gain and three bands placed by one frequency and one bandwidth.
#pragma once

#include "core/containers/TPointersValueVector.h"
#include "core/flags/CDirty.h"
#include "core/utilities/TDynamicCollection.h"
#include "dsp/AudioStreamFunctions.h"
#include "dsp/BiquadPairLoop.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/CDynamicParamsVariations.h"
#include "dsp/CGain.h"
#include "dsp/CHighShelfFilter.h"
#include "dsp/CLowShelfFilter.h"
#include "dsp/CPeakFilter.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TFunctionsOperation.h"

namespace PluginsFilters
{

// A mono filter of six parameters: "Gain" (pre-gain, dB), "Frequency" (Hz), "Bandwidth" (octaves),
// "Low", "Mid" and "High" (dB). The peak sits at the frequency with the bandwidth; the low shelf half the
// bandwidth below it, the high shelf half the bandwidth above it. Sections run gain, peak, low shelf,
// high shelf. Block-start values outside the parameters' ranges are clamped to them, NaN gives the
// default, so no host value can make a degenerate section; increments are passed on as they come.
//
// Six output curves over frequency: the whole chain's gain (linear and in dB), each band's gain in dB,
// and the whole chain's phase as the sum of the sections' phases in turns (it is not wrapped, so it
// can leave the 0 to 1 of its description).
class CHalvex : public Zindel::Audio::DSP::CBaseCoreDSPFilter
{
public:
    // Indices of the run-time parameters.
    enum EParam
    {
        kGain,
        kFrequency,
        kBandwidth,
        kLow,
        kMid,
        kHigh,
        kParamCount
    };

    CHalvex();
    // Copies sections (parameters and memories), base fields and flags; the curves are the copy's own.
    CHalvex(const CHalvex& other);
    CHalvex& operator=(const CHalvex&) = delete;

    IFilter* Clone() const override;
    // "Halvex" "3.0", one record for the process.
    const Zindel::DataModel::Objects::IConstProductInfo& GetInfo() const override;
    // Initialises the four sections, then the base, which applies the defaults when asked. The curves
    // are then up to date.
    void Init(const Zindel::Audio::DSP::IConstParamsValues* initValues, bool applyDefaults,
              double sampleRate) override;
    // Ignored by the sections until Init has given them a sample rate.
    void SetParams(const Zindel::Audio::DSP::IConstParamsValues& values) noexcept override;
    const Zindel::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;
    const Zindel::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    // Each shelf's frequency moves linearly over the block from its start to its end, whatever the
    // curvature of frequency and bandwidth; so does the peak's when one of its ends had to be limited
    // below half the sample rate. Without an input or output stream nothing happens. A block
    // of no samples applies the block-start values and moves nothing.
    void Process(const Zindel::Audio::DSP::IConstAudioStreams& inputs,
                 Zindel::Audio::DSP::IAudioStreams& outputs, int count,
                 const Zindel::Audio::DSP::IParamsVariations* variations) noexcept override;
    // Process of left on the left streams and of right on the right ones, bit for bit, with both channels
    // run side by side, when both channels have their streams; false, with nothing done, otherwise. In a
    // ramp, each frame's coefficients are computed once, for both channels, which share their values;
    // should their values differ, false too (after the block start, which Process applies again alike).
    static bool ProcessPair(CHalvex& left, CHalvex& right,
                            const Zindel::Audio::DSP::IConstAudioStreams& leftIn,
                            Zindel::Audio::DSP::IAudioStreams& leftOut,
                            const Zindel::Audio::DSP::IConstAudioStreams& rightIn,
                            Zindel::Audio::DSP::IAudioStreams& rightOut, int count,
                            const Zindel::Audio::DSP::IParamsVariations* variations) noexcept;
    // While the sections still ring from earlier input they go on from silence, as Process would, and
    // it returns true; the block after which every section's memory lies within the silence threshold
    // clears them. Without a ring-out it is the base's: block-start values, exact zeros, false.
    bool ProcessSilentInput(Zindel::Audio::DSP::IAudioStreams& outputs, int count,
                            const Zindel::Audio::DSP::IParamsVariations* variations) noexcept override;
    // Clears the three biquads' memories for a positive count.
    void Skip(int count) noexcept override;
    const Zindel::Audio::DSP::IConstCurves& GetOutputCurves() const override { return m_curves; }
    Zindel::Audio::DSP::IDirtyFlags& GetOutputCurvesDirty() override { return m_curvesDirty; }
    ~CHalvex() override = default;
    // After a parameter change: brings the sections' curves up to date and moves their news into this
    // filter's flags.
    void UpdateOutputCurves() noexcept override;

private:
    using CValues = Zindel::Audio::DSP::IConstParamsValues;

    // Value index of order 0, clamped to the parameter's range; NaN or a missing value gives the default.
    static float BlockStartValue(const CValues& values, int index);
    // A section frequency kept below half the sample rate: one at or above it becomes half the rate minus
    // margin (Hz). Block starts take a margin of 20 Hz, ramp ends one of 50 Hz.
    double BelowHalfRate(double frequency, double margin) const;
    // The section frequencies at the start of a setting, each limited below half the sample rate.
    float PeakFrequency(float frequency) const;
    float LowShelfFrequency(float frequency, float bandwidth) const;
    float HighShelfFrequency(float frequency, float bandwidth) const;
    // True while any biquad section's memory holds a value beyond the silence threshold.
    bool IsRinging() const;

    // The block start of a block with values: fills each section's orders and hands the section to
    // run(section, first), first for the gain section, which reads the input.
    template <class TRun>
    void StartSections(const Zindel::Audio::DSP::IParamsVariations& given, int count, TRun run);
    // StartSections for a ramp run outside the sections, and its per-frame step (context is the CHalvex).
    void StartSectionRamps(const Zindel::Audio::DSP::IParamsVariations& variations, int count);
    bool HasSameRamps(const CHalvex& other) const;
    // The filter's gain, sections and memories over the given samples, as the chain loops take them.
    static Zindel::Audio::DSP::Algorithm::CChainLane
    MakeChainLane(CHalvex& filter, const Zindel::Audio::DSP::CSectionSamples& samples);
    // Process of a block of samples through the chain loop, bit for bit; false, with nothing done, when
    // there are no samples or no streams to run it on.
    bool ProcessAlone(const Zindel::Audio::DSP::IConstAudioStreams& inputs,
                      Zindel::Audio::DSP::IAudioStreams& outputs, int count,
                      const Zindel::Audio::DSP::IParamsVariations* variations) noexcept;
    static void AdvanceSectionRamps(void* context, Zindel::Audio::DSP::Algorithm::CChainFrame* frames,
                                    int count);
    // Points the whole-chain curves at this equaliser's own sections.
    void WireCurves();
    // Fills the section variations with the given orders of one section's values.
    template <class TMap>
    void FillSectionVariations(int orders, int values, TMap map);
    // Frequency and bandwidth at the end of a ramp of count samples: order k adds Vk N^k / k.
    static void RampEnd(const Zindel::Audio::DSP::IParamsVariations& variations, int count, double& frequency,
                        double& bandwidth);
    // The shelf's ramp from its start frequency to its end frequency over count samples.
    void RampShelfFrequency(const Zindel::Audio::DSP::IParamsVariations& variations, int count, bool high);
    // The peak's frequency ramp as given, or, when the end had to be limited below half the sample rate
    // (or the start had), a linear ramp between the limited ends.
    void LimitPeakRamp(const Zindel::Audio::DSP::IParamsVariations& variations, int count);

    Zindel::Audio::DSP::Filters::CGain m_gain;
    Zindel::Audio::DSP::Filters::CLowShelfFilter m_lowShelf;
    Zindel::Audio::DSP::Filters::CPeakFilter m_peak;
    Zindel::Audio::DSP::Filters::CHighShelfFilter m_highShelf;
    Zindel::Audio::DSP::CDynamicParamsVariations m_sectionVariations;
    // The responses come before m_curves, which is built from their addresses.
    Zindel::Math::TFunctionsOperation<&Zindel::Math::FunctionsLibrary::Product> m_gainResponse;
    Zindel::Math::CFunctionsComposition m_decibelResponse;
    Zindel::Math::TFunctionsOperation<&Zindel::Math::FunctionsLibrary::Sum> m_phaseResponse;
    Zindel::Containers::TPointersValueVector<Zindel::Math::IFunction> m_curves;
    Zindel::CoreUtilities::TDynamicCollection<Zindel::Core::CDirty, Zindel::Core::IDirty> m_curvesDirty;
    bool m_changed = false;
};

} // namespace PluginsFilters
