// Tests of "halvex-host" with the components, run as a process: what it lists, and what it renders.
#include "EffectHostSupport.h"
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::ContainsRegex;
using testing::HasSubstr;

TEST(StereoHostCommand, InfoListsBypassAndTheEqualisersParameters)
{
    const CTempFolder folder;
    const CCommandResult result = RunHost({"info", kStereoPath}, folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, HasSubstr("version     1.0.0\n"));
    EXPECT_THAT(result.out, HasSubstr("parameters  7\n"));
    // id, name, unit, range, default, current value.
    EXPECT_THAT(result.out, ContainsRegex("\n +0 +Bypass +- +0 to 1 +0 +0\n"
                                          " +1 +Gain +- +-40 to 40 +0 +0\n"
                                          " +2 +Frequency +- +20 to 22000 +650 +650\n"
                                          " +3 +Bandwidth +- +0.01 to 5 +1 +1\n"
                                          " +4 +Low +- +-40 to 40 +0 +0\n"
                                          " +5 +Mid +- +-40 to 40 +0 +0\n"
                                          " +6 +High +- +-40 to 40 +0 +0\n"));
}

TEST(StereoHostCommand, RenderRunsTheEqualiserAndItsBypass)
{
    const CTempFolder folder;
    const CSound input = MakeSound(2, 4000);
    WriteSound(folder.Join("in.wav"), input);
    // The bypass fade lasts 10 ms, 80 frames at 8000 Hz (and one more for the rounding of its steps).
    const struct
    {
        std::vector<std::string> options;
        double factor;
        size_t from;
        double tolerance;
    } cases[] = {
        {{}, 1.0, 0, 1e-5},
        {{"--set", "Gain=6"}, std::pow(10.0, 6.0 / 20.0), 0, 1e-5},
        {{"--set", "Gain=6", "--bypass"}, 1.0, 88, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = {"render", kStereoPath, folder.Join("in.wav"),
                                              folder.Join("out.wav"), "--quiet"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CCommandResult result = RunHost(arguments, folder);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const CSound output = ReadSound(folder.Join("out.wav"));
        ASSERT_EQ(output.channels, 2);
        ASSERT_EQ(output.Frames(), input.Frames());
        double worst = 0.0;
        for (size_t frame = c.from; frame < output.Frames(); ++frame)
        {
            for (int channel = 0; channel < 2; ++channel)
            {
                worst = std::max(worst,
                                 std::abs(output.At(frame, channel) - c.factor * input.At(frame, channel)));
            }
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(StereoHostCommand, InfoListsTheEqualisersFactoryPresetsAndItsChannels)
{
    const CTempFolder folder;
    const CCommandResult result = RunHost({"info", kStereoPath}, folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("channels    2 in, 2 out\n"));
    EXPECT_THAT(result.out, ContainsRegex("presets     11\n"
                                          " +number +name\n"
                                          " +0 +Guitar Speaker\n"
                                          "(.*\n){6}"
                                          " +7 +Old Speaker\n"
                                          "(.*\n){2}"
                                          " +10 +Ultra Bass\n$"));
}

TEST(StereoHostCommand, APresetChosenByNameOrNumberSetsItsValues)
{
    const CTempFolder folder;
    WriteSound(folder.Join("in.wav"), MakeSound(2, 4000));
    for (const char* preset : {"Old Speaker", "old speaker", "7"})
    {
        SCOPED_TRACE(preset);
        const CCommandResult result = RunHost(
            {"render", kStereoPath, folder.Join("in.wav"), folder.Join("out.wav"), "--preset", preset},
            folder);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("preset     7 \"Old Speaker\"\n"
                                          "parameter  Gain = -4 (was 0)\n"
                                          "parameter  Frequency = 925 (was 650)\n"
                                          "parameter  Bandwidth = 4.35 (was 1)\n"
                                          "parameter  Low = -40 (was 0)\n"
                                          "parameter  Mid = 15 (was 0)\n"
                                          "parameter  High = -28 (was 0)\n"));
    }
    const CCommandResult missing = RunHost(
        {"render", kStereoPath, folder.Join("in.wav"), folder.Join("out.wav"), "--preset", "11"}, folder);
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_THAT(missing.err, HasSubstr("--preset 11: no such factory preset"));
    EXPECT_EQ(missing.ErrorLineCount(), 1u);
}

TEST(StereoHostCommand, AStateSavedToAFileRestoresIntoANewInstanceAndRendersTheSame)
{
    const CTempFolder folder;
    WriteSound(folder.Join("in.wav"), MakeSound(2, 4000));
    const CCommandResult saved =
        RunHost({"render", kStereoPath, folder.Join("in.wav"), folder.Join("first.wav"), "--preset", "Metal",
                 "--set", "Gain=-6", "--save-state", folder.Join("eq.state")},
                folder);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(saved.err, "") << "every entry of the state fits the file";
    const std::string file = ReadFile(folder.Join("eq.state"));
    EXPECT_THAT(file, HasSubstr("\"TVN_PluginState\" data \"<?xml"));
    EXPECT_THAT(file, HasSubstr("<progName>Metal</progName>"));

    const CCommandResult loaded =
        RunHost({"render", kStereoPath, folder.Join("in.wav"), folder.Join("second.wav"), "--load-state",
                 folder.Join("eq.state"), "--save-state", folder.Join("again.state")},
                folder);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_THAT(loaded.out, HasSubstr("parameter  Gain = -6 (was 0)\n"
                                      "parameter  Frequency = 2400 (was 650)\n"));
    EXPECT_EQ(ReadSound(folder.Join("second.wav")).samples, ReadSound(folder.Join("first.wav")).samples);
    EXPECT_EQ(ReadFile(folder.Join("again.state")), file);
}

TEST(MonoHostCommand, InfoListsTheMonoComponentWithOneChannelAndTheSameParametersAndPresets)
{
    const CTempFolder folder;
    const CCommandResult mono = RunHost({"info", kMonoPath}, folder);
    ASSERT_EQ(mono.exitCode, 0) << mono.err;
    EXPECT_THAT(mono.out, HasSubstr("channels    1 in, 1 out\n"));
    const CCommandResult stereo = RunHost({"info", kStereoPath}, folder);
    ASSERT_EQ(stereo.exitCode, 0) << stereo.err;
    // Past the path and the channels, the listings agree line for line.
    const auto tail = [](const std::string& out) { return out.substr(out.find("parameters  ")); };
    EXPECT_EQ(tail(mono.out), tail(stereo.out));
}

TEST(MonoHostCommand, RendersAOneChannelFileAndRefusesATwoChannelOneClearly)
{
    const CTempFolder folder;
    const CSound input = MakeSound(1, 4000);
    WriteSound(folder.Join("mono.wav"), input);
    const CCommandResult result = RunHost(
        {"render", kMonoPath, folder.Join("mono.wav"), folder.Join("out.wav"), "--quiet", "--set", "Gain=6"},
        folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const CSound output = ReadSound(folder.Join("out.wav"));
    ASSERT_EQ(output.channels, 1);
    ASSERT_EQ(output.Frames(), input.Frames());
    double worst = 0.0;
    for (size_t frame = 0; frame < output.Frames(); ++frame)
    {
        worst =
            std::max(worst, std::abs(output.At(frame, 0) - std::pow(10.0, 6.0 / 20.0) * input.At(frame, 0)));
    }
    EXPECT_LE(worst, 1e-5);

    WriteSound(folder.Join("stereo.wav"), MakeSound(2, 4000));
    const CCommandResult refused = RunHost(
        {"render", kMonoPath, folder.Join("stereo.wav"), folder.Join("refused.wav"), "--quiet"}, folder);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_THAT(refused.err, HasSubstr("has 2 channels, which the unit does not take (it takes 1 in/1 out)"));
    EXPECT_FALSE(std::filesystem::exists(folder.Join("refused.wav")));
}
