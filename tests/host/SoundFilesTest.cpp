// Tests of the command's sound files: float WAV written under a temporary name and read back exactly.
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <limits>

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

TEST(SoundFiles, WrittenFramesReadBackExactlyWithTheirRateAndChannels)
{
    CTempFolder folder;
    CSound sound = MakeSound(3, 1000, 22050);
    // Values a 32-bit float file keeps and a 16-bit one would not.
    sound.samples[0] = 1.5f;
    sound.samples[1] = -1e-30f;
    sound.samples[2] = 0.1f;
    WriteSound(folder.Join("a.wav"), sound);
    const CSound read = ReadSound(folder.Join("a.wav"));
    EXPECT_EQ(read.sampleRate, 22050);
    EXPECT_EQ(read.channels, 3);
    EXPECT_EQ(read.samples, sound.samples);
    EXPECT_EQ(ListFolder(folder.GetPath()), std::vector<std::string>{"a.wav"});
}

TEST(SoundFiles, AFileNotCommittedLeavesNothingBehindAndTheOldFileStays)
{
    CTempFolder folder;
    WriteFile(folder.Join("a.wav"), "previous");
    {
        CSoundFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Create(folder.Join("a.wav"), 8000, 1, error)) << error;
        const float samples[] = {0.5f, 0.25f};
        ASSERT_TRUE(writer.Write(samples, 2, error)) << error;
        EXPECT_EQ(ListFolder(folder.GetPath()).size(), 2u) << "the temporary file exists while writing";
    }
    EXPECT_EQ(ListFolder(folder.GetPath()), std::vector<std::string>{"a.wav"});
    EXPECT_EQ(ReadFile(folder.Join("a.wav")), "previous");
}

TEST(SoundFiles, ACommittedFileReplacesOnlyWhatStoodAtItsPath)
{
    const CSound sound = MakeSound(1, 10);
    const struct
    {
        const char* name;
        // Makes what stands at "a.wav" before the commit; "b.wav" is another name of it or its target.
        void (*prepare)(const CTempFolder& folder);
        bool replaced;
        std::vector<std::string> names;
    } cases[] = {
        {"nothing", [](const CTempFolder&) {}, true, {"a.wav"}},
        {"a file with a second name",
         [](const CTempFolder& folder)
         {
             WriteFile(folder.Join("a.wav"), "previous");
             std::filesystem::create_hard_link(folder.Join("a.wav"), folder.Join("b.wav"));
         },
         true,
         {"a.wav", "b.wav"}},
        {"a link to a file",
         [](const CTempFolder& folder)
         {
             WriteFile(folder.Join("b.wav"), "previous");
             std::filesystem::create_symlink("b.wav", folder.Join("a.wav"));
         },
         true,
         {"a.wav", "b.wav"}},
        {"a folder",
         [](const CTempFolder& folder) { std::filesystem::create_directory(folder.Join("a.wav")); },
         false,
         {"a.wav"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTempFolder folder;
        c.prepare(folder);
        {
            CSoundFileWriter writer;
            std::string error;
            ASSERT_TRUE(writer.Create(folder.Join("a.wav"), sound.sampleRate, 1, error)) << error;
            ASSERT_TRUE(writer.Write(sound.samples.data(), 10, error)) << error;
            EXPECT_EQ(writer.Commit(error), c.replaced);
            EXPECT_EQ(error.empty(), c.replaced) << error;
        }
        EXPECT_EQ(ListFolder(folder.GetPath()), c.names);
        if (c.replaced)
        {
            EXPECT_FALSE(std::filesystem::is_symlink(folder.Join("a.wav")));
            EXPECT_EQ(ReadSound(folder.Join("a.wav")).samples, sound.samples);
        }
        else
        {
            EXPECT_TRUE(std::filesystem::is_directory(folder.Join("a.wav")));
        }
        if (c.names.size() > 1)
        {
            EXPECT_EQ(ReadFile(folder.Join("b.wav")), "previous");
        }
    }
}

TEST(SoundFiles, AReaderRefusesWhatHoldsNoSound)
{
    CTempFolder folder;
    WriteFile(folder.Join("empty.wav"), "");
    WriteFile(folder.Join("text.wav"), "text");
    WriteSound(folder.Join("none.wav"), CSound{8000, 1, {}});
    const struct
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"empty.wav", "empty.wav\" is empty"},
        {"text.wav", "text.wav\" as sound: "},
        {"none.wav", "none.wav\" holds no audio frames"},
        {"missing.wav", "missing.wav\" as sound: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        CSoundFileReader reader;
        std::string error;
        EXPECT_FALSE(reader.Open(folder.Join(c.file), error));
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

TEST(SoundFiles, ThePeakIsTheLargestMagnitudeOverEveryWritePassingOverNaNs)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    // Writes of one channel; more than eight samples put some in whole runs of eight and the rest after.
    const struct
    {
        const char* name;
        std::vector<std::vector<float>> writes;
        float peak;
    } cases[] = {
        {"a negative sample in the last odd few",
         {{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, -0.9f}},
         0.9f},
        {"a sample inside the first run of eight",
         {{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.7f, 0.1f, 0.2f, 0.3f}},
         0.7f},
        {"the last lane of a run", {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.6f, 0.5f}}, 0.6f},
        {"an earlier write", {{0.5f}, {0.25f, -0.125f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}}, 0.5f},
        {"a later write", {{0.25f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -2.0f}}, 2.0f},
        {"NaNs everywhere but one sample", {{kNaN, kNaN, kNaN, 0.25f, kNaN, kNaN, kNaN, kNaN, kNaN}}, 0.25f},
        {"an infinity", {{0.5f, -kInfinity, 0.5f}}, kInfinity},
        {"silence", {{0.0f, -0.0f}}, 0.0f},
    };
    CTempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSoundFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Create(folder.Join("peak.wav"), 8000, 1, error)) << error;
        for (const std::vector<float>& samples : c.writes)
        {
            ASSERT_TRUE(writer.Write(samples.data(), static_cast<int64_t>(samples.size()), error)) << error;
        }
        EXPECT_EQ(writer.GetPeak(), static_cast<double>(c.peak));
    }
}
