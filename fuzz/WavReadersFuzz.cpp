// Fuzzes the command's walk over a WAV file's chunks against libsndfile, which reads every WAV file the
// walk lets through that the command does not read itself. libsndfile is handed only what the walk lets
// through, as in the command: an input it then never finishes is a fault of the walk. Where the command
// reads a file itself, libsndfile must read it too, to the same format, frame count and sample bits, but
// for the known difference: bytes after the samples that are not a chunk, which the command reads past
// with a warning and libsndfile may refuse or misread.
#include "FuzzSupport.h"

#include "host/command/PlainWav.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace PlainWav = Zindel::Host::PlainWav;

namespace
{

// The input as a file libsndfile reads through its virtual input.
struct SMemoryFile
{
    const uint8_t* data = nullptr;
    sf_count_t size = 0;
    sf_count_t at = 0;
};

SMemoryFile& File(void* user)
{
    return *static_cast<SMemoryFile*>(user);
}

SF_VIRTUAL_IO MemoryInput()
{
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) { return File(user).size; };
    io.seek = [](sf_count_t offset, int whence, void* user)
    {
        SMemoryFile& file = File(user);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : file.size;
        sf_count_t to = 0;
        // Far beyond the end reads as the end; before the start is the start.
        file.at = __builtin_add_overflow(base, offset, &to) ? (offset < 0 ? 0 : file.size)
                                                            : std::max<sf_count_t>(0, to);
        return file.at;
    };
    io.read = [](void* bytes, sf_count_t count, void* user)
    {
        SMemoryFile& file = File(user);
        const sf_count_t taken = std::max<sf_count_t>(0, std::min(count, file.size - file.at));
        if (taken > 0)
        {
            std::memcpy(bytes, file.data + file.at, static_cast<size_t>(taken));
        }
        file.at += taken;
        return taken;
    };
    io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
    io.tell = [](void* user) { return File(user).at; };
    return io;
}

// Reads every frame libsndfile gives, as the command does; the samples, interleaved.
std::vector<float> ReadAll(SNDFILE* file, const SF_INFO& info)
{
    std::vector<float> samples;
    std::vector<float> block(static_cast<size_t>(256 * std::max(info.channels, 1)));
    for (;;)
    {
        const sf_count_t read = sf_readf_float(file, block.data(), 256);
        if (read <= 0)
        {
            return samples;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + read * info.channels);
    }
}

int Target(const uint8_t* data, size_t size)
{
    const bool wav = size >= 12 && std::memcmp(data + 8, "WAVE", 4) == 0 &&
                     (std::memcmp(data, "RIFF", 4) == 0 || std::memcmp(data, "RIFX", 4) == 0 ||
                      std::memcmp(data, "RF64", 4) == 0);
    if (!wav)
    {
        // Not a WAV file: the command hands it to libsndfile without a walk.
        return 0;
    }
    const PlainWav::SInspection inspection = PlainWav::Inspect(
        [&](uint64_t at, unsigned char* bytes, size_t count)
        {
            const size_t taken = at < size ? std::min<uint64_t>(count, size - at) : 0;
            if (taken > 0)
            {
                std::memcpy(bytes, data + at, taken);
            }
            return taken;
        },
        size);
    // Refused, or read here past a damaged list: libsndfile never sees it.
    if (!inspection.fault.empty() || !inspection.listDamage.empty())
    {
        return 0;
    }
    SMemoryFile memory{data, static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io = MemoryInput();
    SF_INFO info{};
    SNDFILE* const file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!inspection.plain)
    {
        if (file)
        {
            ReadAll(file, info);
            sf_close(file);
        }
        return 0;
    }
    if (inspection.strayBytes > 0)
    {
        // Read here with a warning; libsndfile refuses some such files, and reads a broken chunk head
        // there as a sample chunk of no frames.
        if (file)
        {
            sf_close(file);
        }
        return 0;
    }
    FuzzSupport::Check(file != nullptr, "libsndfile reads a file read here");
    const PlainWav::SLayout& layout = inspection.layout;
    const int subFormat = info.format & SF_FORMAT_SUBMASK;
    const int expected = layout.isFloat      ? SF_FORMAT_FLOAT
                         : layout.bits == 16 ? SF_FORMAT_PCM_16
                         : layout.bits == 24 ? SF_FORMAT_PCM_24
                                             : SF_FORMAT_PCM_32;
    FuzzSupport::Check(info.channels == layout.channels && info.samplerate == layout.sampleRate &&
                           subFormat == expected,
                       "libsndfile reads the same format");
    FuzzSupport::Check(info.frames == layout.GetFrames(), "libsndfile counts the same frames");
    const std::vector<float> theirs = ReadAll(file, info);
    sf_close(file);
    FuzzSupport::Check(theirs.size() == static_cast<size_t>(layout.GetFrames() * layout.channels),
                       "libsndfile reads every frame");
    std::vector<float> ours(theirs.size());
    PlainWav::Decode(layout, data + layout.dataStart, ours.size(), ours.data());
    FuzzSupport::Check(std::memcmp(ours.data(), theirs.data(), ours.size() * sizeof(float)) == 0,
                       "the samples decode to libsndfile's bits");
    return 0;
}

// `value` in `count` bytes, little-endian unless `big`.
std::string Bytes(uint64_t value, int count, bool big = false)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
    {
        bytes += static_cast<char>(value >> (8 * (big ? count - 1 - i : i)));
    }
    return bytes;
}

std::string Chunk(const std::string& name, const std::string& body, bool big = false)
{
    return name + Bytes(body.size(), 4, big) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// Lists of text and of labels.
std::string Lists(bool big)
{
    const std::string text =
        "INAM" + Bytes(5, 4, big) + std::string("name\0\0", 6) + "ICMT" + Bytes(2, 4, big) + "ab";
    const std::string labels = "labl" + Bytes(8, 4, big) + Bytes(1, 4, big) + std::string("cue\0", 4);
    return Chunk("LIST", "INFO" + text, big) + Chunk("LIST", "adtl" + labels, big);
}

// Stereo at 8000 Hz, two frames of `bits`-bit samples (8 and 16 integer, 32 float), then `after`.
std::string Wav(int bits, const std::string& after, bool big = false)
{
    const int frameBytes = 2 * bits / 8;
    const std::string format = Bytes(bits == 32 ? 3 : 1, 2, big) + Bytes(2, 2, big) + Bytes(8000, 4, big) +
                               Bytes(8000 * frameBytes, 4, big) + Bytes(frameBytes, 2, big) +
                               Bytes(bits, 2, big);
    const std::string body =
        "WAVE" + Chunk("fmt ", format, big) + Chunk("data", std::string(2 * frameBytes, '\x21'), big) + after;
    return (big ? "RIFX" : "RIFF") + Bytes(body.size(), 4, big) + body;
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const int bits : {8, 16, 32})
    {
        seeds.push_back(Wav(bits, ""));
        seeds.push_back(Wav(bits, Lists(false)));
    }
    seeds.push_back(Wav(16, "tail"));
    seeds.push_back(Wav(16, Lists(true), true));
    // RF64: the sizes of the RIFF chunk and of the samples in a ds64 chunk first, their 32-bit fields full.
    std::string large = Wav(16, Lists(false));
    const size_t samplesSize = large.find("data") + 4;
    large.replace(samplesSize, 4, Bytes(0xFFFFFFFFu, 4));
    const std::string ds64 =
        Chunk("ds64", Bytes(large.size() + 36 - 8, 8) + Bytes(8, 8) + Bytes(2, 8) + Bytes(0, 4));
    large.replace(0, 8, "RF64" + Bytes(0xFFFFFFFFu, 4));
    large.insert(12, ds64);
    seeds.push_back(large);
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
