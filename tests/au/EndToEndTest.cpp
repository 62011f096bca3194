// End-to-end tests of the stereo component through our host: what a user hears (a null test, the peak's
// gain, smooth frequency changes), MIDI control, inputs the command refuses and block sizes.
#include "EffectHostSupport.h"
#include "HalvexParameterIDs.h"

#include "host/HostCommandSupport.h"
#include "host/command/CStateFile.h"
#include "platform/CoreFoundation/CFData.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace
{

using HalvexParameterIDs::kBandwidth;
using HalvexParameterIDs::kFrequency;
using HalvexParameterIDs::kMid;
// Tests the stereo effect in two ways. Most tests write a WAV into a temporary folder, run the
// host's render command on it through the StereoCommand fixture and read back out.wav. The
// EffectHost tests instead render the unit in-process, slice by slice, with CSliceRenderer.
// MakeSine and MakeNoise make the test sound, Amplitude measures it, and FindSavedParameter reads
// a parameter from a saved state file. Every StereoCommand render writes the same out.wav, so each
// check reads that output before the next render overwrites it.
constexpr double kPi = 3.14159265358979323846;

// A stereo sine at a frequency, the right channel a quarter period later.
CSound MakeSine(int sampleRate, double frequency, double seconds, float amplitude)
{
    // Samples are interleaved frame by frame, channel 0 then channel 1. The frame count truncates
    // seconds times the rate, so 0.5 s at 48000 Hz gives 24000 frames.
    CSound sound{sampleRate, 2, {}};
    const auto frames = static_cast<size_t>(seconds * sampleRate);
    for (size_t frame = 0; frame < frames; ++frame)
    {
        for (int c = 0; c < 2; ++c)
        {
            // Channel c adds c·π/2 to the phase, so channel 1 holds the cosine that matches
            // channel 0's sine, at the same amplitude.
            sound.samples.push_back(
                amplitude *
                static_cast<float>(
                    std::sin(2 * kPi * frequency * static_cast<double>(frame) / sampleRate + c * kPi / 2)));
        }
    }
    return sound;
}

// White noise from a fixed seed, at most 0.5 in magnitude.
CSound MakeNoise(int sampleRate, int channels, size_t frames)
{
    CSound sound{sampleRate, channels, {}};
    // A fixed seed makes every call with the same arguments produce identical samples, so renders
    // of this noise can be compared exactly.
    uint32_t state = 12345;
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
    {
        // This is a linear congruential step: unsigned arithmetic wraps modulo 2^32 by the
        // language's rules.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits scaled by 2^-24 give a value in [0, 1), which fits a float's mantissa
        // exactly; subtracting 0.5 gives [-0.5, 0.5).
        sound.samples.push_back(static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f);
    }
    return sound;
}

// The amplitude of a channel's component at a frequency, over frames [from, to).
double Amplitude(const CSound& sound, int channel, double frequency, size_t from, size_t to)
{
    // Correlates the channel with a complex exponential at the frequency, which is a single DFT
    // bin that need not fall on an integer bin index.
    std::complex<double> sum = 0;
    for (size_t frame = from; frame < to; ++frame)
    {
        sum += static_cast<double>(sound.At(frame, channel)) *
               std::polar(1.0, -2 * kPi * frequency * static_cast<double>(frame) / sound.sampleRate);
    }
    // For a sine of amplitude A over a whole number of periods, the sum has magnitude A·N/2, so
    // doubling it and dividing by N returns A. For example, 24000 frames of 650 Hz at 48000 Hz
    // span exactly 325 periods.
    return 2 * std::abs(sum) / static_cast<double>(to - from);
}

// The value of a global parameter in the SDK's part of a saved state: records of (scope, element, count)
// and count pairs (id, value bits), little-endian words.
bool FindSavedParameter(const std::string& stateFile, AudioUnitParameterID id, float& value)
{
    std::string error;
    const Zindel::Host::CCFObject state = Zindel::Host::CStateFile::Load(stateFile, error);
    // Any load failure, a missing file included, comes back only as false; the error text is
    // dropped.
    if (!state)
    {
        return false;
    }
    const void* data = CFDictionaryGetValue(static_cast<CFDictionaryRef>(state.Get()), CFSTR("parameters"));
    // A missing key, or a value of another CF type, also gives false before any bytes are read.
    if (data == nullptr || CFGetTypeID(data) != CFDataGetTypeID())
    {
        return false;
    }
    const UInt8* bytes = CFDataGetBytePtr(static_cast<CFDataRef>(data));
    // Trailing bytes that do not make up a whole word are ignored.
    const size_t words = static_cast<size_t>(CFDataGetLength(static_cast<CFDataRef>(data))) / 4;
    const auto word = [&](size_t at)
    {
        UInt32 w = 0;
        // memcpy reads each word without assuming the byte pointer is aligned for UInt32, and
        // takes the bytes in the host's native order.
        std::memcpy(&w, bytes + 4 * at, 4);
        return w;
    };
    // Each record is three words (scope, element and count) followed by count (id, bits) pairs.
    // For example, {scope, element, 2, idA, bitsA, idB, bitsB} holds two parameters, and the next
    // record starts at word 7; the element word is never read.
    for (size_t at = 0; at + 3 <= words;)
    {
        const UInt32 scope = word(at);
        const UInt32 count = word(at + 2);
        at += 3;
        // The pairs of non-global records are still stepped over, so the next header is found. A
        // truncated pair list ends this loop, and the outer bound then ends the scan as well.
        for (UInt32 i = 0; i < count && at + 2 <= words; ++i, at += 2)
        {
            if (scope == kAudioUnitScope_Global && word(at) == id)
            {
                // The first global match wins, and its bits are reinterpreted as a float rather
                // than converted numerically.
                const UInt32 bits = word(at + 1);
                std::memcpy(&value, &bits, sizeof value);
                return true;
            }
        }
    }
    return false;
}

// Runs the host command against the stereo component inside the fixture's temporary folder; Path
// resolves bare file names there.
class StereoCommand : public testing::Test
{
protected:
    std::string Path(const std::string& name) const { return m_folder.Join(name); }

    CCommandResult Render(const std::string& input, const std::vector<std::string>& options,
                          const std::vector<std::string>& environment = {}) const
    {
        // The output is always out.wav and --quiet is always passed, with extra options placed
        // after these. Tests that need the printed report call RunHost directly instead.
        std::vector<std::string> arguments = {"render", kStereoPath, Path(input), Path("out.wav"), "--quiet"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunHost(arguments, m_folder, environment);
    }

    CTempFolder m_folder;
};

} // namespace

TEST_F(StereoCommand, BypassedBeforeItsFirstSliceTheOutputIsTheInputFromTheFirstFrame)
{
    // All the --set values are nonzero gains, so any sample that went through the filter would
    // differ from the input. Equality therefore shows that bypass was in force from frame 0.
    const CSound input = MakeNoise(48000, 2, 24000);
    WriteSound(Path("in.wav"), input);
    const CCommandResult result =
        Render("in.wav", {"--bypass", "--set", "Gain=-6", "--set", "Mid=12", "--set", "Frequency=2000",
                          "--set", "Low=9", "--set", "High=-9"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const CSound output = ReadSound(Path("out.wav"));
    ASSERT_EQ(output.Frames(), input.Frames());
    // No fade from the processed signal: the unit starts bypassed.
    size_t differing = 0;
    for (size_t frame = 0; frame < output.Frames(); ++frame)
    {
        for (int c = 0; c < 2; ++c)
        {
            // The comparison is exact: bypass must pass every sample through bit for bit, not
            // merely close.
            differing += output.At(frame, c) != input.At(frame, c) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(StereoCommand, ASineAtThePeakFrequencyGainsTheMidValueInDecibels)
{
    // In every case the sine sits exactly on the peak frequency. The half-second window measured
    // below holds a whole number of periods (325, 500, 2500, 100 and 220), so Amplitude sees no
    // partial cycle.
    const struct
    {
        int sampleRate;
        double frequency;
        double mid;
        double bandwidth;
    } cases[] = {
        {48000, 650, 6, 1}, {48000, 1000, -12, 1}, {44100, 5000, 18, 0.5},
        {96000, 200, 3, 2}, {22050, 440, -30, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz at " << c.sampleRate << " Hz, Mid " << c.mid);
        // An amplitude of 0.05 keeps the largest boost clear of full scale: +18 dB brings it to
        // about 0.05 × 7.94 ≈ 0.40.
        const CSound input = MakeSine(c.sampleRate, c.frequency, 1.0, 0.05f);
        WriteSound(Path("in.wav"), input);
        const CCommandResult result = Render("in.wav", {"--set", "Frequency=" + std::to_string(c.frequency),
                                                        "--set", "Mid=" + std::to_string(c.mid), "--set",
                                                        "Bandwidth=" + std::to_string(c.bandwidth)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const CSound output = ReadSound(Path("out.wav"));
        ASSERT_EQ(output.sampleRate, c.sampleRate);
        ASSERT_EQ(output.Frames(), input.Frames());
        // The second half, long after the filter settled.
        const size_t from = input.Frames() / 2;
        for (int channel = 0; channel < 2; ++channel)
        {
            // The output-to-input ratio cancels the amplitude and the window length, leaving the
            // filter's gain. For example, Mid −12 expects a ratio near 0.251.
            const double gain = Amplitude(output, channel, c.frequency, from, input.Frames()) /
                                Amplitude(input, channel, c.frequency, from, input.Frames());
            EXPECT_NEAR(20 * std::log10(gain), c.mid, 0.05) << "channel " << channel;
        }
    }
}

TEST_F(EffectHost, FrequencyChangesMoveThePeakWithoutADiscontinuityBeyondTheSignalsOwn)
{
    constexpr double kRate = 48000;
    constexpr UInt32 kSlice = 512;
    constexpr UInt32 kFrames = 48000;
    constexpr double kSine = 1000;
    constexpr float kMidDecibels = 24;
    // 24 dB is a gain of about 15.85, the factor by which the output's differences may exceed the
    // input's while the sine sits on the peak.
    const double peakGain = std::pow(10.0, kMidDecibels / 20);
    const struct
    {
        const char* name;
        float from;
        float to;
        // Frames of the host's ramp; 0 for a jump, which the effect ramps over the slice.
        UInt32 rampFrames;
    } cases[] = {
        {"a jump away from the signal", 1000, 4000, 0},
        {"a jump onto the signal", 4000, 1000, 0},
        {"a host ramp away from the signal", 1000, 4000, 4096},
        {"a host ramp across the signal", 200, 5000, kFrames / 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case sets its parameters on an uninitialized unit before Start, so the previous
        // case's final frequency is replaced by c.from.
        ASSERT_EQ(m_unit->Uninitialize(), noErr);
        ASSERT_EQ(m_unit->SetParameter(kMid, kMidDecibels), noErr);
        ASSERT_EQ(m_unit->SetParameter(kBandwidth, 0.3f), noErr);
        ASSERT_EQ(m_unit->SetParameter(kFrequency, c.from), noErr);
        CSliceRenderer renderer(*m_unit);
        renderer.signal = [](UInt32, double frame)
        { return 0.05f * static_cast<float>(std::sin(2 * kPi * kSine * frame / kRate)); };
        ASSERT_EQ(renderer.Start(kRate), noErr);

        // The largest first and second differences of the output, and of the input.
        double output[2] = {}, input[2] = {};
        double y1 = 0, y2 = 0, x1 = 0, x2 = 0;
        // The change comes at frame 12288, after 24 slices, once the filter has run for a quarter
        // second at the starting frequency.
        constexpr UInt32 kChange = 24 * kSlice;
        for (UInt32 start = 0; start < kFrames; start += kSlice)
        {
            if (c.rampFrames == 0 && start == kChange)
            {
                ASSERT_EQ(m_unit->ScheduleParameterChange(kFrequency, c.to), noErr);
            }
            if (c.rampFrames > 0 && start >= kChange && start < kChange + c.rampFrames)
            {
                // The ramp is scheduled again for every slice it covers. The negative start offset
                // counts how many of its frames have already passed (−512 on the second slice), so
                // each call continues the one ramp that began at kChange. A 4096-frame ramp takes
                // 8 slices; a 24000-frame ramp takes 47, the last one only partly.
                ASSERT_EQ(m_unit->ScheduleParameterRamp(kFrequency, c.from, c.to,
                                                        -static_cast<SInt32>(start - kChange), c.rampFrames),
                          noErr);
            }
            ASSERT_EQ(renderer.Render(kSlice), noErr);
            for (UInt32 i = 0; i < kSlice; ++i)
            {
                const double y = renderer.Output(0)[i];
                const double x = renderer.signal(0, start + i);
                // The first two frames have no real history, since y1, y2, x1 and x2 start at
                // zero, so they would count a jump from silence.
                if (start + i >= 2)
                {
                    output[0] = std::max(output[0], std::abs(y - y1));
                    output[1] = std::max(output[1], std::abs(y - 2 * y1 + y2));
                    input[0] = std::max(input[0], std::abs(x - x1));
                    input[1] = std::max(input[1], std::abs(x - 2 * x1 + x2));
                }
                // The history shifts after measuring, so y1 and y2 always hold the two previous
                // frames, across slice boundaries too.
                y2 = y1, y1 = y, x2 = x1, x1 = x;
            }
        }
        AudioUnitParameterValue frequency = 0;
        ASSERT_EQ(m_unit->GetParameter(kFrequency, frequency), noErr);
        // Exact equality: both the jump and the end of a ramp must land on c.to itself.
        EXPECT_EQ(frequency, c.to);
        // A step in the filter shows in the second difference many times over; a smooth change stays near
        // what the signal has at the peak's gain.
        EXPECT_LE(output[0], 1.5 * peakGain * input[0]);
        // The sine's second difference is at most about 0.05 × (2π/48)² ≈ 0.00086, giving a bound
        // near 0.020.
        EXPECT_LE(output[1], 1.5 * peakGain * input[1]);
    }
}

TEST_F(StereoCommand, AControlChangeOfSixtyFourPutsAMappedParameterAtItsShareOfTheRange)
{
    // The global settings map controller 7 on any channel to "Frequency" (host parameter 2) over its whole
    // range; every other parameter's setting is off.
    const std::string home = Path("home");
    // The host runs with HOME set to this folder, so this path under it is where the settings are
    // looked for, as the report checked below confirms.
    const std::string settings = home + "/Library/Preferences/Tolvane/HalvexStereo";
    std::filesystem::create_directories(settings);
    std::string items;
    // Only the item at kFrequency's index is enabled, for controller 7 over 20 to 22000 Hz. The
    // disabled items use controller numbers 20 to 26, so nothing else names 7 or 9.
    for (int i = 0; i < 7; ++i)
    {
        const bool mapped = i == static_cast<int>(kFrequency);
        items += "<item" + std::to_string(i) + "><channel>0</channel><version>1</version><number>" +
                 std::to_string(mapped ? 7 : i + 20) + "</number><enabled>" + (mapped ? "1" : "0") +
                 "</enabled><curve>Linear</curve><min>" + (mapped ? "20" : "0") + "</min><max>" +
                 (mapped ? "22000" : "1") + "</max></item" + std::to_string(i) + ">";
    }
    WriteFile(settings + "/global.pref", "<GlobalSettings><version>2</version><inputCCSettings><itemCount>7"
                                         "</itemCount>" +
                                             items + "</inputCCSettings></GlobalSettings>");
    WriteSound(Path("in.wav"), MakeSine(48000, 440, 0.5, 0.1f));

    const struct
    {
        const char* change;
        float share;
    } cases[] = {{"0.1:1:7:64", 64 * 0.007874016f}, {"0:16:7:127", 1.0f}, {"0.2:3:7:0", 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        const CCommandResult result =
            Render("in.wav", {"--cc", c.change, "--save-state", Path("state.txt")}, {"HOME=" + home});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        float frequency = 0;
        ASSERT_TRUE(FindSavedParameter(Path("state.txt"), kFrequency, frequency));
        // Value 64 gives 20 + 21980 × 0.503937 ≈ 11096.5 Hz; 127 reaches 22000 and 0 stays at 20,
        // the two ends of the mapping.
        EXPECT_FLOAT_EQ(frequency, 20.0f + 21980.0f * c.share);
        EXPECT_NEAR((frequency - 20.0) / 21980.0, c.share, 1e-6);
    }
    // Pins the literal: 64/127 ≈ 0.503937, so the constant above is 1/127 to float precision.
    EXPECT_NEAR(64 * 0.007874016f, 0.503937, 1e-6);

    // The report tells, per message, the parameter it moved and to what, or that none moved.
    const CCommandResult told = RunHost(
        {"render", kStereoPath, Path("in.wav"), Path("out.wav"), "--cc", "0.1:1:7:127", "--cc", "0.2:1:9:5"},
        m_folder, {"HOME=" + home});
    ASSERT_EQ(told.exitCode, 0) << told.err;
    EXPECT_THAT(told.out, HasSubstr("controller 7, value 127: Frequency = 22000 (was 650)\n"));
    EXPECT_THAT(told.out, HasSubstr("controller 9, value 5: no parameter moved (no MIDI setting maps it"));
    // It names the settings file that maps them, and says when there is none.
    EXPECT_THAT(told.out, HasSubstr("settings   " + settings + "/global.pref (read)\n"));
    // With a HOME that holds no settings file, the component's own mapping applies, and under it
    // controller 7 moves nothing.
    const CCommandResult bare =
        RunHost({"render", kStereoPath, Path("in.wav"), Path("out.wav"), "--cc", "0.1:1:7:127"}, m_folder,
                {"HOME=" + Path("other-home")});
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_THAT(bare.out,
                HasSubstr("/global.pref (not there: the component's own settings map the controllers)"));
    EXPECT_THAT(bare.out, HasSubstr("controller 7, value 127: no parameter moved"));
}

TEST_F(StereoCommand, EveryBlockSizeFromOneToTheMaximumGivesTheSameOutput)
{
    WriteSound(Path("in.wav"), MakeNoise(44100, 2, 9000));
    const std::vector<std::string> settings = {"--set",          "Mid=9", "--set",
                                               "Frequency=3000", "--set", "Low=-6"};
    // The reference render uses the command's default block size.
    ASSERT_EQ(Render("in.wav", settings).exitCode, 0);
    const CSound reference = ReadSound(Path("out.wav"));
    // 1 and 4096 are the smallest and largest slices; 4096 leaves a short last slice.
    for (const char* block : {"1", "77", "4096"})
    {
        // 9000 frames in blocks of 77 end with a 68-frame block, and in blocks of 4096 with an
        // 808-frame block.
        SCOPED_TRACE(block);
        std::vector<std::string> options = settings;
        options.insert(options.end(), {"--block", block});
        const CCommandResult result = Render("in.wav", options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The output must match sample for sample, so the filter state has to carry across block
        // boundaries exactly.
        EXPECT_EQ(ReadSound(Path("out.wav")).samples, reference.samples);
    }
    for (const char* block : {"0", "4097"})
    {
        SCOPED_TRACE(block);
        // Sizes just outside 1 to 4096 give exit code 2, unlike the exit code 1 of refused inputs,
        // with one error line naming the option and its value.
        const CCommandResult result = Render("in.wav", {"--block", block});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.err, HasSubstr(std::string("--block ") + block));
        EXPECT_EQ(result.ErrorLineCount(), 1u);
    }
}

TEST_F(StereoCommand, InputsThatAreNotStereoSoundAreRefusedInOneLineAndNothingIsWritten)
{
    // The file starts with the RIFF tag but holds nothing a sound reader can use.
    WriteFile(Path("text.wav"), "RIFF and then nothing a sound file holds\n");
    WriteFile(Path("empty.wav"), "");
    // This is a valid stereo file with a header and no frames, unlike empty.wav, which has no
    // bytes at all; missing.wav is never created.
    WriteSound(Path("noframes.wav"), CSound{48000, 2, {}});
    const struct
    {
        const char* input;
        const char* message;
    } cases[] = {
        {"text.wav", "cannot read \""},
        {"empty.wav", "empty.wav\" is empty"},
        {"noframes.wav", "noframes.wav\" holds no audio frames"},
        {"missing.wav", "cannot read \""},
    };
    // Every refused render must leave this listing unchanged, so neither out.wav nor a partial
    // file may appear.
    const std::vector<std::string> before = ListFolder(m_folder.GetPath());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        const CCommandResult result = Render(c.input, {});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        EXPECT_EQ(ListFolder(m_folder.GetPath()), before);
    }
}

TEST_F(StereoCommand, OtherChannelCountsAreRefusedWhereTheComponentNamesItsConfiguration)
{
    std::string error;
    const auto library = CComponentLibrary::Load(kStereoPath, error);
    ASSERT_TRUE(library) << error;
    std::vector<AUChannelInfo> pairs;
    {
        // The instance is opened only to read the component's channel configurations, and it
        // closes at the end of the block.
        CAudioUnitInstance unit(library);
        ASSERT_EQ(unit.Open(), noErr);
        unit.GetChannelConfigurations(pairs);
    }
    // The component must report at least one configuration, and the error below is expected to
    // describe it as 2 in/2 out.
    ASSERT_FALSE(pairs.empty());
    WriteSound(Path("mono.wav"), MakeNoise(48000, 1, 1000));
    WriteSound(Path("three.wav"), MakeNoise(48000, 3, 1000));
    for (const char* input : {"mono.wav", "three.wav"})
    {
        SCOPED_TRACE(input);
        const CCommandResult result = Render(input, {});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, HasSubstr("which the unit does not take (it takes 2 in/2 out)"));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        // No successful render ran in this test, so out.wav's absence shows the refused render
        // wrote nothing.
        EXPECT_FALSE(std::filesystem::exists(Path("out.wav")));
    }
}

TEST_F(StereoCommand, LowAndHighSampleRatesRenderFiniteSoundAtTheirOwnRate)
{
    // At 8000 Hz the peak (650 Hz) and the shelves around it still lie below half the rate.
    for (int rate : {8000, 22050, 192000, 384000})
    {
        SCOPED_TRACE(rate);
        WriteSound(Path("in.wav"), MakeNoise(rate, 2, 4000));
        const CCommandResult result =
            Render("in.wav", {"--set", "Mid=12", "--set", "High=6", "--set", "Low=-6"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const CSound output = ReadSound(Path("out.wav"));
        EXPECT_EQ(output.sampleRate, rate);
        ASSERT_EQ(output.Frames(), 4000u);
        // The noise stays within ±0.5 and the largest boost is 12 dB, about 4×, so the bound of
        // 100 only catches a blow-up, a NaN or an infinity.
        EXPECT_TRUE(std::all_of(output.samples.begin(), output.samples.end(),
                                [](float sample)
                                { return std::isfinite(sample) && std::abs(sample) < 100.0f; }));
    }
}

TEST_F(StereoCommand, AFactoryPresetIsChosenByNameOrNumber)
{
    std::string error;
    const auto library = CComponentLibrary::Load(kStereoPath, error);
    ASSERT_TRUE(library) << error;
    std::vector<Zindel::Host::CPresetInfo> presets;
    {
        CAudioUnitInstance unit(library);
        ASSERT_EQ(unit.Open(), noErr);
        // The presets are read from an instance opened directly and closed before any render.
        unit.GetFactoryPresets(presets);
    }
    ASSERT_FALSE(presets.empty());
    WriteSound(Path("in.wav"), MakeNoise(48000, 2, 4800));
    ASSERT_EQ(Render("in.wav", {}).exitCode, 0);
    const CSound plain = ReadSound(Path("out.wav"));
    // The last preset is used. Its output must differ from the no-preset render, so it cannot
    // leave every parameter at its default.
    const Zindel::Host::CPresetInfo& preset = presets.back();
    const CCommandResult byNumber = RunHost(
        {"render", kStereoPath, Path("in.wav"), Path("out.wav"), "--preset", std::to_string(preset.number)},
        m_folder);
    ASSERT_EQ(byNumber.exitCode, 0) << byNumber.err;
    EXPECT_THAT(byNumber.out,
                HasSubstr("preset     " + std::to_string(preset.number) + " \"" + preset.name + "\""));
    const CSound numbered = ReadSound(Path("out.wav"));
    // Choosing the preset by name must give output bit-identical to choosing it by number.
    ASSERT_EQ(Render("in.wav", {"--preset", preset.name}).exitCode, 0);
    EXPECT_EQ(ReadSound(Path("out.wav")).samples, numbered.samples);
    EXPECT_NE(numbered.samples, plain.samples);
}

TEST_F(EffectHost, ARenderOfMoreFramesThanTheMaximumIsRefusedWithoutTouchingTheBuffers)
{
    ASSERT_EQ(m_unit->SetMaximumFramesPerSlice(256), noErr);
    CSliceRenderer renderer(*m_unit);
    ASSERT_EQ(renderer.Start(48000.0, 2, 256), noErr);
    // One frame over the maximum is refused, and guard values at the first and last positions show
    // neither output buffer was written.
    EXPECT_EQ(renderer.Render(257), kAudioUnitErr_TooManyFramesToProcess);
    EXPECT_EQ(renderer.Output(0)[0], CSliceRenderer::kGuard);
    EXPECT_EQ(renderer.Output(1)[255], CSliceRenderer::kGuard);
    EXPECT_EQ(renderer.Render(256), noErr);
    // The guard is gone after a render of exactly the maximum, which shows the check above can
    // tell written samples from untouched ones.
    EXPECT_NE(renderer.Output(0)[255], CSliceRenderer::kGuard);
}

TEST_F(EffectHost, ARenderOfABusTheEffectDoesNotHaveIsRefusedWithoutTouchingTheBuffers)
{
    CSliceRenderer renderer(*m_unit);
    ASSERT_EQ(renderer.Start(48000.0, 2, 256), noErr);
    // These buffers are filled with the guard value and handed straight to the unit, not through
    // the renderer.
    std::vector<float> left(256, CSliceRenderer::kGuard);
    std::vector<float> right(256, CSliceRenderer::kGuard);
    AudioBuffer buffers[] = {{1, 256 * sizeof(float), left.data()}, {1, 256 * sizeof(float), right.data()}};
    // Bus 1, the largest 32-bit value and INT_MAX must each be refused before a single sample is
    // written.
    for (const AudioUnitElement bus : {1u, 0xFFFFFFFFu, static_cast<AudioUnitElement>(INT_MAX)})
    {
        SCOPED_TRACE(bus);
        AudioBufferList list{2, buffers};
        EXPECT_EQ(m_unit->Render(list, 256, bus), kAudioUnitErr_InvalidElement);
        EXPECT_EQ(left, std::vector<float>(256, CSliceRenderer::kGuard));
        EXPECT_EQ(right, std::vector<float>(256, CSliceRenderer::kGuard));
    }
    // Refused calls leave the unit able to render on its own bus.
    EXPECT_EQ(renderer.Render(256), noErr);
}
