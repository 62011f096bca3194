// Reading plain WAV headers and samples, and writing the float header.
#include "host/command/PlainWav.h"
#include "host/command/WavChunks.h"

#include <algorithm>
#include <cstring>

namespace Zindel::Host::PlainWav
{

namespace
{

void PutLittle(std::vector<unsigned char>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
    {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void PutName(std::vector<unsigned char>& bytes, const char* name)
{
    bytes.insert(bytes.end(), name, name + 4);
}

constexpr uint32_t kTagInteger = 1;
constexpr uint32_t kTagFloat = 3;
constexpr uint32_t kTagExtensible = 0xFFFE;
// The tail of the extensible header's sub-format identifier shared by the integer and float ones.
constexpr unsigned char kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// libsndfile takes no more channels than this.
constexpr uint32_t kMostChannels = 1024;

// A format chunk's fields, decoded once for both the fault text and whether the samples are read here.
struct SFormatFields
{
    // The format tag, the sub-format's when the extensible header carries one.
    uint32_t tag = 0;
    // The tag was the extensible one and its extension holds the sub-format.
    bool extended = false;
    // The extension's size and valid bits agree with the header.
    bool extensionSound = false;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t blockAlign = 0;
    uint32_t bits = 0;
};

// False when the body is too short to hold a format.
bool DecodeFormat(const unsigned char* body, uint32_t size, SFormatFields& fields)
{
    if (size < 16)
    {
        return false;
    }
    fields.tag = Little16(body);
    fields.channels = Little16(body + 2);
    fields.rate = Little32(body + 4);
    fields.blockAlign = Little16(body + 12);
    fields.bits = Little16(body + 14);
    if (fields.tag == kTagExtensible && size >= 40 &&
        std::memcmp(body + 26, kSubFormatTail, sizeof kSubFormatTail) == 0)
    {
        // The sub-format identifier starts with the plain header's tag; before it come the extension's
        // size, the valid bits and the channel mask.
        fields.tag = Little16(body + 24);
        fields.extended = true;
        fields.extensionSound = Little16(body + 16) >= 22 && Little16(body + 18) == fields.bits;
    }
    return true;
}

bool IsRateReadable(uint32_t rate)
{
    return rate != 0 && rate <= 0x7FFFFFFFu;
}

// False for what this file does not read itself.
bool ReadFormat(const SFormatFields& fields, SLayout& layout)
{
    if (fields.extended)
    {
        if (!fields.extensionSound)
        {
            return false;
        }
        layout.extensible = true;
    }
    else if (fields.tag == kTagExtensible)
    {
        return false;
    }
    const uint32_t tag = fields.tag;
    const uint32_t bits = fields.bits;
    layout.isFloat = tag == kTagFloat;
    if (!((tag == kTagInteger && (bits == 16 || bits == 24 || bits == 32)) ||
          (tag == kTagFloat && bits == 32)))
    {
        return false;
    }
    if (fields.channels == 0 || fields.channels > kMostChannels || !IsRateReadable(fields.rate) ||
        fields.blockAlign != fields.channels * bits / 8)
    {
        return false;
    }
    layout.channels = static_cast<int>(fields.channels);
    layout.sampleRate = static_cast<int>(fields.rate);
    layout.bits = static_cast<int>(bits);
    return true;
}

// What a format chunk names that no reader takes: a rate of 0 or one beyond 32-bit signed, float samples
// of other than 32 or 64 bits. Empty when none of these.
std::string DescribeFormatFault(const SFormatFields& fields)
{
    const uint32_t rate = fields.rate;
    if (!IsRateReadable(rate))
    {
        return "its format chunk names a sample rate of " + std::to_string(rate) + " Hz" +
               (rate == 0 ? "" : ", beyond the largest a reader takes (2147483647 Hz)");
    }
    if (fields.tag == kTagFloat && fields.bits != 32 && fields.bits != 64)
    {
        return "its format chunk names " + std::to_string(fields.bits) +
               "-bit float samples; float samples have 32 or 64 bits";
    }
    return "";
}

// Walks the chunks of a little-endian WAV file to its end: whether its samples are read here, what cannot
// be, and what is not read.
void WalkPlain(const TReadAt& read, uint64_t length, SInspection& found)
{
    unsigned char head[8];
    // Where the format and the sample chunks start, once met.
    uint64_t formatAt = 0;
    uint64_t dataAt = 0;
    // The first data sub-chunk of a list, and its list.
    uint64_t listDataAt = 0;
    uint64_t listWithData = 0;
    bool plain = true;
    // Beyond what can be read nothing is judged.
    bool unreadable = false;
    uint64_t at = 12;
    for (; at + 8 <= length;)
    {
        if (read(at, head, 8) < 8)
        {
            unreadable = true;
            break;
        }
        const uint32_t chunkSize = Little32(head + 4);
        const uint64_t body = at + 8;
        const uint64_t end = body + chunkSize;
        // A list (or a chunk named INFO or adtl) wherever it stands.
        if (const uint64_t inner = WalkList(read, head, at, length, false, EListCheck::kWhole, found);
            listDataAt == 0 && inner != 0)
        {
            listDataAt = inner;
            listWithData = at;
        }
        if (dataAt != 0)
        {
            // After the samples libsndfile reads chunks up to a name that is not text, and refuses a
            // second file or second samples.
            if (!IsChunkName(head))
            {
                break;
            }
            if (IsName(head, "data") || IsName(head, "RIFF"))
            {
                found.fault = IsName(head, "RIFF")
                                  ? "a second RIFF file starts at byte " + std::to_string(at) +
                                        ", after its samples (files joined end to end?)"
                                  : "it has a second data chunk at byte " + std::to_string(at) +
                                        ", after the one at byte " + std::to_string(dataAt) +
                                        ", which holds " + std::to_string(found.layout.dataBytes) + " bytes";
                return;
            }
            if (end > length)
            {
                // Not a whole chunk; libsndfile decides what it makes of the name.
                plain = false;
                break;
            }
            plain = plain && (IsName(head, "LIST") || IsName(head, "PAD "));
        }
        else if (IsName(head, "fmt "))
        {
            if (formatAt != 0)
            {
                found.fault = "it has two format chunks, at bytes " + std::to_string(formatAt) + " and " +
                              std::to_string(at);
                return;
            }
            formatAt = at;
            unsigned char format[40] = {};
            const size_t wanted = std::min<size_t>(chunkSize, sizeof format);
            if (read(body, format, wanted) < wanted)
            {
                plain = false;
            }
            else
            {
                SFormatFields fields;
                const bool decoded = DecodeFormat(format, chunkSize, fields);
                if (decoded)
                {
                    found.fault = DescribeFormatFault(fields);
                    if (!found.fault.empty())
                    {
                        return;
                    }
                }
                plain = plain && end <= length && decoded && ReadFormat(fields, found.layout);
            }
        }
        else if (IsName(head, "data"))
        {
            dataAt = at;
            // The samples lie whole in the file and are whole frames, so their count is what the header
            // names and what the file holds.
            plain = plain && formatAt != 0 && chunkSize != 0 && end <= length &&
                    chunkSize % static_cast<uint32_t>(found.layout.GetFrameBytes()) == 0;
            found.layout.dataStart = body;
            found.layout.dataBytes = chunkSize;
            if (end > length)
            {
                // A cut file, or a stream whose writer did not fill in its length: the samples run to the
                // end.
                found.plain = false;
                return;
            }
        }
        else if (IsName(head, "fact"))
        {
            if (chunkSize < 4)
            {
                found.fault = "its fact chunk at byte " + std::to_string(at) + " holds " +
                              std::to_string(chunkSize) + (chunkSize == 1 ? " byte" : " bytes") +
                              ", too few for the frame count's 4";
                return;
            }
        }
        else if (!IsName(head, "PAD ") && !IsName(head, "LIST"))
        {
            // Chunks that libsndfile reads for more than their place (a peak chunk, cue points, ...).
            plain = false;
        }
        if (end > length)
        {
            break;
        }
        at = end + (chunkSize & 1);
    }
    if (dataAt != 0 && listDataAt != 0)
    {
        // Which of the two holds the samples is not clear: libsndfile reads the one in the list.
        found.fault = "it has a second data chunk at byte " + std::to_string(listDataAt) +
                      ", inside the list at byte " + std::to_string(listWithData) +
                      ", besides the one at byte " + std::to_string(dataAt);
        return;
    }
    found.plain = plain && dataAt != 0;
    if (dataAt != 0 && at < length && !unreadable)
    {
        found.strayStart = at;
        found.strayBytes = length - at;
    }
}

} // namespace

SInspection Inspect(const TReadAt& read, uint64_t length)
{
    SInspection found;
    unsigned char head[12];
    if (length < 12 || read(0, head, 12) < 12 || std::memcmp(head + 8, "WAVE", 4) != 0)
    {
        return found;
    }
    if (IsName(head, "RIFX"))
    {
        // Read by libsndfile; walked only for the lists it would loop over.
        WalkBigEndianLists(read, length, found);
    }
    else if (IsName(head, "RF64"))
    {
        ScanLargeForLists(read, length, found);
    }
    else if (IsName(head, "RIFF"))
    {
        WalkPlain(read, length, found);
    }
    if (!found.plain && found.fault.empty())
    {
        // The library would read the damaged list.
        found.fault = found.listDamage;
    }
    return found;
}

std::vector<unsigned char> MakeFloatHeader(int sampleRate, int channels, uint64_t dataBytes)
{
    const uint32_t frameBytes = static_cast<uint32_t>(channels) * 4;
    // Room for a peak chunk: its version, its time and a value and position for each channel, less the
    // two bytes the format chunk's extension size takes.
    const uint32_t padding = 8 + 8 * static_cast<uint32_t>(channels) - 2;
    std::vector<unsigned char> bytes;
    bytes.reserve(64 + padding);
    PutName(bytes, "RIFF");
    PutLittle(bytes, 0, 4);
    PutName(bytes, "WAVE");
    PutName(bytes, "fmt ");
    PutLittle(bytes, 18, 4);
    PutLittle(bytes, kTagFloat, 2);
    PutLittle(bytes, static_cast<uint32_t>(channels), 2);
    PutLittle(bytes, static_cast<uint32_t>(sampleRate), 4);
    PutLittle(bytes, static_cast<uint32_t>(sampleRate) * frameBytes, 4);
    PutLittle(bytes, frameBytes, 2);
    PutLittle(bytes, 32, 2);
    PutLittle(bytes, 0, 2);
    PutName(bytes, "fact");
    PutLittle(bytes, 4, 4);
    PutLittle(bytes, static_cast<uint32_t>(dataBytes / frameBytes), 4);
    PutName(bytes, "PAD ");
    PutLittle(bytes, padding, 4);
    bytes.insert(bytes.end(), padding, 0);
    PutName(bytes, "data");
    PutLittle(bytes, static_cast<uint32_t>(dataBytes), 4);
    // The RIFF size counts all that follows it.
    const uint32_t riff = static_cast<uint32_t>(bytes.size() - 8 + dataBytes);
    for (int i = 0; i < 4; ++i)
    {
        bytes[4 + static_cast<size_t>(i)] = static_cast<unsigned char>(riff >> (8 * i));
    }
    return bytes;
}

void Decode(const SLayout& layout, const unsigned char* bytes, size_t count, float* samples)
{
    // libsndfile places an integer sample in the high bits of an int and scales that by 2^-31, in float.
    constexpr float kScale = 1.0f / 2147483648.0f;
    if (layout.isFloat)
    {
        std::memcpy(samples, bytes, count * sizeof(float));
        return;
    }
    const size_t width = static_cast<size_t>(layout.bits / 8);
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned char* sample = bytes + i * width;
        uint32_t high = 0;
        for (size_t b = 0; b < width; ++b)
        {
            high |= static_cast<uint32_t>(sample[b]) << (8 * (4 - width + b));
        }
        samples[i] = static_cast<float>(static_cast<int32_t>(high)) * kScale;
    }
}

} // namespace Zindel::Host::PlainWav
