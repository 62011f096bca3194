// Tests of "halvex-host render", run as a process against the fake gain component, whose output is its
// input times its gain plus its offset.
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <limits>

using namespace Zindel::Host::Testing;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Runs the host's render command as a process against the fake gain component, whose output is its
// input times gain plus offset. Each test checks the report on stdout, the warnings or single
// error line on stderr, and the written out.wav, which ExpectGain compares with m_input scaled by
// the expected gain and offset. Covers --set, --preset, --block, --cc, --quiet, --progress and
// --bits, along with refusals that must leave the folder unchanged. Exit code 2 marks a bad
// command line; exit code 1 marks an input or component that cannot be used. Inputs cut short,
// with non-finite samples or with trailing bytes are rendered with a warning, or refused when a
// second RIFF file follows.
TEST_F(HostCommand, RenderWritesTheInputThroughTheUnitAndTellsWhatItDid)
{
    // No options: parameters stay at their defaults, so the gain is 1 and the offset 0.
    const CCommandResult result = Render({});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ExpectGain("out.wav", 1.0f);
    EXPECT_THAT(result.out, HasSubstr("component  " + m_fake + " (version 1.2.3)\n"));
    // 2000 frames at 8000 Hz is 0.250 s.
    EXPECT_THAT(result.out, HasSubstr("2 channels, 8000 Hz, 2000 frames (0.250 s)\n"));
    EXPECT_THAT(result.out, HasSubstr("block      512 frames\n"));
    // The wall time varies from run to run, so only its digits are matched by the regex.
    EXPECT_THAT(result.out, ContainsRegex("rendered   2000 frames \\(0.250 s of audio\\) in [0-9.]+ s: "));
    EXPECT_THAT(result.out, HasSubstr(" x real time\n"));
    EXPECT_THAT(result.out,
                HasSubstr("output     " + Path("out.wav") + ": WAV, 32-bit float, 2 channels, 8000 Hz\n"));
    // No --set was given, so no parameter line is printed.
    EXPECT_THAT(result.out, Not(HasSubstr("parameter ")));
    // Only the input and the output remain: no temporary file is left next to out.wav.
    EXPECT_EQ(ListFolder(m_folder.GetPath()), (std::vector<std::string>{"in.wav", "out.wav"}));
}

TEST_F(HostCommand, SetChangesParametersByName)
{
    const struct
    {
        std::vector<std::string> options;
        float gain;
        float offset;
        // The report line expected for the first parameter set in that row.
        const char* reported;
    } cases[] = {
        {{"--set", "Gain=0.5"}, 0.5f, 0.0f, "parameter  Gain = 0.5 (was 1)\n"},
        {{"--set=Offset=0.25"}, 1.0f, 0.25f, "parameter  Offset = 0.25 (was 0)\n"},
        {{"--set", "gain=2", "--set", "OFFSET=-0.5"}, 2.0f, -0.5f, "parameter  Gain = 2 (was 1)\n"},
        {{"--set", "Gain=0.25", "--set", "Gain=0"}, 0.0f, 0.0f, "parameter  Gain = 0 (was 1)\n"},
        // By id, with unit prefixes and unit words as a person types them; reported to six digits.
        {{"--set", "0=500m"}, 0.5f, 0.0f, "parameter  Gain = 0.5 (was 1)\n"},
        {{"--set", "Offset=+250 m"}, 1.0f, 0.25f, "parameter  Offset = 0.25 (was 0)\n"},
        {{"--set", "1=-0.25V"}, 1.0f, -0.25f, "parameter  Offset = -0.25 (was 0)\n"},
        {{"--set", "Gain= 1.5 dB "}, 1.5f, 0.0f, "parameter  Gain = 1.5 (was 1)\n"},
        {{"--set", "Gain=1.25e0"}, 1.25f, 0.0f, "parameter  Gain = 1.25 (was 1)\n"},
        {{"--set", "Gain=0.123456789"}, 0.123456789f, 0.0f, "parameter  Gain = 0.123457 (was 1)\n"},
    };
    // Names match regardless of case (gain, OFFSET). When one name is set twice the last value
    // wins, and the report gives the value from before the run: Gain=0.25 then Gain=0 reports
    // "Gain = 0 (was 1)".
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reported);
        const CCommandResult result = Render(c.options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.reported));
        // For example, --set=Offset=0.25 expects every output sample to be the input sample plus
        // 0.25.
        ExpectGain("out.wav", c.gain, c.offset);
    }
}

TEST_F(HostCommand, PresetIsChosenByNameOrNumber)
{
    const struct
    {
        // Matched by name regardless of case, or by index: "1" and "half" both pick preset 1,
        // "Half".
        const char* preset;
        float gain;
        const char* reported;
    } cases[] = {
        {"Half", 0.5f, "preset     1 \"Half\"\n"},
        {"1", 0.5f, "preset     1 \"Half\"\n"},
        {"half", 0.5f, "preset     1 \"Half\"\n"},
        {"2", 0.0f, "preset     2 \"Silence\"\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.preset);
        const CCommandResult result = Render({"--preset", c.preset});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.reported));
        ExpectGain("out.wav", c.gain);
    }

    // A preset first, then the settings that override it.
    const CCommandResult result = Render({"--set", "Gain=2", "--preset", "Half"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Gain stays 2 rather than Half's 0.5 even though --set comes first on the command line, so
    // the preset is applied before the settings.
    ExpectGain("out.wav", 2.0f);
}

TEST_F(HostCommand, EveryBlockSizeFromOneToTheUnitsMaximumGivesTheSameOutput)
{
    // 7 leaves a short last slice; 4096 is the fake's maximum and longer than the whole input.
    for (const char* block : {"1", "7", "512", "4096"})
    {
        SCOPED_TRACE(block);
        // With 2000 frames, block 7 gives 285 full slices and a last slice of 5 frames (7 × 285 =
        // 1995); block 4096 renders everything in one slice.
        const CCommandResult result = Render({"--block", block, "--set", "Gain=0.5"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr(std::string("block      ") + block));
        ExpectGain("out.wav", 0.5f);
    }
}

TEST_F(HostCommand, ALongInputKeepsItsSlicesAcrossTheFilesLargeBlocks)
{
    // Longer than one large block of the files: with slices of 1000 frames, a control change at frame
    // 66500 takes effect where its slice starts, at frame 66000, only if the slices still start at every
    // thousandth frame after the first large block.
    m_input = MakeSound(2, 70000);
    // m_input is replaced too, so ExpectGain compares against the new 70000-frame input.
    WriteSound(Path("in.wav"), m_input);
    const struct
    {
        const char* block;
        size_t from;
    } cases[] = {{"1000", 66000}, {"4096", 65536}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block);
        // Channel 1, controller 7, value 127: the top of the range the fake maps to its gain,
        // which gives 2.
        const CCommandResult result = Render({"--block", c.block, "--cc", "8.3125:1:7:127"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The gain of 2 is expected from `from` on.
        ExpectGain("out.wav", 2.0f, 0.0f, c.from);
    }
}

TEST_F(HostCommand, RenderRefusesABadCommandLineInOneLineAndWritesNothing)
{
    // Rows worth noting: 4097 exceeds the fake's maximum block of 4096. "1k" parses as 1000 and is
    // refused only for its range, while "1 k k" and "1..5" are not numbers. --bypass needs a
    // parameter named Bypass. 0.25 s is frame 2000, one past the last frame, so it counts as after
    // the end. 1e300 s gives a frame no 64-bit integer holds, and it is reported like a time past
    // the end.
    const struct
    {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"--block", "0"}, "--block 0: the block size must be a number of frames from 1"},
        {{"--block", "-3"}, "--block -3: the block size"},
        {{"--block", "many"}, "--block many: the block size"},
        {{"--block", "4097"}, "--block 4097: above the unit's maximum of 4096 frames"},
        {{"--block", "1", "--block", "2"}, "--block is given twice"},
        {{"--block"}, "--block needs a value"},
        {{"--set", "Volume=1"}, "--set Volume=1: no such parameter (the unit has \"Gain\", \"Offset\")"},
        {{"--set", "Gain=loud"}, "--set Gain=loud: \"loud\" is not a number"},
        {{"--set", "Gain=nan"}, "\"nan\" is not a number"},
        {{"--set", "Gain=1 k k"}, "\"1 k k\" is not a number"},
        {{"--set", "Gain=1..5"}, "\"1..5\" is not a number"},
        {{"--set", "Gain=dB"}, "\"dB\" is not a number"},
        {{"--set", "Gain=+-1"}, "\"+-1\" is not a number"},
        {{"--set", "Gain=1k"}, "--set Gain=1k: outside the parameter's range 0 to 2"},
        {{"--set", "7=1"}, "--set 7=1: no such parameter"},
        {{"--set", "Gain=2.5"}, "--set Gain=2.5: outside the parameter's range 0 to 2"},
        {{"--set", "Offset=-1.5"}, "outside the parameter's range -1 to 1"},
        {{"--set", "Gain"}, "--set Gain: needs <name>=<value>"},
        {{"--set", "=1"}, "--set =1: needs <name>=<value>"},
        {{"--preset", "Loud"},
         "--preset Loud: no such factory preset (the unit has 0 \"Unity\", 1 \"Half\", 2 \"Silence\")"},
        {{"--preset", "3"}, "--preset 3: no such factory preset"},
        {{"--bypass"}, "--bypass: the unit has no parameter named \"Bypass\""},
        {{"--cc", "0:1:7"}, "--cc 0:1:7: needs <seconds>:<channel>:<controller>:<value>"},
        {{"--cc", "0:0:7:1"}, "the channel must be 1 to 16"},
        {{"--cc", "0:17:7:1"}, "the channel must be 1 to 16"},
        {{"--cc", "0:1:128:1"}, "the controller must be 0 to 127"},
        {{"--cc", "0:1:7:128"}, "the value must be 0 to 127"},
        {{"--cc", "-1:1:7:1"}, "the time must be a number of seconds from 0"},
        {{"--cc", "soon:1:7:1"}, "the time must be a number of seconds from 0"},
        // The input ends at 0.25 s.
        {{"--cc", "0.25:1:7:1"}, "--cc 0.25:1:7:1: the time lies after the end of the input (0.250 s)"},
        // Times whose frame number no 64-bit integer holds.
        {{"--cc", "1e300:1:7:1"}, "--cc 1e300:1:7:1: the time lies after the end of the input (0.250 s)"},
        {{"--cc", "inf:1:7:1"}, "the time"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--loud"}, "unknown option --loud"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const CCommandResult result = Render(c.options);
        // Every row is a command-line error, so the exit code is 2 in all of them.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        EXPECT_EQ(result.out, "");
        // The folder still holds only in.wav: no output is created when the command line is
        // refused.
        EXPECT_EQ(ListFolder(m_folder.GetPath()), std::vector<std::string>{"in.wav"});
    }

    // Two positional arguments instead of three is also a usage error.
    const CCommandResult missing = Run({"render", m_fake, Path("in.wav")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.err, HasSubstr("render needs <component> <in.wav> <out.wav>"));
}

TEST_F(HostCommand, RenderRefusesInputsAndComponentsItCannotUseInOneLine)
{
    // It starts with RIFF but is not a sound file, so it fails as unreadable rather than as empty.
    WriteFile(Path("text.wav"), "RIFF but not really a sound file\n");
    WriteFile(Path("empty.wav"), "");
    // A valid WAV header with zero frames.
    WriteSound(Path("silent.wav"), CSound{8000, 2, {}});
    // Three channels match neither of the fake's layouts, 2 in/2 out or 1 in/1 out.
    WriteSound(Path("three.wav"), MakeSound(3, 100));
    // Taken after the inputs are written, so each refused run is checked to add no file.
    const std::vector<std::string> inputs = ListFolder(m_folder.GetPath());
    const struct
    {
        const char* what;
        std::string component;
        std::string input;
        const char* message;
    } cases[] = {
        {"not sound", m_fake, Path("text.wav"), "cannot read \""},
        {"an empty file", m_fake, Path("empty.wav"), "empty.wav\" is empty"},
        {"no frames", m_fake, Path("silent.wav"), "silent.wav\" holds no audio frames"},
        {"three channels", m_fake, Path("three.wav"),
         "three.wav\" has 3 channels, which the unit does not take (it takes 2 in/2 out, 1 in/1 out)"},
        {"a missing input", m_fake, Path("missing.wav"), "cannot read \""},
        {"not a component", ZINDEL_NOT_A_COMPONENT_PATH, Path("in.wav"), "is not a component"},
        {"a missing component", Path("missing.so"), Path("in.wav"), "cannot load component"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CCommandResult result = Run({"render", c.component, c.input, Path("out.wav")});
        // These arguments parse, so a failure here exits with 1, not 2.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ListFolder(m_folder.GetPath()), inputs);
    }
}

TEST_F(HostCommand, AMonoInputRendersThroughTheUnitsMonoConfiguration)
{
    // Mono at 44100 Hz, so the unit runs in its 1 in/1 out layout and a rate other than the
    // default is reported.
    m_input = MakeSound(1, 300, 44100);
    WriteSound(Path("in.wav"), m_input);
    const CCommandResult result = Render({"--set", "Gain=2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A single channel is reported in the singular.
    EXPECT_THAT(result.out, HasSubstr("1 channel, 44100 Hz"));
    ExpectGain("out.wav", 2.0f);
}

TEST_F(HostCommand, AFailedRenderLeavesAnExistingOutputAsItWas)
{
    WriteFile(Path("out.wav"), "the previous output");
    WriteFile(Path("text.wav"), "not sound");
    // Fails while parsing the arguments.
    EXPECT_EQ(Render({"--set", "Volume=1"}).exitCode, 2);
    // Fails while reading the input, after the arguments have parsed.
    EXPECT_EQ(Run({"render", m_fake, Path("text.wav"), Path("out.wav")}).exitCode, 1);
    EXPECT_EQ(ReadFile(Path("out.wav")), "the previous output");
    // Neither failure left a temporary file behind.
    EXPECT_EQ(ListFolder(m_folder.GetPath()), (std::vector<std::string>{"in.wav", "out.wav", "text.wav"}));

    // A successful render replaces it.
    ASSERT_EQ(Render({}).exitCode, 0);
    ExpectGain("out.wav", 1.0f);
}

TEST_F(HostCommand, AControlChangeMovesTheGainFromTheSliceThatHoldsItsTime)
{
    // The fake maps controller 7 from 0-127 to a gain of 0-2. With slices of 100 frames at 8000 Hz,
    // frame 1000 starts a slice and frame 1040 lies inside it.
    const struct
    {
        const char* change;
        float gain;
        // The first frame where the new gain is expected.
        size_t from;
    } cases[] = {
        {"0.125:1:7:127", 2.0f, 1000}, {"0.13:1:7:127", 2.0f, 1000}, {"0:16:7:127", 2.0f, 0},
        {"0.13:1:7:0", 0.0f, 1000},    {"0.13:1:10:0", 1.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        const CCommandResult result = Render({"--block", "100", "--cc", c.change});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ExpectGain("out.wav", c.gain, 0.0f, c.from);
    }

    // Several, given out of order, are sent in time order; each line tells what the message moved.
    const CCommandResult result = Render({"--block", "100", "--cc", "0.13:1:7:127", "--cc", "0.05:1:7:0",
                                          "--cc", "0.2:1:10:64", "--cc", "0.21:1:7:127"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(
        result.out,
        HasSubstr("midi       at 0.05 s (frame 400): channel 1, controller 7, value 0: Gain = 0 (was 1)\n"
                  "midi       at 0.13 s (frame 1040): channel 1, controller 7, value 127: Gain = 2 (was 0)\n"
                  "midi       at 0.2 s (frame 1600): channel 1, controller 10, value 64: no parameter moved "
                  "(no MIDI setting maps it, or it set what was there)\n"
                  "midi       at 0.21 s (frame 1680): channel 1, controller 7, value 127: no parameter moved "
                  "(no MIDI setting maps it, or it set what was there)\n"));
    // 0.05 s is frame 400, itself a slice start, so frame 399 keeps the input and frame 400 is
    // silenced by gain 0. Gain 0 holds through frame 999; the change at frame 1040 applies from
    // its slice start, 1000. The later messages at frames 1600 and 1680 moved nothing, because
    // controller 10 is unmapped and controller 7 was already at 127.
    const CSound sound = ReadSound(Path("out.wav"));
    ASSERT_EQ(sound.Frames(), kFrames);
    EXPECT_EQ(sound.At(399, 0), m_input.At(399, 0));
    EXPECT_EQ(sound.At(400, 0), 0.0f);
    EXPECT_EQ(sound.At(999, 1), 0.0f);
    EXPECT_EQ(sound.At(1000, 1), m_input.At(1000, 1) * 2.0f);
}

TEST_F(HostCommand, QuietPrintsNothingAndProgressIsShownOnlyWhenAsked)
{
    const CCommandResult quiet = Render({"--quiet", "--set", "Gain=0.5"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    // --quiet silences the report and leaves stderr empty as well.
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    ExpectGain("out.wav", 0.5f);

    // stderr is a file here, not a terminal: no progress unless asked for.
    EXPECT_THAT(Render({}).err, Not(HasSubstr("rendering")));
    const CCommandResult progress = Render({"--progress"});
    ASSERT_EQ(progress.exitCode, 0) << progress.err;
    // Asked for explicitly, progress is printed even though stderr is a file, and it reaches 100%.
    EXPECT_THAT(progress.err, HasSubstr("rendering 100% ("));
}

TEST_F(HostCommand, AnInputCutShortRendersWhatItHoldsAndSaysSo)
{
    // Float stereo: 8 bytes a frame; the cut leaves 1500 whole frames and part of one more.
    const std::string wav = ReadFile(Path("in.wav"));
    // The first "data" in the file is taken as the chunk id of the samples.
    const size_t data = wav.find("data");
    ASSERT_NE(data, std::string::npos);
    // 8 bytes skip the chunk id and its 4-byte size, 8 × 1500 keeps 1500 stereo float frames, and
    // 5 more bytes leave a partial frame that is not rendered.
    WriteFile(Path("cut.wav"), wav.substr(0, data + 8 + 8 * 1500 + 5));
    const CCommandResult result =
        Run({"render", m_fake, Path("cut.wav"), Path("out.wav"), "--set", "Gain=0.5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The header still names 2000 frames, so the warning gives both counts.
    EXPECT_EQ(result.err, "halvex-host: warning: input \"" + Path("cut.wav") +
                              "\" is cut short: it holds 1500 of the 2000 frames its header names\n");
    EXPECT_THAT(result.out, HasSubstr("rendered   1500 frames"));
    // Trimmed to 1500 stereo frames, so the expected output matches what was rendered.
    m_input.samples.resize(1500 * 2);
    ExpectGain("out.wav", 0.5f);
}

TEST_F(HostCommand, NonFiniteInputSamplesAreCountedPlacedAndNotHiddenByThePeak)
{
    // NaN and infinity are placed into the input to test the warning and the peak report.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    // Longer than one of the command's file blocks, so that a sample's frame counts the blocks before it.
    constexpr size_t kLongFrames = 10000;
    const struct
    {
        const char* what;
        // Interleaved stereo samples made non-finite; none: every sample is NaN.
        std::vector<std::pair<size_t, float>> samples;
        // Passed to --bits; "16" asks for a fixed-point output that cannot hold NaN.
        std::string bits;
        // Expected rest of the warning line after the input's name.
        const char* warning;
        // Substring expected in the peak line of the report.
        const char* peak;
    } cases[] = {
        {"one NaN",
         {{2 * 9000 + 1, kNaN}},
         "float",
         "holds 1 sample that is not a number (NaN) or infinite; the first, NaN, is at frame 9000 (1.125 s) "
         "of channel 2\n",
         "peak       -6.02 dBFS; 1 sample is NaN\n"},
        {"an infinity before a NaN",
         {{2 * 5000 + 1, kNaN}, {2 * 3, -kInfinity}},
         "float",
         "holds 2 samples that are not a number (NaN) or infinite; the first, -inf, is at frame 3 (0.000 s) "
         "of channel 1\n",
         "peak       +inf dBFS (kept in the float file; clips in a fixed-point format); 1 sample is NaN\n"},
        {"one NaN in a 16-bit output",
         {{7, kNaN}},
         "16",
         "holds 1 sample that is not a number (NaN) or infinite; the first, NaN, is at frame 3 (0.000 s) of "
         "channel 2\n",
         "; 1 sample is NaN, written as 0 in the 16-bit file\n"},
        {"nothing but NaN",
         {},
         "float",
         "holds 20000 samples that are not a number (NaN) or infinite; the first, NaN, is at frame 0 "
         "(0.000 s) of channel 1\n",
         "peak       none: all 20000 samples are NaN\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSound input = MakeSound(2, kLongFrames);
        // Index 2 × 9000 + 1 is frame 9000 of channel 2 in interleaved stereo, which at 8000 Hz is
        // 1.125 s. Index 6 is frame 3 of channel 1, and index 7 is frame 3 of channel 2. The
        // warning names the first by frame, so the -inf at frame 3 is named even though it is
        // listed after the NaN.
        for (const auto& [index, value] : c.samples)
        {
            input.samples[index] = value;
        }
        if (c.samples.empty())
        {
            // An empty list makes all 2 × 10000 = 20000 samples NaN, so no finite peak exists.
            std::fill(input.samples.begin(), input.samples.end(), kNaN);
        }
        WriteSound(Path("odd.wav"), input);
        const CCommandResult result =
            Run({"render", m_fake, Path("odd.wav"), Path("out.wav"), "--block", "512", "--bits", c.bits});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Equality, not a substring: the warning must be the only thing on stderr.
        EXPECT_EQ(result.err, "halvex-host: warning: input \"" + Path("odd.wav") + "\" " + c.warning);
        EXPECT_THAT(result.out, HasSubstr(c.peak));
    }
}

TEST_F(HostCommand, BytesAfterTheInputsSamplesAreToldOrTheInputRefused)
{
    const std::string wav = ReadFile(Path("in.wav"));
    // Not a chunk: rendered, with a word about what is not read.
    WriteFile(Path("tail.wav"), wav + std::string("\x01\x02\x03\x04\x05", 5));
    const CCommandResult tail = Run({"render", m_fake, Path("tail.wav"), Path("out.wav")});
    ASSERT_EQ(tail.exitCode, 0) << tail.err;
    EXPECT_EQ(tail.err, "halvex-host: warning: input \"" + Path("tail.wav") +
                            "\": 5 bytes after its samples, from byte " + std::to_string(wav.size()) +
                            " on, are not a chunk and are not read\n");
    ExpectGain("out.wav", 1.0f);

    // A second file: refused, as every reader refuses it, in one line.
    WriteFile(Path("joined.wav"), wav + wav);
    const CCommandResult joined = Run({"render", m_fake, Path("joined.wav"), Path("joined-out.wav")});
    // A refused input exits with 1, and its whole stderr is the single error line.
    EXPECT_EQ(joined.exitCode, 1);
    EXPECT_EQ(joined.err, "halvex-host: cannot read \"" + Path("joined.wav") +
                              "\" as sound: a second RIFF file starts at byte " + std::to_string(wav.size()) +
                              ", after its samples (files joined end to end?)\n");
    // The refused render creates no output file.
    EXPECT_FALSE(std::filesystem::exists(Path("joined-out.wav")));
}
