// The formats the command writes sound files in: the containers an output's extension chooses, with
// libsndfile's codes for them and their samples, and the choice itself (CSoundFileWriter::ChooseFormat).
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>

namespace Zindel::Host
{

struct CSoundFileFormat
{
    // SF_FORMAT_WAV, SF_FORMAT_AIFF, SF_FORMAT_FLAC or SF_FORMAT_CAF.
    int container = SF_FORMAT_WAV;
    // 16, 24 or 32 for integer samples; 0 for 32-bit float.
    int bits = 0;
    // The frames to be written, when known: a WAV file whose samples would not fit in 4 GiB is written as
    // RF64 instead.
    int64_t frames = 0;

    bool IsFixedPoint() const { return bits != 0; }
    // "WAV, 32-bit float", "FLAC, 24-bit".
    std::string Describe() const;
};

namespace SoundFileFormats
{

// The most bytes of samples a WAV file's 32-bit sizes can count, with room for its header.
constexpr uint64_t kWavDataLimit = 0xFFFFFFFFu - 0x10000u;

// "WAV", "AIFF", "FLAC", "CAF"; "?" for another container.
const char* ContainerName(int format);
// libsndfile's sample format for 16, 24 or 32-bit integer samples, or float for 0.
int SubFormat(int bits);
int BytesPerSample(int bits);
// The container libsndfile writes: WAV as the common readers take it, plain for float samples and for
// one or two channels of integer samples, extensible (with its channel mask) for more channels of integer
// samples, RF64 when the samples would not fit in a WAV file's sizes. Extensible float draws a warning
// from readers that look for one more extension after it.
int ChooseContainer(const CSoundFileFormat& format, int channels);

} // namespace SoundFileFormats

} // namespace Zindel::Host
