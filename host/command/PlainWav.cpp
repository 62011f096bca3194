// Reading plain WAV headers and samples, and writing the float header.
#include "host/command/PlainWav.h"

#include <cstring>

namespace Zindel::Host::PlainWav
{

namespace
{

uint32_t Little16(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8;
}

uint32_t Little32(const unsigned char* bytes)
{
    return Little16(bytes) | Little16(bytes + 2) << 16;
}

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

// The format chunk's body; false for what this file does not read itself.
bool ReadFormat(const unsigned char* body, uint32_t size, SLayout& layout)
{
    if (size < 16)
    {
        return false;
    }
    uint32_t tag = Little16(body);
    const uint32_t channels = Little16(body + 2);
    const uint32_t rate = Little32(body + 4);
    const uint32_t blockAlign = Little16(body + 12);
    const uint32_t bits = Little16(body + 14);
    if (tag == kTagExtensible)
    {
        // The extension: its size, the valid bits, the channel mask and the sub-format.
        if (size < 40 || Little16(body + 16) < 22 || Little16(body + 18) != bits ||
            std::memcmp(body + 26, kSubFormatTail, sizeof kSubFormatTail) != 0)
        {
            return false;
        }
        // The sub-format identifier starts with the plain header's tag.
        tag = Little16(body + 24);
        layout.extensible = true;
    }
    layout.isFloat = tag == kTagFloat;
    if (!((tag == kTagInteger && (bits == 16 || bits == 24 || bits == 32)) ||
          (tag == kTagFloat && bits == 32)))
    {
        return false;
    }
    if (channels == 0 || channels > kMostChannels || rate == 0 || rate > 0x7FFFFFFFu ||
        blockAlign != channels * bits / 8)
    {
        return false;
    }
    layout.channels = static_cast<int>(channels);
    layout.sampleRate = static_cast<int>(rate);
    layout.bits = static_cast<int>(bits);
    return true;
}

} // namespace

bool ReadLayout(const unsigned char* header, size_t size, uint64_t length, SLayout& layout)
{
    layout = SLayout{};
    if (size < 12 || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
    {
        return false;
    }
    bool format = false;
    for (size_t at = 12; at + 8 <= size;)
    {
        const uint32_t chunkSize = Little32(header + at + 4);
        const size_t body = at + 8;
        if (std::memcmp(header + at, "fmt ", 4) == 0)
        {
            if (format || chunkSize > size - body || !ReadFormat(header + body, chunkSize, layout))
            {
                return false;
            }
            format = true;
        }
        else if (std::memcmp(header + at, "data", 4) == 0)
        {
            // The samples lie whole in the file and are whole frames, so their count is what the header
            // names and what the file holds.
            if (!format || chunkSize == 0 || chunkSize > length || body > length - chunkSize ||
                chunkSize % static_cast<uint32_t>(layout.GetFrameBytes()) != 0)
            {
                return false;
            }
            layout.dataStart = body;
            layout.dataBytes = chunkSize;
            return true;
        }
        else if (std::memcmp(header + at, "fact", 4) != 0 && std::memcmp(header + at, "PAD ", 4) != 0 &&
                 std::memcmp(header + at, "LIST", 4) != 0)
        {
            // Chunks that libsndfile reads for more than their place (a peak chunk, cue points, ...).
            return false;
        }
        at = body + chunkSize + (chunkSize & 1);
    }
    return false;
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
