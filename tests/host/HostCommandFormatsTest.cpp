// Tests of what "halvex-host render" writes: the output's format by its extension and --bits, the peak
// and clipping report, the standard streams, and the refusal to replace the input.
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>
#include <sndfile.h>

#include <cmath>
#include <set>
#include <unistd.h>

using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::Not;

namespace
{

// What libsndfile reads back from a file, with its samples as integers of its own bit depth (or as
// floats scaled to integers of 24 bits for a float file).
struct CReadBack
{
    SF_INFO info{};
    std::vector<double> samples;
};

// Normalization is switched on, so integer files read back scaled to the range of the float input
// they are compared with. On a read failure the test is failed and no samples are returned, so the
// callers' loops do nothing.
CReadBack ReadBack(const std::string& path)
{
    CReadBack result;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &result.info);
    if (!file)
    {
        ADD_FAILURE() << "libsndfile cannot read " << path << ": " << sf_strerror(nullptr);
        return result;
    }
    // The samples are interleaved: frames times channels values, read in one call.
    result.samples.resize(static_cast<size_t>(result.info.frames * result.info.channels));
    sf_command(file, SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
    EXPECT_EQ(sf_readf_double(file, result.samples.data(), result.info.frames), result.info.frames);
    sf_close(file);
    return result;
}

} // namespace

TEST_F(HostCommand, TheOutputsExtensionAndBitsChooseItsFormat)
{
    const struct
    {
        const char* output;
        std::vector<std::string> options;
        int container;
        int subformat;
        const char* described;
        // The largest error a sample may carry: half a step, or a step and a half with dither.
        double tolerance;
    } cases[] = {
        // Two channels of WAV are written as plain WAV.
        {"out.wav", {}, SF_FORMAT_WAV, SF_FORMAT_FLOAT, "WAV, 32-bit float", 0.0},
        {"out.WAV", {"--bits", "24"}, SF_FORMAT_WAV, SF_FORMAT_PCM_24, "WAV, 24-bit", 0.5 / 8388608},
        {"out.wav", {"--bits", "32"}, SF_FORMAT_WAV, SF_FORMAT_PCM_32, "WAV, 32-bit", 0.5 / 2147483648.0},
        {"out.wav", {"--bits", "16"}, SF_FORMAT_WAV, SF_FORMAT_PCM_16, "WAV, 16-bit", 1.5 / 32768},
        {"out.aiff", {}, SF_FORMAT_AIFF, SF_FORMAT_FLOAT, "AIFF, 32-bit float", 0.0},
        {"out.aif", {"--bits", "24"}, SF_FORMAT_AIFF, SF_FORMAT_PCM_24, "AIFF, 24-bit", 0.5 / 8388608},
        {"out.flac", {}, SF_FORMAT_FLAC, SF_FORMAT_PCM_24, "FLAC, 24-bit", 0.5 / 8388608},
        {"out.flac", {"--bits", "16"}, SF_FORMAT_FLAC, SF_FORMAT_PCM_16, "FLAC, 16-bit", 1.5 / 32768},
        {"out.caf", {"--bits", "float"}, SF_FORMAT_CAF, SF_FORMAT_FLOAT, "CAF, 32-bit float", 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.output) + " " + testing::PrintToString(c.options));
        std::vector<std::string> options = c.options;
        // Every case renders the same gain of 0.75, so the peak and the samples have one expected
        // value.
        options.insert(options.end(), {"--set", "Gain=0.75"});
        const CCommandResult result = Render(options, c.output);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // The peak is 0.5 × 0.75 = 0.375, and 20·log10(0.375) ≈ −8.52, which gives the reported
        // −8.52 dBFS.
        EXPECT_THAT(result.out, HasSubstr("output     " + Path(c.output) + ": " + c.described +
                                          ", 2 channels, 8000 Hz\n"));
        // The input's largest magnitude is 0.5; times 0.75.
        EXPECT_THAT(result.out, HasSubstr("peak       -8.52 dBFS\n"));

        const CReadBack back = ReadBack(Path(c.output));
        // The format word holds the container and the sample encoding in separate bit fields, so
        // each mask checks one of them.
        EXPECT_EQ(back.info.format & SF_FORMAT_TYPEMASK, c.container);
        EXPECT_EQ(back.info.format & SF_FORMAT_SUBMASK, c.subformat);
        EXPECT_EQ(back.info.samplerate, 8000);
        EXPECT_EQ(back.info.channels, 2);
        ASSERT_EQ(back.info.frames, static_cast<sf_count_t>(kFrames));
        double worst = 0.0;
        for (size_t i = 0; i < back.samples.size(); ++i)
        {
            // The output is compared sample by sample with 0.75 times the interleaved input.
            worst = std::max(worst, std::abs(back.samples[i] - 0.75 * m_input.samples[i]));
        }
        EXPECT_LE(worst, c.tolerance);
        // Several cases reuse the same name, so each file is removed before the next case writes
        // it.
        std::filesystem::remove(Path(c.output));
    }
}

TEST_F(HostCommand, SixteenBitsAreDitheredTheSameWayInEveryRender)
{
    // A level between two 16-bit steps: without dither every sample would round to step 100.
    m_input = CSound{8000, 1, std::vector<float>(kFrames, 100.25f / 32768)};
    // in.wav is replaced by a constant mono level, 100.25 steps of 16 bits.
    WriteSound(Path("in.wav"), m_input);
    ASSERT_EQ(Render({"--bits", "16"}, "first.wav").exitCode, 0);
    ASSERT_EQ(Render({"--bits", "16", "--block", "7"}, "second.wav").exitCode, 0);
    // A block size of 7 splits the render differently. Equal bytes mean the dither sequence does
    // not depend on the block size.
    EXPECT_EQ(ReadFile(Path("first.wav")), ReadFile(Path("second.wav")));

    const CReadBack back = ReadBack(Path("first.wav"));
    ASSERT_EQ(back.samples.size(), kFrames);
    double sum = 0.0;
    std::set<double> levels;
    for (const double sample : back.samples)
    {
        // Multiplying by 32768 turns each normalized sample back into a 16-bit step number.
        levels.insert(sample * 32768);
        sum += sample * 32768;
    }
    // Triangular dither of up to one step each way reaches the steps 99 to 101, and averages to the level.
    EXPECT_EQ(levels, (std::set<double>{99, 100, 101}));
    // Over all frames the dithered steps must average to within 0.05 of the 100.25 the input
    // holds.
    EXPECT_NEAR(sum / static_cast<double>(kFrames), 100.25, 0.05);
}

TEST_F(HostCommand, AFixedPointOutputClipsWhatLiesAboveFullScaleAndSaysHowMuch)
{
    // The input lies in [-0.5, 0.5) in steps of 1/64; times 2 plus 0.26 puts the samples from 0.375 up
    // above full scale (none near it), the largest, 31/64, at 1.22875 (+1.79 dBFS).
    size_t over = 0;
    for (const float sample : m_input.samples)
    {
        // The count uses the same float arithmetic as the check below, so it matches the number of
        // samples the warning reports.
        over += sample * 2.0f + 0.26f > 1.0f ? 1 : 0;
    }
    ASSERT_GT(over, 0u);
    const std::vector<std::string> loud = {"--set", "Gain=2", "--set", "Offset=0.26"};

    // A float file keeps them: the peak is told, without a warning.
    const CCommandResult kept = Render(loud, "float.wav");
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.err, "");
    // Here 20·log10(1.22875) ≈ +1.79, the peak reported for the float file.
    EXPECT_THAT(kept.out,
                HasSubstr("peak       +1.79 dBFS (kept in the float file; clips in a fixed-point format)\n"));

    for (const char* bits : {"24", "16"})
    {
        SCOPED_TRACE(bits);
        std::vector<std::string> options = loud;
        // --quiet is given, and the error stream must then hold exactly the one warning line.
        options.insert(options.end(), {"--bits", bits, "--quiet"});
        const CCommandResult clipped = Render(options, "fixed.wav");
        ASSERT_EQ(clipped.exitCode, 0) << clipped.err;
        EXPECT_EQ(clipped.err,
                  "halvex-host: warning: the output peaks at +1.79 dBFS: " + std::to_string(over) +
                      " samples were clipped to full scale in the " + bits + "-bit file\n");
        const CReadBack back = ReadBack(Path("fixed.wav"));
        ASSERT_EQ(back.samples.size(), m_input.samples.size());
        // top is the largest positive fixed-point value after normalization, 1 − 2^(1−bits). For
        // 16 bits that is 32767/32768.
        const double top = 1.0 - std::ldexp(1.0, 1 - std::atoi(bits));
        for (size_t i = 0; i < back.samples.size(); ++i)
        {
            if (m_input.samples[i] * 2.0f + 0.26f > 1.0f)
            {
                // Every sample that went above full scale must read back as exactly that largest
                // value.
                ASSERT_EQ(back.samples[i], top) << "sample " << i;
            }
        }
    }
}

TEST_F(HostCommand, RenderRefusesAnOutputFormatItCannotWriteInOneLine)
{
    const struct
    {
        const char* output;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"out.mp3", {}, "out.mp3\": unknown extension \".mp3\" to choose the output format by (wav, aiff"},
        {"out", {}, "out\": no extension to choose the output format by"},
        {"out.flac",
         {"--bits", "float"},
         "--bits float: FLAC files cannot hold float samples (FLAC takes --bits 16 or 24)"},
        {"out.flac", {"--bits", "32"}, "--bits 32: FLAC files cannot hold 32-bit samples"},
        {"out.wav", {"--bits", "8"}, "--bits 8: the sample format must be 16, 24, 32 or float"},
        {"out.wav", {"--bits", "16", "--bits", "24"}, "--bits is given twice"},
    };
    // Every refusal exits with 2, in a single error line and nothing on stdout.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const CCommandResult result = Render(c.options, c.output);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        EXPECT_EQ(result.out, "");
        // The folder must still hold only the input: a refused render creates no output file.
        EXPECT_EQ(ListFolder(m_folder.GetPath()), std::vector<std::string>{"in.wav"});
    }
}

TEST_F(HostCommand, AnOutputThatIsTheInputIsRefusedUnlessAsked)
{
    const std::string original = ReadFile(Path("in.wav"));
    // A symbolic link and a hard link reach the same file under other names. The check must
    // therefore compare files, not path strings.
    ASSERT_EQ(symlink(Path("in.wav").c_str(), Path("link-to-in.wav").c_str()), 0);
    ASSERT_EQ(link(Path("in.wav").c_str(), Path("hard-link.wav").c_str()), 0);
    const struct
    {
        const char* input;
        const char* output;
    } cases[] = {
        {"in.wav", "in.wav"},
        {"link-to-in.wav", "in.wav"},
        {"in.wav", "link-to-in.wav"},
        {"hard-link.wav", "in.wav"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.input) + " to " + c.output);
        const CCommandResult result =
            Run({"render", m_fake, Path(c.input), Path(c.output), "--set", "Gain=0.5"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.err, HasSubstr("the output \"" + Path(c.output) + "\" is the input file \"" +
                                          Path(c.input) + "\"; give --overwrite-input to replace it"));
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        // The input must be byte for byte unchanged after each refusal.
        EXPECT_EQ(ReadFile(Path("in.wav")), original);
    }
    // No case may leave a new file behind.
    EXPECT_EQ(ListFolder(m_folder.GetPath()),
              (std::vector<std::string>{"hard-link.wav", "in.wav", "link-to-in.wav"}));

    // Asked for, the input is read whole before the output replaces it.
    const CCommandResult replaced =
        Run({"render", m_fake, Path("in.wav"), Path("in.wav"), "--set", "Gain=0.5", "--overwrite-input"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    // Reading the input whole first means the result is exactly half of every original sample.
    const CSound sound = ReadSound(Path("in.wav"));
    ASSERT_EQ(sound.samples.size(), m_input.samples.size());
    for (size_t i = 0; i < sound.samples.size(); ++i)
    {
        ASSERT_EQ(sound.samples[i], m_input.samples[i] * 0.5f) << "sample " << i;
    }
}

TEST_F(HostCommand, AMinusReadsStandardInputAndWritesAWavStreamToStandardOutput)
{
    // The report goes to stderr, since stdout carries the sound.
    const CCommandResult out =
        Run({"render", m_fake, Path("in.wav"), "-", "--set", "Gain=0.5", "--bits", "24"});
    ASSERT_EQ(out.exitCode, 0) << out.err;
    EXPECT_THAT(out.err, HasSubstr("output     -: WAV, 24-bit, 2 channels, 8000 Hz\n"));
    // The sound on stdout must start with the RIFF header of a WAV stream.
    ASSERT_EQ(out.out.compare(0, 4, "RIFF"), 0);
    // The stream is saved to a file so that libsndfile can read it back.
    WriteFile(Path("stream.wav"), out.out);
    const CReadBack back = ReadBack(Path("stream.wav"));
    EXPECT_EQ(back.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_24);
    EXPECT_EQ(back.info.frames, static_cast<sf_count_t>(kFrames));
    // Index 1 is the second channel of the first frame. Half of a 1/64 step is exact at 24 bits,
    // so the value must match exactly.
    EXPECT_EQ(back.samples[1], m_input.samples[1] * 0.5);

    // in.wav is fed as standard input, and "-" names it as the render's input.
    const CCommandResult in = RunHost({"render", m_fake, "-", Path("from-stdin.wav"), "--set", "Gain=0.5"},
                                      m_folder, {}, Path("in.wav"));
    ASSERT_EQ(in.exitCode, 0) << in.err;
    EXPECT_THAT(in.out, HasSubstr("input      -: "));
    ExpectGain("from-stdin.wav", 0.5f);

    // With nothing on standard input the render fails with 1 and writes no output file.
    const CCommandResult empty = Run({"render", m_fake, "-", Path("nothing.wav")});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "halvex-host: standard input is empty\n");
    EXPECT_FALSE(std::filesystem::exists(Path("nothing.wav")));
}

TEST_F(HostCommand, AnOutputIntoAFolderWithoutWritePermissionFailsInOneLine)
{
    // The superuser is not stopped by folder permissions, so the failure cannot be produced.
    if (geteuid() == 0)
    {
        GTEST_SKIP() << "the superuser writes into any folder";
    }
    std::filesystem::create_directory(Path("locked"));
    std::filesystem::permissions(Path("locked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const CCommandResult result = Render({}, "locked/out.wav");
    // Write permission is restored before any check, so the folder can be removed even if a check
    // fails.
    std::filesystem::permissions(Path("locked"), std::filesystem::perms::owner_all);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("cannot create \"" + Path("locked/out.wav") + "\": Permission denied"));
    EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
    // The failed render must leave nothing behind in the locked folder.
    EXPECT_TRUE(ListFolder(Path("locked")).empty());
}
