// Plain WAV files of 16, 24 or 32-bit integer or 32-bit float samples, which the command reads and writes
// itself, and the walk over every WAV file's chunks that comes before libsndfile reads one.
//
// Read here: a little-endian WAV file whose format chunk names one of those sample formats, whose sample
// chunk lies whole in the file, holds whole frames and follows the format chunk, and whose other chunks
// are lists, padding and fact chunks; its samples decode to the bits libsndfile gives them. Any other
// WAV file goes to libsndfile (big-endian RIFX and 64-bit RF64 ones too), and so does every other format.
// Refused, though libsndfile reads some of them: two format chunks; a second data chunk, after the
// samples or inside a list (libsndfile takes that one for the samples); a fact chunk of under 4 bytes; a
// rate of 0 or above 2^31 - 1; float samples of other than 32 or 64 bits; a second RIFF file after the
// samples; and, in a file that goes to libsndfile, a damaged list: an INFO or adtl list a sub-chunk of
// which runs past the list or the file, or another list that names a sub-chunk of 2 GiB or more, as
// libsndfile reads it. Some such sizes send libsndfile round a loop it never leaves, which is why a file
// that goes to libsndfile is walked first, big-endian and 64-bit ones included.
// Read here with a warning: a damaged list in a file read here, which is passed over (no list is read
// for its content), and bytes after the samples that are not a chunk; libsndfile refuses some of the
// latter, and reads the broken head of a second data chunk there as samples of no frames.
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
    // The file is read here, as above: `layout` then describes it. Anything else that has no fault
    // (another container or sample format, a header that breaks off or does not add up, a cut file) goes
    // to libsndfile, which reads or refuses it.
    bool plain = false;
    SLayout layout;
    // Why the file is refused, in the file's terms ("its format chunk names a sample rate of 0 Hz"):
    // a header that cannot be, or a damaged list in a file that is not read here; empty otherwise.
    std::string fault;
    // The first INFO or adtl list whose sub-chunk runs past it or past the file, or other list whose
    // sub-chunk size would send libsndfile round a loop or past the file ("its LIST chunk at byte
    // 52 is damaged: the sub-chunk at byte 64 names 4294967287 bytes, past the chunk's end at byte 76");
    // empty when there is none.
    std::string listDamage;
    // Bytes after the samples that are not a chunk (another file's tail, a tag, zeros), which no reader
    // reads: where they start and how many. 0 bytes when there are none.
    uint64_t strayStart = 0;
    uint64_t strayBytes = 0;
};

// Walks the chunks of a file of `length` bytes, to its end; reads nothing beyond it.
SInspection Inspect(const TReadAt& read, uint64_t length);

// The bytes of the header before the samples that the command writes for float samples: RIFF, a format
// chunk of 18 bytes, a fact chunk, a padding chunk that keeps room for a peak chunk, and the data
// chunk's head, sized for `dataBytes` of samples.
std::vector<unsigned char> MakeFloatHeader(int sampleRate, int channels, uint64_t dataBytes);

// `count` samples of `layout`'s format, little-endian, as float: integers scaled so that full scale is
// 1, exactly as libsndfile scales them.
void Decode(const SLayout& layout, const unsigned char* bytes, size_t count, float* samples);

} // namespace Zindel::Host::PlainWav
