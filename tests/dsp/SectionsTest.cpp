// The gain, shelf and peak sections: their responses against the transform of their impulse responses,
// their plateau and centre gains, ramps, descriptions and copies.
#include "DspTestSupport.h"

#include "core/runtime/CProductInfo.h"
#include "dsp/CEmptyStreams.h"
#include "dsp/CGain.h"
#include "dsp/CHighShelfFilter.h"
#include "dsp/CLowShelfFilter.h"
#include "dsp/CParamsValues.h"
#include "dsp/CPeakFilter.h"
#include "dsp/IProcessInfo.h"
#include "math/functions/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace Zindel::Audio::DSP::Filters;
using DspTests::ESection;
using DspTests::Impulse;
using DspTests::MakeSection;
using DspTests::MakeVariations;
using DspTests::ProcessMono;
using Zindel::Math::FunctionsLibrary::FromdB;

constexpr double kPi = 3.141592653589793;

// The transform of a finite response at one frequency, summed directly in double precision.
std::complex<double> TransformAt(const std::vector<float>& response, double frequency, double rate)
{
    // w is in radians per sample, and the loop sums response[n]·e^(−iwn). For example, 1 kHz at
    // 44.1 kHz gives w ≈ 0.14248.
    const double w = 2.0 * kPi * frequency / rate;
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < response.size(); ++n)
    {
        const double angle = -w * static_cast<double>(n);
        sum += static_cast<double>(response[n]) * std::complex<double>(std::cos(angle), std::sin(angle));
    }
    return sum;
}

struct CResponseCase
{
    const char* name;
    ESection kind;
    double rate;
    std::vector<float> values;
};

// The 60 Hz, +20 dB, half-octave peak rings longest. The impulse length below must hold its whole
// decay.
const CResponseCase kResponseCases[] = {
    {"low shelf +12 dB at 500 Hz", ESection::kLowShelf, 44100.0, {500.0f, 12.0f}},
    {"low shelf -9 dB at 120 Hz", ESection::kLowShelf, 44100.0, {120.0f, -9.0f}},
    {"high shelf +12 dB at 500 Hz", ESection::kHighShelf, 44100.0, {500.0f, 12.0f}},
    {"high shelf -6 dB at 8 kHz, 48 kHz", ESection::kHighShelf, 48000.0, {8000.0f, -6.0f}},
    {"peak +6 dB at 1 kHz, 1 octave", ESection::kPeak, 44100.0, {1000.0f, 1.0f, 6.0f}},
    {"peak -15 dB at 150 Hz, half an octave", ESection::kPeak, 44100.0, {150.0f, 0.5f, -15.0f}},
    {"peak +9 dB at 12 kHz, 2 octaves", ESection::kPeak, 44100.0, {12000.0f, 2.0f, 9.0f}},
    {"peak +20 dB at 60 Hz, half an octave", ESection::kPeak, 44100.0, {60.0f, 0.5f, 20.0f}},
};

TEST(Sections, GainAndPhaseCurvesMatchTheTransformOfTheImpulseResponse)
{
    // 32768 samples, long enough for every case's response to fall below the tail bound checked
    // next.
    constexpr int kLength = 1 << 15;
    for (const CResponseCase& c : kResponseCases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<IFilter> section = MakeSection(c.kind, c.rate, c.values);
        const std::vector<float> response = ProcessMono(*section, Impulse(kLength));
        // The response must have died out, or the truncated transform is no reference.
        for (int n = kLength - 1000; n < kLength; ++n)
        {
            ASSERT_LT(std::fabs(response[static_cast<size_t>(n)]), 1e-9f) << n;
        }
        // The curves are at indices 0 (linear gain), 1 (gain in dB) and 2 (phase), the order the
        // description test names them.
        const Zindel::Math::IFunction& gain = section->GetOutputCurves().GetValue(0);
        const Zindel::Math::IFunction& decibels = section->GetOutputCurves().GetValue(1);
        const Zindel::Math::IFunction& phase = section->GetOutputCurves().GetValue(2);
        for (int step = 0; step <= 60; ++step)
        {
            // 61 frequencies spaced evenly on a log scale, 20·1000^(step/60), from 20 Hz at step 0
            // to 20 kHz at step 60. Step 30 gives about 632 Hz.
            const float frequency = static_cast<float>(20.0 * std::pow(1000.0, step / 60.0));
            SCOPED_TRACE(frequency);
            const std::complex<double> transform = TransformAt(response, frequency, c.rate);
            const double transformdB = 20.0 * std::log10(std::abs(transform));
            EXPECT_NEAR(20.0 * std::log10(gain.GetValue(frequency)), transformdB, 0.01);
            EXPECT_NEAR(decibels.GetValue(frequency), transformdB, 0.01);
            // The phase curve is compared as a lag in cycles, −arg/2π. Rounding the difference to
            // the nearest whole number removes wrap-around. For example, a curve value of 0.98
            // against a lag of −0.02 differs by exactly one cycle and passes.
            const double lag = -std::arg(transform) / (2.0 * kPi);
            const double difference = phase.GetValue(frequency) - lag;
            EXPECT_NEAR(difference - std::round(difference), 0.0, 1e-4);
        }
    }
}

TEST(Sections, ShelvesReachTheirPlateauAndPeaksTheirCentreGain)
{
    // Shelves are checked at their ends: the low shelf at 0 Hz and the high shelf at 22050 Hz,
    // half the rate, must reach +12 dB, and their other ends unity.
    const auto low = MakeSection(ESection::kLowShelf, 44100.0, {500.0f, 12.0f});
    const auto high = MakeSection(ESection::kHighShelf, 44100.0, {500.0f, 12.0f});
    const auto peak = MakeSection(ESection::kPeak, 44100.0, {1000.0f, 1.0f, 6.0f});
    const auto narrow = MakeSection(ESection::kPeak, 44100.0, {1000.0f, 0.01f, 6.0f});
    auto gainOf = [](const auto& filter, float frequency)
    { return filter->GetOutputCurves().GetValue(0).GetValue(frequency); };

    EXPECT_NEAR(gainOf(low, 0.0f), FromdB(12.0f), 1e-4f);
    EXPECT_NEAR(gainOf(low, 20000.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(gainOf(high, 22050.0f), FromdB(12.0f), 1e-4f);
    EXPECT_NEAR(gainOf(high, 0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(gainOf(peak, 1000.0f), FromdB(6.0f), 1e-4f);
    // Pins FromdB itself, so the expectations above rest on 6 dB being about 1.995.
    EXPECT_NEAR(FromdB(6.0f), 1.995f, 1e-3f);
    for (const float frequency : {500.0f, 900.0f, 990.0f, 1010.0f, 1100.0f, 2000.0f})
    {
        // The centre is the maximum. Points on both sides, from 1 % to an octave away, must all
        // lie below it.
        EXPECT_LT(gainOf(peak, frequency), gainOf(peak, 1000.0f)) << frequency;
    }
    // The 0.01-octave peak still reaches the full 6 dB at its centre, but is within 1 % of unity
    // 50 Hz away, where the one-octave peak is still above 1.9.
    EXPECT_NEAR(gainOf(narrow, 1000.0f), FromdB(6.0f), 1e-4f);
    EXPECT_NEAR(gainOf(narrow, 1050.0f), 1.0f, 0.01f);
    EXPECT_GT(gainOf(peak, 1050.0f), 1.9f);
}

TEST(Sections, ZeroDecibelsPassesTheSignalUnchanged)
{
    // A 512-sample sine of 0.37 radians per sample with amplitude 0.8, so every sample has a
    // distinct, nonzero value.
    const std::vector<float> input = []
    {
        std::vector<float> samples(512);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            samples[i] = static_cast<float>(std::sin(0.37 * static_cast<double>(i)) * 0.8);
        }
        return samples;
    }();
    // The 0 dB cases sit at the extremes of frequency and bandwidth. Each output sample must be
    // within 1e-6 of its input.
    const CResponseCase kCases[] = {
        {"low shelf", ESection::kLowShelf, 44100.0, {30.0f, 0.0f}},
        {"low shelf", ESection::kLowShelf, 44100.0, {15000.0f, 0.0f}},
        {"high shelf", ESection::kHighShelf, 96000.0, {2000.0f, 0.0f}},
        {"peak", ESection::kPeak, 44100.0, {100.0f, 0.01f, 0.0f}},
        {"peak", ESection::kPeak, 44100.0, {16000.0f, 5.0f, 0.0f}},
    };
    for (const CResponseCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.values[0]);
        const auto section = MakeSection(c.kind, c.rate, c.values);
        const std::vector<float> output = ProcessMono(*section, input);
        for (size_t i = 0; i < input.size(); ++i)
        {
            ASSERT_NEAR(output[i], input[i], 1e-6f) << i;
        }
    }
}

TEST(Sections, ParametersSetBeforeInitHaveNoEffect)
{
    // Without Init, SetParams leaves the gain at 1.
    CGain gain;
    const float oneValue[] = {12.0f};
    gain.SetParams(CParamsValues(1, oneValue));
    EXPECT_EQ(gain.GetGain(), 1.0f);

    CLowShelfFilter low;
    CHighShelfFilter high;
    CPeakFilter peak;
    const float values[] = {1000.0f, 1.0f, 6.0f};
    for (IFilter* filter : std::initializer_list<IFilter*>{&low, &high, &peak})
    {
        SCOPED_TRACE(filter->GetInfo().GetName());
        filter->SetParams(CParamsValues(3, values));
        const std::vector<float> output = ProcessMono(*filter, Impulse(16));
        // Before Init, the filters give silence for an impulse, not the input passed through.
        EXPECT_EQ(output, std::vector<float>(16, 0.0f));
    }
}

TEST(Sections, CopiesProcessAsTheOriginalFromTheMomentOfCopying)
{
    std::vector<std::unique_ptr<IFilter>> originals;
    originals.push_back(MakeSection(ESection::kLowShelf, 44100.0, {300.0f, 8.0f}));
    originals.push_back(MakeSection(ESection::kHighShelf, 44100.0, {3000.0f, -8.0f}));
    originals.push_back(MakeSection(ESection::kPeak, 44100.0, {1000.0f, 1.5f, 5.0f}));
    auto gain = std::make_unique<CGain>();
    gain->Init(nullptr, true, 44100.0);
    const float gainValue[] = {-7.5f};
    gain->SetParams(CParamsValues(1, gainValue));
    gain->UpdateOutputs();
    originals.push_back(std::move(gain));

    // The original first processes an impulse, so its state is nonzero at the moment of copying.
    // The copy must carry that state for the two outputs of the 0.25 block to match sample for
    // sample.
    const std::vector<float> first = Impulse(32);
    const std::vector<float> second(32, 0.25f);
    for (const auto& original : originals)
    {
        SCOPED_TRACE(original->GetInfo().GetName());
        ProcessMono(*original, first);
        const std::unique_ptr<IFilter> copy(original->Clone());
        EXPECT_EQ(ProcessMono(*copy, second), ProcessMono(*original, second));
        EXPECT_EQ(copy->GetOutputCurves().GetValue(0).GetValue(440.0f),
                  original->GetOutputCurves().GetValue(0).GetValue(440.0f));
        // The copy must have its own curve objects, not share the original's.
        EXPECT_NE(&copy->GetOutputCurves().GetValue(0), &original->GetOutputCurves().GetValue(0));
    }
}

TEST(GainSection, RampOfOneDecibelPerSampleRaisesTheGainByTenDecibelsOverTenSamples)
{
    CGain gain;
    gain.Init(nullptr, true, 44100.0);
    // Order 0 holds the starting level of −3 dB and order 1 the step per sample. Sample i is at −3
    // + i dB, and the stored gain after ten samples is −3 + 10 = 7 dB, one step past the last
    // output.
    const CDynamicParamsVariations ramp = MakeVariations({{-3.0f}, {1.0f}});
    const std::vector<float> output = ProcessMono(gain, std::vector<float>(10, 1.0f), &ramp);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(output[static_cast<size_t>(i)], FromdB(-3.0f + static_cast<float>(i)), 1e-5f) << i;
    }
    EXPECT_NEAR(gain.GetGain(), FromdB(7.0f), 1e-5f);

    // A later block whose orders do not hold one value each keeps the gain and does not keep ramping
    // with the old increment.
    const float reached = gain.GetGain();
    // Each order holds two values instead of one. The block must hold the reached 7 dB on every
    // sample.
    const CDynamicParamsVariations malformed = MakeVariations({{0.0f, 0.0f}, {1.0f, 1.0f}});
    const std::vector<float> steady = ProcessMono(gain, std::vector<float>(4, 1.0f), &malformed);
    EXPECT_EQ(steady, std::vector<float>(4, reached));
    EXPECT_EQ(gain.GetGain(), reached);
}

TEST(GainSection, EmptyStreamSetsReadOnlyOutputsAndEmptyBlocksTouchNothing)
{
    CGain gain;
    gain.Init(nullptr, true, 44100.0);
    const CDynamicParamsVariations twelve = MakeVariations({{12.0f}});
    // Processing with an empty input set or an empty output set must leave the gain at 1 and the
    // buffer untouched. The next call, with a one-stream read-only output, does take the 12 dB
    // start.
    const CEmptyStreams none(0, 8);
    CEmptyStreams noOutputs(0, 8);
    DspTests::CGuardedStreams streams(1, 8, 1.0f);
    gain.Process(none, streams.Streams(), 8, &twelve);
    gain.Process(streams.Streams(), noOutputs, 8, &twelve);
    EXPECT_EQ(gain.GetGain(), 1.0f);
    EXPECT_EQ(streams.At(0, 0), 1.0f);

    CEmptyStreams readOnly(1, 8);
    gain.Process(streams.Streams(), readOnly, 8, &twelve);
    EXPECT_EQ(gain.GetGain(), FromdB(12.0f));
    // A count of zero or a negative count, with no variations, must write no sample and no guard.
    for (const int count : {0, -3})
    {
        gain.Process(streams.Streams(), streams.Streams(), count, nullptr);
    }
    EXPECT_EQ(streams.At(0, 0), 1.0f);
    EXPECT_TRUE(streams.GuardsIntact());
}

TEST(GainSection, SecondOrderAcceleratesTheRamp)
{
    CGain gain;
    gain.Init(nullptr, true, 44100.0);
    const CDynamicParamsVariations ramp = MakeVariations({{0.0f}, {1.0f}, {0.5f}});
    const std::vector<float> output = ProcessMono(gain, std::vector<float>(4, 1.0f), &ramp);
    // g1 grows by 0.5 dB before each step: 0, 1.5, 3.5, 6 dB.
    const float expecteddB[] = {0.0f, 1.5f, 3.5f, 6.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(output[static_cast<size_t>(i)], FromdB(expecteddB[i]), 1e-5f) << i;
    }
}

TEST(GainSection, SetParamsTakesExactlyOneValue)
{
    CGain gain;
    gain.Init(nullptr, true, 44100.0);
    const float values[] = {6.0f, 12.0f};
    // Two values are rejected and the gain stays at 1. One value is taken.
    gain.SetParams(CParamsValues(2, values));
    EXPECT_EQ(gain.GetGain(), 1.0f);
    gain.SetParams(CParamsValues(1, values));
    EXPECT_EQ(gain.GetGain(), FromdB(6.0f));
    // Compared exactly: the output is the input times the gain factor, with nothing else applied.
    EXPECT_EQ(ProcessMono(gain, {0.5f})[0], 0.5f * FromdB(6.0f));
}

TEST(GainSection, CurvesShowTheGainAndAZeroPhase)
{
    CGain gain;
    // Before Init, the gain curve reads 0.
    EXPECT_EQ(gain.GetOutputCurves().GetValue(0).GetValue(1000.0f), 0.0f);
    gain.Init(nullptr, true, 44100.0);
    IDirtyFlags& flags = gain.GetOutputCurvesDirty();
    // Init marks only the gain curve dirty. The phase curve, index 1, stays clean.
    ASSERT_EQ(flags.GetCount(), 2);
    EXPECT_TRUE(flags.GetAt(0).IsDirty());
    EXPECT_FALSE(flags.GetAt(1).IsDirty());
    flags.GetAt(0).ClearDirty();
    EXPECT_EQ(gain.GetOutputCurves().GetValue(0).GetValue(1000.0f), 1.0f);

    const float values[] = {-20.0f};
    gain.SetParams(CParamsValues(1, values));
    // UpdateOutputs marks the gain curve dirty only when the gain has changed. A second call with
    // the same gain leaves the flag cleared.
    gain.UpdateOutputs();
    EXPECT_TRUE(flags.GetAt(0).IsDirty());
    flags.GetAt(0).ClearDirty();
    gain.UpdateOutputs();
    EXPECT_FALSE(flags.GetAt(0).IsDirty());
    for (const float frequency : {20.0f, 1000.0f, 22000.0f})
    {
        // −20 dB is a factor of 0.1 at every frequency, and the phase curve is 0 everywhere.
        EXPECT_FLOAT_EQ(gain.GetOutputCurves().GetValue(0).GetValue(frequency), 0.1f);
        EXPECT_EQ(gain.GetOutputCurves().GetValue(1).GetValue(frequency), 0.0f);
    }
}

// What a user sees of a section: its product name and version, its parameters and its curves.
struct CDescriptionCase
{
    // Each case builds its own section, since the four are different types.
    std::function<std::unique_ptr<IFilter>()> make;
    const char* product;
    const char* version;
    std::vector<std::string> parameters;
    std::vector<std::string> curves;
};

TEST(Sections, DescribeThemselvesForTheUserInterface)
{
    const std::vector<std::string> biquadCurves = {
        "Frequency Response (Gain)", "Frequency Response (Gain dB)", "Frequency Response (Phase)"};
    const CDescriptionCase kCases[] = {
        {[] { return std::make_unique<CGain>(); },
         "Gain",
         "1",
         {"Gain dB -60 60 0"},
         {"Frequency Response (Gain)", "Frequency Response (Phase)"}},
        {[] { return std::make_unique<CLowShelfFilter>(); },
         "Low Shelf Filter",
         "1.0",
         {"Frequency Hz 10 22000 500", "Gain dB -40 40 0"},
         biquadCurves},
        {[] { return std::make_unique<CHighShelfFilter>(); },
         "High Shelf Filter",
         "1.0",
         {"Frequency Hz 10 22000 500", "Gain dB -40 40 0"},
         biquadCurves},
        {[] { return std::make_unique<CPeakFilter>(); },
         "Peak Filter",
         "1.0",
         {"Frequency Hz 20 16000 500", "Bandwidth Octave 0.01 5 1", "Gain dB -40 40 0"},
         biquadCurves},
    };
    for (const CDescriptionCase& c : kCases)
    {
        SCOPED_TRACE(c.product);
        const std::unique_ptr<IFilter> filter = c.make();
        EXPECT_STREQ(filter->GetInfo().GetName(), c.product);
        EXPECT_STREQ(filter->GetInfo().GetVersion(), c.version);
        EXPECT_EQ(filter->GetProcessInfo().GetInputsInfo().GetCount(), 1);
        EXPECT_EQ(filter->GetProcessInfo().GetOutputsInfo().GetCount(), 1);
        std::vector<std::string> parameters;
        for (int index = 0; index < filter->GetParamsInfo().GetCount(); ++index)
        {
            const auto& info = filter->GetParamsInfo().GetAt(index);
            EXPECT_EQ(info.GetKind(), 2);
            // Each parameter is rendered as "name unit min max default" through PrintToString. For
            // example, the low shelf's frequency reads "Frequency Hz 10 22000 500".
            parameters.push_back(std::string(info.GetName()) + " " + info.GetUnit() + " " +
                                 testing::PrintToString(info.GetMin()) + " " +
                                 testing::PrintToString(info.GetMax()) + " " +
                                 testing::PrintToString(info.GetDefault()));
        }
        EXPECT_EQ(parameters, c.parameters);
        std::vector<std::string> curves;
        for (int index = 0; index < filter->GetOutputCurvesInfo().GetCount(); ++index)
        {
            const auto& curve = filter->GetOutputCurvesInfo().GetAt(index);
            curves.push_back(curve.GetName());
            EXPECT_STREQ(curve.GetXInfo().GetName(), "Frequency");
            // Every curve's x axis spans 20 to 22000 Hz, even where a parameter's own range starts
            // at 10 Hz.
            EXPECT_EQ(curve.GetXInfo().GetMin(), 20.0f);
            EXPECT_EQ(curve.GetXInfo().GetMax(), 22000.0f);
        }
        EXPECT_EQ(curves, c.curves);
        EXPECT_EQ(filter->GetOutputCurves().GetCount(), static_cast<int>(c.curves.size()));
        EXPECT_EQ(filter->GetOutputCurvesDirty().GetCount(), static_cast<int>(c.curves.size()));
    }

    CGain gain;
    char* text = nullptr;
    // ToText allocates the text. The unique_ptr<char[]> takes it and frees it with delete[]. The
    // expected "+3.0" shows an explicit plus sign and one decimal.
    gain.GetParamsInfo().GetAt(0).GetValueToText()->ToText(&text, 3.0f);
    const std::unique_ptr<char[]> owned(text);
    EXPECT_STREQ(text, "+3.0");
    EXPECT_STREQ(CPeakFilter().GetOutputCurvesInfo().GetAt(2).GetYInfo().GetName(), "Phase");
    // The linear gain curve's y axis tops out at 100.
    EXPECT_FLOAT_EQ(CPeakFilter().GetOutputCurvesInfo().GetAt(0).GetYInfo().GetMax(), 100.0f);
}

} // namespace
