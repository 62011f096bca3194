// The Halvex equaliser: descriptions, presets, the mapping onto its sections, their ramps and its curves.
#include "dsp/halvex/CHalvex.h"

#include "core/runtime/CProductInfo.h"
#include "core/utilities/TCollection.h"
#include "datamodel/objects/CParamValueToText.h"
#include "dsp/BiquadPairLoop.h"
#include "dsp/CEmptyStreams.h"
#include "dsp/CLegacyPresets.h"
#include "dsp/CParamsValues.h"
#include "dsp/CProcessInfo.h"
#include "dsp/CoefficientRuns.h"
#include "dsp/SineCosine.h"
#include "dsp/TScratch.h"
#include "math/functions/TFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace PluginsFilters
{

namespace
{

using namespace Zindel::Audio::DSP;
using Zindel::CoreUtilities::TCollection;
using Zindel::DataModel::Objects::CCurveInfo;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::DataModel::Objects::CParamValueToText;
using Zindel::DataModel::Objects::IConstCurveInfo;
using Zindel::DataModel::Objects::IConstParamInfo;
using Zindel::DataModel::Objects::ParamKind::kReal;
using Zindel::Math::FunctionsLibrary::FromdB;

// One row per equaliser parameter. BlockStartValue clamps values to min and max and puts
// defaultValue in place of a missing or NaN value. The format string goes to the value's text
// conversion.
struct CParamRow
{
    const char* name;
    const char* unit;
    const char* comment;
    float min;
    float max;
    float defaultValue;
    const char* format;
};

// The row order is the parameter index that BlockStartValue, SetParams and the preset rows all
// use: gain, frequency, bandwidth, then the low, mid and high gains.
constexpr CParamRow kParams[CHalvex::kParamCount] = {
    {"Gain", "dB", "Pre-gain", -40.0f, 40.0f, 0.0f, "%+.0f"},
    {"Frequency", "Hz", "", 20.0f, 22000.0f, 650.0f, "%.0f"},
    {"Bandwidth", "Oct", "", 0.01f, 5.0f, 1.0f, "%.2f"},
    {"Low", "dB", "", -40.0f, 40.0f, 0.0f, "%+.0f"},
    {"Mid", "dB", "", -40.0f, 40.0f, 0.0f, "%+.0f"},
    {"High", "dB", "", -40.0f, 40.0f, 0.0f, "%+.0f"},
};

// Built once, on first call, as a function-local static. The lambda hands out one row per call,
// keeping its position in the mutable capture. Because the collection's size and kParams's size
// are both kParamCount, each parameter gets its own row.
const IConstParamsInfo& ParamsInfo()
{
    static const TCollection<CParamInfo, IConstParamInfo, IConstParamsInfo> table(
        CHalvex::kParamCount,
        [index = 0]() mutable
        {
            const CParamRow& row = kParams[index++];
            return std::make_unique<CParamInfo>(kReal, row.name, row.unit, row.comment,
                                                new CParamValueToText(row.format, false, "{value}"), row.min,
                                                row.max, row.defaultValue, true);
        });
    return table;
}

struct CCurveRow
{
    const char* name;
    const char* yName;
    const char* yUnit;
    float yMin;
    float yMax;
    float yDefault;
};

// Six curve descriptions, in the same order as m_curves in the constructors and the six dirty
// flags that UpdateOutputCurves sets. Flag 0 is the linear gain, 1 the gain in dB, 2 to 4 the low,
// mid and high bands, and 5 the phase.
const IConstCurvesInfo& CurvesInfo()
{
    // The shared x axis of all six curves: 20 Hz to 22 kHz, defaulting to 20 Hz.
    static const CParamInfo frequency(kReal, "Frequency", "Hz", "", nullptr, 20.0f, 22000.0f, 20.0f, true);
    static const std::array<CCurveRow, 6> rows = {{
        {"Frequency Response (Gain)", "Gain", "", FromdB(-40.0f), FromdB(40.0f), FromdB(0.0f)},
        {"Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"Low Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"Mid Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"High Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"Frequency Response (Phase)", "Phase", "", 0.0f, 1.0f, 0.0f},
    }};
    // Built with the same generator pattern as ParamsInfo: each call takes the next of the six
    // rows.
    static const TCollection<CCurveInfo, IConstCurveInfo, IConstCurvesInfo> table(
        static_cast<int>(rows.size()),
        [index = 0]() mutable
        {
            const CCurveRow& row = rows[static_cast<size_t>(index++)];
            return std::make_unique<CCurveInfo>(
                row.name, "", frequency,
                CParamInfo(kReal, row.yName, row.yUnit, "", nullptr, row.yMin, row.yMax, row.yDefault, true),
                nullptr);
        });
    return table;
}

// The render's silence threshold: input within it counts as silent, and a ring-out is over once what is
// left of it can no longer reach it. What a section's memory still holds can be amplified by the sections
// after it (two shelves at +40 dB: 1e4) and a resonance's envelope can exceed the two samples it keeps
// (a margin of 100), so the memories are held to the threshold divided by 1e6.
constexpr double kSilenceThreshold = 1e-10;
// 1e-10 × 1e-6 = 1e-16. The factor is the 1e4 gain of two +40 dB shelves times the margin of 100
// for a resonance's envelope.
constexpr double kRingOutThreshold = kSilenceThreshold * 1e-6;

// The description tables exist before any equaliser, built while the library loads.
[[maybe_unused]] const bool kTablesBuilt = (ParamsInfo(), CurvesInfo(), true);

// A few values on the stack, so that setting the sections allocates nothing.
class CArrayValues : public virtual Zindel::Containers::TIConstValueVector<float>
{
public:
    // N is taken from the array's type, so the count can never disagree with the array. Only a
    // pointer to the caller's array is held, so an instance must not outlive that array. SetParams
    // only uses it within one call.
    template <int N>
    explicit CArrayValues(const float (&values)[N]) : m_values(values), m_count(N)
    {
    }

    int GetCount() const override { return m_count; }
    float GetValue(int index) const override
    {
        // An index outside the array reads as 0.
        return index >= 0 && index < m_count ? m_values[index] : 0.0f;
    }

private:
    const float* m_values;
    int m_count;
};

// Value index of an order, or 0 (no move) when the order is shorter.
float IncrementAt(const IConstParamsValues& values, int index)
{
    // Applied to orders above 0. A parameter an order does not carry gets an increment of 0, so it
    // does not move through that order.
    return index < values.GetCount() ? values.GetValue(index) : 0.0f;
}

// The sine and cosine of each of count tuples' w. A w that stays over the run takes the section's kept
// results; a moving one is computed for every frame.
template <class TSection, class TTuple>
void SineCosines(TSection& section, const TTuple* tuples, int count, double* sines, double* cosines)
{
    // Requires count ≥ 1, since the first and last tuples are read, and count ≤ kChainRampChunk,
    // the size of angles.
    const float first = tuples[0].w;
    bool still = true;
    // Bit for bit: the sines of +0 and -0 differ. A moving w is told at once, so the search stops there.
    for (int i = 1; i < count && still; ++i)
    {
        still = std::memcmp(&tuples[i].w, &first, sizeof(float)) == 0;
    }
    if (still)
    {
        double sine = 0.0;
        double cosine = 0.0;
        // Every frame shares one angle. The section's cache then serves it, so a ramp of gains
        // alone computes no sine or cosine.
        section.SineCosine(first, sine, cosine);
        std::fill(sines, sines + count, sine);
        std::fill(cosines, cosines + count, cosine);
        return;
    }
    // Sized for the largest run AdvanceSectionRamps hands over.
    double angles[Zindel::Audio::DSP::Algorithm::kChainRampChunk];
    for (int i = 0; i < count; ++i)
    {
        angles[i] = tuples[i].w;
    }
    SinCos(angles, sines, cosines, count);
    // Caches the last frame's angle and results. A later run whose w has stopped at that value
    // then reuses them through SineCosine.
    section.KeepSineCosine(tuples[count - 1].w, sines[count - 1], cosines[count - 1]);
}

// One parameter of a run of tuples, as the coefficient runs read it.
template <class TTuple>
Zindel::Audio::DSP::Filters::Formulas::CValuesRun ValuesOf(const TTuple* tuples, const float TTuple::*member)
{
    // Guarantees the stride below is a whole number of floats.
    static_assert(sizeof(TTuple) % sizeof(float) == 0);
    // Points at the member of the first tuple and steps by one tuple's size in floats. For a tuple
    // of three floats, the run reads element 0, 3, 6 and so on.
    return {&(tuples->*member), static_cast<int>(sizeof(TTuple) / sizeof(float))};
}

} // namespace

// The gain and phase responses each combine four functions (the gain section and the three bands);
// the decibel response combines two. m_curves lists the six published curves in CurvesInfo's
// order. For the band curves it uses each biquad's own curve 1, its gain in dB.
CHalvex::CHalvex()
    : m_gainResponse(4, 0), m_decibelResponse(2, 0), m_phaseResponse(4, 0),
      m_curves({&m_gainResponse, &m_decibelResponse, &m_lowShelf.GetOutputCurves().GetValue(1),
                &m_peak.GetOutputCurves().GetValue(1), &m_highShelf.GetOutputCurves().GetValue(1),
                &m_phaseResponse},
               GetZeroCurve())
{
    // Must follow the construction of m_curves and the sections, because it points the responses
    // at the sections' curves.
    WireCurves();
    // One dirty flag per published curve, indexed as in CurvesInfo.
    m_curvesDirty.SetCount(6);
    SetParamsInfo(ParamsInfo());
    SetOutputCurvesInfo(CurvesInfo());
}

// Copies the sections and the change state. The response functions are built afresh and wired to
// this object's own sections, since they hold pointers into sections. m_sectionVariations is not
// copied: StartSections refills it before each use.
CHalvex::CHalvex(const CHalvex& other)
    : CBaseCoreDSPFilter(other), m_gain(other.m_gain), m_lowShelf(other.m_lowShelf), m_peak(other.m_peak),
      m_highShelf(other.m_highShelf), m_gainResponse(4, 0), m_decibelResponse(2, 0), m_phaseResponse(4, 0),
      m_curves({&m_gainResponse, &m_decibelResponse, &m_lowShelf.GetOutputCurves().GetValue(1),
                &m_peak.GetOutputCurves().GetValue(1), &m_highShelf.GetOutputCurves().GetValue(1),
                &m_phaseResponse},
               GetZeroCurve()),
      m_curvesDirty(other.m_curvesDirty), m_changed(other.m_changed)
{
    WireCurves();
}

// Index 0 of the gain and phase responses is the gain section; 1 to 3 are the low shelf, the peak
// and the high shelf. The decibel response pairs the combined gain with TodB.
void CHalvex::WireCurves()
{
    const IConstCurves& gain = m_gain.GetOutputCurves();
    const IConstCurves& low = m_lowShelf.GetOutputCurves();
    const IConstCurves& peak = m_peak.GetOutputCurves();
    const IConstCurves& high = m_highShelf.GetOutputCurves();
    // The gain section publishes its gain and its phase; a biquad its gain, gain in dB and phase.
    m_gainResponse.SetFunction(0, &gain.GetValue(0));
    m_gainResponse.SetFunction(1, &low.GetValue(0));
    m_gainResponse.SetFunction(2, &peak.GetValue(0));
    m_gainResponse.SetFunction(3, &high.GetValue(0));
    m_decibelResponse.SetFunction(0, &m_gainResponse);
    m_decibelResponse.SetFunction(
        1, Zindel::Math::TFunction<&Zindel::Math::FunctionsLibrary::TodB>::GetInstance());
    m_phaseResponse.SetFunction(0, &gain.GetValue(1));
    m_phaseResponse.SetFunction(1, &low.GetValue(2));
    m_phaseResponse.SetFunction(2, &peak.GetValue(2));
    m_phaseResponse.SetFunction(3, &high.GetValue(2));
}

// Goes through the copy constructor, so the clone's curves follow the clone's own sections.
Zindel::Audio::DSP::IFilter* CHalvex::Clone() const
{
    return new CHalvex(*this);
}

const Zindel::DataModel::Objects::IConstProductInfo& CHalvex::GetInfo() const
{
    static const Zindel::DataModel::Objects::CProductInfo info("Halvex", "3.0", "Tolvane", "");
    return info;
}

// The sections get their sample rate before the base Init runs. A section's SetParams ignores
// values without a sample rate, so any values reaching them from there would otherwise be lost.
// The sections take no initial values of their own, because theirs are derived from the
// equaliser's.
void CHalvex::Init(const IConstParamsValues* initValues, bool applyDefaults, double sampleRate)
{
    m_gain.Init(nullptr, applyDefaults, sampleRate);
    m_lowShelf.Init(nullptr, applyDefaults, sampleRate);
    m_peak.Init(nullptr, applyDefaults, sampleRate);
    m_highShelf.Init(nullptr, applyDefaults, sampleRate);
    // The sections start over, so their curves may have changed even when no defaults are applied.
    m_changed = true;
    CBaseCoreDSPFilter::Init(initValues, applyDefaults, sampleRate);
}

// Maps the six clamped values onto the four sections. The peak sits at the frequency; the shelves
// sit half the bandwidth below and above it, in octaves. Example: 650 Hz and 1 octave give a low
// shelf at 650/√2 ≈ 459.6 Hz and a high shelf at ≈ 919.2 Hz. Every frequency is limited below half
// the sample rate.
void CHalvex::SetParams(const IConstParamsValues& values) noexcept
{
    // Makes the next UpdateOutputCurves recompute the curves.
    m_changed = true;
    float p[kParamCount];
    for (int index = 0; index < kParamCount; ++index)
    {
        p[index] = BlockStartValue(values, index);
    }
    // Each array is in its section's parameter order: the frequency first, when there is one, then
    // the section's other values.
    const float gain[] = {p[kGain]};
    const float peak[] = {PeakFrequency(p[kFrequency]), p[kBandwidth], p[kMid]};
    const float low[] = {LowShelfFrequency(p[kFrequency], p[kBandwidth]), p[kLow]};
    const float high[] = {HighShelfFrequency(p[kFrequency], p[kBandwidth]), p[kHigh]};
    m_gain.SetParams(CArrayValues(gain));
    m_peak.SetParams(CArrayValues(peak));
    m_lowShelf.SetParams(CArrayValues(low));
    m_highShelf.SetParams(CArrayValues(high));
}

// Eleven presets. Each row's values follow kParams's order; for example, "Guitar Speaker" sets 876
// Hz, 5 octaves and a −40 dB high band.
const Zindel::Audio::DSP::ILegacyPresets& CHalvex::GetLegacyPresets() const
{
    struct CRow
    {
        const char* name;
        float values[kParamCount];
    };
    static const CRow kRows[] = {
        {"Guitar Speaker", {0.0f, 876.0f, 5.0f, -6.0f, 6.0f, -40.0f}},
        {"High Pass", {-40.0f, 200.0f, 1.71f, -40.0f, -40.0f, 40.0f}},
        {"Low Pass", {-40.0f, 6000.0f, 3.75f, 40.0f, -40.0f, -40.0f}},
        {"Metal", {0.0f, 2400.0f, 5.0f, 5.0f, -3.0f, 4.0f}},
        {"Mid Cut", {0.0f, 748.0f, 0.41f, 0.0f, -40.0f, 0.0f}},
        {"Mid Cut 2", {0.0f, 748.0f, 0.21f, 0.0f, -40.0f, 0.0f}},
        {"Mid Guitar", {0.0f, 286.0f, 2.36f, -40.0f, 18.0f, 6.0f}},
        {"Old Speaker", {-4.0f, 925.0f, 4.35f, -40.0f, 15.0f, -28.0f}},
        {"Resonator Filter", {-14.0f, 472.0f, 1.31f, 9.0f, 23.0f, -17.0f}},
        {"Snare Mid", {0.0f, 500.0f, 1.0f, -9.0f, 12.0f, 0.0f}},
        {"Ultra Bass", {0.0f, 280.0f, 5.0f, 15.0f, 0.0f, 0.0f}},
    };
    static const CLegacyPresets presets = []
    {
        std::vector<CLegacyPreset> rows;
        rows.reserve(std::size(kRows));
        for (const CRow& row : kRows)
        {
            rows.emplace_back(0, CParamsValues(kParamCount, row.values), row.name, "");
        }
        return CLegacyPresets(static_cast<int>(rows.size()), rows.data());
    }();
    return presets;
}

const Zindel::Audio::DSP::IProcessInfo& CHalvex::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

// The fused chain in ProcessAlone runs first. Only when it declines, for no samples or streams it
// cannot take, does each section run on its own. Then the gain section reads the inputs, and the
// peak, low shelf and high shelf work in place on the outputs, in that order.
void CHalvex::Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                      const IParamsVariations* variations) noexcept
{
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0 || ProcessAlone(inputs, outputs, count, variations))
    {
        return;
    }
    // Order 0 holds the block-start values and order 1 the per-sample increments; higher orders
    // bend the ramp.
    const int orders = variations != nullptr ? variations->GetCount() : 0;
    if (orders == 0)
    {
        m_gain.Process(inputs, outputs, count, nullptr);
        m_peak.Process(outputs, outputs, count, nullptr);
        m_lowShelf.Process(outputs, outputs, count, nullptr);
        m_highShelf.Process(outputs, outputs, count, nullptr);
        return;
    }
    // Any variations, even a single order, go through StartSections. That mapping clamps the
    // block-start values and derives each section's values from them.
    StartSections(*variations, count,
                  [&](auto& section, bool first)
                  {
                      section.Process(first ? inputs : static_cast<const IConstAudioStreams&>(outputs),
                                      outputs, count, &m_sectionVariations);
                  });
}

// Fills the shared m_sectionVariations for one section, then runs that section, before filling it
// for the next. The run must therefore use the values before the following fill overwrites them.
// The sections are filled in chain order: gain, peak, low shelf, high shelf.
template <class TRun>
void CHalvex::StartSections(const IParamsVariations& given, int count, TRun run)
{
    m_changed = true;
    const int orders = given.GetCount();
    // Block-start values are clamped, with defaults for missing or NaN ones. Increments are passed
    // on unclamped, with 0 for any the order lacks.
    const auto value = [&given](int order, int index)
    { return order == 0 ? BlockStartValue(given.GetAt(0), index) : IncrementAt(given.GetAt(order), index); };

    FillSectionVariations(orders, 1,
                          [&](int order, Zindel::Containers::TIValueVector<float>& section)
                          { section.SetValue(0, value(order, kGain)); });
    m_sectionVariations.TrimZeroOrders();
    run(m_gain, true);

    FillSectionVariations(orders, 3,
                          [&](int order, Zindel::Containers::TIValueVector<float>& section)
                          {
                              // Only the block-start frequency is limited below half the rate. The
                              // increments go through as given, and LimitPeakRamp replaces them
                              // when either end of the ramp needed limiting.
                              section.SetValue(0, order == 0 ? PeakFrequency(value(0, kFrequency))
                                                             : value(order, kFrequency));
                              section.SetValue(1, value(order, kBandwidth));
                              section.SetValue(2, value(order, kMid));
                          });
    // LimitPeakRamp needs an increment order and at least one sample to divide by.
    if (orders >= 2 && count >= 1)
    {
        LimitPeakRamp(given, count);
    }
    m_sectionVariations.TrimZeroOrders();
    run(m_peak, false);

    // Without samples there is nothing to ramp over: the shelves only take the block-start values.
    const int shelfOrders = count >= 1 ? orders : 1;
    // Read once and shared by both shelves.
    const float startFrequency = value(0, kFrequency);
    const float startBandwidth = value(0, kBandwidth);
    FillSectionVariations(shelfOrders, 2,
                          [&](int order, Zindel::Containers::TIValueVector<float>& section)
                          {
                              // The shelf frequency is a nonlinear function of frequency and
                              // bandwidth, so the equaliser's increments cannot be passed through.
                              // All frequency increments start at 0, and RampShelfFrequency then
                              // sets order 1 to a straight line between the exact ends. Higher
                              // orders stay 0.
                              section.SetValue(
                                  0, order == 0 ? LowShelfFrequency(startFrequency, startBandwidth) : 0.0f);
                              section.SetValue(1, value(order, kLow));
                          });
    if (shelfOrders >= 2)
    {
        RampShelfFrequency(given, count, false);
    }
    run(m_lowShelf, false);

    FillSectionVariations(shelfOrders, 2,
                          [&](int order, Zindel::Containers::TIValueVector<float>& section)
                          {
                              section.SetValue(
                                  0, order == 0 ? HighShelfFrequency(startFrequency, startBandwidth) : 0.0f);
                              section.SetValue(1, value(order, kHigh));
                          });
    if (shelfOrders >= 2)
    {
        RampShelfFrequency(given, count, true);
    }
    run(m_highShelf, false);
}

// Runs two equalisers, such as a stereo pair, through one interleaved chain loop. It returns false
// without processing samples when there are no samples, when either side's streams cannot be
// taken, or when the two ramps differ; each side then has to run on its own.
bool CHalvex::ProcessPair(CHalvex& left, CHalvex& right, const IConstAudioStreams& leftIn,
                          IAudioStreams& leftOut, const IConstAudioStreams& rightIn, IAudioStreams& rightOut,
                          int count, const IParamsVariations* variations) noexcept
{
    using Zindel::Audio::DSP::Algorithm::CChainLane;
    const int orders = variations != nullptr ? variations->GetCount() : 0;
    CSectionSamples leftSamples;
    CSectionSamples rightSamples;
    if (count <= 0 || !GetSectionSamples(leftIn, leftOut, leftSamples) ||
        !GetSectionSamples(rightIn, rightOut, rightSamples))
    {
        return false;
    }
    // Both ramps are started before they are compared, so that HasSameRamps sees the parameters,
    // coefficients and orders each side would use.
    if (orders >= 2)
    {
        left.StartSectionRamps(*variations, count);
        right.StartSectionRamps(*variations, count);
        // Both channels always get the same values; should they not, each runs on its own.
        if (!left.HasSameRamps(right))
        {
            return false;
        }
    }
    else
    {
        // A block of no samples applies the block-start values exactly as a block of samples would.
        left.Process(leftIn, leftOut, 0, variations);
        right.Process(rightIn, rightOut, 0, variations);
    }
    CChainLane leftLane = MakeChainLane(left, leftSamples);
    CChainLane rightLane = MakeChainLane(right, rightSamples);
    if (orders >= 2)
    {
        // The left equaliser computes each frame's values; the right one takes where they end.
        Zindel::Audio::DSP::Algorithm::CChainFrame frame{
            leftLane.gain, {leftLane.coefficients[0], leftLane.coefficients[1], leftLane.coefficients[2]}};
        // The left equaliser is the context handed to AdvanceSectionRamps, which fills each run of
        // frames from the left side's ramps.
        Zindel::Audio::DSP::Algorithm::RunChainPairRamp(leftLane, rightLane, frame, count,
                                                        &CHalvex::AdvanceSectionRamps, &left);
        // The right side takes the left side's tuples, ramp, cached sine and coefficients. It ends
        // the block as if it had run its own identical ramp, so the two still compare equal next
        // block.
        right.m_gain.TakeRamp(left.m_gain);
        right.m_peak.TakeRamp(left.m_peak);
        right.m_lowShelf.TakeRamp(left.m_lowShelf);
        right.m_highShelf.TakeRamp(left.m_highShelf);
    }
    else
    {
        Zindel::Audio::DSP::Algorithm::RunChainPair(leftLane, rightLane, count);
    }
    // The lane's memories go back to the sections in MakeChainLane's layout: 0 peak, 1 low shelf,
    // 2 high shelf.
    for (const auto& [filter, chain] : {std::pair{&left, &leftLane}, std::pair{&right, &rightLane}})
    {
        filter->m_peak.SetMemory(chain->memories[0]);
        filter->m_lowShelf.SetMemory(chain->memories[1]);
        filter->m_highShelf.SetMemory(chain->memories[2]);
    }
    return true;
}

// The coefficient and memory indices here (0 peak, 1 low shelf, 2 high shelf) are the ones
// AdvanceSectionRamps writes and the memory write-backs read. The chain order matches the
// per-section path in Process, so both paths give the same result.
Zindel::Audio::DSP::Algorithm::CChainLane CHalvex::MakeChainLane(CHalvex& filter,
                                                                 const CSectionSamples& samples)
{
    // The sections in the order Process runs them.
    return Zindel::Audio::DSP::Algorithm::CChainLane{
        samples.in,
        samples.inStride,
        samples.out,
        samples.outStride,
        filter.m_gain.GetGain(),
        {filter.m_peak.GetCoefficients(), filter.m_lowShelf.GetCoefficients(),
         filter.m_highShelf.GetCoefficients()},
        {filter.m_peak.GetMemory(), filter.m_lowShelf.GetMemory(), filter.m_highShelf.GetMemory()}};
}

// The single-channel form of ProcessPair. It returns true only when the block was processed
// through the fused chain.
bool CHalvex::ProcessAlone(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                           const IParamsVariations* variations) noexcept
{
    using namespace Zindel::Audio::DSP::Algorithm;
    const int orders = variations != nullptr ? variations->GetCount() : 0;
    CSectionSamples samples;
    if (count <= 0 || !GetSectionSamples(inputs, outputs, samples))
    {
        return false;
    }
    if (orders >= 2)
    {
        StartSectionRamps(*variations, count);
    }
    else
    {
        // With a count of 0, the call below makes ProcessAlone return false at once. The call
        // therefore takes the per-section path without coming back here, and applies the
        // block-start values.
        Process(inputs, outputs, 0, variations);
    }
    CChainLane lane = MakeChainLane(*this, samples);
    if (orders >= 2)
    {
        CChainFrame frame{lane.gain, {lane.coefficients[0], lane.coefficients[1], lane.coefficients[2]}};
        RunChainAloneRamp(lane, frame, count, &CHalvex::AdvanceSectionRamps, this);
    }
    else
    {
        RunChainAlone(lane, count);
    }
    m_peak.SetMemory(lane.memories[0]);
    m_lowShelf.SetMemory(lane.memories[1]);
    m_highShelf.SetMemory(lane.memories[2]);
    return true;
}

// Reuses StartSections' mapping, but each section only starts its ramp and processes no samples.
// Whether the ramp moves the coefficients is not used here.
void CHalvex::StartSectionRamps(const IParamsVariations& variations, int count)
{
    StartSections(variations, count, [this](auto& section, bool) { section.StartRamp(m_sectionVariations); });
}

bool CHalvex::HasSameRamps(const CHalvex& other) const
{
    return m_gain.HasSameRamp(other.m_gain) && m_peak.HasSameRamp(other.m_peak) &&
           m_lowShelf.HasSameRamp(other.m_lowShelf) && m_highShelf.HasSameRamp(other.m_highShelf);
}

// Fills count frames, at most kChainRampChunk, the size of every scratch array. Coefficients are
// recomputed only for sections whose tuples differ from those their coefficients were last
// computed from. Every other section's kept coefficients are copied into each frame.
void CHalvex::AdvanceSectionRamps(void* context, Zindel::Audio::DSP::Algorithm::CChainFrame* frames,
                                  int count)
{
    using Zindel::Audio::DSP::Algorithm::kChainRampChunk;
    using Zindel::Audio::DSP::Filters::CPeakTuple;
    using Zindel::Audio::DSP::Filters::CShelfTuple;
    using CCoefficients = Zindel::Audio::DSP::Algorithm::CBiquadCoefficients;
    CHalvex& filter = *static_cast<CHalvex*>(context);

    // First every section's parameters for the whole run, which are cheap chains of their own; then the
    // sines and cosines and the coefficients, whose frames are independent and go several at a time.
    Zindel::Audio::DSP::TScratch<CPeakTuple, kChainRampChunk> peakRoom;
    Zindel::Audio::DSP::TScratch<CShelfTuple, kChainRampChunk> lowRoom;
    Zindel::Audio::DSP::TScratch<CShelfTuple, kChainRampChunk> highRoom;
    CPeakTuple* const peaks = peakRoom.Data();
    CShelfTuple* const lows = lowRoom.Data();
    CShelfTuple* const highs = highRoom.Data();
    // In one loop: each section's values are a chain of dependent steps, one after another they would
    // each wait on their own.
    auto gain = filter.m_gain.StartMove();
    auto peak = filter.m_peak.StartMove();
    auto low = filter.m_lowShelf.StartMove();
    auto high = filter.m_highShelf.StartMove();
    for (int i = 0; i < count; ++i)
    {
        frames[i].gain = gain.Next();
        peaks[i] = peak.Next();
        lows[i] = low.Next();
        highs[i] = high.Next();
    }
    filter.m_gain.EndMove(gain);
    // False when the section has no ramp or every frame's tuple matches its last computed tuple
    // bit for bit.
    const bool peakMoved = filter.m_peak.EndMove(peak, peaks, count);
    const bool lowMoved = filter.m_lowShelf.EndMove(low, lows, count);
    const bool highMoved = filter.m_highShelf.EndMove(high, highs, count);

    // Fills one coefficient slot of every frame with a section's unchanged coefficients.
    const auto keep = [&](int index, const CCoefficients& coefficients)
    {
        for (int i = 0; i < count; ++i)
        {
            frames[i].coefficients[index] = coefficients;
        }
    };
    using Zindel::Audio::DSP::Filters::Formulas::CCoefficientsRun;
    // Writes into slot index of each frame, stepping by one whole frame.
    const auto coefficientsOf = [frames](int index) {
        return CCoefficientsRun{&frames[0].coefficients[index], sizeof(*frames)};
    };
    double sines[kChainRampChunk];
    double cosines[kChainRampChunk];
    if (peakMoved)
    {
        SineCosines(filter.m_peak, peaks, count, sines, cosines);
        Zindel::Audio::DSP::Filters::Formulas::PeakCoefficientsRun(
            sines, cosines, ValuesOf(peaks, &CPeakTuple::h), ValuesOf(peaks, &CPeakTuple::A), count,
            coefficientsOf(0));
        // The last frame's coefficients become the section's own, paired with its final tuple.
        filter.m_peak.SetMovedCoefficients(frames[count - 1].coefficients[0]);
    }
    else
    {
        keep(0, filter.m_peak.GetCoefficients());
    }

    // Both shelves are computed in one run whenever either moves. For a shelf that did not move,
    // the recomputed values are then overwritten below by its kept coefficients.
    if (lowMoved || highMoved)
    {
        double highSines[kChainRampChunk];
        double highCosines[kChainRampChunk];
        // The peak no longer needs sines and cosines, so the low shelf reuses those arrays.
        SineCosines(filter.m_lowShelf, lows, count, sines, cosines);
        SineCosines(filter.m_highShelf, highs, count, highSines, highCosines);
        Zindel::Audio::DSP::Filters::Formulas::ShelfCoefficientsRun(
            sines, cosines, ValuesOf(lows, &CShelfTuple::s), highSines, highCosines,
            ValuesOf(highs, &CShelfTuple::s), count, coefficientsOf(1), coefficientsOf(2));
    }
    if (lowMoved)
    {
        filter.m_lowShelf.SetMovedCoefficients(frames[count - 1].coefficients[1]);
    }
    else
    {
        keep(1, filter.m_lowShelf.GetCoefficients());
    }
    if (highMoved)
    {
        filter.m_highShelf.SetMovedCoefficients(frames[count - 1].coefficients[2]);
    }
    else
    {
        keep(2, filter.m_highShelf.GetCoefficients());
    }
}

// Extrapolates the frequency and bandwidth the ramp reaches after count samples, order k weighing
// its increment by count^k, divided by k above order 1. Example: count 64, a start of 1000 Hz, an
// increment of 2 and an order-2 value of 0.01 give 1000 + 128 + 0.01·4096/2 = 1148.48 Hz. The
// result is not clamped.
void CHalvex::RampEnd(const IParamsVariations& variations, int count, double& frequency, double& bandwidth)
{
    const double n = static_cast<double>(count);
    frequency = BlockStartValue(variations.GetAt(0), kFrequency);
    bandwidth = BlockStartValue(variations.GetAt(0), kBandwidth);
    double power = 1.0;
    for (int order = 1; order < variations.GetCount(); ++order)
    {
        power *= n;
        const double weight = order == 1 ? power : power / order;
        frequency += IncrementAt(variations.GetAt(order), kFrequency) * weight;
        bandwidth += IncrementAt(variations.GetAt(order), kBandwidth) * weight;
    }
}

// Sets only the order-1 frequency increment, so the shelf moves linearly from its start to its
// limited end. The low shelf is held at 10 Hz or more. The 50 Hz margin exceeds the 20 Hz used for
// block-start values, so a limited end lies below a limited start. Example: from 459.6 Hz to 500
// Hz over 100 samples gives an increment of 0.404 Hz.
void CHalvex::RampShelfFrequency(const IParamsVariations& variations, int count, bool high)
{
    double frequency = 0.0;
    double bandwidth = 0.0;
    RampEnd(variations, count, frequency, bandwidth);
    const double end = high ? BelowHalfRate(frequency * std::exp2(0.5 * bandwidth), 50.0)
                            : BelowHalfRate(std::max(frequency * std::exp2(-0.5 * bandwidth), 10.0), 50.0);
    // Both ends as the section takes them, so a frequency that does not move gets an increment of 0.
    const float start = m_sectionVariations.GetAt(0).GetValue(0);
    const float stop = static_cast<float>(end);
    m_sectionVariations.GetAt(1).SetValue(
        0, static_cast<float>((static_cast<double>(stop) - start) / static_cast<double>(count)));
}

// When either end of the peak's frequency ramp needed limiting, the ramp is replaced by a line
// from the section's start to the limited end, and higher orders are zeroed. Example at 48 kHz: a
// ramp ending at 25000 Hz ends at 23950 Hz instead, so from 20000 Hz over 100 samples the
// increment is 39.5 Hz.
void CHalvex::LimitPeakRamp(const IParamsVariations& variations, int count)
{
    double frequency = 0.0;
    double bandwidth = 0.0;
    RampEnd(variations, count, frequency, bandwidth);
    const double end = BelowHalfRate(frequency, 50.0);
    const float start = m_sectionVariations.GetAt(0).GetValue(0);
    // A start that PeakFrequency limited differs from the clamped block-start value, which also
    // forces the line.
    if (end == frequency && start == BlockStartValue(variations.GetAt(0), kFrequency))
    {
        // Both ends lie below half the rate: the ramp stays as the host shaped it.
        return;
    }
    const float stop = static_cast<float>(end);
    m_sectionVariations.GetAt(1).SetValue(
        0, static_cast<float>((static_cast<double>(stop) - start) / static_cast<double>(count)));
    for (int order = 2; order < m_sectionVariations.GetCount(); ++order)
    {
        m_sectionVariations.GetAt(order).SetValue(0, 0.0f);
    }
}

// While any band's memory still holds more than the ring-out threshold, silent input still goes
// through Process so the tail rings out. Otherwise the base class handles the silence.
bool CHalvex::ProcessSilentInput(IAudioStreams& outputs, int count,
                                 const IParamsVariations* variations) noexcept
{
    if (!IsRinging())
    {
        return CBaseCoreDSPFilter::ProcessSilentInput(outputs, count, variations);
    }
    // Silent inputs of the block's length; a negative count becomes 0.
    const CEmptyStreams silence(GetProcessInfo().GetInputsInfo().GetCount(), std::max(count, 0));
    Process(silence, outputs, count, variations);
    if (!IsRinging())
    {
        // What is left would only ever give output within the threshold: from here on silence is exact.
        Skip(1);
    }
    return true;
}

// The gain section keeps no memory, so only the three biquads are checked.
bool CHalvex::IsRinging() const
{
    using Zindel::Audio::DSP::Algorithm::IsWithin;
    return !IsWithin(m_lowShelf.GetMemory(), kRingOutThreshold) ||
           !IsWithin(m_peak.GetMemory(), kRingOutThreshold) ||
           !IsWithin(m_highShelf.GetMemory(), kRingOutThreshold);
}

// Resizes the shared variations and lets map fill each order. Every map here sets every value
// index of each order it gets, so nothing left from the previous section's fill is read.
template <class TMap>
void CHalvex::FillSectionVariations(int orders, int values, TMap map)
{
    m_sectionVariations.SetValuesCount(values, false);
    m_sectionVariations.SetOrdersCount(orders, false);
    for (int order = 0; order < orders; ++order)
    {
        map(order, m_sectionVariations.GetAt(order));
    }
}

// Only the biquads are advanced; the gain section has no memory.
void CHalvex::Skip(int count) noexcept
{
    m_lowShelf.Skip(count);
    m_peak.Skip(count);
    m_highShelf.Skip(count);
}

// Does nothing unless SetParams, Init or a processed block has marked a change. Each section's
// dirty flags are cleared once read, so the next call sees only newer changes. A band's dB flag
// also dirties both overall gain curves, and any band's phase flag dirties the combined phase
// curve.
void CHalvex::UpdateOutputCurves() noexcept
{
    if (!m_changed)
    {
        return;
    }
    m_changed = false;
    m_gain.UpdateOutputCurves();
    m_lowShelf.UpdateOutputCurves();
    m_peak.UpdateOutputCurves();
    m_highShelf.UpdateOutputCurves();

    auto& flags = m_curvesDirty.GetVector();
    bool gainChanged = false;
    bool phaseChanged = false;
    Zindel::Core::IDirty& gainFlag = m_gain.GetOutputCurvesDirty().GetAt(0);
    if (gainFlag.IsDirty())
    {
        gainFlag.ClearDirty();
        gainChanged = true;
    }
    const struct
    {
        Zindel::Audio::DSP::Filters::CBiquadFilter* section;
        int flag;
    } bands[] = {{&m_lowShelf, 2}, {&m_peak, 3}, {&m_highShelf, 4}};
    for (const auto& band : bands)
    {
        Zindel::Core::IDirty& decibels = band.section->GetOutputCurvesDirty().GetAt(1);
        if (decibels.IsDirty())
        {
            flags[band.flag].SetDirty();
            decibels.ClearDirty();
            gainChanged = true;
        }
        Zindel::Core::IDirty& phase = band.section->GetOutputCurvesDirty().GetAt(2);
        if (phase.IsDirty())
        {
            phase.ClearDirty();
            phaseChanged = true;
        }
    }
    if (gainChanged)
    {
        flags[0].SetDirty();
        flags[1].SetDirty();
    }
    if (phaseChanged)
    {
        flags[5].SetDirty();
    }
}

// Example: 30000 Hz gives 22000 Hz, a bandwidth of 0 gives 0.01, and NaN gives the default.
float CHalvex::BlockStartValue(const IConstParamsValues& values, int index)
{
    const CParamRow& row = kParams[index];
    if (index >= values.GetCount())
    {
        return row.defaultValue;
    }
    const float value = values.GetValue(index);
    return std::isnan(value) ? row.defaultValue : std::clamp(value, row.min, row.max);
}

// Only frequencies at or above half the rate move. At 48 kHz with a margin of 20, 24000 Hz becomes
// 23980 Hz, while 23990 Hz is returned as it is.
double CHalvex::BelowHalfRate(double frequency, double margin) const
{
    // At half the rate itself a section's poles sit on the unit circle: it is limited too.
    const double half = 0.5 * GetSampleRate();
    return frequency >= half ? half - margin : frequency;
}

// Block-start frequencies use a 20 Hz margin; ramp ends use 50 Hz.
float CHalvex::PeakFrequency(float frequency) const
{
    return static_cast<float>(BelowHalfRate(frequency, 20.0));
}

// Half the bandwidth below the centre. Example: 650 Hz and 2 octaves give 325 Hz.
float CHalvex::LowShelfFrequency(float frequency, float bandwidth) const
{
    return static_cast<float>(BelowHalfRate(frequency * std::exp2(-0.5 * bandwidth), 20.0));
}

// Half the bandwidth above the centre. Example: 650 Hz and 2 octaves give 1300 Hz.
float CHalvex::HighShelfFrequency(float frequency, float bandwidth) const
{
    return static_cast<float>(BelowHalfRate(frequency * std::exp2(0.5 * bandwidth), 20.0));
}

} // namespace PluginsFilters
