// A sound file opened for reading through libsndfile, delivering interleaved float frames.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>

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
    // sound, and one without a single frame. "-" reads standard input to its end first.
    bool Open(const std::string& path, std::string& error);

    int GetChannels() const { return m_info.channels; }
    int GetSampleRate() const { return m_info.samplerate; }
    int64_t GetFrames() const { return m_info.frames; }
    // The container and sample format, as libsndfile names them ("WAV (Microsoft), Signed 16 bit PCM").
    std::string DescribeFormat() const;

    // Reads up to `frames` frames of GetChannels() samples each; returns the count read (0 at the end) or
    // -1 with a message in `error`.
    int64_t Read(float* interleaved, int64_t frames, std::string& error);

private:
    void Close();

    // The path in quotes, or "standard input".
    std::string m_name;
    SNDFILE* m_file = nullptr;
    // The temporary copy of standard input, else -1.
    int m_descriptor = -1;
    SF_INFO m_info{};
};

} // namespace Zindel::Host
