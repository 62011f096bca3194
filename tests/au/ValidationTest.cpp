// The validation run of both components, the checks a host makes of an effect before it offers it:
// opening and closing, every parameter's description and values, rendering at every common slice size and
// sample rate, empty slices, bypass, state carried into a fresh instance, and every factory preset.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"
#include "StateTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

using namespace EffectTests;

namespace
{

using HalvexParameterIDs::kBypass;
using HalvexParameterIDs::kGain;
// Each of the 7 rates is paired with each of the 7 slice sizes in the render test, so that test
// prepares the unit 49 times.
const Float64 kSampleRates[] = {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};
const UInt32 kFrameCounts[] = {64, 128, 256, 512, 1024, 2048, 4096};

// NaN, infinite or subnormal samples of the output, described for a failure message; empty when clean.
std::string FindBadSamples(const std::vector<std::vector<float>>& output)
{
    for (size_t c = 0; c < output.size(); ++c)
    {
        for (size_t i = 0; i < output[c].size(); ++i)
        {
            // fpclassify also reports subnormals, which are not NaN or infinite. Zero and normal
            // values pass. Only the first bad sample, in channel order, is described.
            const int kind = std::fpclassify(output[c][i]);
            if (kind == FP_NAN || kind == FP_INFINITE || kind == FP_SUBNORMAL)
            {
                return "channel " + std::to_string(c) + ", frame " + std::to_string(i) + ": " +
                       std::to_string(output[c][i]);
            }
        }
    }
    // An empty string is the clean result that the tests compare against "".
    return {};
}

// The largest difference from the test signal from frame `from` on, for output rendered from time 0.
double WorstDifference(const std::vector<std::vector<float>>& output, double factor, size_t from = 0)
{
    // Output frame i is compared with SignalAt(i, c). This only matches when the output started at
    // time 0 with no delay. `from` lets a caller skip early frames.
    double worst = 0.0;
    for (size_t c = 0; c < output.size(); ++c)
    {
        for (size_t i = from; i < output[c].size(); ++i)
        {
            // For the pass-through check the factor is 1.0. For a 6 dB gain it would be about
            // 1.995.
            worst = std::max(worst, std::abs(output[c][i] - factor * SignalAt(static_cast<double>(i),
                                                                              static_cast<UInt32>(c))));
        }
    }
    return worst;
}

// Feeds the test signal counted from the unit's own frame counter rather than the render time, so two
// units can be fed the same frames from any point; the counter's owner resets it.
OSStatus FeedFromCounter(CAudioUnitInstance& unit, const std::shared_ptr<double>& position)
{
    // The lambda holds its own copy of the shared pointer, so the counter outlives the caller's
    // copy. Every buffer in one call reads the same start value, and the counter advances once per
    // call. For example, after four 512-frame slices it stands at 2048.
    return unit.SetInputProvider(
        [position](const AudioTimeStamp&, UInt32 frames, AudioBufferList& buffers)
        {
            for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
            {
                auto* samples = static_cast<float*>(buffers.buffers[b].data);
                for (UInt32 i = 0; i < frames; ++i)
                {
                    samples[i] = SignalAt(*position + i, b);
                }
            }
            *position += frames;
            return noErr;
        });
}

// Converts a steady_clock duration to fractional milliseconds.
double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// For an even count this takes the upper middle value. With 10 rounds it is the sixth smallest. An
// empty list gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A component under validation: its file and the channels it renders.
struct CComponentCase
{
    // Becomes each test's name suffix through the lambda given to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    const std::string* path;
    // The channel count passed to PrepareToRender and RenderSlices.
    UInt32 channels;
};

const CComponentCase kComponents[] = {{"Stereo", &kStereoPath, 2}, {"Mono", &kMonoPath, 1}};

class Validation : public EffectHost, public testing::WithParamInterface<CComponentCase>
{
protected:
    // GetParam() can already be called in the fixture's constructor, so the component's path
    // reaches EffectHost before any test body runs.
    Validation() : EffectHost(*GetParam().path), kChannels(GetParam().channels) {}

    const UInt32 kChannels;
};

} // namespace

// Every TEST_P below runs once per entry of kComponents, named Stereo and Mono.
INSTANTIATE_TEST_SUITE_P(Components, Validation, testing::ValuesIn(kComponents),
                         [](const testing::TestParamInfo<CComponentCase>& info) { return info.param.name; });

// Timing is reported, not judged: a slow machine or a sanitizer must not fail the run.
TEST_P(Validation, OpensAndClosesRepeatedlyAndReportsHowLongItTakes)
{
    using Clock = std::chrono::steady_clock;
    const auto loadStart = Clock::now();
    std::string error;
    const std::shared_ptr<CComponentLibrary> library = CComponentLibrary::Load(m_path, error);
    ASSERT_TRUE(library) << error;
    // The load time covers only CComponentLibrary::Load.
    const double load = Milliseconds(Clock::now() - loadStart);
    // The count taken before the rounds. Each round must close back down to it, so an instance
    // left alive after Close fails that round.
    const long instances = ZindelComponentLiveInstanceCount();

    constexpr int kRounds = 10;
    std::vector<double> opens, initializes, closes;
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        // Every round builds a new instance on the one loaded library. That is why the first open
        // is reported apart from the median.
        CAudioUnitInstance unit(library);
        auto start = Clock::now();
        ASSERT_EQ(unit.Open(), noErr);
        opens.push_back(Milliseconds(Clock::now() - start));
        start = Clock::now();
        ASSERT_EQ(unit.Initialize(), noErr);
        initializes.push_back(Milliseconds(Clock::now() - start));
        start = Clock::now();
        ASSERT_EQ(unit.Close(), noErr);
        closes.push_back(Milliseconds(Clock::now() - start));
        EXPECT_EQ(ZindelComponentLiveInstanceCount(), instances);
    }
    std::cout << GetParam().name << ": load " << load << " ms; open: first " << opens.front()
              << " ms, median " << Median(opens) << " ms; initialize: median " << Median(initializes)
              << " ms; close: median " << Median(closes) << " ms (" << kRounds << " rounds)\n";
    // RecordProperty adds the medians to the test's XML report as strings.
    testing::Test::RecordProperty("open_median_ms", std::to_string(Median(opens)));
    testing::Test::RecordProperty("close_median_ms", std::to_string(Median(closes)));
}

TEST_P(Validation, EveryParameterDescribesAFiniteRangeThatHoldsItsDefault)
{
    std::vector<AudioUnitParameterID> ids;
    ASSERT_EQ(m_unit->GetParameterList(ids), noErr);
    // The component is expected to have exactly 7 parameters. The state test below also reads ids
    // 0 to 6.
    ASSERT_EQ(ids.size(), 7u);
    for (const AudioUnitParameterID id : ids)
    {
        SCOPED_TRACE(id);
        CParameterInfo info;
        ASSERT_EQ(m_unit->GetParameterInfo(id, info), noErr);
        EXPECT_FALSE(info.name.empty());
        EXPECT_FALSE(info.cName.empty());
        EXPECT_TRUE(info.flags & kAudioUnitParameterFlag_IsReadable);
        EXPECT_TRUE(info.flags & kAudioUnitParameterFlag_IsWritable);
        EXPECT_TRUE(std::isfinite(info.minValue) && std::isfinite(info.maxValue));
        EXPECT_LT(info.minValue, info.maxValue);
        EXPECT_GE(info.defaultValue, info.minValue);
        EXPECT_LE(info.defaultValue, info.maxValue);
        AudioUnitParameterValue value = 0;
        ASSERT_EQ(m_unit->GetParameter(id, value), noErr);
        // Exact float equality: a fresh unit must report the very value its description gives as
        // default.
        EXPECT_EQ(value, info.defaultValue);
    }
}

TEST_P(Validation, EveryParameterReadsBackItsMinimumMaximumAndDefault)
{
    std::vector<AudioUnitParameterID> ids;
    ASSERT_EQ(m_unit->GetParameterList(ids), noErr);
    for (const AudioUnitParameterID id : ids)
    {
        CParameterInfo info;
        ASSERT_EQ(m_unit->GetParameterInfo(id, info), noErr);
        // Writes minimum, maximum and then default, so each parameter ends at its default for the
        // next ones.
        for (const AudioUnitParameterValue written : {info.minValue, info.maxValue, info.defaultValue})
        {
            SCOPED_TRACE(info.name + " = " + std::to_string(written));
            ASSERT_EQ(m_unit->SetParameter(id, written), noErr);
            AudioUnitParameterValue read = 0;
            ASSERT_EQ(m_unit->GetParameter(id, read), noErr);
            EXPECT_EQ(read, written);
        }
    }
}

TEST_P(Validation, RendersEverySliceSizeAtEverySampleRateCleanly)
{
    for (const Float64 rate : kSampleRates)
    {
        for (const UInt32 frames : kFrameCounts)
        {
            SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(frames) + " frames");
            // Uninitializing first lets PrepareToRender set new formats and initialize again for
            // every pair.
            ASSERT_EQ(m_unit->Uninitialize(), noErr);
            ASSERT_EQ(PrepareToRender(*m_unit, rate, kChannels), noErr);
            // Reset keeps filter memories from the previous rate or size out of this pair's
            // output.
            ASSERT_EQ(m_unit->Reset(), noErr);
            const auto output = RenderSlices(*m_unit, kChannels, frames, 3);
            // Three slices of 64 frames must give 192 frames. Only channel 0's length is checked.
            ASSERT_EQ(output[0].size(), 3u * frames);
            EXPECT_EQ(FindBadSamples(output), "");
        }
    }
}

TEST_P(Validation, AtItsDefaultsTheEqualiserPassesTheSignalThrough)
{
    ASSERT_EQ(PrepareToRender(*m_unit, 44100.0, kChannels), noErr);
    // Eight slices of 512 frames, all compared from frame 0 to within 1e-5.
    const auto output = RenderSlices(*m_unit, kChannels, 512, 8);
    EXPECT_LE(WorstDifference(output, 1.0), 1e-5);
}

TEST_P(Validation, AnEmptySliceRendersNothingAndTheNextSliceGoesOn)
{
    ASSERT_EQ(PrepareToRender(*m_unit, 44100.0, kChannels), noErr);
    // A gain of 6 dB keeps the unit away from pass-through, so the empty slice is taken on a
    // processing path.
    ASSERT_EQ(m_unit->SetParameter(kGain, 6.0f), noErr);
    // Guard values: an empty slice writes nothing at all.
    std::vector<float> left(16, 7.0f), right(16, 7.0f);
    // Two pointers are always passed. With kChannels 1 only `left` is named to Render, and `right`
    // stays a guard either way.
    float* const channels[] = {left.data(), right.data()};
    EXPECT_EQ(m_unit->Render(channels, kChannels, 0), noErr);
    EXPECT_EQ(left, std::vector<float>(16, 7.0f));
    EXPECT_EQ(right, std::vector<float>(16, 7.0f));
    const auto output = RenderSlices(*m_unit, kChannels, 256, 2);
    EXPECT_EQ(FindBadSamples(output), "");
}

TEST_P(Validation, BypassPassesTheInputUnchangedAndSwitchingBackProcessesAgain)
{
    ASSERT_EQ(PrepareToRender(*m_unit, 44100.0, kChannels), noErr);
    ASSERT_EQ(m_unit->SetParameter(kGain, 6.0f), noErr);
    // 6 dB as an amplitude factor: 10^(6/20) ≈ 1.995.
    const double gain = std::pow(10.0, 6.0 / 20.0);
    // 8 slices of 512 frames: the 10 ms fade (441 frames) ends within the first.
    const UInt32 frames = 512;
    const auto processed = RenderSlices(*m_unit, kChannels, frames, 8);
    ASSERT_EQ(m_unit->SetParameter(kBypass, 1.0f), noErr);
    const auto bypassed = RenderSlices(*m_unit, kChannels, frames, 8);
    ASSERT_EQ(m_unit->SetParameter(kBypass, 0.0f), noErr);
    const auto again = RenderSlices(*m_unit, kChannels, frames, 8);

    // Skips the first slice of each run, where the fade is in progress. It compares against the
    // signal shifted by `startFrame`, expecting the render time to keep counting across the three
    // runs: 0, 8 × 512 = 4096 and 16 × 512 = 8192.
    const auto shifted = [&](const std::vector<std::vector<float>>& output, double factor, size_t startFrame)
    {
        double worst = 0.0;
        for (size_t c = 0; c < output.size(); ++c)
        {
            for (size_t i = frames; i < output[c].size(); ++i)
            {
                worst = std::max(
                    worst, std::abs(output[c][i] - factor * SignalAt(static_cast<double>(startFrame + i),
                                                                     static_cast<UInt32>(c))));
            }
        }
        return worst;
    };
    EXPECT_LE(shifted(processed, gain, 0), 1e-4);
    // Exact zero: past the first slice, bypass must give back the input bit for bit.
    EXPECT_EQ(shifted(bypassed, 1.0, 8 * frames), 0.0) << "bypass passes the input bit for bit";
    EXPECT_LE(shifted(again, gain, 16 * frames), 1e-4);

    // The SDK's own bypass property copies the input from the next slice on.
    UInt32 on = 1;
    // The property is the SDK's own bypass, separate from the kBypass parameter.
    ASSERT_EQ(m_unit->SetPropertyValue(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, on),
              noErr);
    const auto sdkBypassed = RenderSlices(*m_unit, kChannels, frames, 2);
    // Starts at 24 × 512 = 12288, after the three runs above.
    EXPECT_EQ(shifted(sdkBypassed, 1.0, 24 * frames), 0.0);
    UInt32 off = 0;
    ASSERT_EQ(m_unit->SetPropertyValue(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, off),
              noErr);
    // After the property is switched off, only clean samples are checked, not the gain.
    EXPECT_EQ(FindBadSamples(RenderSlices(*m_unit, kChannels, frames, 2)), "");
}

TEST_P(Validation, AStateRestoredIntoAFreshInstanceRendersTheSameSamples)
{
    // The frame counter this test owns. FeedFromCounter reads it, and the test sets it back to 0
    // later.
    const auto position = std::make_shared<double>(0.0);
    ASSERT_EQ(PrepareToRender(*m_unit, 48000.0, kChannels), noErr);
    ASSERT_EQ(FeedFromCounter(*m_unit, position), noErr);
    // A preset and a gain away from the defaults, so the saved state differs from what a fresh
    // instance starts with.
    ASSERT_EQ(m_unit->SetPresentPreset(8), noErr);
    ASSERT_EQ(m_unit->SetParameter(kGain, -3.5f), noErr);
    // The output is thrown away. These slices only run the unit before its state is saved.
    RenderSlices(*m_unit, kChannels, 512, 4);
    const CCFObject state = SaveState(*m_unit);

    CAudioUnitInstance fresh(m_library);
    ASSERT_EQ(fresh.Open(), noErr);
    // The state is restored into an opened but not yet initialized instance. Its formats and
    // initialization come afterwards.
    ASSERT_EQ(fresh.RestoreState(state.Get()), noErr);
    const auto freshPosition = std::make_shared<double>(0.0);
    ASSERT_EQ(PrepareToRender(fresh, 48000.0, kChannels), noErr);
    ASSERT_EQ(FeedFromCounter(fresh, freshPosition), noErr);

    // Both from a reset, fed the same frames.
    ASSERT_EQ(m_unit->Reset(), noErr);
    ASSERT_EQ(fresh.Reset(), noErr);
    *position = 0.0;
    // Sizes that differ from each other, including 1000, which is not a power of two. Each pair
    // renders the original and then the copy, each advancing its own counter by the same frames,
    // so they stay in step.
    for (const UInt32 frames : {512u, 64u, 1000u, 4096u})
    {
        SCOPED_TRACE(frames);
        const auto expected = RenderSlices(*m_unit, kChannels, frames, 2);
        const auto restored = RenderSlices(fresh, kChannels, frames, 2);
        // Vectors of floats compared exactly: the restored instance must match sample for sample.
        EXPECT_EQ(restored, expected);
        EXPECT_EQ(FindBadSamples(restored), "");
    }
    // Ids 0 to 6 are assumed to be the seven parameters listed earlier.
    for (AudioUnitParameterID id = 0; id < 7; ++id)
    {
        AudioUnitParameterValue expected = 0, restored = 0;
        ASSERT_EQ(m_unit->GetParameter(id, expected), noErr);
        ASSERT_EQ(fresh.GetParameter(id, restored), noErr);
        EXPECT_EQ(restored, expected) << id;
    }
}

TEST_P(Validation, EveryFactoryPresetRendersWithoutNaNOrSubnormalsIntoSilence)
{
    std::vector<Zindel::Host::CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    // The component is expected to offer exactly 11 factory presets.
    ASSERT_EQ(presets.size(), 11u);
    const auto position = std::make_shared<double>(0.0);
    ASSERT_EQ(PrepareToRender(*m_unit, 44100.0, kChannels), noErr);
    // The signal for a while, then silence, through which the filters' memories decay.
    bool silent = false;
    // Replaces PrepareToRender's provider. It captures `silent` and `position` by reference, so
    // flipping `silent` between render runs switches the input.
    ASSERT_EQ(m_unit->SetInputProvider(
                  [&](const AudioTimeStamp&, UInt32 frames, AudioBufferList& buffers)
                  {
                      for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
                      {
                          auto* samples = static_cast<float*>(buffers.buffers[b].data);
                          for (UInt32 i = 0; i < frames; ++i)
                          {
                              samples[i] = silent ? 0.0f : SignalAt(*position + i, b);
                          }
                      }
                      *position += frames;
                      return noErr;
                  }),
              noErr);
    // For each preset: 20 slices of signal (10240 frames, about 0.23 s at 44100 Hz), then 200
    // slices of silence (102400 frames, about 2.3 s). Decaying filter tails there would show as
    // subnormals. No Reset is called, so each preset starts from the previous one's decayed state.
    for (const auto& preset : presets)
    {
        SCOPED_TRACE(preset.name);
        ASSERT_EQ(m_unit->SetPresentPreset(preset.number), noErr);
        silent = false;
        EXPECT_EQ(FindBadSamples(RenderSlices(*m_unit, kChannels, 512, 20)), "");
        silent = true;
        EXPECT_EQ(FindBadSamples(RenderSlices(*m_unit, kChannels, 512, 200)), "");
    }
}
