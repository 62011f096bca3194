// Tests of "halvex-host make-signal", run as a process.
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace
{

// Returns the largest absolute sample of one channel over every frame; a sound with no frames
// gives 0, since the peak starts there.
float Peak(const CSound& sound, int channel)
{
    float peak = 0;
    for (size_t frame = 0; frame < sound.Frames(); ++frame)
    {
        peak = std::max(peak, std::fabs(sound.At(frame, channel)));
    }
    return peak;
}

} // namespace

TEST_F(HostCommand, MakeSignalWritesASweepAndNoiseOfTheAskedLength)
{
    // Neither --rate nor --channels is given, so the defaults apply: 0.5 s at 48000 Hz is the
    // 24000 frames checked below.
    const CCommandResult result = Run({"make-signal", Path("signal.wav"), "0.5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out,
                HasSubstr("signal     " + Path("signal.wav") + ": 0.500 s, 2 channels, 48000 Hz"));
    const CSound sound = ReadSound(Path("signal.wav"));
    EXPECT_EQ(sound.sampleRate, 48000);
    ASSERT_EQ(sound.channels, 2);
    // 0.5 s × 48000 Hz = 24000 frames per channel, so the length is rounded neither up nor down.
    EXPECT_EQ(sound.Frames(), 24000u);
    // Faded in and out, below full scale, and neither channel silent.
    EXPECT_EQ(sound.At(0, 0), 0.0f);
    EXPECT_EQ(sound.At(sound.Frames() - 1, 1), 0.0f);
    // Channel 0 peaks in (0.2, 0.25] and channel 1 in (0.1, 0.125], half as high, so each bound
    // catches both a silent channel and one turned up too far.
    EXPECT_GT(Peak(sound, 0), 0.2f);
    EXPECT_LE(Peak(sound, 0), 0.25f);
    EXPECT_GT(Peak(sound, 1), 0.1f);
    EXPECT_LE(Peak(sound, 1), 0.125f);

    // The same command makes the same file.
    ASSERT_EQ(Run({"make-signal", Path("again.wav"), "0.5"}).exitCode, 0);
    // The samples match exactly across two runs, so the generated signal depends only on the
    // arguments and not on anything that changes from run to run.
    EXPECT_EQ(ReadSound(Path("again.wav")).samples, sound.samples);
}

TEST_F(HostCommand, MakeSignalTakesARateAndAChannelCount)
{
    // 0.1 s × 8000 Hz = 800 frames; the channel count is three whatever the file is called.
    ASSERT_EQ(Run({"make-signal", Path("mono.wav"), "0.1", "--rate", "8000", "--channels", "3"}).exitCode, 0);
    const CSound sound = ReadSound(Path("mono.wav"));
    EXPECT_EQ(sound.sampleRate, 8000);
    EXPECT_EQ(sound.channels, 3);
    EXPECT_EQ(sound.Frames(), 800u);
}

TEST_F(HostCommand, MakeSignalRefusesABadCommandLineInOneLine)
{
    // Each case pairs a bad argument list with text its stderr must contain; several give only the
    // start of the message.
    const struct
    {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"make-signal"}, "make-signal needs <out.wav> [seconds]"},
        {{"make-signal", Path("s.wav"), "0"},
         "the length must be a number of seconds above 0 and up to 3600"},
        {{"make-signal", Path("s.wav"), "-1"}, "the length must be"},
        {{"make-signal", Path("s.wav"), "long"}, "the length must be"},
        {{"make-signal", Path("s.wav"), "3601"}, "the length must be"},
        {{"make-signal", Path("s.wav"), "1", "2"}, "make-signal needs <out.wav> [seconds]"},
        {{"make-signal", Path("s.wav"), "--rate", "100"}, "--rate must be 8000 to 384000 Hz"},
        {{"make-signal", Path("s.wav"), "--channels", "0"}, "--channels must be 1 to 64"},
    };
    // Every refusal must exit with 2, say it in one stderr line and leave the folder holding only
    // the "in.wav" that SetUp wrote, so no output file is created, not even part of one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const CCommandResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        EXPECT_EQ(ListFolder(m_folder.GetPath()), std::vector<std::string>{"in.wav"});
    }
}
