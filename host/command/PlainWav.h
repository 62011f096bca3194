// Plain WAV files of 16, 24 or 32-bit integer or 32-bit float samples, which the command reads and writes
// itself; every other file and format goes through libsndfile. What is read and written here is
// byte for byte what libsndfile reads and writes for these files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zindel::Host::PlainWav
{

// A WAV file's samples as its header describes them.
struct SLayout
{
    int channels = 0;
    int sampleRate = 0;
    // 16, 24 or 32.
    int bits = 0;
    bool isFloat = false;
    // The header is the extensible one (format tag 0xFFFE).
    bool extensible = false;
    uint64_t dataStart = 0;
    uint64_t dataBytes = 0;

    int GetFrameBytes() const { return channels * bits / 8; }
    int64_t GetFrames() const
    {
        return static_cast<int64_t>(dataBytes / static_cast<uint64_t>(GetFrameBytes()));
    }
};

// Reads up to `count` bytes at offset `at` of a file into `bytes`; returns the count read, short at the
// end of what can be read.
using TReadAt = std::function<size_t(uint64_t at, unsigned char* bytes, size_t count)>;

// What a walk over a WAV file's chunks finds.
struct SInspection
{
    // The file is a little-endian WAV file of the samples above whose sample chunk lies whole in the file,
    // holds whole frames and follows the format chunk, with no chunk that libsndfile reads for more than
    // its place: `layout` then describes it. Anything else (another container or sample format, a header
    // that breaks off or does not add up, a cut file) goes to libsndfile, which reads or refuses it.
    bool plain = false;
    SLayout layout;
    // What the header says that cannot be, in the file's terms ("its format chunk names a sample rate of
    // 0 Hz"), for the headers libsndfile refuses in words of its own internals; empty otherwise.
    std::string fault;
    // Bytes after the samples that are not a chunk (another file's tail, a tag, zeros), which no reader
    // reads: where they start and how many. 0 bytes when there are none.
    uint64_t strayStart = 0;
    uint64_t strayBytes = 0;
};

// Walks the chunks of a file of `length` bytes, to its end.
SInspection Inspect(const TReadAt& read, uint64_t length);

// The bytes of the header before the samples that the command writes for float samples: RIFF, a format
// chunk of 18 bytes, a fact chunk, a padding chunk that keeps room for a peak chunk, and the data
// chunk's head, sized for `dataBytes` of samples.
std::vector<unsigned char> MakeFloatHeader(int sampleRate, int channels, uint64_t dataBytes);

// `count` samples of `layout`'s format, little-endian, as float: integers scaled so that full scale is
// 1, exactly as libsndfile scales them.
void Decode(const SLayout& layout, const unsigned char* bytes, size_t count, float* samples);

} // namespace Zindel::Host::PlainWav
