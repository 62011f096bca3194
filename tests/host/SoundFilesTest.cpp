// Tests of the command's sound files: float WAV written under a temporary name and read back exactly, and
// plain WAV read as libsndfile reads it.
#include "host/HostCommandSupport.h"
#include "host/command/PlainWav.h"

#include <gmock/gmock.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <limits>

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace
{

// Writes a whole sound through the writer's required order: ChooseFormat picks the format from the
// path's extension and the bit string, then Create, one Write of every frame, and Commit. Each
// ASSERT that fails returns only from this helper, so the calling test records the failure and
// carries on.
void WriteFormat(const std::string& path, const std::string& bits, const CSound& sound)
{
    CSoundFileFormat format;
    std::string error;
    ASSERT_TRUE(CSoundFileWriter::ChooseFormat(path, bits, format, error)) << error;
    CSoundFileWriter writer;
    ASSERT_TRUE(writer.Create(path, sound.sampleRate, sound.channels, format, error)) << error;
    // Write counts frames, not samples, so a stereo sound of 100 frames passes 100 here.
    ASSERT_TRUE(writer.Write(sound.samples.data(), static_cast<int64_t>(sound.Frames()), error)) << error;
    ASSERT_TRUE(writer.Commit(error)) << error;
}

// The walk over the chunks of a WAV file held in memory; the layout is empty unless the file is plain.
PlainWav::SInspection InspectWavBytes(const std::string& file)
{
    // Inspect reads through the callback (offset, buffer, count), which returns how many bytes it
    // copied, and is also given the file's total size.
    PlainWav::SInspection inspection = PlainWav::Inspect(
        [&](uint64_t at, unsigned char* bytes, size_t count)
        {
            // A read that runs past the end is cut short and one that starts past it copies
            // nothing. For a 244-byte file, a request for 8 bytes at 240 copies 4.
            const size_t taken = at < file.size() ? std::min<uint64_t>(count, file.size() - at) : 0;
            std::memcpy(bytes, file.data() + at, taken);
            return taken;
        },
        file.size());
    if (!inspection.plain)
    {
        // Whatever layout came back with a refusal is replaced by a default one, so a test can
        // only see a layout for a plain file.
        inspection.layout = PlainWav::SLayout{};
    }
    return inspection;
}

// The file with the four bytes at `at` replaced by `value`, little-endian.
std::string WithSize(std::string bytes, size_t at, uint32_t value)
{
    // The value goes out least significant byte first, so 0xFFFFFFF0 becomes F0 FF FF FF. The
    // caller must leave at least four bytes from `at` to the end, because operator[] does not
    // check the range.
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

} // namespace

TEST(SoundFiles, WrittenFramesReadBackExactlyWithTheirRateAndChannels)
{
    CTempFolder folder;
    // Three channels at 22050 Hz, so the header's rate and channel count are both checked against
    // values that are not the defaults.
    CSound sound = MakeSound(3, 1000, 22050);
    // Values a 32-bit float file keeps and a 16-bit one would not.
    sound.samples[0] = 1.5f;
    sound.samples[1] = -1e-30f;
    sound.samples[2] = 0.1f;
    // WriteSound writes the float format, so samples beyond full scale and values between integer
    // steps must come back unchanged.
    WriteSound(folder.Join("a.wav"), sound);
    const CSound read = ReadSound(folder.Join("a.wav"));
    EXPECT_EQ(read.sampleRate, 22050);
    EXPECT_EQ(read.channels, 3);
    EXPECT_EQ(read.samples, sound.samples);
    // Only the final name stays in the folder; the temporary name used while writing is gone after
    // the commit.
    EXPECT_EQ(ListFolder(folder.GetPath()), std::vector<std::string>{"a.wav"});
}

TEST(SoundFiles, AFileNotCommittedLeavesNothingBehindAndTheOldFileStays)
{
    CTempFolder folder;
    // The old file at the path must come through a writer that never commits.
    WriteFile(folder.Join("a.wav"), "previous");
    {
        CSoundFileWriter writer;
        std::string error;
        // This Create call has no format argument, unlike WriteFormat's.
        ASSERT_TRUE(writer.Create(folder.Join("a.wav"), 8000, 1, error)) << error;
        const float samples[] = {0.5f, 0.25f};
        ASSERT_TRUE(writer.Write(samples, 2, error)) << error;
        // While the writer is open, the folder holds the old a.wav and the writer's temporary file
        // side by side.
        EXPECT_EQ(ListFolder(folder.GetPath()).size(), 2u) << "the temporary file exists while writing";
    }
    // The writer went out of scope without Commit, so its temporary file was removed and the old
    // content was never touched.
    EXPECT_EQ(ListFolder(folder.GetPath()), std::vector<std::string>{"a.wav"});
    EXPECT_EQ(ReadFile(folder.Join("a.wav")), "previous");
}

TEST(SoundFiles, ACommittedFileReplacesOnlyWhatStoodAtItsPath)
{
    const CSound sound = MakeSound(1, 10);
    // Each case prepares what stands at a.wav, whether Commit should succeed, and the sorted names
    // the folder must hold afterwards.
    const struct
    {
        const char* name;
        // Makes what stands at "a.wav" before the commit; "b.wav" is another name of it or its target.
        void (*prepare)(const CTempFolder& folder);
        // Whether Commit returns true, and whether it leaves the error empty.
        bool replaced;
        std::vector<std::string> names;
    } cases[] = {
        {"nothing", [](const CTempFolder&) {}, true, {"a.wav"}},
        {"a file with a second name",
         [](const CTempFolder& folder)
         {
             WriteFile(folder.Join("a.wav"), "previous");
             // A hard link: replacing a.wav must give it a new file and leave b.wav's "previous"
             // content as it was, rather than writing into the file the two names share.
             std::filesystem::create_hard_link(folder.Join("a.wav"), folder.Join("b.wav"));
         },
         true,
         {"a.wav", "b.wav"}},
        // Large enough to be removed on a thread of its own, which the writer waits for.
        {"a large file",
         [](const CTempFolder& folder)
         { WriteFile(folder.Join("a.wav"), std::string(size_t{5} << 20, 'x')); },
         true,
         {"a.wav"}},
        {"a link to a file",
         [](const CTempFolder& folder)
         {
             WriteFile(folder.Join("b.wav"), "previous");
             // A symbolic link: Commit must put a regular file at a.wav and leave the link's
             // target, b.wav, unchanged. The link is replaced, not followed.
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
        // Each case gets a new folder, so the listings of different cases never mix.
        CTempFolder folder;
        c.prepare(folder);
        {
            CSoundFileWriter writer;
            std::string error;
            ASSERT_TRUE(writer.Create(folder.Join("a.wav"), sound.sampleRate, 1, error)) << error;
            ASSERT_TRUE(writer.Write(sound.samples.data(), 10, error)) << error;
            EXPECT_EQ(writer.Commit(error), c.replaced);
            // The error is empty exactly when Commit succeeds.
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
        // Both cases that leave b.wav behind expect it to hold "previous", whichever link
        // connected it to a.wav.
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
    // A valid file with no frames at all, unlike zero.wav, whose header says no frames but whose
    // data still follows.
    WriteSound(folder.Join("none.wav"), CSound{8000, 1, {}});
    // A header that names no frames, with 100 frames of 16 bits behind it.
    WriteFormat(folder.Join("full.wav"), "16", MakeSound(1, 100));
    // 100 mono frames of 16 bits are the 200 bytes the expected message names.
    const std::string wav = ReadFile(folder.Join("full.wav"));
    // find returns the first "data" in the file, which is the data chunk's id. The four bytes
    // after the id are the chunk's size, and they are set to 0 here.
    WriteFile(folder.Join("zero.wav"), WithSize(wav, wav.find("data") + 4, 0));
    const struct
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"empty.wav", "empty.wav\" is empty"},
        {"text.wav", "text.wav\" as sound: "},
        {"none.wav", "none.wav\" holds no audio frames"},
        {"missing.wav", "missing.wav\" as sound: No such file or directory"},
        {"zero.wav", "zero.wav\" holds no audio frames by its header, though 200 bytes follow it"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        CSoundFileReader reader;
        std::string error;
        EXPECT_FALSE(reader.Open(folder.Join(c.file), error));
        EXPECT_THAT(error, HasSubstr(c.message));
        // The reason alone, without the library's "System error : " or "Error : " and its full stop.
        EXPECT_THAT(error, testing::Not(HasSubstr("rror : ")));
        EXPECT_NE(error.back(), '.');
    }
}

TEST(SoundFiles, ThePeakIsTheLargestMagnitudeOverEveryWritePassingOverAndCountingNaNs)
{
    // NaN is left out of the peak and counted instead. An infinity counts as the largest
    // magnitude, and -0.0 gives a peak of 0.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    // Writes of one channel; more than eight samples put some in whole runs of eight and the rest after.
    const struct
    {
        const char* name;
        // Each inner vector goes to one Write call, so a case with two vectors checks that the
        // peak and the count carry over from one write to the next.
        std::vector<std::vector<float>> writes;
        float peak;
        int64_t nans;
    } cases[] = {
        {"a negative sample in the last odd few",
         {{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, -0.9f}},
         0.9f,
         0},
        {"a sample inside the first run of eight",
         {{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.7f, 0.1f, 0.2f, 0.3f}},
         0.7f,
         0},
        {"the last lane of a run", {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.6f, 0.5f}}, 0.6f, 0},
        {"an earlier write", {{0.5f}, {0.25f, -0.125f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}}, 0.5f, 0},
        {"a later write", {{0.25f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -2.0f}}, 2.0f, 0},
        {"NaNs everywhere but one sample",
         {{kNaN, kNaN, kNaN, 0.25f, kNaN, kNaN, kNaN, kNaN, kNaN}},
         0.25f,
         8},
        {"an infinity", {{0.5f, -kInfinity, 0.5f}}, kInfinity, 0},
        {"NaNs over two writes, in a run and after",
         {{kNaN, 0.5f}, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, kNaN, -kNaN}},
         0.5f,
         3},
        {"silence", {{0.0f, -0.0f}}, 0.0f, 0},
    };
    CTempFolder folder;
    // Float samples and integer ones, which take the peak and the NaNs as they are converted.
    for (const int bits : {0, 16, 24})
    {
        CSoundFileFormat format;
        format.bits = bits;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + format.Describe());
            CSoundFileWriter writer;
            std::string error;
            // Every case reuses peak.wav. The writer never commits, so each case starts with
            // nothing at that path.
            ASSERT_TRUE(writer.Create(folder.Join("peak.wav"), 8000, 1, format, error)) << error;
            for (const std::vector<float>& samples : c.writes)
            {
                ASSERT_TRUE(writer.Write(samples.data(), static_cast<int64_t>(samples.size()), error))
                    << error;
            }
            // The comparison is exact. The peak must be one of the written samples as given, with
            // its sign dropped, before any conversion to integers.
            EXPECT_EQ(writer.GetPeak(), static_cast<double>(c.peak));
            EXPECT_EQ(writer.GetNaNCount(), c.nans);
        }
    }
}

namespace
{

// A chunk as a header names it: its four-character id, the size its size field gives (without any
// pad byte) and the byte offset where its body begins.
struct CChunk
{
    std::string id;
    uint64_t size = 0;
    // Where its content starts.
    size_t start = 0;
};

// Builds the value most significant byte first. Little-endian input is walked from its last byte
// back to its first, so the bytes 10 00 read as 2 bytes give 16.
uint64_t ReadNumber(const std::string& bytes, size_t at, int count, bool bigEndian)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto byte =
            static_cast<unsigned char>(bytes[at + static_cast<size_t>(bigEndian ? i : count - 1 - i)]);
        value = value << 8 | byte;
    }
    return value;
}

// The chunks of a WAV ("RIFF", little-endian 32-bit sizes), AIFF ("FORM", big-endian 32-bit) or CAF
// ("caff", big-endian 64-bit) file, as a reader walks them.
std::vector<CChunk> ListChunks(const std::string& file)
{
    // Any kind other than "RIFF" is read big-endian with 4-byte sizes, as AIFF is, unless it is
    // "caff".
    const std::string kind = file.substr(0, 4);
    const bool caf = kind == "caff";
    const bool bigEndian = kind != "RIFF";
    const int sizeBytes = caf ? 8 : 4;
    std::vector<CChunk> chunks;
    // The walk starts after the file header: 12 bytes for RIFF and FORM (id, size, form type), 8
    // for CAF. It stops once a whole chunk header no longer fits in the file.
    for (size_t at = caf ? 8 : 12; at + 4 + static_cast<size_t>(sizeBytes) <= file.size();)
    {
        CChunk chunk{file.substr(at, 4), ReadNumber(file, at + 4, sizeBytes, bigEndian),
                     at + 4 + static_cast<size_t>(sizeBytes)};
        chunks.push_back(chunk);
        // The walk ends at a CAF file's data chunk, so nothing after it is listed.
        if (chunk.id == "data" && caf)
        {
            break;
        }
        // WAV and AIFF bodies of odd size carry one pad byte and CAF bodies do not. A chunk at 12
        // with a 16-byte body starts at 20, so the next chunk is at 36.
        at = chunk.start + chunk.size + (caf ? 0 : chunk.size & 1);
    }
    return chunks;
}

// Returns the first chunk with the id, or nullptr. The pointer points into `chunks` and is valid
// only while that vector lives.
const CChunk* FindChunk(const std::vector<CChunk>& chunks, const std::string& id)
{
    for (const CChunk& chunk : chunks)
    {
        if (chunk.id == id)
        {
            return &chunk;
        }
    }
    return nullptr;
}

} // namespace

TEST(SoundFiles, EachFormatWritesTheHeaderOtherReadersExpectAndTheSamplesGiven)
{
    // Float WAV is the plain format 3 with its format chunk complete (18 bytes) and a fact chunk: readers
    // warn about the extensible header with float samples. Integer samples take the extensible header only
    // for more than two channels, where its channel mask matters. No file carries a peak chunk, by which
    // some readers scale float samples.
    const struct
    {
        const char* file;
        int bits;
        int channels;
        int container;
        int subformat;
        // WAV only: the format tag and the format chunk's size; a fact chunk with the frame count.
        uint64_t formatTag;
        uint64_t formatSize;
        bool fact;
    } cases[] = {
        {"mono16.wav", 16, 1, SF_FORMAT_WAV, SF_FORMAT_PCM_16, 1, 16, false},
        {"stereo16.wav", 16, 2, SF_FORMAT_WAV, SF_FORMAT_PCM_16, 1, 16, false},
        {"mono24.wav", 24, 1, SF_FORMAT_WAV, SF_FORMAT_PCM_24, 1, 16, false},
        {"stereo24.wav", 24, 2, SF_FORMAT_WAV, SF_FORMAT_PCM_24, 1, 16, false},
        {"mono32.wav", 32, 1, SF_FORMAT_WAV, SF_FORMAT_PCM_32, 1, 16, false},
        {"stereo32.wav", 32, 2, SF_FORMAT_WAV, SF_FORMAT_PCM_32, 1, 16, false},
        {"monofloat.wav", 0, 1, SF_FORMAT_WAV, SF_FORMAT_FLOAT, 3, 18, true},
        {"stereofloat.wav", 0, 2, SF_FORMAT_WAV, SF_FORMAT_FLOAT, 3, 18, true},
        {"six24.wav", 24, 6, SF_FORMAT_WAVEX, SF_FORMAT_PCM_24, 0xFFFE, 40, true},
        {"sixfloat.wav", 0, 6, SF_FORMAT_WAV, SF_FORMAT_FLOAT, 3, 18, true},
        {"stereofloat.aiff", 0, 2, SF_FORMAT_AIFF, SF_FORMAT_FLOAT, 0, 0, false},
        {"stereo24.aiff", 24, 2, SF_FORMAT_AIFF, SF_FORMAT_PCM_24, 0, 0, false},
        {"stereo24.flac", 24, 2, SF_FORMAT_FLAC, SF_FORMAT_PCM_24, 0, 0, false},
        {"stereo16.flac", 16, 2, SF_FORMAT_FLAC, SF_FORMAT_PCM_16, 0, 0, false},
        {"stereofloat.caf", 0, 2, SF_FORMAT_CAF, SF_FORMAT_FLOAT, 0, 0, false},
        {"mono24.caf", 24, 1, SF_FORMAT_CAF, SF_FORMAT_PCM_24, 0, 0, false},
    };
    CTempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = folder.Join(c.file);
        // 1001 frames make the data of mono24.wav 3003 bytes, an odd size, so the padding check
        // below covers a real pad byte.
        const CSound sound = MakeSound(c.channels, 1001);
        WriteFormat(path, c.bits == 0 ? "float" : std::to_string(c.bits), sound);

        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        // Asking for one frame more than were written shows the file holds no extra frames. The 16
        // spare floats cover that extra frame for up to 16 channels.
        std::vector<float> samples(sound.samples.size() + 16);
        const sf_count_t read =
            sf_readf_float(file, samples.data(), static_cast<sf_count_t>(sound.Frames() + 1));
        sf_close(file);
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, c.container);
        EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, c.subformat);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.frames, static_cast<sf_count_t>(sound.Frames()));
        ASSERT_EQ(read, static_cast<sf_count_t>(sound.Frames()));
        // The samples are multiples of 1/64: exact in every format but 16 bits, which adds a step of dither.
        const float tolerance = c.bits == 16 ? 1.0f / 32768 : 0.0f;
        size_t wrong = 0;
        for (size_t i = 0; i < sound.samples.size(); ++i)
        {
            wrong += std::abs(samples[i] - sound.samples[i]) > tolerance ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0u);

        const std::string bytes = ReadFile(path);
        // FLAC is not built of chunks, so only its samples and the library's report of its format
        // are checked.
        if (c.container == SF_FORMAT_FLAC)
        {
            continue;
        }
        const std::vector<CChunk> chunks = ListChunks(bytes);
        for (const char* peak : {"PEAK", "peak"})
        {
            EXPECT_EQ(FindChunk(chunks, peak), nullptr) << peak;
        }
        // AIFF and CAF rows have a formatSize of 0, so only WAV files reach the checks of the
        // format, fact and data chunks.
        if (c.formatSize == 0)
        {
            continue;
        }
        const CChunk* formatChunk = FindChunk(chunks, "fmt ");
        ASSERT_NE(formatChunk, nullptr);
        EXPECT_EQ(formatChunk->size, c.formatSize);
        // The format chunk starts with a 2-byte format tag, followed by a 2-byte channel count.
        EXPECT_EQ(ReadNumber(bytes, formatChunk->start, 2, false), c.formatTag);
        EXPECT_EQ(ReadNumber(bytes, formatChunk->start + 2, 2, false), static_cast<uint64_t>(c.channels));
        if (c.formatSize > 16)
        {
            // The size of the extension that follows.
            EXPECT_EQ(ReadNumber(bytes, formatChunk->start + 16, 2, false), c.formatSize - 18);
        }
        const CChunk* fact = FindChunk(chunks, "fact");
        ASSERT_EQ(fact != nullptr, c.fact);
        if (fact)
        {
            EXPECT_EQ(ReadNumber(bytes, fact->start, 4, false), sound.Frames());
        }
        const CChunk* data = FindChunk(chunks, "data");
        ASSERT_NE(data, nullptr);
        // A chunk of an odd size is padded to an even one.
        EXPECT_EQ(data->start + data->size + (data->size & 1), bytes.size());
        EXPECT_EQ(data->size, sound.samples.size() * static_cast<size_t>(c.bits == 0 ? 4 : c.bits / 8));
    }
}

TEST(SoundFiles, AReaderTellsAFileThatHoldsLessThanItsHeaderNamesAndReadsWhatIsThere)
{
    CTempFolder folder;
    // Noise, so that the compressed file's frames are about the same size.
    CSound noise{8000, 2, {}};
    uint32_t state = 1;
    for (int i = 0; i < 2 * 10000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // state >> 16 lies in 0..65535, so the sample is in [-512, 511] / 1024: a multiple of
        // 1/1024 in [-0.5, 0.5). 20000 samples make 10000 stereo frames.
        noise.samples.push_back(static_cast<float>(static_cast<int>(state >> 16) % 1024 - 512) / 1024.0f);
    }
    // 24 bits hold these samples exactly, and are not dithered.
    WriteFormat(folder.Join("full.wav"), "24", noise);
    WriteFormat(folder.Join("full.aiff"), "24", noise);
    WriteFormat(folder.Join("full.flac"), "24", noise);
    const std::string wav = ReadFile(folder.Join("full.wav"));
    // The offset of the data chunk's id. Its size is at data + 4 and its samples start at data +
    // 8.
    const size_t data = wav.find("data");
    ASSERT_NE(data, std::string::npos);
    // 24-bit stereo: 6 bytes a frame; the cut leaves part of one more.
    WriteFile(folder.Join("cut.wav"), wav.substr(0, data + 8 + 6 * 2489 + 3));
    // The largest size the field holds. The expected rows read all 10000 frames from this file and
    // report no shortfall.
    WriteFile(folder.Join("streamed.wav"), WithSize(wav, data + 4, 0xFFFFFFFFu));
    const std::string aiff = ReadFile(folder.Join("full.aiff"));
    const size_t sound = aiff.find("SSND");
    ASSERT_NE(sound, std::string::npos);
    // The sound data chunk's offset and block size come first; 24-bit stereo: 6 bytes a frame.
    WriteFile(folder.Join("cut.aiff"), aiff.substr(0, sound + 16 + 6 * 1241));
    const std::string flac = ReadFile(folder.Join("full.flac"));
    // Two thirds of the compressed bytes, so the frames that still decode depend on where the last
    // whole block ends.
    WriteFile(folder.Join("cut.flac"), flac.substr(0, flac.size() * 2 / 3));

    const struct
    {
        const char* file;
        // The frames read; 0 for a count that depends on where the last whole compressed frame ends.
        int64_t read;
        const char* shortfall;
    } cases[] = {
        {"full.wav", 10000, ""},
        {"cut.wav", 2489, "\" is cut short: it holds 2489 of the 10000 frames its header names"},
        {"streamed.wav", 10000, ""},
        {"full.aiff", 10000, ""},
        {"cut.aiff", 1241, "\" is cut short: it holds 1241 of the 10000 frames its header names"},
        {"full.flac", 10000, ""},
        {"cut.flac", 0, " frames its header names"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        CSoundFileReader reader;
        std::string error;
        ASSERT_TRUE(reader.Open(folder.Join(c.file), error)) << error;
        std::vector<float> block(2 * 4000);
        int64_t total = 0;
        // Read returns the frames it read: 0 ends the loop and a negative count fails it. Every
        // sample read is compared with the source at the same position, so a cut file must give
        // exactly the start of the sound.
        for (int64_t read = 0; (read = reader.Read(block.data(), 4000, error)) != 0; total += read)
        {
            ASSERT_GT(read, 0) << error;
            for (int64_t i = 0; i < read * 2; ++i)
            {
                ASSERT_EQ(block[static_cast<size_t>(i)], noise.samples[static_cast<size_t>(total * 2 + i)]);
            }
        }
        if (c.read > 0)
        {
            EXPECT_EQ(total, c.read);
        }
        else
        {
            EXPECT_GT(total, 0);
            EXPECT_LT(total, 10000);
        }
        const std::string shortfall = reader.DescribeShortfall();
        if (*c.shortfall == '\0')
        {
            EXPECT_EQ(shortfall, "");
        }
        else
        {
            // rfind at position 0 returning 0 means the message begins with `input "` and the
            // path.
            EXPECT_EQ(shortfall.rfind("input \"" + folder.Join(c.file), 0), 0u) << shortfall;
            EXPECT_THAT(shortfall, HasSubstr(c.shortfall));
            // The shortfall counts the frames actually read, which for cut.flac is known only
            // after reading.
            EXPECT_THAT(shortfall, HasSubstr(" holds " + std::to_string(total) + " of the 10000 frames"));
        }
    }
}

namespace
{

// The name libsndfile gives a container or sample format.
std::string LibraryFormatName(int format)
{
    SF_FORMAT_INFO info{};
    info.format = format;
    // SFC_GET_FORMAT_INFO fills in the name of the format value it is given. "?" stands in when
    // the call fails or gives no name.
    return sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name ? info.name : "?";
}

// Also records a test failure when the bytes are not a plain WAV file. The default layout returned
// then fails the later checks too.
PlainWav::SLayout LayoutOf(const std::string& bytes)
{
    const PlainWav::SInspection inspection = InspectWavBytes(bytes);
    EXPECT_TRUE(inspection.plain);
    return inspection.layout;
}

} // namespace

TEST(SoundFiles, APlainWavFileReadsAsLibsndfileReadsIt)
{
    // Full scale both ways, the smallest steps and values between the steps of each format.
    std::vector<float> values = {1.0f, -1.0f, 0.0f, 1.0f / 32768, -1.0f / 8388608, 0.999999f, -0.3333333f};
    uint32_t state = 7;
    // The seven chosen values are followed by pseudo-random ones up to 303 samples, which make 101
    // frames of three channels.
    while (values.size() < 3 * 101)
    {
        state = state * 1664525u + 1013904223u;
        // A signed 32-bit value divided by 2^31 lies in [-1, 1), with more precision than any
        // integer format keeps.
        values.push_back(static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f);
    }
    const int subformats[] = {SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32, SF_FORMAT_FLOAT};
    CTempFolder folder;
    for (const int container : {SF_FORMAT_WAV, SF_FORMAT_WAVEX})
    {
        for (const int subformat : subformats)
        {
            const std::string path = folder.Join("in.wav");
            SCOPED_TRACE(LibraryFormatName(container) + ", " + LibraryFormatName(subformat));
            SF_INFO info{};
            info.samplerate = 44100;
            info.channels = 3;
            info.format = container | subformat;
            SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
            ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
            // A peak chunk is one the command leaves to libsndfile.
            sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
            ASSERT_EQ(sf_writef_float(file, values.data(), 101), 101);
            sf_close(file);

            // Read here, not by libsndfile.
            const PlainWav::SLayout layout = LayoutOf(ReadFile(path));
            // WAVEX must give the extensible header and WAV the plain one, for every sample
            // format.
            EXPECT_EQ(layout.extensible, container == SF_FORMAT_WAVEX);
            file = sf_open(path.c_str(), SFM_READ, &info);
            ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
            std::vector<float> expected(values.size());
            ASSERT_EQ(sf_readf_float(file, expected.data(), 101), 101);
            sf_close(file);

            CSoundFileReader reader;
            std::string error;
            ASSERT_TRUE(reader.Open(path, error)) << error;
            EXPECT_EQ(reader.GetChannels(), 3);
            EXPECT_EQ(reader.GetSampleRate(), 44100);
            EXPECT_EQ(reader.GetFrames(), 101);
            EXPECT_EQ(reader.DescribeFormat(),
                      LibraryFormatName(container) + ", " + LibraryFormatName(subformat));
            // In two reads, the second asking for more than is left.
            std::vector<float> read(values.size() + 3, 99.0f);
            ASSERT_EQ(reader.Read(read.data(), 60, error), 60) << error;
            ASSERT_EQ(reader.Read(read.data() + 3 * 60, 42, error), 41) << error;
            // A read at the end of the samples returns 0 frames.
            EXPECT_EQ(reader.Read(read.data(), 1, error), 0);
            EXPECT_EQ(read[values.size()], 99.0f);
            read.resize(values.size());
            // Bit for bit.
            EXPECT_EQ(std::memcmp(read.data(), expected.data(), read.size() * sizeof(float)), 0);
            EXPECT_EQ(reader.DescribeShortfall(), "");
        }
    }
}

TEST(SoundFiles, APlainWavHeaderThatDoesNotAddUpIsLeftToLibsndfile)
{
    CTempFolder folder;
    // Stereo 16-bit: 4 bytes a frame, so the data chunk holds 400 bytes.
    WriteFormat(folder.Join("a.wav"), "16", MakeSound(2, 100));
    const std::string wav = ReadFile(folder.Join("a.wav"));
    const size_t format = wav.find("fmt ");
    const size_t data = wav.find("data");
    ASSERT_EQ(LayoutOf(wav).GetFrames(), 100);
    // Writes a 16-bit little-endian value into a copy of the file.
    const auto with16 = [&](size_t at, uint32_t value)
    {
        std::string bytes = wav;
        bytes[at] = static_cast<char>(value);
        bytes[at + 1] = static_cast<char>(value >> 8);
        return bytes;
    };
    const auto peakFirst = [&]
    {
        std::string bytes = wav;
        // A 12-byte chunk placed just before the data chunk. The RIFF size is not changed to count
        // it.
        return bytes.insert(data, std::string("PEAK\x04\0\0\0\1\0\0\0", 12));
    };
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"big-endian", "RIFX" + wav.substr(4)},
        {"cut in its samples", wav.substr(0, wav.size() - 4)},
        {"cut in its header", wav.substr(0, data + 6)},
        {"samples named beyond the file", WithSize(wav, data + 4, 0xFFFFFFF0u)},
        {"no samples", WithSize(wav, data + 4, 0)},
        {"part of a frame", WithSize(wav, data + 4, 398)},
        {"a format chunk longer than the header", WithSize(wav, format + 4, 0x10000)},
        {"a format chunk too short", WithSize(wav, format + 4, 14)},
        {"no channels", with16(format + 8 + 2, 0)},
        {"a frame size that does not add up", with16(format + 8 + 12, 6)},
        {"8-bit samples", with16(format + 8 + 14, 8)},
        {"compressed samples", with16(format + 8, 2)},
        {"a peak chunk", peakFirst()},
        {"samples before the format",
         "RIFF" + wav.substr(4, 8) + wav.substr(data) + wav.substr(12, data - 12)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(InspectWavBytes(c.bytes).plain);
    }
}

namespace
{

std::string LittleBytes(uint64_t value, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
    {
        bytes += static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

// A chunk of a hand-made WAV file, padded to an even size.
std::string WavChunk(const std::string& name, const std::string& body)
{
    // The size field counts the body without its pad byte, as ListChunks reads it.
    return name + LittleBytes(body.size(), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A format chunk; `subFormat` non-zero makes it the extensible one with that sub-format.
std::string WavFormatChunk(uint32_t tag, uint32_t rate, uint32_t bits, uint32_t subFormat = 0)
{
    // Always mono, so the frame size is bits / 8. The byte rate is computed in 64 bits and only
    // its low four bytes are written.
    const uint32_t channels = 1;
    const uint32_t frameBytes = channels * bits / 8;
    // When `subFormat` is non-zero, the extensible tag replaces `tag`, so `tag` is then ignored.
    std::string body = LittleBytes(subFormat != 0 ? 0xFFFE : tag, 2) + LittleBytes(channels, 2) +
                       LittleBytes(rate, 4) + LittleBytes(uint64_t{rate} * frameBytes, 4) +
                       LittleBytes(frameBytes, 2) + LittleBytes(bits, 2);
    if (subFormat != 0)
    {
        // The extension: a size of 22, the valid bits, a channel mask of 0, and the 2-byte
        // sub-format followed by 14 fixed bytes. That makes a 40-byte body.
        body += LittleBytes(22, 2) + LittleBytes(bits, 2) + LittleBytes(0, 4) + LittleBytes(subFormat, 2) +
                std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return WavChunk("fmt ", body);
}

std::string WavFile(const std::vector<std::string>& chunks)
{
    std::string body = "WAVE";
    for (const std::string& chunk : chunks)
    {
        body += chunk;
    }
    // The RIFF size counts "WAVE" and every chunk after it.
    return "RIFF" + LittleBytes(body.size(), 4) + body;
}

// 100 frames of 16-bit mono samples, and as many 32-bit float ones.
const std::string kWav16Samples = WavChunk("data", std::string(200, '\x11'));
const std::string kWavFloatSamples = WavChunk("data", std::string(400, '\x3E'));
// 8 bytes of header and a 16-byte body: 24 bytes, so the data chunk after it starts at byte 36.
const std::string kWavFormat16 = WavFormatChunk(1, 8000, 16);
const std::string kWavFormatFloat = WavFormatChunk(3, 8000, 32);
// A 16-bit file of 244 bytes, its samples last.
const std::string kPlainWav16 = WavFile({kWavFormat16, kWav16Samples});

// Whether libsndfile opens the file at all. The file is closed at once.
bool LibsndfileReads(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file)
    {
        sf_close(file);
    }
    return file != nullptr;
}

} // namespace

TEST(SoundFiles, AWavHeaderThatCannotBeIsRefusedInTheFilesTerms)
{
    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a rate of 0", WavFile({WavFormatChunk(1, 0, 16), kWav16Samples}),
         "its format chunk names a sample rate of 0 Hz"},
        {"a rate beyond 32-bit signed", WavFile({WavFormatChunk(1, 0x80000000u, 16), kWav16Samples}),
         "its format chunk names a sample rate of 2147483648 Hz, beyond the largest a reader takes "
         "(2147483647 Hz)"},
        {"an extensible header's rate of 0", WavFile({WavFormatChunk(1, 0, 16, 1), kWav16Samples}),
         "its format chunk names a sample rate of 0 Hz"},
        {"an empty data chunk and a second one", WavFile({kWavFormat16, WavChunk("data", ""), kWav16Samples}),
         "it has a second data chunk at byte 44, after the one at byte 36, which holds 0 bytes"},
        {"a second data chunk after a list",
         WavFile({kWavFormat16, kWav16Samples, WavChunk("LIST", "INFO"), kWav16Samples}),
         "it has a second data chunk at byte 256, after the one at byte 36, which holds 200 bytes"},
        {"16-bit float samples in the extensible header",
         WavFile({WavFormatChunk(1, 8000, 16, 3), kWav16Samples}),
         "its format chunk names 16-bit float samples; float samples have 32 or 64 bits"},
        {"24-bit float samples",
         WavFile({WavFormatChunk(3, 8000, 24), WavChunk("data", std::string(300, 0))}),
         "its format chunk names 24-bit float samples; float samples have 32 or 64 bits"},
        {"two format chunks", WavFile({kWavFormat16, WavChunk("LIST", "INFO"), kWavFormat16, kWav16Samples}),
         "it has two format chunks, at bytes 12 and 48"},
        {"an empty fact chunk", WavFile({kWavFormatFloat, WavChunk("fact", ""), kWavFloatSamples}),
         "its fact chunk at byte 36 holds 0 bytes, too few for the frame count's 4"},
        {"a fact chunk of 1 byte", WavFile({kWavFormatFloat, WavChunk("fact", "\x64"), kWavFloatSamples}),
         "its fact chunk at byte 36 holds 1 byte, too few for the frame count's 4"},
        {"a fact chunk of 3 bytes",
         WavFile({WavChunk("fact", std::string("\x64\0\0", 3)), kWavFormatFloat, kWavFloatSamples}),
         "its fact chunk at byte 12 holds 3 bytes, too few for the frame count's 4"},
        {"two files joined", kPlainWav16 + kPlainWav16,
         "a second RIFF file starts at byte 244, after its samples (files joined end to end?)"},
    };
    CTempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Join("bad.wav");
        WriteFile(path, c.bytes);
        // libsndfile refuses each of them too, in words of its own internals.
        EXPECT_FALSE(LibsndfileReads(path));
        CSoundFileReader reader;
        std::string error;
        EXPECT_FALSE(reader.Open(path, error));
        // The error names the path and then the reason in the file's own terms, with nothing after
        // it.
        EXPECT_EQ(error, "cannot read \"" + path + "\" as sound: " + c.reason);
    }
}

TEST(SoundFiles, APlainWavFileIsReadHereOnlyWhereLibsndfileReadsItAndBytesAfterItsSamplesAreTold)
{
    const struct
    {
        const char* what;
        std::string bytes;
        // Read here rather than by libsndfile.
        bool plain;
        // The bytes after the samples that are not a chunk, from byte 244.
        uint64_t stray;
    } cases[] = {
        {"a fact chunk of 4 bytes",
         WavFile({kWavFormatFloat, WavChunk("fact", std::string("\x64\0\0\0", 4)), kWavFloatSamples}), true,
         0},
        {"a fact chunk of 8 bytes",
         WavFile({kWavFormatFloat, WavChunk("fact", std::string(8, '\0')), kWavFloatSamples}), true, 0},
        {"a list after the samples", WavFile({kWavFormat16, kWav16Samples, WavChunk("LIST", "INFOabcd")}),
         true, 0},
        {"a list beyond the RIFF chunk", kPlainWav16 + WavChunk("LIST", "INFOabcd"), true, 0},
        // Its first four characters could name a chunk, so libsndfile reads the file.
        {"text after the samples", kPlainWav16 + "hello, this is no chunk", false, 23},
        {"three bytes after the samples", kPlainWav16 + std::string(3, '\0'), true, 3},
        {"a tag after the samples",
         kPlainWav16 + std::string("ID3\x03\0\0\0\0\0\x10", 10) + std::string(16, '\0'), true, 26},
        // Cue points are read by libsndfile for their content.
        {"cue points after the samples",
         WavFile({kWavFormat16, kWav16Samples, WavChunk("cue ", std::string(4, '\0'))}), false, 0},
        {"a chunk that runs past the end", kPlainWav16 + "abcd" + LittleBytes(0x10000, 4) + "xxxx", false,
         12},
    };
    CTempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Join("in.wav");
        WriteFile(path, c.bytes);
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        // libsndfile's frame count sizes the expected samples, and the reader must agree with it.
        std::vector<float> expected(static_cast<size_t>(info.frames));
        ASSERT_EQ(sf_readf_float(file, expected.data(), info.frames), info.frames);
        sf_close(file);

        EXPECT_EQ(InspectWavBytes(c.bytes).plain, c.plain);
        CSoundFileReader reader;
        std::string error;
        ASSERT_TRUE(reader.Open(path, error)) << error;
        ASSERT_EQ(reader.GetFrames(), info.frames);
        std::vector<float> read(expected.size());
        ASSERT_EQ(reader.Read(read.data(), info.frames, error), info.frames) << error;
        EXPECT_EQ(std::memcmp(read.data(), expected.data(), read.size() * sizeof(float)), 0);
        EXPECT_EQ(reader.DescribeStray(),
                  c.stray == 0
                      ? ""
                      : "input \"" + path + "\": " + std::to_string(c.stray) +
                            " bytes after its samples, from byte 244 on, are not a chunk and are not read");
    }
}

namespace
{

// What CSoundFileReader does with a file: open it with no message, open it with a message about
// the skipped list, or refuse it.
enum class EOutcome
{
    kRead,
    // Read, with a word that the damaged list is passed over.
    kReadPastTheList,
    kRefused,
};

} // namespace

// A list that could send libsndfile round a loop never reaches it: passed over where the samples are read
// here (16 bits), refused where libsndfile would read them (8 bits, big-endian and 64-bit files).
TEST(SoundFiles, ADamagedListIsPassedOverWhereTheSamplesAreReadHereAndRefusedElsewhere)
{
    const auto list = [](const std::string& body) { return WavChunkBytes("LIST", body); };
    // A sub-chunk whose size is 0xFFFFFFF7, or 4294967287, followed by 8 zero bytes: 16 bytes in
    // all.
    const std::string loop = "IKEY" + WavBytes(0xFFFFFFF7u, 4) + std::string(8, '\0');
    const struct
    {
        const char* what;
        std::string before;
        std::string after;
        std::string container;
        // In the mono file of 4 bytes of samples, 16 or 8-bit; empty when the file reads.
        std::string reason;
        // The 16-bit file; the others read only without a reason.
        EOutcome outcome16;
    } cases[] = {
        {"a sub-chunk of 0xFFFFFFF7 bytes", "", list("INFO" + loop), "RIFF",
         "its LIST chunk at byte 48 is damaged: the sub-chunk at byte 60 names 4294967287 bytes, past the "
         "chunk's end at byte 76",
         EOutcome::kReadPastTheList},
        {"sub-chunks of 0, 1 and 3 bytes", "",
         list("INFOIKEY" + WavBytes(0, 4) + "ICMT" + WavBytes(1, 4) + std::string("a\0", 2) + "ISFT" +
              WavBytes(3, 4) + std::string("abc\0", 4)),
         "RIFF", "", EOutcome::kRead},
        {"a sub-chunk larger than its list, before the samples", list("INFOIKEY" + WavBytes(100, 4) + "abcd"),
         "", "RIFF",
         "its LIST chunk at byte 36 is damaged: the sub-chunk at byte 48 names 100 bytes, past the chunk's "
         "end at byte 60",
         EOutcome::kReadPastTheList},
        // A list that runs past the end is no whole chunk: libsndfile reads such a file.
        {"a list cut by the end of the file", "",
         "LIST" + WavBytes(200, 4) + "INFOIKEY" + WavBytes(150, 4) + "abcd", "RIFF",
         "its LIST chunk at byte 48 is damaged: the sub-chunk at byte 60 names 150 bytes, past the file's "
         "end at byte 72",
         EOutcome::kRefused},
        {"a sub-chunk of 1 byte past an adtl list", "", list("adtlIKEY" + WavBytes(1, 4)), "RIFF",
         "its LIST chunk at byte 48 is damaged: the sub-chunk at byte 60 names 1 byte, past the chunk's end "
         "at byte 68",
         EOutcome::kReadPastTheList},
        // libsndfile reads another list's type as the head of its first sub-chunk.
        {"a list of another kind whose size is 0xFFFFFFF7", "",
         list("abcd" + WavBytes(0xFFFFFFF7u, 4) + std::string(8, '\0')), "RIFF",
         "its LIST chunk at byte 48 is damaged: the sub-chunk at byte 56 names 4294967287 bytes, past the "
         "chunk's end at byte 72",
         EOutcome::kReadPastTheList},
        {"a list of another kind", "", list("exifever" + WavBytes(4, 4) + "0220"), "RIFF", "",
         EOutcome::kRead},
        {"a data chunk inside a list", "", list("INFO" + WavChunkBytes("data", "abcd")), "RIFF",
         "it has a second data chunk at byte 60, inside the list at byte 48, besides the one at byte 36",
         EOutcome::kRefused},
    };
    CTempFolder folder;
    const std::string path = folder.Join("in.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const int bits : {16, 8})
        {
            SCOPED_TRACE(bits);
            // 32 / bits frames of `bits` each always make 4 bytes of mono samples: 2 frames of 16
            // bits or 4 frames of 8.
            WriteFile(path, MakeWav({bits, 1, 32 / bits, c.before, c.after, c.container}));
            // 16-bit files follow the table. 8-bit files open only when the case has no reason,
            // and are refused with that reason otherwise.
            const EOutcome outcome = bits == 16         ? c.outcome16
                                     : c.reason.empty() ? EOutcome::kRead
                                                        : EOutcome::kRefused;
            CSoundFileReader reader;
            std::string error;
            ASSERT_EQ(reader.Open(path, error), outcome != EOutcome::kRefused) << error;
            if (outcome == EOutcome::kRefused)
            {
                EXPECT_EQ(error, "cannot read \"" + path + "\" as sound: " + c.reason);
                // A refused file has no frames or skipped list to check.
                continue;
            }
            EXPECT_EQ(reader.GetFrames(), 32 / bits);
            // The skipped list is reported as the reason followed by the fact that the samples are
            // read and the list is not. A file read without trouble reports nothing.
            EXPECT_EQ(reader.DescribeSkippedList(), outcome == EOutcome::kRead
                                                        ? ""
                                                        : "input \"" + path + "\": " + c.reason +
                                                              "; the samples are read, the list is not");
        }
    }
    // The loop in the containers only libsndfile reads, and in 24 bits and float, which are read here.
    const struct
    {
        std::string bytes;
        const char* reason;
    } others[] = {
        {LoopingWav(8, "RIFX"), "its LIST chunk at byte 48 is damaged: the sub-chunk at byte 60 names "
                                "4294967287 bytes, past the chunk's end at byte 76"},
        {LoopingWav(16, "RF64"), "its LIST chunk at byte 88 is damaged: the sub-chunk at byte 100 names "
                                 "4294967287 bytes, past the chunk's end at byte 116"},
        {LoopingWav(24), ""},
        {LoopingWav(32), ""},
    };
    for (const auto& c : others)
    {
        SCOPED_TRACE(c.bytes.substr(0, 4) + " " + std::to_string(c.bytes.size()));
        WriteFile(path, c.bytes);
        CSoundFileReader reader;
        std::string error;
        // A row with an empty reason must open; any other row must be refused.
        ASSERT_EQ(reader.Open(path, error), *c.reason == '\0') << error;
        if (*c.reason != '\0')
        {
            EXPECT_EQ(error, "cannot read \"" + path + "\" as sound: " + c.reason);
        }
        else
        {
            // 24-bit and float files open, and their skipped list is reported.
            EXPECT_THAT(reader.DescribeSkippedList(),
                        HasSubstr("names 4294967287 bytes, past the chunk's end"));
        }
    }
}

namespace
{

// Writes `bytes` into the pipe at `path` on a thread of its own, once a reader opens it; gives up after
// ten seconds without one.
class CPipeWriter
{
public:
    // The thread starts in the constructor and the destructor joins it, so the writer always
    // finishes before the object is gone. Copying is deleted because the object owns the thread.
    CPipeWriter(const std::string& path, std::string bytes)
        : m_thread(
              [path, bytes = std::move(bytes)]
              {
                  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                  int descriptor = -1;
                  // Opening a pipe without a reader fails at once when asked not to wait.
                  while ((descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
                         errno == ENXIO && std::chrono::steady_clock::now() < end)
                  {
                      std::this_thread::sleep_for(std::chrono::milliseconds(2));
                  }
                  if (descriptor < 0)
                  {
                      return;
                  }
                  // Clears O_NONBLOCK, so each write waits until the reader makes room instead of
                  // failing when the pipe is full.
                  fcntl(descriptor, F_SETFL, 0);
                  for (size_t done = 0; done < bytes.size();)
                  {
                      // write can take fewer bytes than asked, so the loop resumes from `done`. An
                      // error or a write of 0 ends it.
                      const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
                      if (written <= 0)
                      {
                          break;
                      }
                      done += static_cast<size_t>(written);
                  }
                  // Closing the write end is what gives the reader the end of the file.
                  close(descriptor);
              })
    {
    }
    CPipeWriter(const CPipeWriter&) = delete;
    CPipeWriter& operator=(const CPipeWriter&) = delete;
    ~CPipeWriter() { m_thread.join(); }

private:
    std::thread m_thread;
};

// The descriptors of this process that a program it starts would inherit.
std::vector<int> InheritedDescriptors()
{
    // Reads /proc/self/fd, which exists on Linux. Only descriptors without FD_CLOEXEC are kept.
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        // A descriptor listed but closed by the time it is checked gives flags below 0 and is left
        // out.
        const int flags = fcntl(descriptor, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0)
        {
            found.push_back(descriptor);
        }
    }
    // Sorted, so two lists compare equal whatever order the folder gives.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

// A pipe is read to its end into a file of its own, so that its chunks are walked before libsndfile sees
// them, as they are in a file; and no descriptor the sound files hold is inherited by a program started
// meanwhile.
TEST(SoundFiles, APipeIsWalkedAsAFileIsAndNoDescriptorOfTheSoundFilesIsInherited)
{
    CTempFolder folder;
    // The descriptors inheritable before any sound file is opened. Every later list must equal
    // this one.
    const std::vector<int> before = InheritedDescriptors();
    const std::string pipe = folder.Join("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const CSound sound = MakeSound(2, 300);
    WriteSound(folder.Join("in.wav"), sound);
    std::string error;
    {
        // Declared before the reader, so the reader is destroyed first and the writer's join comes
        // last.
        const CPipeWriter writer(pipe, ReadFile(folder.Join("in.wav")));
        CSoundFileReader reader;
        ASSERT_TRUE(reader.Open(pipe, error)) << error;
        EXPECT_EQ(InheritedDescriptors(), before);
        std::vector<float> read(sound.samples.size());
        // All 300 frames come through the pipe, sample for sample.
        ASSERT_EQ(reader.Read(read.data(), 300, error), 300) << error;
        EXPECT_EQ(read, sound.samples);
    }
    {
        // The looping 8-bit file, which the previous test refuses from a regular file, must be
        // refused the same way from a pipe.
        const CPipeWriter writer(pipe, LoopingWav(8));
        CSoundFileReader reader;
        EXPECT_FALSE(reader.Open(pipe, error));
        EXPECT_THAT(error, HasSubstr("\" as sound: its LIST chunk at byte 48 is damaged"));
    }
    // Read here, by libsndfile, and written as a pending file, to standard output's file, and by libsndfile.
    WriteFile(folder.Join("eight.wav"), MakeWav({8, 2, 300, "", "", "RIFF"}));
    CSoundFileReader plain;
    CSoundFileReader library;
    ASSERT_TRUE(plain.Open(folder.Join("in.wav"), error)) << error;
    ASSERT_TRUE(library.Open(folder.Join("eight.wav"), error)) << error;
    CSoundFileWriter file;
    CSoundFileWriter stream;
    CSoundFileWriter flac;
    CSoundFileFormat format;
    // An empty bit string still yields a format for the .flac path.
    ASSERT_TRUE(CSoundFileWriter::ChooseFormat(folder.Join("out.flac"), "", format, error)) << error;
    ASSERT_TRUE(file.Create(folder.Join("out.wav"), 8000, 2, error)) << error;
    ASSERT_TRUE(stream.Create(CSoundFileWriter::kStandardStream, 8000, 2, error)) << error;
    ASSERT_TRUE(flac.Create(folder.Join("out.flac"), 8000, 2, format, error)) << error;
    // With two readers and three writers open at once, no new descriptor may be inheritable.
    EXPECT_EQ(InheritedDescriptors(), before);
}
