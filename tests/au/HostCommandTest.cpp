// Tests of "halvex-host" with the components, run as a process: what it lists, and what it renders.
#include "BackgroundHost.h"
#include "EffectHostSupport.h"
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <csignal>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::ContainsRegex;
using testing::HasSubstr;

// Runs info on the stereo component and checks its summary and parameter table. The " +" runs
// between columns let each column be padded to any width, but ids 0 to 6 must appear in order on
// consecutive lines, so Bypass comes before the six equaliser parameters.
TEST(StereoHostCommand, InfoListsBypassAndTheEqualisersParameters)
{
    const CTempFolder folder;
    // RunHost runs the command in the temporary folder and returns its exit code, its standard
    // output and its standard error.
    const CCommandResult result = RunHost({"info", kStereoPath}, folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A clean info run writes nothing to standard error, not even a warning.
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
    // A two-channel input of 4000 frames, written once and shared by every case below.
    const CSound input = MakeSound(2, 4000);
    WriteSound(folder.Join("in.wav"), input);
    // A unit bypassed before its first slice passes the input through from the first frame.
    const struct
    {
        std::vector<std::string> options;
        // The gain the output must show over the input: 1 for the flat or bypassed unit, and
        // 10^(6/20), about 1.995, for Gain=6.
        double factor;
        // The first frame compared. Every case uses 0, because a unit bypassed before its first
        // slice must pass the input through from the very first frame.
        size_t from;
        // The largest allowed difference per sample: 1e-5 when the equaliser processes, and
        // exactly 0 for bypass, whose output must equal the input bit for bit.
        double tolerance;
    } cases[] = {
        {{}, 1.0, 0, 1e-5},
        {{"--set", "Gain=6"}, std::pow(10.0, 6.0 / 20.0), 0, 1e-5},
        {{"--set", "Gain=6", "--bypass"}, 1.0, 0, 0.0},
        {{"--set", "Gain=6", "--set", "Bypass=1"}, 1.0, 0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = {"render", kStereoPath, folder.Join("in.wav"),
                                              folder.Join("out.wav"), "--quiet"};
        // The case's options go after the fixed arguments, so each run differs from the others
        // only in them.
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CCommandResult result = RunHost(arguments, folder);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const CSound output = ReadSound(folder.Join("out.wav"));
        ASSERT_EQ(output.channels, 2);
        // Rendering keeps the length, so 4000 frames in gives 4000 frames out; a shorter output
        // would also leave the comparison loop unchecked past its end.
        ASSERT_EQ(output.Frames(), input.Frames());
        // worst collects the largest absolute difference, over every frame and both channels,
        // between the output and factor times the input.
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

TEST(StereoHostCommand, SetTakesNamesIdsAndTypedValuesAndBypassOnlyAsASwitch)
{
    const CTempFolder folder;
    WriteSound(folder.Join("in.wav"), MakeSound(2, 400));
    const struct
    {
        // The value as typed after --set: a name or id, then a number, optionally with a unit or
        // scale suffix.
        const char* setting;
        // The line the host prints for the change, with the new value and the default it replaced.
        const char* reported;
    } cases[] = {
        {"Frequency=1k", "parameter  Frequency = 1000 (was 650)\n"},
        {"Frequency=1.5 kHz", "parameter  Frequency = 1500 (was 650)\n"},
        {"2=100Hz", "parameter  Frequency = 100 (was 650)\n"},
        {"frequency=844.25006", "parameter  Frequency = 844.25 (was 650)\n"},
        {"Gain=-6 dB", "parameter  Gain = -6 (was 0)\n"},
        {"Gain=+4dB", "parameter  Gain = 4 (was 0)\n"},
        {"Bandwidth=1.25 Oct", "parameter  Bandwidth = 1.25 (was 1)\n"},
        {"Bandwidth=500m", "parameter  Bandwidth = 0.5 (was 1)\n"},
        {"0=1", "parameter  Bypass = 1 (was 0)\n"},
    };
    // A thousand scales "1k" and "1.5 kHz", "2" addresses Frequency by its id, "frequency" matches
    // despite its case, "500m" scales by a thousandth to 0.5, and 844.25006 is printed as 844.25.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        const CCommandResult result = RunHost(
            {"render", kStereoPath, folder.Join("in.wav"), folder.Join("out.wav"), "--set", c.setting},
            folder);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.reported));
    }

    const struct
    {
        const char* setting;
        const char* message;
    } refused[] = {
        {"Bypass=0.5", "--set Bypass=0.5: Bypass is 0 (off) or 1 (on)"},
        {"0=0.5", "--set 0=0.5: Bypass is 0 (off) or 1 (on)"},
        {"Frequency=10Hz", "--set Frequency=10Hz: outside the parameter's range 20 to 22000"},
        {"Frequency=30k", "outside the parameter's range 20 to 22000"},
        {"Frequency=Hz", "\"Hz\" is not a number"},
    };
    // A refused setting ends the command with exit code 2 and exactly one error line. Bypass
    // accepts only 0 or 1, 10Hz is below the lower end 20, 30k (30000) is above 22000, and a unit
    // alone is no number.
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.setting);
        const CCommandResult result = RunHost(
            {"render", kStereoPath, folder.Join("in.wav"), folder.Join("out.wav"), "--set", c.setting},
            folder);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
    }
}

TEST(StereoHostCommand, InfoListsTheEqualisersFactoryPresetsAndItsChannels)
{
    const CTempFolder folder;
    const CCommandResult result = RunHost({"info", kStereoPath}, folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("channels    2 in, 2 out\n"));
    // Eleven presets are numbered 0 to 10. (.*\n){6} skips presets 1 to 6, (.*\n){2} skips 8 and
    // 9, and $ makes Ultra Bass the last line of the whole output.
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
    // The same preset is found by its exact name, by that name in another case, and by its number.
    for (const char* preset : {"Old Speaker", "old speaker", "7"})
    {
        SCOPED_TRACE(preset);
        const CCommandResult result = RunHost(
            {"render", kStereoPath, folder.Join("in.wav"), folder.Join("out.wav"), "--preset", preset},
            folder);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Each line pairs the preset's value with the default it replaced. No Bypass line appears
        // between the preset line and Gain.
        EXPECT_THAT(result.out, HasSubstr("preset     7 \"Old Speaker\"\n"
                                          "parameter  Gain = -4 (was 0)\n"
                                          "parameter  Frequency = 925 (was 650)\n"
                                          "parameter  Bandwidth = 4.35 (was 1)\n"
                                          "parameter  Low = -40 (was 0)\n"
                                          "parameter  Mid = 15 (was 0)\n"
                                          "parameter  High = -28 (was 0)\n"));
    }
    // 11 is one past the last preset number, 10.
    const CCommandResult missing = RunHost(
        {"render", kStereoPath, folder.Join("in.wav"), folder.Join("out.wav"), "--preset", "11"}, folder);
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_THAT(missing.err, HasSubstr("--preset 11: no such factory preset"));
    // The refusal is a single line, with no usage text or extra messages after it.
    EXPECT_EQ(missing.ErrorLineCount(), 1u);
}

TEST(StereoHostCommand, AStateSavedToAFileRestoresIntoANewInstanceAndRendersTheSame)
{
    const CTempFolder folder;
    WriteSound(folder.Join("in.wav"), MakeSound(2, 4000));
    // The first run renders with the Metal preset, then overrides its Gain, and saves the
    // resulting state to eq.state.
    const CCommandResult saved =
        RunHost({"render", kStereoPath, folder.Join("in.wav"), folder.Join("first.wav"), "--preset", "Metal",
                 "--set", "Gain=-6", "--save-state", folder.Join("eq.state")},
                folder);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(saved.err, "") << "every entry of the state fits the file";
    const std::string file = ReadFile(folder.Join("eq.state"));
    // The state holds an entry named TVN_PluginState whose data is an XML document, and that
    // document records the preset name Metal.
    EXPECT_THAT(file, HasSubstr("\"TVN_PluginState\" data \"<?xml"));
    EXPECT_THAT(file, HasSubstr("<progName>Metal</progName>"));

    // A second process starts from defaults, loads the saved state instead of any preset, and
    // saves it again.
    const CCommandResult loaded =
        RunHost({"render", kStereoPath, folder.Join("in.wav"), folder.Join("second.wav"), "--load-state",
                 folder.Join("eq.state"), "--save-state", folder.Join("again.state")},
                folder);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    // Loaded values are reported against the defaults. Gain -6 comes from the first run's --set,
    // and Frequency 2400 came only with the preset, so both survived the file.
    EXPECT_THAT(loaded.out, HasSubstr("parameter  Gain = -6 (was 0)\n"
                                      "parameter  Frequency = 2400 (was 650)\n"));
    // Exact equality of every sample: the restored instance must process exactly as the one that
    // saved it.
    EXPECT_EQ(ReadSound(folder.Join("second.wav")).samples, ReadSound(folder.Join("first.wav")).samples);
    // Saving right after loading must reproduce the file byte for byte, so nothing is lost or
    // reordered in a round trip.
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
        // The single channel must show the same 6 dB gain, 10^(6/20), as the stereo case.
        worst =
            std::max(worst, std::abs(output.At(frame, 0) - std::pow(10.0, 6.0 / 20.0) * input.At(frame, 0)));
    }
    EXPECT_LE(worst, 1e-5);

    WriteSound(folder.Join("stereo.wav"), MakeSound(2, 4000));
    const CCommandResult refused = RunHost(
        {"render", kMonoPath, folder.Join("stereo.wav"), folder.Join("refused.wav"), "--quiet"}, folder);
    // Refused as the wrong channel count, with one error line and no output file.
    EXPECT_NE(refused.exitCode, 0);
    // The stereo component lies beside it.
    EXPECT_THAT(refused.err,
                HasSubstr("has 2 channels, which the unit does not take (it takes 1 in/1 out); use "
                          "HalvexStereo.so for two channels\n"));
    EXPECT_EQ(refused.ErrorLineCount(), 1u) << refused.err;
    // The refusal happens before any output is created, so no empty or partial file is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Join("refused.wav")));
}

TEST(StereoHostCommand, RefusesAOneChannelFileNamingTheMonoComponentBesideIt)
{
    const CTempFolder folder;
    WriteSound(folder.Join("mono.wav"), MakeSound(1, 400));
    const CCommandResult refused = RunHost(
        {"render", kStereoPath, folder.Join("mono.wav"), folder.Join("refused.wav"), "--quiet"}, folder);
    // Exit code 1 for an unreadable input, unlike the 2 given for a bad --set.
    EXPECT_EQ(refused.exitCode, 1);
    // The whole standard error is compared: the quoted input path, the unit's channels, and the
    // companion component for one channel.
    EXPECT_EQ(refused.err, "halvex-host: \"" + folder.Join("mono.wav") +
                               "\" has 1 channel, which the unit does not take (it takes 2 in/2 out); use "
                               "HalvexMono.so for one channel\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Join("refused.wav")));
}

// The WAV file on which libsndfile never returns from opening it: refused in 8 bits, which libsndfile
// would read, and rendered past its list in the others, which the command reads itself; both at once.
TEST(StereoHostCommand, AWavFileWhoseListSendsLibsndfileRoundALoopIsRefusedOrRenderedAtOnce)
{
    const CTempFolder folder;
    // Each sample width gets its own run. 8 bits is read by libsndfile, and the wider ones by the
    // command itself.
    for (const int bits : {8, 16, 24, 32})
    {
        SCOPED_TRACE(bits);
        const std::string input = folder.Join("loop.wav");
        const std::string output = folder.Join("out.wav");
        WriteFile(input, LoopingWav(bits));
        // The host runs in the background so that a hang shows up as a failed wait rather than a
        // test that never ends.
        CBackgroundHost host(folder, {"render", kStereoPath, input, output, "--quiet"});
        const int code = host.Wait(std::chrono::seconds(60));
        // The offsets move with the sample width. At 16 bits the LIST chunk is at byte 52, its
        // sub-chunk at 64 and the chunk's end at 80; at 8 bits they are 48, 60 and 76.
        const std::string list = "its LIST chunk at byte " + std::to_string(44 + bits / 2) +
                                 " is damaged: the sub-chunk at byte " + std::to_string(60 + bits / 2 - 4) +
                                 " names 4294967287 bytes, past the chunk's end at byte " +
                                 std::to_string(76 + bits / 2 - 4);
        // The 8-bit file would reach libsndfile, so it is refused outright with exit code 1 and no
        // output.
        if (bits == 8)
        {
            EXPECT_EQ(code, 1);
            EXPECT_EQ(host.Err(), "halvex-host: cannot read \"" + input + "\" as sound: " + list + "\n");
            EXPECT_FALSE(std::filesystem::exists(output));
            continue;
        }
        // The wider files render, with a single warning that the list was skipped.
        EXPECT_EQ(code, 0);
        EXPECT_EQ(host.Err(), "halvex-host: warning: input \"" + input + "\": " + list +
                                  "; the samples are read, the list is not\n");
        // The looping file carries two frames, and all of them come through the render.
        EXPECT_EQ(ReadSound(output).Frames(), 2u);
    }
}

// libsndfile stuck in a call, as on a file it loops on: the first SIGINT or SIGTERM ends the render at
// once with 128 + its number, removes the output being written, and leaves the file that was there before.
TEST(StereoHostCommand, ASignalWhileLibsndfileIsStuckEndsTheRenderAtOnceAndRemovesOnlyItsUnfinishedOutput)
{
    const struct
    {
        // Where the stand-in gets stuck: opening the input, reading it, writing the output.
        const char* stuckIn;
        // The signal to send, which also sets the expected exit code.
        int signal;
        // The input is not a WAV file, so it goes to libsndfile; otherwise the command reads it.
        bool libraryInput;
        // Whether the error line must say the output was not written. It is false only when the
        // run is blocked opening the input, before any output is begun.
        bool outputPending;
    } cases[] = {
        {"open", SIGINT, true, false},
        {"read", SIGTERM, true, true},
        {"write", SIGINT, false, true},
        {"write", SIGTERM, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.stuckIn) + " " + std::to_string(c.signal));
        const CTempFolder folder;
        // Apart from HOME, the folder, where the component keeps its preferences.
        const std::string files = folder.Join("files");
        std::filesystem::create_directory(files);
        const std::string input = files + (c.libraryInput ? "/in.flac" : "/in.wav");
        if (c.libraryInput)
        {
            WriteFile(input, "fLaC as far as the stand-in knows");
        }
        else
        {
            WriteSound(input, MakeSound(2, 8000));
        }
        const std::string output = files + "/out.aiff";
        // A file already at the output path, which an interrupted render must leave as it was.
        WriteFile(output, "there before");
        CBackgroundHost host(
            folder, {"render", kStereoPath, input, output},
            {"LD_LIBRARY_PATH=" ZINDEL_STUCK_SNDFILE_DIR, std::string("STUCK_SNDFILE_IN=") + c.stuckIn});
        // Waits until the process reports that it is blocked, so the signal lands inside the stuck
        // call rather than before it.
        ASSERT_TRUE(host.WaitForOutput("stuck in libsndfile\n", std::chrono::seconds(60))) << host.Err();
        host.Signal(c.signal);
        // 128 plus the signal's number: 130 for SIGINT (2) and 143 for SIGTERM (15). The 10-second
        // bound checks that the process ends at once.
        EXPECT_EQ(host.Wait(std::chrono::seconds(10)), 128 + c.signal);
        EXPECT_EQ(host.Err(), c.outputPending
                                  ? "halvex-host: interrupted; \"" + output + "\" is not written\n"
                                  : "halvex-host: interrupted\n");
        EXPECT_EQ(ReadFile(output), "there before");
        // Exactly the input and the output remain, so no partial or temporary file is left beside
        // them.
        EXPECT_EQ(ListFolder(files),
                  (std::vector<std::string>{c.libraryInput ? "in.flac" : "in.wav", "out.aiff"}));
    }
}
