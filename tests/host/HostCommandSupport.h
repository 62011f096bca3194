// What the tests of the halvex-host command share: running the command as a process with its output
// captured, and small sound files written and read with the command's own file classes.
#pragma once

#include "host/command/CSoundFileReader.h"
#include "host/command/CSoundFileWriter.h"
#include "support/CTempFolder.h"
#include "support/SpawnWithFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace Zindel::Host::Testing
{

struct CCommandResult
{
    // The exit code, or minus the signal that ended the process.
    int exitCode = -1;
    std::string out;
    std::string err;

    // The stderr lines, for checking that a failure is told in one line.
    size_t ErrorLineCount() const { return static_cast<size_t>(std::count(err.begin(), err.end(), '\n')); }
};

struct CSound
{
    int sampleRate = 0;
    int channels = 0;
    // Interleaved.
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float At(size_t frame, int channel) const
    {
        return samples[frame * static_cast<size_t>(channels) + channel];
    }
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Runs halvex-host with the arguments; stdin reads the file `standardInput` (empty by default), stdout
// and stderr go to files of `folder`. Each "NAME=value" of `environment` replaces or adds that variable
// in the child's environment.
inline CCommandResult RunHost(const std::vector<std::string>& arguments, const CTempFolder& folder,
                              const std::vector<std::string>& environment = {},
                              const std::string& standardInput = "/dev/null")
{
    ZindelTesting::SStandardFiles files;
    files.in = standardInput;
    files.out = folder.Join(".command-out");
    files.err = folder.Join(".command-err");
    std::vector<std::string> command = {ZINDEL_HALVEX_HOST_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid_t pid = 0;
    const int spawned =
        ZindelTesting::SpawnWithFiles(command, ZindelTesting::EnvironmentWith(environment), files, pid);
    CCommandResult result;
    if (spawned != 0)
    {
        ADD_FAILURE() << "cannot start " << command[0] << ": error " << spawned;
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    result.out = ReadFile(files.out);
    result.err = ReadFile(files.err);
    std::filesystem::remove(files.out);
    std::filesystem::remove(files.err);
    return result;
}

inline void WriteSound(const std::string& path, const CSound& sound)
{
    CSoundFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Create(path, sound.sampleRate, sound.channels, error)) << error;
    ASSERT_TRUE(writer.Write(sound.samples.data(), static_cast<int64_t>(sound.Frames()), error)) << error;
    ASSERT_TRUE(writer.Commit(error)) << error;
}

inline CSound ReadSound(const std::string& path)
{
    CSoundFileReader reader;
    std::string error;
    CSound sound;
    if (!reader.Open(path, error))
    {
        ADD_FAILURE() << error;
        return sound;
    }
    sound.sampleRate = reader.GetSampleRate();
    sound.channels = reader.GetChannels();
    sound.samples.resize(static_cast<size_t>(reader.GetFrames() * reader.GetChannels()));
    EXPECT_EQ(reader.Read(sound.samples.data(), reader.GetFrames(), error), reader.GetFrames()) << error;
    return sound;
}

// A signal whose samples are multiples of 1/64 in [-0.5, 0.5), so gains of powers of two and offsets of
// quarters give exact results.
inline CSound MakeSound(int channels, size_t frames, int sampleRate = 8000)
{
    CSound sound{sampleRate, channels, {}};
    for (size_t frame = 0; frame < frames; ++frame)
    {
        for (int c = 0; c < channels; ++c)
        {
            sound.samples.push_back(static_cast<float>(static_cast<int>((frame * 7 + c * 13) % 64) - 32) /
                                    64.0f);
        }
    }
    return sound;
}

// `value` in `count` bytes, little-endian, or big-endian as a RIFX file holds its sizes.
inline std::string WavBytes(uint64_t value, int count, bool bigEndian = false)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
    {
        bytes += static_cast<char>(value >> (8 * (bigEndian ? count - 1 - i : i)));
    }
    return bytes;
}

// A chunk of a hand-made WAV file, padded to an even size.
inline std::string WavChunkBytes(const std::string& name, const std::string& body, bool bigEndian = false)
{
    return name + WavBytes(body.size(), 4, bigEndian) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A hand-made WAV file at 8000 Hz: "RIFF", big-endian "RIFX", or "RF64" with its ds64 chunk first.
struct CWavShape
{
    // 8, 16 or 24 for integer samples, 32 for float.
    int bits = 16;
    int channels = 2;
    int frames = 2;
    // Chunks between the format and the samples, and after the samples.
    std::string before;
    std::string after;
    std::string container = "RIFF";
};

inline std::string MakeWav(const CWavShape& shape)
{
    const bool big = shape.container == "RIFX";
    const bool large = shape.container == "RF64";
    const int frameBytes = shape.channels * shape.bits / 8;
    const std::string format = WavBytes(shape.bits == 32 ? 3 : 1, 2, big) + WavBytes(shape.channels, 2, big) +
                               WavBytes(8000, 4, big) + WavBytes(8000 * frameBytes, 4, big) +
                               WavBytes(frameBytes, 2, big) + WavBytes(shape.bits, 2, big);
    const std::string samples(static_cast<size_t>(shape.frames * frameBytes), '\x21');
    std::string body = WavChunkBytes("fmt ", format, big) + shape.before;
    body += large ? "data" + WavBytes(0xFFFFFFFFu, 4) + samples + (samples.size() % 2 ? "\0" : "")
                  : WavChunkBytes("data", samples, big);
    body += shape.after;
    if (large)
    {
        // The sizes of the RIFF chunk and of the samples, and the frames, 64 bits each; no table.
        const std::string ds64 =
            WavChunkBytes("ds64", WavBytes(4 + 36 + body.size(), 8) + WavBytes(samples.size(), 8) +
                                      WavBytes(static_cast<uint64_t>(shape.frames), 8) + WavBytes(0, 4));
        return "RF64" + WavBytes(0xFFFFFFFFu, 4) + "WAVE" + ds64 + body;
    }
    return shape.container + WavBytes(4 + body.size(), 4, big) + "WAVE" + body;
}

// The WAV file that sends libsndfile round a loop it never leaves: two stereo frames and an INFO list
// after them whose sub-chunk names 0xFFFFFFF7 bytes (76 bytes in all with 8-bit samples).
inline std::string LoopingWav(int bits, const std::string& container = "RIFF")
{
    const bool big = container == "RIFX";
    const std::string list =
        WavChunkBytes("LIST", "INFOIKEY" + WavBytes(0xFFFFFFF7u, 4, big) + std::string(8, '\0'), big);
    return MakeWav({bits, 2, 2, "", list, container});
}

// The names in the folder, sorted, to show that a job left no file behind.
inline std::vector<std::string> ListFolder(const std::string& path)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Zindel::Host::Testing

namespace Zindel::Host::Testing
{

// A temporary folder with a small stereo input "in.wav" and the fake gain component to render it with.
class HostCommand : public testing::Test
{
protected:
    // A quarter of a second at 8000 Hz.
    static constexpr size_t kFrames = 2000;

    void SetUp() override
    {
        ASSERT_FALSE(m_folder.GetPath().empty());
        m_input = MakeSound(2, kFrames);
        WriteSound(Path("in.wav"), m_input);
    }

    std::string Path(const std::string& name) const { return m_folder.Join(name); }

    CCommandResult Run(const std::vector<std::string>& arguments) const
    {
        return RunHost(arguments, m_folder);
    }

    // Renders "in.wav" through the fake into `output` with the options.
    CCommandResult Render(const std::vector<std::string>& options,
                          const std::string& output = "out.wav") const
    {
        std::vector<std::string> arguments = {"render", m_fake, Path("in.wav"), Path(output)};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Run(arguments);
    }

    // The output holds the input times `gain` plus `offset` from frame `from` on, and the plain input
    // before it.
    void ExpectGain(const std::string& output, float gain, float offset = 0.0f, size_t from = 0) const
    {
        const CSound sound = ReadSound(Path(output));
        ASSERT_EQ(sound.sampleRate, m_input.sampleRate);
        ASSERT_EQ(sound.channels, m_input.channels);
        ASSERT_EQ(sound.Frames(), m_input.Frames());
        size_t wrong = 0;
        for (size_t frame = 0; frame < sound.Frames(); ++frame)
        {
            for (int c = 0; c < sound.channels; ++c)
            {
                const float expected =
                    frame < from ? m_input.At(frame, c) : m_input.At(frame, c) * gain + offset;
                if (sound.At(frame, c) != expected && wrong++ < 5)
                {
                    ADD_FAILURE() << "frame " << frame << " channel " << c << ": " << sound.At(frame, c)
                                  << " instead of " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0u);
    }

    CTempFolder m_folder;
    CSound m_input;
    const std::string m_fake = ZINDEL_FAKE_GAIN_PATH;
};

} // namespace Zindel::Host::Testing
