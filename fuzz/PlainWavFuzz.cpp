// Fuzzes the plain WAV header reader: a header it takes names whole frames that lie in the file, and
// they decode without reading past them; the walk over its chunks reads only within the file.
#include "FuzzSupport.h"

#include "host/command/PlainWav.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace PlainWav = Zindel::Host::PlainWav;

namespace
{

int Target(const uint8_t* data, size_t size)
{
    // Read through a copy of the bytes asked for, so that a read past them is caught.
    const PlainWav::SInspection inspection = PlainWav::Inspect(
        [&](uint64_t at, unsigned char* bytes, size_t count)
        {
            const size_t taken = at < size ? std::min<uint64_t>(count, size - at) : 0;
            if (taken == 0)
            {
                // An empty vector's data() may be null, which memcpy must not be given.
                return taken;
            }
            const std::vector<unsigned char> copy(data + at, data + at + taken);
            std::memcpy(bytes, copy.data(), taken);
            return taken;
        },
        size);
    FuzzSupport::Check(inspection.fault.empty() || !inspection.plain, "a header with a fault is not read");
    FuzzSupport::Check(
        inspection.strayBytes == 0 ||
            (inspection.strayStart + inspection.strayBytes == size &&
             inspection.strayStart >= inspection.layout.dataStart + inspection.layout.dataBytes),
        "stray bytes run from after the samples to the end");
    if (!inspection.plain)
    {
        return 0;
    }
    const PlainWav::SLayout& layout = inspection.layout;
    FuzzSupport::Check(layout.channels > 0 && layout.sampleRate > 0,
                       "a header taken has channels and a rate");
    FuzzSupport::Check(layout.dataBytes > 0 && layout.dataStart + layout.dataBytes <= size,
                       "the samples lie in the file");
    FuzzSupport::Check(layout.dataBytes % static_cast<uint64_t>(layout.GetFrameBytes()) == 0,
                       "the samples are whole frames");
    // A copy of exactly the samples, so that a read past them is caught.
    const std::vector<unsigned char> samples(data + layout.dataStart,
                                             data + layout.dataStart + layout.dataBytes);
    std::vector<float> decoded(static_cast<size_t>(layout.GetFrames()) *
                               static_cast<size_t>(layout.channels));
    PlainWav::Decode(layout, samples.data(), decoded.size(), decoded.data());
    return 0;
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const int channels : {1, 2, 6})
    {
        const std::vector<unsigned char> header = PlainWav::MakeFloatHeader(48000, channels, 12 * channels);
        std::string file(header.begin(), header.end());
        file.append(12 * static_cast<size_t>(channels), '\x3F');
        seeds.push_back(file);
        // The same as 16-bit integer samples: format tag 1, half the frame size.
        const size_t format = file.find("fmt ") + 8;
        file[format] = 1;
        file[format + 12] = static_cast<char>(2 * channels);
        file[format + 14] = 16;
        seeds.push_back(file);
    }
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
