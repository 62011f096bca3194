// A sound file opened for reading, delivering interleaved float frames: a plain WAV file read directly,
// any other through libsndfile.
#pragma once

#include "host/command/PlainWav.h"
#include "host/command/SoundFileLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zindel::Host
{

class CSoundFileReader
{
public:
    // The path that stands for standard input.
    static constexpr const char* kStandardStream = "-";

    CSoundFileReader() = default;
    CSoundFileReader(const CSoundFileReader&) = delete;
    CSoundFileReader& operator=(const CSoundFileReader&) = delete;
    ~CSoundFileReader();

    // Fails, with a message naming the file, for a missing, empty or unreadable file, one that is not
    // sound, and one without a single frame. "-" reads standard input to its end first, as a pipe or a
    // device is read, so that a WAV file's chunks are walked before libsndfile reads it.
    bool Open(const std::string& path, std::string& error);

    int GetChannels() const { return m_info.channels; }
    int GetSampleRate() const { return m_info.samplerate; }
    int64_t GetFrames() const { return m_info.frames; }
    // The container and sample format, as libsndfile names them ("WAV (Microsoft), Signed 16 bit PCM").
    std::string DescribeFormat() const;

    // Reads up to `frames` frames of GetChannels() samples each; returns the count read (0 at the end) or
    // -1 with a message in `error`. A compressed file whose last frame breaks off ends there.
    int64_t Read(float* interleaved, int64_t frames, std::string& error);

    // Once read to its end: empty, or that the file holds fewer frames than its header names ("input
    // "in.wav" is cut short: it holds 2489 of the 4800 frames its header names").
    std::string DescribeShortfall() const;

    // Empty, or that bytes after the samples are not a chunk and are not read ("input "in.wav": 244 bytes
    // after its samples, from byte 244 on, are not a chunk and are not read").
    std::string DescribeStray() const;

    // Empty, or that a damaged list of a file read here is passed over ("input "in.wav": its LIST chunk at
    // byte 52 is damaged: ...; the samples are read, the list is not").
    std::string DescribeSkippedList() const;

    // The samples are stored as floating point, which can hold NaN and infinities.
    bool HoldsFloatSamples() const;

private:
    void Close();
    // Opens the file at `path` (null: standard input) as m_descriptor, a regular file of `length` bytes:
    // standard input, a pipe or a device is first copied into an unnamed temporary file.
    bool OpenRegular(const char* path, uint64_t& length, std::string& error);
    // Walks the chunks of a WAV file of `length` bytes: false with a message for a header that cannot be;
    // true otherwise, with m_plain set when the file is a plain WAV file read here, its format and frames
    // then known.
    bool InspectWav(uint64_t length, std::string& error);
    int64_t ReadPlainWav(float* interleaved, int64_t frames, std::string& error);
    // Reads the size of the WAV or AIFF sample chunk from the header of a file of `length` bytes; false
    // with a message when the header names no frames though sound follows it.
    bool ReadNamedFrames(uint64_t length, std::string& error);

    // The path in quotes, or "standard input".
    std::string m_name;
    // Loaded only for the files that are not plain WAV.
    const SSoundFileLibrary* m_library = nullptr;
    SNDFILE* m_file = nullptr;
    // A plain WAV file's samples, read here; its bytes of one read.
    bool m_plain = false;
    PlainWav::SLayout m_layout;
    std::vector<unsigned char> m_bytes;
    // What the walk over a WAV file's chunks found: its sample chunk, and where bytes that are not a
    // chunk follow its samples.
    PlainWav::SInspection m_inspection;
    // The file, or the temporary copy of standard input.
    int m_descriptor = -1;
    SF_INFO m_info{};
    // The frames the header names, where the file can say so, else libsndfile's count.
    int64_t m_namedFrames = 0;
    int64_t m_framesRead = 0;
};

} // namespace Zindel::Host
