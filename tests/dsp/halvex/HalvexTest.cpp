// The equaliser: its descriptions and presets, the placing and order of its sections, the shelves' ramps,
// clamping of bad values, the sections kept below half the sample rate, silent input and ring-outs,
// empty blocks and copies.
#include "HalvexTestSupport.h"

#include "core/runtime/CProductInfo.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "dsp/ILegacyPresets.h"
#include "dsp/IProcessInfo.h"
#include "dsp/SectionFormulas.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace HalvexTests;
using DspTests::CGuardedStreams;
using DspTests::Impulse;
using DspTests::MakeVariations;
using DspTests::ProcessMono;
using PluginsFilters::CHalvex;

using ZindelTesting::kInfinity;
using ZindelTesting::kNaN;

// Returns the text the parameter's value-to-text converter gives for a value. The converter hands
// back a char array that is released here with delete[]. A null result becomes "(null)", so a
// converter that writes nothing fails the string comparison instead of crashing it.
std::string TextOf(const Zindel::DataModel::Objects::IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ToText(&text, value);
    const std::string result = text != nullptr ? text : "(null)";
    delete[] text;
    return result;
}

// Checks the six parameters in index order, and each sample's text shows the rounding of its
// format. For example, 459.6 Hz reads "460", 1.705 octaves reads "1.71", and -3.2 dB reads "-3".
// Decibel values carry a sign even at zero.
TEST(Halvex, DescribesSixRealParametersWithTheirUnitsRangesDefaultsAndTexts)
{
    // One expected parameter description. The sample is a value passed to the text converter, and
    // the text is what it must read.
    struct CRow
    {
        const char* name;
        const char* unit;
        const char* comment;
        float min;
        float max;
        float defaultValue;
        float sample;
        const char* text;
    };
    const CRow kRows[] = {
        {"Gain", "dB", "Pre-gain", -40.0f, 40.0f, 0.0f, 6.0f, "+6"},
        {"Frequency", "Hz", "", 20.0f, 22000.0f, 650.0f, 459.6f, "460"},
        {"Bandwidth", "Oct", "", 0.01f, 5.0f, 1.0f, 1.705f, "1.71"},
        {"Low", "dB", "", -40.0f, 40.0f, 0.0f, -3.2f, "-3"},
        {"Mid", "dB", "", -40.0f, 40.0f, 0.0f, 0.0f, "+0"},
        {"High", "dB", "", -40.0f, 40.0f, 0.0f, 40.0f, "+40"},
    };
    CHalvex equaliser;
    // std::as_const selects the const overload of GetParamsInfo.
    const IConstParamsInfo& params = std::as_const(equaliser).GetParamsInfo();
    // An assertion rather than an expectation, so a wrong count stops the test before the loop
    // indexes kRows or the parameters beyond their ends.
    ASSERT_EQ(params.GetCount(), 6);
    for (int index = 0; index < 6; ++index)
    {
        const CRow& row = kRows[index];
        SCOPED_TRACE(row.name);
        const auto& info = params.GetAt(index);
        EXPECT_STREQ(info.GetName(), row.name);
        EXPECT_STREQ(info.GetUnit(), row.unit);
        EXPECT_STREQ(info.GetComment(), row.comment);
        EXPECT_EQ(info.GetKind(), Zindel::DataModel::Objects::ParamKind::kReal);
        EXPECT_EQ(info.GetMin(), row.min);
        EXPECT_EQ(info.GetMax(), row.max);
        EXPECT_EQ(info.GetDefault(), row.defaultValue);
        EXPECT_EQ(TextOf(info, row.sample), row.text);
    }
    // The equaliser has no init parameters and no output parameters or values.
    EXPECT_EQ(std::as_const(equaliser).GetInitParamsInfo().GetCount(), 0);
    EXPECT_EQ(std::as_const(equaliser).GetOutputParamsInfo().GetCount(), 0);
    EXPECT_EQ(equaliser.GetOutputParamsValues().GetCount(), 0);
}

// Comparing addresses proves that each equaliser returns the very same records, not equal copies.
TEST(Halvex, EveryEqualiserSharesOneProductRecordProcessInformationAndPresetTable)
{
    CHalvex first;
    CHalvex second;
    EXPECT_EQ(&first.GetInfo(), &second.GetInfo());
    EXPECT_EQ(&first.GetProcessInfo(), &second.GetProcessInfo());
    EXPECT_EQ(&first.GetLegacyPresets(), &second.GetLegacyPresets());

    EXPECT_STREQ(first.GetInfo().GetName(), "Halvex");
    EXPECT_STREQ(first.GetInfo().GetVersion(), "3.0");
    EXPECT_STREQ(first.GetInfo().GetComment(), "");
    const IProcessInfo& process = first.GetProcessInfo();
    ASSERT_EQ(process.GetInputsInfo().GetCount(), 1);
    ASSERT_EQ(process.GetOutputsInfo().GetCount(), 1);
    EXPECT_STREQ(process.GetInputsInfo().GetAt(0).GetName(), "In");
    EXPECT_STREQ(process.GetOutputsInfo().GetAt(0).GetName(), "Out");
    // No tail, no latency and no output data sync are reported.
    EXPECT_EQ(first.GetTailLength(), 0);
    EXPECT_EQ(first.GetLatency(), 0);
    EXPECT_EQ(first.GetOutputDataSync(), nullptr);
}

// Preset values are compared exactly, one by one, in table order.
TEST(Halvex, OffersElevenBuiltInPresetsInTableOrder)
{
    struct CRow
    {
        const char* name;
        // In parameter order: gain, frequency, bandwidth, low, mid and high.
        CSix values;
    };
    const CRow kRows[] = {
        {"Guitar Speaker", {0, 876, 5, -6, 6, -40}},
        {"High Pass", {-40, 200, 1.71f, -40, -40, 40}},
        {"Low Pass", {-40, 6000, 3.75f, 40, -40, -40}},
        {"Metal", {0, 2400, 5, 5, -3, 4}},
        {"Mid Cut", {0, 748, 0.41f, 0, -40, 0}},
        {"Mid Cut 2", {0, 748, 0.21f, 0, -40, 0}},
        {"Mid Guitar", {0, 286, 2.36f, -40, 18, 6}},
        {"Old Speaker", {-4, 925, 4.35f, -40, 15, -28}},
        {"Resonator Filter", {-14, 472, 1.31f, 9, 23, -17}},
        {"Snare Mid", {0, 500, 1, -9, 12, 0}},
        {"Ultra Bass", {0, 280, 5, 15, 0, 0}},
    };
    const ILegacyPresets& presets = CHalvex().GetLegacyPresets();
    // The count is asserted so the loop below cannot read past the eleven rows.
    ASSERT_EQ(presets.GetCount(), 11);
    EXPECT_EQ(presets.GetFixedCount(), 11);
    for (int index = 0; index < 11; ++index)
    {
        const CRow& row = kRows[index];
        SCOPED_TRACE(row.name);
        const ILegacyPreset& preset = presets.GetAt(index);
        EXPECT_STREQ(preset.GetName(), row.name);
        EXPECT_STREQ(preset.GetText(), "");
        EXPECT_EQ(preset.GetKind(), 0);
        // Asserted so the inner loop never asks a preset for a seventh value.
        ASSERT_EQ(preset.GetValues().GetCount(), 6);
        for (int value = 0; value < 6; ++value)
        {
            EXPECT_EQ(preset.GetValues().GetValue(value), row.values[static_cast<size_t>(value)]) << value;
        }
    }
}

// A sample rate and parameter values, with the low and high shelf frequencies they must produce.
// The shelves sit at frequency times 2 to the power of minus and plus half the bandwidth. For
// example, 650 Hz with 1 octave gives 459.62 and 919.24 Hz. In the last case, 20000 times 2^2.5 is
// about 113137 Hz, which is limited to 22050 − 20 = 22030 Hz.
struct CPlacementCase
{
    const char* name;
    double rate;
    CSix values;
    float lowShelf;
    float highShelf;
};

// The shelves' frequencies are written out from the placement rule, not computed by it.
const CPlacementCase kPlacementCases[] = {
    {"650 Hz, 1 octave", 44100.0, {3, 650, 1, -6, 9, 4}, 459.6194078f, 919.2388155f},
    {"1 kHz, 2 octaves at 48 kHz", 48000.0, {-2, 1000, 2, 4, 5, -7}, 500.0f, 2000.0f},
    {"20 Hz, 0.01 octave", 48000.0, {0, 20, 0.01f, 6, 6, 6}, 19.93080587f, 20.06943497f},
    {"high shelf limited to half the rate minus 20 Hz",
     44100.0,
     {0, 20000, 5, 6, -3, 6},
     3535.533906f,
     22030.0f},
};

// Builds each case twice: once as the equaliser and once as a reference chain of gain, peak, low
// shelf and high shelf in that order. The outputs must agree under SameSamples, so a different
// order of the sections would fail.
TEST(Halvex, RunsGainPeakLowShelfHighShelfWithTheShelvesHalfTheBandwidthAroundThePeak)
{
    const std::vector<float> input = Noise(2048);
    for (const CPlacementCase& c : kPlacementCases)
    {
        SCOPED_TRACE(c.name);
        const auto equaliser = MakeEqualiser(c.rate, c.values);
        CReferenceChain reference(c.rate);
        const CSix& v = c.values;
        // The peak takes frequency, bandwidth and the mid gain. Each shelf takes its placed
        // frequency and its own gain: low for the low shelf, high for the high shelf.
        reference.Set(v[0], {v[1], v[2], v[4]}, {c.lowShelf, v[3]}, {c.highShelf, v[5]});
        EXPECT_TRUE(SameSamples(ProcessMono(*equaliser, input), reference.Process(input)));
    }
}

// The orders row 0 holds the block-start values and row 1 the per-sample increments. A third row,
// where present, is a second order.
struct CRampCase
{
    const char* name;
    std::vector<std::vector<float>> orders;
    // The section variations the equaliser must derive, per section; empty means none.
    std::vector<std::vector<float>> gain;
    std::vector<std::vector<float>> peak;
    std::vector<std::vector<float>> low;
    std::vector<std::vector<float>> high;
};

// Builds one variation entry per row, each as wide as the first row. An empty list gives no orders
// and no values. For example, {{1000, 2, 6}, {1000 / N, 0, 0}} gives two orders of three values.
CDynamicParamsVariations VariationsOf(const std::vector<std::vector<float>>& orders)
{
    const int values = orders.empty() ? 0 : static_cast<int>(orders.front().size());
    CDynamicParamsVariations variations(static_cast<int>(orders.size()), values);
    for (size_t order = 0; order < orders.size(); ++order)
    {
        for (size_t index = 0; index < orders[order].size(); ++index)
        {
            variations.GetAt(static_cast<int>(order)).SetValue(static_cast<int>(index), orders[order][index]);
        }
    }
    return variations;
}

// In the first case the frequency climbs 1000/512 Hz a sample, from 1000 to 2000 Hz. With 2
// octaves, the low shelf then goes from 500 to 1000 Hz and the high shelf from 2000 to 4000 Hz,
// hence 500/N and 2000/N.
TEST(Halvex, ShelfFrequenciesMoveLinearlyFromTheirClampedStartToTheirClampedEnd)
{
    constexpr int kBlock = 512;
    constexpr float N = 512.0f;
    const std::vector<CRampCase> kCases = {
        {"frequency 1 to 2 kHz with 2 octaves",
         {{0, 1000, 2, 6, 6, -6}, {0, 1000 / N, 0, 0, 0, 0}},
         {{0}},
         {{1000, 2, 6}, {1000 / N, 0, 0}},
         {{500, 6}, {500 / N, 0}},
         {{2000, -6}, {2000 / N, 0}}},
        {"ending at 20 kHz with 5 octaves: 22030 Hz at the start, 22000 Hz at the end",
         {{0, 10000, 5, 3, 3, 6}, {0, 10000 / N, 0, 0, 0, 0}},
         {{0}},
         {{10000, 5, 3}, {10000 / N, 0, 0}},
         {{1767.766953f, 3}, {(3535.533906f - 1767.766953f) / N, 0}},
         {{22030, 6}, {(22000 - 22030) / N, 0}}},
        {"20 Hz with 5 octaves: the low shelf's end floored at 10 Hz",
         {{0, 20, 5, 6, 0, 0}, {0, 0, 0, 0.01f, 0, 0}},
         {{0}},
         {{20, 5, 0}},
         {{3.535533906f, 6}, {(10 - 3.535533906f) / N, 0.01f}},
         {{113.137085f, 0}, {0, 0}}},
        {"each gain ramp reaches its own section",
         {{-6, 650, 1, 0, 0, 0}, {0.01f, 0, 0, 0.02f, 0.03f, 0.04f}},
         {{-6}, {0.01f}},
         {{650, 1, 0}, {0, 0, 0.03f}},
         {{459.6194078f, 0}, {0, 0.02f}},
         {{919.2388155f, 0}, {0, 0.04f}}},
        {"a second order bends the peak but the shelves still move linearly",
         {{0, 1000, 1, 3, 3, 3}, {0, 1, 0.001f, 0, 0, 0}, {0, 0.01f, 0, 0, 0, 0}},
         {{0}},
         {{1000, 1, 3}, {1, 0.001f, 0}, {0.01f, 0, 0}},
         {{707.1067812f, 3}, {(1671.433582f - 707.1067812f) / N, 0}},
         {{1414.213562f, 3}, {(4767.014546f - 1414.213562f) / N, 0}}},
    };
    // All cases use one block of 512 samples at 44.1 kHz. Increments of x/N therefore move a value
    // by x over the block.
    const std::vector<float> input = Noise(kBlock);
    for (const CRampCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // A fresh equaliser per case, so no case inherits another's memories or values.
        const auto equaliser = MakeEqualiser(44100.0);
        const CDynamicParamsVariations given = VariationsOf(c.orders);
        const std::vector<float> actual = ProcessMono(*equaliser, input, &given);

        CReferenceChain reference(44100.0);
        const CDynamicParamsVariations gain = VariationsOf(c.gain);
        const CDynamicParamsVariations peak = VariationsOf(c.peak);
        const CDynamicParamsVariations low = VariationsOf(c.low);
        const CDynamicParamsVariations high = VariationsOf(c.high);
        // The second-order case makes the peak differ from a straight line, and the shelves are
        // expected to keep straight lines between the end values that peak reaches. The comparison
        // therefore allows 2e-6 instead of demanding identical samples.
        EXPECT_TRUE(NearSamples(actual, reference.Process(input, &gain, &peak, &low, &high), 2e-6f));
    }
}

// Parameter values, possibly fewer than six or out of range, with the in-range values they must
// behave as.
struct CClampCase
{
    const char* name;
    std::vector<float> given;
    CSix equivalent;
};

// Each value is clamped on its own. In the infinities row, −∞ gain gives −40, +∞ frequency gives
// 22000, −∞ bandwidth gives 0.01 and +∞ low gives 40. A NaN high gain takes its default of 0.
const CClampCase kClampCases[] = {
    {"above every range", {60, 30000, 9, 41, 45, 1000}, {40, 22000, 5, 40, 40, 40}},
    {"below every range", {-60, 0, 0, -41, -45, -1000}, {-40, 20, 0.01f, -40, -40, -40}},
    {"not a number", {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}, kDefaults},
    {"infinities",
     {-kInfinity, kInfinity, -kInfinity, kInfinity, -kInfinity, kNaN},
     {-40, 22000, 0.01f, 40, -40, 0}},
    {"missing values", {6, 1000, 2}, {6, 1000, 2, 0, 0, 0}},
};

// Each case is checked twice against the equaliser built from the equivalent values. It is checked
// once through SetParams and once as a block start with no increments.
TEST(Halvex, BlockStartValuesOutsideTheirRangesActAsTheNearestLimitAndNaNAsTheDefault)
{
    const std::vector<float> input = Noise(1024);
    for (const CClampCase& c : kClampCases)
    {
        SCOPED_TRACE(c.name);
        const auto expected = MakeEqualiser(44100.0, c.equivalent);
        const std::vector<float> reference = ProcessMono(*expected, input);
        // Confirms that the equivalent values themselves render finite samples, so a match below
        // cannot be two equal failures.
        EXPECT_TRUE(AllFinite(reference));

        const auto set = MakeEqualiser(44100.0);
        // The count comes from the given vector, so the missing-values case passes only three
        // values and the rest keep their defaults.
        set->SetParams(CParamsValues(static_cast<int>(c.given.size()), c.given.data()));
        EXPECT_TRUE(SameSamples(ProcessMono(*set, input), reference)) << "set";

        const auto processed = MakeEqualiser(44100.0);
        const CDynamicParamsVariations start = VariationsOf({c.given});
        EXPECT_TRUE(SameSamples(ProcessMono(*processed, input, &start), reference)) << "as a block start";
    }
}

// The chain computed apart from the equaliser: the textbook formulas in extended precision, from the
// single-precision values the sections hold, each section's output rounded to a float as the equaliser
// passes it on. What is left of the difference lies far below anything a 24-bit file can hold.
TEST(Halvex, RenderNullsAgainstAnIndependentComputationOfTheTextbookFormulas)
{
    using Zindel::Audio::DSP::Algorithm::CBiquadCoefficients;
    using Zindel::Audio::DSP::Filters::CPeakTuple;
    using Zindel::Audio::DSP::Filters::CShelfTuple;
    // One rendering case: sample rate and the six parameter values.
    struct CCase
    {
        const char* name;
        double rate;
        CSix values;
    };
    const CCase cases[] = {
        {"the command line's chain", 48000.0, {-3, 650, 1, 4, 6, -4}},
        {"a loud narrow resonance", 44100.0, {-14, 472, 1.31f, 9, 23, -17}},
        {"wide bands at a low rate", 8000.0, {0, 876, 5, -6, 6, -40}},
        {"a narrow cut at a high rate", 192000.0, {6, 748, 0.21f, 0, -40, 0}},
    };
    // Each case renders 16384 samples of noise through the equaliser with no variations, then
    // recomputes them from the textbook coefficients.
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> input = Noise(16384);
        const auto equaliser = MakeEqualiser(c.rate, c.values);
        const std::vector<float> output = ProcessMono(*equaliser, input, nullptr);

        const float frequency = c.values[1];
        const float bandwidth = c.values[2];
        // The equaliser keeps a section at half the rate or above 20 Hz below it.
        const auto angle = [&c](double hz)
        {
            // A frequency at or above half the rate becomes half the rate minus 20 Hz.
            const float limited = static_cast<float>(hz >= 0.5 * c.rate ? 0.5 * c.rate - 20.0 : hz);
            // Converts to an angle in float, as 2π times frequency over rate. For example, 650 Hz
            // at 48 kHz gives about 0.0851 radians.
            return static_cast<float>(6.283185307179586 * (1.0 / c.rate) * limited);
        };
        const float peakW = angle(frequency);
        // The low shelf sits half the bandwidth below the peak. For example, 650 Hz with 1 octave
        // gives 650 × 2^−0.5 ≈ 459.6 Hz.
        const float lowW = angle(frequency * std::exp2(-0.5 * bandwidth));
        const float highW = angle(frequency * std::exp2(0.5 * bandwidth));
        // The peak tuple supplies h and A to the textbook peak. Each shelf tuple contributes only
        // its s, passed to Textbook squared and as is.
        const CPeakTuple peak = CPeakTuple::Make(peakW, bandwidth, c.values[4]);
        const float lowS = CShelfTuple::Make(lowW, c.values[3]).s;
        const float highS = CShelfTuple::Make(highW, c.values[5]).s;
        const CBiquadCoefficients sections[] = {
            DspTests::Textbook(DspTests::ESection::kPeak, peakW, peak.h, peak.A, 0.0f),
            DspTests::Textbook(DspTests::ESection::kLowShelf, lowW, 0.0f, lowS * lowS, lowS),
            DspTests::Textbook(DspTests::ESection::kHighShelf, highW, 0.0f, highS * highS, highS)};
        // The pre-gain is converted from decibels to a float factor and applied to each input
        // sample before the first section.
        const float gain = Zindel::Audio::DSP::Filters::Formulas::GainFactor(c.values[0]);
        // Per section: m[0] and m[1] are the last two inputs, and m[2] and m[3] the last two
        // outputs. a1 and a2 are added, not subtracted, so the coefficients carry their own sign.
        long double memory[3][4] = {};
        long double residual = 0.0L;
        for (size_t i = 0; i < input.size(); ++i)
        {
            float x = input[i] * gain;
            for (int index = 0; index < 3; ++index)
            {
                const CBiquadCoefficients& k = sections[index];
                long double(&m)[4] = memory[index];
                const long double y =
                    static_cast<long double>(k.b0) * x + static_cast<long double>(k.b1) * m[0] +
                    static_cast<long double>(k.b2) * m[1] + static_cast<long double>(k.a1) * m[2] +
                    static_cast<long double>(k.a2) * m[3];
                m[1] = m[0];
                // The stored input is the float that reached this section, while the stored output
                // keeps extended precision. Only the value passed to the next section is rounded.
                m[0] = x;
                m[3] = m[2];
                m[2] = y;
                x = static_cast<float>(y);
            }
            // Sums the squared differences between the equaliser's sample and the recomputed one
            // over the whole render.
            const long double difference = static_cast<long double>(output[i]) - x;
            residual += difference * difference;
        }
        // Ten times log10 of the mean squared difference gives its RMS level in decibels. The
        // 1e-300 keeps the logarithm finite when the outputs match exactly.
        const double rmsDecibels =
            10.0 *
            std::log10(static_cast<double>(residual / static_cast<long double>(input.size())) + 1e-300);
        EXPECT_LT(rmsDecibels, -140.0);
    }
}

TEST(Halvex, RampFromAnOutOfRangeStartStartsAtTheLimit)
{
    // The start is clamped, the increments are not: 40 kHz falls to 22 kHz and then drops by 1 Hz a sample.
    const CDynamicParamsVariations ramp = MakeVariations({{0, 40000, 1, 0, 6, 0}, {0, -1, 0, 0, 0, 0}});
    // At 48 kHz half the rate is 24000 Hz, so only the parameter range limits the start here. Both
    // orders then fall 1 Hz a sample from 22000 Hz.
    const CDynamicParamsVariations clamped = MakeVariations({{0, 22000, 1, 0, 6, 0}, {0, -1, 0, 0, 0, 0}});
    const std::vector<float> input = Noise(512);
    const auto equaliser = MakeEqualiser(48000.0);
    const auto reference = MakeEqualiser(48000.0);
    const std::vector<float> output = ProcessMono(*equaliser, input, &ramp);
    EXPECT_TRUE(AllFinite(output));
    EXPECT_TRUE(SameSamples(output, ProcessMono(*reference, input, &clamped)));
}

// Silent slices of 64 until the equaliser reports that its ring-out is over; their count.
int RingOut(CHalvex& equaliser)
{
    // The cap of 100000 slices makes an endless ring-out fail the count instead of hanging the
    // test.
    int slices = 0;
    CGuardedStreams outputs(1, 64);
    // ProcessSilentInput returning true means the equaliser is still ringing and wrote that slice.
    while (slices < 100000 && equaliser.ProcessSilentInput(outputs.Streams(), 64, nullptr))
    {
        ++slices;
    }
    return slices;
}

TEST(Halvex, SilentInputAfterTheRingOutGivesZerosAtOnceAppliesTheBlockStartAndClearsTheMemories)
{
    const CSix start = {-3, 2000, 2, 6, -6, 3};
    // 12 dB on every section, after a block of noise, leaves the memories ringing. RingOut must
    // therefore count at least one slice.
    const auto equaliser = MakeEqualiser(44100.0, {0, 1000, 1, 12, 12, 12});
    ProcessMono(*equaliser, Noise(256));
    EXPECT_GT(RingOut(*equaliser), 0);

    // The output is prefilled with 0.75, so each zero read back was written by the silent call.
    CGuardedStreams outputs(1, 64, 0.75f);
    const CDynamicParamsVariations variations =
        MakeVariations({{-3, 2000, 2, 6, -6, 3}, {0.01f, 1, 0, 0, 0, 0}});
    // After the ring-out, a silent slice returns false at once.
    EXPECT_FALSE(equaliser->ProcessSilentInput(outputs.Streams(), 64, &variations));
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(outputs.At(0, i), 0.0f) << i;
    }
    EXPECT_TRUE(outputs.GuardsIntact());

    // The reference has the block-start values and no ramp. A match shows that the start row took
    // effect, the increments left no trace, and no memory survived.
    const auto fresh = MakeEqualiser(44100.0, start);
    EXPECT_TRUE(SameSamples(ProcessMono(*equaliser, Impulse(1024)), ProcessMono(*fresh, Impulse(1024))));
}

// The samples of input in slices of the size, the silent ones (every sample within the render's
// threshold of 1e-10) through ProcessSilentInput and the others through Process, as the render does.
std::vector<float> ProcessSliced(CHalvex& equaliser, std::vector<float> input, int slice)
{
    // Prefilled with −1, so a sample neither path writes shows up in the comparison.
    std::vector<float> output(input.size(), -1.0f);
    for (size_t done = 0; done < input.size(); done += static_cast<size_t>(slice))
    {
        // The last slice may be short. For example, 24000 samples in slices of 137 give 175 full
        // slices and one of 25.
        const int count = static_cast<int>(std::min(input.size() - done, static_cast<size_t>(slice)));
        CAudioStream in(input.data() + done, 0, count, 1, false);
        CAudioStream out(output.data() + done, 0, count, 1, false);
        CAudioStreams inputs(1, &in, false);
        CAudioStreams outputs(1, &out, false);
        // Silence is judged per slice, so the same input takes different paths for different slice
        // sizes. That is what the preset test exercises.
        const bool silent = std::all_of(input.begin() + static_cast<long>(done),
                                        input.begin() + static_cast<long>(done) + count,
                                        [](float sample) { return std::fabs(sample) <= 1e-10f; });
        if (silent)
        {
            equaliser.ProcessSilentInput(outputs, count, nullptr);
        }
        else
        {
            equaliser.Process(inputs, outputs, count, nullptr);
        }
    }
    return output;
}

// Noise, an impulse just before a slice boundary of 64, digital silence, a fading sine, silence.
std::vector<float> MusicLike()
{
    // 24000 samples: noise in the first 2000, then silence apart from the impulse and the sine.
    std::vector<float> signal(24000, 0.0f);
    const std::vector<float> noise = Noise(2000);
    std::copy(noise.begin(), noise.end(), signal.begin());
    // Index 2047 is the last sample before 2048, which is 32 slices of 64.
    signal[2047] = 0.9f;
    for (int i = 12000; i < 15000; ++i)
    {
        // A sine of 0.02 radians a sample whose amplitude falls linearly from 0.4 at 12000 to zero
        // at 15000. Silence follows up to 24000.
        signal[static_cast<size_t>(i)] = static_cast<float>(0.4 * std::sin(0.02 * i) * (15000 - i) / 3000.0);
    }
    return signal;
}

// For every preset, the whole signal processed in one block is the reference. Each slice size,
// including 63, 64 and 65 around the impulse's boundary, must reproduce it within 1e-10.
TEST(Halvex, EveryPresetGivesTheSameOutputForEverySliceSizeAcrossSilentStretches)
{
    const std::vector<float> input = MusicLike();
    const ILegacyPresets& presets = CHalvex().GetLegacyPresets();
    for (int index = 0; index < presets.GetCount(); ++index)
    {
        const ILegacyPreset& preset = presets.GetAt(index);
        SCOPED_TRACE(preset.GetName());
        const auto whole = std::make_unique<CHalvex>();
        // The whole-block equaliser and each sliced one are set up alike at 44.1 kHz.
        whole->Init(nullptr, true, 44100.0);
        whole->SetParams(preset.GetValues());
        const std::vector<float> reference = ProcessMono(*whole, input);
        for (const int slice : {1, 2, 3, 5, 16, 31, 63, 64, 65, 137, 512, 1000, 4096})
        {
            SCOPED_TRACE(slice);
            // A fresh equaliser per slice size, so one size's ring-out cannot leak into the next.
            const auto sliced = std::make_unique<CHalvex>();
            sliced->Init(nullptr, true, 44100.0);
            sliced->SetParams(preset.GetValues());
            ASSERT_TRUE(NearSamples(ProcessSliced(*sliced, input, slice), reference, 1e-10f));
        }
    }
}

TEST(Halvex, SilentSlicesContinueTheRingOutThenEndItInExactZerosWithClearedMemories)
{
    // "Resonator Filter".
    const CSix resonator = {-14, 472, 1.31f, 9, 23, -17};
    // Two equalisers with the same values and the same noise: one takes the silent path, the other
    // takes zeros through Process.
    const auto equaliser = MakeEqualiser(44100.0, resonator);
    const auto continuous = MakeEqualiser(44100.0, resonator);
    const std::vector<float> noise = Noise(512);
    ProcessMono(*equaliser, noise);
    ProcessMono(*continuous, noise);

    // Slice by slice, the silent path goes on exactly as a block of zeros through Process would.
    CGuardedStreams outputs(1, 64, 0.75f);
    const std::vector<float> zeros(64, 0.0f);
    int ringing = 0;
    bool ended = false;
    // At most 10000 slices, so a silent path that never ends fails instead of hanging. The loop
    // stops after the first slice that reports the end.
    for (int slice = 0; slice < 10000 && !ended; ++slice)
    {
        const std::vector<float> expected = ProcessMono(*continuous, zeros);
        ended = !equaliser->ProcessSilentInput(outputs.Streams(), 64, nullptr);
        for (int i = 0; i < 64; ++i)
        {
            const float sample = outputs.At(0, i);
            // No output sample may be subnormal, on either path.
            ASSERT_EQ(std::fpclassify(sample) == FP_SUBNORMAL, false);
            if (ended)
            {
                // The slice that reports the end must be all exact zeros.
                ASSERT_EQ(sample, 0.0f) << "slice " << slice << ", sample " << i;
            }
            else
            {
                // While the silent path still rings, each sample stays within 1e-10 of the zeros
                // processed through Process.
                ASSERT_LE(std::fabs(sample - expected[static_cast<size_t>(i)]), 1e-10f)
                    << "slice " << slice << ", sample " << i;
            }
        }
        // Counts the slices for which ProcessSilentInput still returned true.
        ringing += ended ? 0 : 1;
    }
    EXPECT_TRUE(ended);
    // The first silent slice carried the ring-out on: no step to zero at its start.
    EXPECT_GT(ringing, 1);
    EXPECT_TRUE(outputs.GuardsIntact());
    // The memories were cleared: an impulse now gives a fresh equaliser's response.
    const auto fresh = MakeEqualiser(44100.0, resonator);
    EXPECT_TRUE(SameSamples(ProcessMono(*equaliser, Impulse(1024)), ProcessMono(*fresh, Impulse(1024))));
}

// Checks NaN and both infinities.
TEST(Halvex, ANonFiniteInputSampleLeavesTheNextBlockFinite)
{
    for (const float bad : {kNaN, kInfinity, -kInfinity})
    {
        SCOPED_TRACE(bad);
        const auto equaliser = MakeEqualiser(48000.0, {0, 1000, 1, 12, 12, 12});
        std::vector<float> input = Noise(256);
        // One bad sample in the middle of the block, with finite noise around it.
        input[100] = bad;
        ProcessMono(*equaliser, input);
        const std::vector<float> next = ProcessMono(*equaliser, Noise(256));
        EXPECT_TRUE(AllFinite(next));
        // Cleared, not merely finite: the next block is a fresh equaliser's.
        const auto fresh = MakeEqualiser(48000.0, {0, 1000, 1, 12, 12, 12});
        // The comparison relies on Noise(256) giving the same samples on each call.
        EXPECT_TRUE(SameSamples(next, ProcessMono(*fresh, Noise(256))));
    }
}

// The equaliser's variation orders for one sample rate, with the per-section values each must
// behave as.
struct CNyquistCase
{
    const char* name;
    double rate;
    // The equaliser's orders, and the sections' equivalents: peak, low shelf, high shelf.
    std::vector<std::vector<float>> orders;
    std::vector<std::vector<float>> peak;
    std::vector<std::vector<float>> low;
    std::vector<std::vector<float>> high;
};

// A start at or above half the rate sits 20 Hz below it, and a ramp end at or above half the rate
// sits 50 Hz below it. Ends below half the rate are kept. In the falling case at 11025 Hz, the
// high shelf ends at 3880 × 2^0.5 ≈ 5487.15 Hz, below 5512.5 Hz, so it stays as it is.
TEST(Halvex, EverySectionIsLimitedBelowHalfTheSampleRateAtTheStartAndAtARampsEnd)
{
    constexpr int kBlock = 256;
    constexpr float N = 256.0f;
    const std::vector<CNyquistCase> kCases = {
        {"'Low Pass' at 11025 Hz: peak and high shelf 20 Hz below half the rate",
         11025.0,
         {{-40, 6000, 3.75f, 40, -40, -40}},
         {{5492.5f, 3.75f, -40}},
         {{1635.7616f, 40}},
         {{5492.5f, -40}}},
        {"22000 Hz with 0.01 octaves at 22050 Hz: all three sections limited",
         22050.0,
         {{6, 22000, 0.01f, 6, 6, 6}},
         {{11005, 0.01f, 6}},
         {{11005, 6}},
         {{11005, 6}}},
        {"a ramp ending above half the rate ends 50 Hz below it, linearly from its start",
         22050.0,
         {{0, 4000, 0.5f, 3, 3, 3}, {0, 30, 0, 0, 0, 0}},
         {{4000, 0.5f, 3}, {(10975 - 4000) / N, 0, 0}},
         {{3363.5857f, 3}, {(9821.6699f - 3363.5857f) / N, 0}},
         {{4756.8286f, 3}, {(10975 - 4756.8286f) / N, 0}}},
        {"a ramp down from above half the rate starts 20 Hz below it and ends where it was going",
         11025.0,
         {{0, 9000, 1, 3, 3, 3}, {0, -20, 0, 0, 0, 0}},
         {{5492.5f, 1, 3}, {(3880 - 5492.5f) / N, 0, 0}},
         {{5492.5f, 3}, {(2743.5742f - 5492.5f) / N, 0}},
         {{5492.5f, 3}, {(5487.1484f - 5492.5f) / N, 0}}},
        {"a ramp that stays below half the rate keeps its increments",
         44100.0,
         {{0, 1000, 1, 3, 3, 3}, {0, 2, 0, 0, 0, 0}},
         {{1000, 1, 3}, {2, 0, 0}},
         {{707.10681f, 3}, {(1069.1455f - 707.10681f) / N, 0}},
         {{1414.2136f, 3}, {(2138.2910f - 1414.2136f) / N, 0}}},
    };
    // One block of 256 samples, matching N, so increments of x/N move a value by x over the block.
    const std::vector<float> input = Noise(kBlock);
    for (const CNyquistCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const auto equaliser = MakeEqualiser(c.rate);
        const CDynamicParamsVariations given = VariationsOf(c.orders);
        const std::vector<float> actual = ProcessMono(*equaliser, input, &given);
        EXPECT_TRUE(AllFinite(actual));

        CReferenceChain reference(c.rate);
        // The gain section takes only the block-start gain, since no case ramps it.
        const CDynamicParamsVariations gain = VariationsOf({{c.orders[0][0]}});
        const CDynamicParamsVariations peak = VariationsOf(c.peak);
        const CDynamicParamsVariations low = VariationsOf(c.low);
        const CDynamicParamsVariations high = VariationsOf(c.high);
        // The limited sections make this comparison looser, at 2e-5 against 2e-6 in the unlimited
        // ramp test.
        EXPECT_TRUE(NearSamples(actual, reference.Process(input, &gain, &peak, &low, &high), 2e-5f));
    }
}

TEST(Halvex, BlockOfNoSamplesTouchesNoSampleAndAppliesOnlyTheBlockStart)
{
    // before is the state the equaliser runs with, and start is the block start the zero-sample
    // call must apply.
    const CSix before = {0, 1000, 1, 12, 12, 12};
    const CSix start = {-3, 2000, 2, 6, -6, 3};
    const auto equaliser = MakeEqualiser(44100.0, before);
    const auto reference = MakeEqualiser(44100.0, before);
    // Both equalisers process the same noise, so their memories match before the empty blocks.
    ProcessMono(*equaliser, Noise(256));
    ProcessMono(*reference, Noise(256));

    // Inputs are prefilled with 0.25 and outputs with 0.5, so any sample written to the outputs
    // would show.
    CGuardedStreams inputs(1, 8, 0.25f);
    CGuardedStreams outputs(1, 8, 0.5f);
    const CDynamicParamsVariations ramp =
        MakeVariations({{-3, 2000, 2, 6, -6, 3}, {0.01f, 1, 0.01f, 0.1f, 0.1f, 0.1f}});
    // A ramp given with zero samples: the block-start row is applied and no sample is touched.
    equaliser->Process(inputs.Streams(), outputs.Streams(), 0, &ramp);
    // Without an input stream nothing is processed at all.
    CAudioStreams none(0, nullptr, false);
    equaliser->Process(none, outputs.Streams(), 8, nullptr);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(outputs.At(0, i), 0.5f) << i;
    }
    EXPECT_TRUE(outputs.GuardsIntact());

    // The memories stay; the block-start values hold from now on.
    reference->SetParams(ValuesOf(start));
    const std::vector<float> next = Noise(512, 99u);
    EXPECT_TRUE(SameSamples(ProcessMono(*equaliser, next), ProcessMono(*reference, next)));
}

TEST(Halvex, CloneProcessesAsTheOriginalFromTheMomentOfCloningAndChangesOnItsOwn)
{
    const auto original = MakeEqualiser(48000.0, {2, 800, 1.5f, -9, 12, 6});
    ProcessMono(*original, Noise(300));
    // Clone returns a new IFilter that the unique_ptr owns. The copy constructor takes a second
    // copy at the same moment.
    const std::unique_ptr<Zindel::Audio::DSP::IFilter> clone(original->Clone());
    const CHalvex copy(*original);
    const std::vector<float> next = Noise(512, 7u);
    const std::vector<float> expected = ProcessMono(*original, next);
    // The clone continues from the original's memories, not from a fresh state.
    EXPECT_TRUE(SameSamples(ProcessMono(*clone, next), expected));

    clone->SetParams(ValuesOf({-20, 100, 3, 20, -20, 20}));
    // A copy of the copy that then processes the same block, so it reaches the state the original
    // has now.
    CHalvex stillTheOriginal(copy);
    ProcessMono(stillTheOriginal, next);
    const std::vector<float> later = Noise(256, 3u);
    const std::vector<float> fromOriginal = ProcessMono(*original, later);
    EXPECT_TRUE(SameSamples(fromOriginal, ProcessMono(stillTheOriginal, later)));
    // The clone's new values change only the clone's output.
    EXPECT_FALSE(SameSamples(ProcessMono(*clone, later), fromOriginal));
}

} // namespace
