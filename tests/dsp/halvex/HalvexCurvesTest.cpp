// The equaliser's response curves: descriptions, dirty flags, flat settings, and the whole chain's gain and
// phase against the transform of its impulse response.
#include "HalvexTestSupport.h"

#include "datamodel/objects/IConstCurveInfo.h"
#include "dsp/ILegacyPresets.h"
#include "math/functions/IFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace HalvexTests;
using DspTests::Impulse;
using DspTests::ProcessMono;
using PluginsFilters::CHalvex;

// Pi in double precision, used for the reference transform.
constexpr double kPiDouble = 3.141592653589793;

TEST(HalvexCurves, DescribeSixCurvesOverTheAudibleFrequencies)
{
    struct CRow
    {
        const char* name;
        const char* yName;
        const char* yUnit;
        float yMin;
        float yMax;
        float yDefault;
    };
    // Every curve shares the same x axis, 20 to 22000 Hz with a default of 20; they differ in
    // their y axes.
    const CRow kRows[] = {
        {"Frequency Response (Gain)", "Gain", "", 0.01f, 100.0f, 1.0f},
        {"Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"Low Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"Mid Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"High Frequency Response (Gain dB)", "Gain", "dB", -40.0f, 40.0f, 0.0f},
        {"Frequency Response (Phase)", "Phase", "", 0.0f, 1.0f, 0.0f},
    };
    CHalvex equaliser;
    const IConstCurvesInfo& curves = std::as_const(equaliser).GetOutputCurvesInfo();
    ASSERT_EQ(curves.GetCount(), 6);
    ASSERT_EQ(equaliser.GetOutputCurves().GetCount(), 6);
    ASSERT_EQ(equaliser.GetOutputCurvesDirty().GetCount(), 6);
    for (int index = 0; index < 6; ++index)
    {
        const CRow& row = kRows[index];
        SCOPED_TRACE(row.name);
        const auto& curve = curves.GetAt(index);
        EXPECT_STREQ(curve.GetName(), row.name);
        EXPECT_STREQ(curve.GetComment(), "");
        const auto& x = curve.GetXInfo();
        EXPECT_STREQ(x.GetName(), "Frequency");
        EXPECT_STREQ(x.GetUnit(), "Hz");
        EXPECT_EQ(x.GetMin(), 20.0f);
        EXPECT_EQ(x.GetMax(), 22000.0f);
        EXPECT_EQ(x.GetDefault(), 20.0f);
        const auto& y = curve.GetYInfo();
        EXPECT_STREQ(y.GetName(), row.yName);
        EXPECT_STREQ(y.GetUnit(), row.yUnit);
        EXPECT_STREQ(y.GetComment(), "");
        EXPECT_EQ(y.GetKind(), Zindel::DataModel::Objects::ParamKind::kReal);
        // The tolerance on min and max scales with yMax, so it is relative for both the 100 linear
        // range and the 40 dB ranges.
        EXPECT_NEAR(y.GetMin(), row.yMin, 1e-6f * row.yMax);
        EXPECT_NEAR(y.GetMax(), row.yMax, 1e-6f * row.yMax);
        EXPECT_NEAR(y.GetDefault(), row.yDefault, 1e-6f);
    }
}

// The indices of the curves whose dirty flag is set.
std::set<int> DirtyFlags(CHalvex& equaliser)
{
    std::set<int> dirty;
    for (int index = 0; index < equaliser.GetOutputCurvesDirty().GetCount(); ++index)
    {
        if (equaliser.GetOutputCurvesDirty().GetAt(index).IsDirty())
        {
            dirty.insert(index);
        }
    }
    return dirty;
}

void ClearFlags(CHalvex& equaliser)
{
    for (int index = 0; index < equaliser.GetOutputCurvesDirty().GetCount(); ++index)
    {
        equaliser.GetOutputCurvesDirty().GetAt(index).ClearDirty();
    }
}

TEST(HalvexCurves, InitEndsWithTheCurvesUpToDateAndFlagged)
{
    CHalvex equaliser;
    equaliser.Init(nullptr, true, 44100.0);
    EXPECT_EQ(DirtyFlags(equaliser), (std::set<int>{0, 1, 2, 3, 4, 5}));
    // With the defaults, the linear gain curve reads unity at 1 kHz.
    EXPECT_NEAR(equaliser.GetOutputCurves().GetValue(0).GetValue(1000.0f), 1.0f, 1e-6f);
    ClearFlags(equaliser);
    equaliser.UpdateOutputs();
    // An update with nothing changed flags nothing.
    EXPECT_TRUE(DirtyFlags(equaliser).empty());
}

TEST(HalvexCurves, AnUpdateFlagsOnlyTheCurvesOfSectionsThatChanged)
{
    struct CCase
    {
        const char* name;
        CSix values;
        std::set<int> dirty;
    };
    // Curves 0 and 1 follow any change, and so does phase curve 5 for every band change. Curves 2,
    // 3 and 4 follow only their own band. Pre-gain alone touches only 0 and 1, and the frequency
    // value moves all six.
    const CCase kCases[] = {
        {"Low", {0, 650, 1, 6, 0, 0}, {0, 1, 2, 5}},
        {"Mid", {0, 650, 1, 0, 6, 0}, {0, 1, 3, 5}},
        {"High", {0, 650, 1, 0, 0, 6}, {0, 1, 4, 5}},
        {"Gain", {6, 650, 1, 0, 0, 0}, {0, 1}},
        {"Frequency", {0, 900, 1, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
        {"the same values again", kDefaults, {}},
    };
    for (const CCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // A fresh equaliser, updated and cleared before the change, so that only the change is
        // flagged.
        const auto equaliser = MakeEqualiser(44100.0);
        equaliser->UpdateOutputs();
        ClearFlags(*equaliser);
        equaliser->SetParams(ValuesOf(c.values));
        equaliser->UpdateOutputs();
        EXPECT_EQ(DirtyFlags(*equaliser), c.dirty);
        ClearFlags(*equaliser);
        equaliser->UpdateOutputs();
        EXPECT_TRUE(DirtyFlags(*equaliser).empty()) << "a second update";
    }
}

TEST(HalvexCurves, ARampedBlockFlagsTheCurvesOfTheSectionsItMoved)
{
    const auto equaliser = MakeEqualiser(44100.0);
    equaliser->UpdateOutputs();
    ClearFlags(*equaliser);
    const CDynamicParamsVariations ramp =
        DspTests::MakeVariations({{0, 650, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0.01f}});
    ProcessMono(*equaliser, Noise(64), &ramp);
    equaliser->UpdateOutputs();
    EXPECT_EQ(DirtyFlags(*equaliser), (std::set<int>{0, 1, 4, 5}));
}

TEST(HalvexCurves, ACopyStartsWithTheSameFlagsAndDrawsItsOwnSections)
{
    const auto original = MakeEqualiser(44100.0);
    original->UpdateOutputs();
    ClearFlags(*original);
    original->SetParams(ValuesOf({0, 650, 1, 6, 0, 0}));
    // The change is still pending: the copy brings it to its own flags.
    CHalvex pending(*original);
    // The copy starts with the original's flags, none of which are set yet.
    EXPECT_TRUE(DirtyFlags(pending).empty());
    pending.UpdateOutputs();
    EXPECT_EQ(DirtyFlags(pending), (std::set<int>{0, 1, 2, 5}));

    original->UpdateOutputs();
    original->GetOutputCurvesDirty().GetAt(1).ClearDirty();
    CHalvex copy(*original);
    // The copy takes the original's flags as they stand, including flag 1 having been cleared.
    EXPECT_EQ(DirtyFlags(copy), (std::set<int>{0, 2, 5}));
    original->GetOutputCurvesDirty().GetAt(2).ClearDirty();
    // The flags are separate: clearing the original's flag 2 leaves the copy's set.
    EXPECT_TRUE(copy.GetOutputCurvesDirty().GetAt(2).IsDirty());

    const float before = original->GetOutputCurves().GetValue(1).GetValue(100.0f);
    copy.SetParams(ValuesOf({0, 650, 1, -6, 0, 0}));
    copy.UpdateOutputs();
    EXPECT_EQ(original->GetOutputCurves().GetValue(1).GetValue(100.0f), before);
    // The copy's low band now cuts by 6 dB where the original boosted by 6, so at 100 Hz the
    // copy's chain must read more than 6 dB below the original's, which is itself unchanged.
    EXPECT_LT(copy.GetOutputCurves().GetValue(1).GetValue(100.0f), before - 6.0f);
    EXPECT_LT(copy.GetOutputCurves().GetValue(2).GetValue(100.0f), -3.0f);
}

TEST(HalvexCurves, FlatBandsReadTheirZeroDecibelsAndTheChainThePreGain)
{
    struct CCase
    {
        float gain;
        float linear;
    };
    // The linear values are 10^(gain/20): 6 dB gives 1.9952623 and -12 dB gives 0.25118864.
    for (const CCase& c : {CCase{0.0f, 1.0f}, CCase{6.0f, 1.9952623f}, CCase{-12.0f, 0.25118864f}})
    {
        SCOPED_TRACE(c.gain);
        const auto equaliser = MakeEqualiser(44100.0, {c.gain, 650, 1, 0, 0, 0});
        equaliser->UpdateOutputs();
        const IConstCurves& curves = equaliser->GetOutputCurves();
        // Frequencies step by a factor of 1.25 from 20 Hz up to 22000 Hz.
        for (float frequency = 20.0f; frequency <= 22000.0f; frequency *= 1.25f)
        {
            SCOPED_TRACE(frequency);
            EXPECT_NEAR(curves.GetValue(0).GetValue(frequency), c.linear, 1e-5f);
            EXPECT_NEAR(curves.GetValue(1).GetValue(frequency), c.gain, 1e-4f);
            for (int band = 2; band <= 4; ++band)
            {
                EXPECT_NEAR(curves.GetValue(band).GetValue(frequency), 0.0f, 1e-4f) << band;
            }
        }
    }
}

// The transform of a finite response at one frequency, summed in double precision with a rotating phasor
// that is recomputed exactly every 256 samples.
std::complex<double> PhasorTransformAt(const std::vector<float>& response, double frequency, double rate)
{
    // w is the angle in radians per sample; at 1000 Hz and 48000 Hz it is about 0.1309.
    const double w = 2.0 * kPiDouble * frequency / rate;
    const std::complex<double> step = std::polar(1.0, -w);
    std::complex<double> phasor = 1.0;
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < response.size(); ++n)
    {
        if (n % 256 == 0)
        {
            // Re-anchoring the phasor exactly every 256 samples stops the rounding of the repeated
            // product from building up over 65536 samples.
            phasor = std::polar(1.0, -w * static_cast<double>(n));
        }
        sum += static_cast<double>(response[n]) * phasor;
        phasor *= step;
    }
    return sum;
}

TEST(HalvexCurves, WholeChainGainAndPhaseMatchTheTransformOfTheImpulseResponse)
{
    // 65536 samples of impulse response.
    constexpr int kLength = 1 << 16;
    struct CSetting
    {
        std::string name;
        CSix values;
    };
    // The defaults, a setting with every value moved, and then each legacy preset, all at both
    // sample rates.
    std::vector<CSetting> settings = {{"defaults", kDefaults},
                                      {"every gain moved", {5, 1200, 1.5f, -8, 12, 7}}};
    const ILegacyPresets& presets = CHalvex().GetLegacyPresets();
    for (int index = 0; index < presets.GetCount(); ++index)
    {
        CSix values{};
        for (int value = 0; value < 6; ++value)
        {
            values[static_cast<size_t>(value)] = presets.GetAt(index).GetValues().GetValue(value);
        }
        settings.push_back({presets.GetAt(index).GetName(), values});
    }
    for (const double rate : {44100.0, 48000.0})
    {
        for (const CSetting& setting : settings)
        {
            SCOPED_TRACE(setting.name + " at " + std::to_string(rate));
            const auto equaliser = MakeEqualiser(rate, setting.values);
            equaliser->UpdateOutputs();
            std::vector<float> response = ProcessMono(*equaliser, Impulse(kLength));
            // The response must have died out, or the truncated transform is no reference.
            for (int n = kLength - 1000; n < kLength; ++n)
            {
                ASSERT_LT(std::fabs(response[static_cast<size_t>(n)]), 1e-12f) << n;
            }
            // Trailing exact zeros add nothing to the sum, so they are trimmed to shorten it.
            while (!response.empty() && response.back() == 0.0f)
            {
                response.pop_back();
            }
            const IConstCurves& curves = equaliser->GetOutputCurves();
            for (int step = 0; step <= 60; ++step)
            {
                // 61 log-spaced frequencies, from 20 Hz up to 20 × 1100 = 22000 Hz.
                const float frequency = static_cast<float>(20.0 * std::pow(1100.0, step / 60.0));
                SCOPED_TRACE(frequency);
                const std::complex<double> transform = PhasorTransformAt(response, frequency, rate);
                const double decibels = 20.0 * std::log10(std::abs(transform));
                EXPECT_NEAR(curves.GetValue(1).GetValue(frequency), decibels, 0.01);
                // The dB curve is compared directly, and the linear curve after conversion to dB,
                // both within 0.01 dB.
                EXPECT_NEAR(20.0 * std::log10(curves.GetValue(0).GetValue(frequency)), decibels, 0.01);
                // The phase curve reads in turns, so the lag is arg / 2π negated.
                const double lag = -std::arg(transform) / (2.0 * kPiDouble);
                const double difference = curves.GetValue(5).GetValue(frequency) - lag;
                // Compared modulo whole turns: a curve value of 0.98 against a lag of -0.02 gives
                // a difference of 1.0, which counts as 0.
                EXPECT_NEAR(difference - std::round(difference), 0.0, 1e-3);
            }
        }
    }
}

} // namespace
