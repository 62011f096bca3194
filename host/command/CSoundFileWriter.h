// A sound file written under a temporary name and renamed when complete, in the container its name's
// extension asks for and a chosen sample format, or a WAV stream to standard output: a plain float WAV
// file written directly, any other through libsndfile.
#pragma once

#include "host/command/CPendingFile.h"
#include "host/command/SoundFileFormats.h"
#include "host/command/SoundFileLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zindel::Host
{

class CSoundFileWriter
{
public:
    // The path that stands for standard output.
    static constexpr const char* kStandardStream = "-";

    CSoundFileWriter() = default;
    CSoundFileWriter(const CSoundFileWriter&) = delete;
    CSoundFileWriter& operator=(const CSoundFileWriter&) = delete;
    // Discards an uncommitted file.
    ~CSoundFileWriter();

    // The format for `path`'s extension (wav; aiff or aif; flac; caf; "-" is WAV) and `bits` ("16", "24",
    // "32", "float", or empty for the container's default: float, but 24 for FLAC). False with a
    // one-line message for an unknown extension or a sample format the container does not hold.
    static bool ChooseFormat(const std::string& path, const std::string& bits, CSoundFileFormat& format,
                             std::string& error);

    // A 32-bit float WAV file.
    bool Create(const std::string& path, int sampleRate, int channels, std::string& error);
    bool Create(const std::string& path, int sampleRate, int channels, const CSoundFileFormat& format,
                std::string& error);
    // Integer formats get the samples rounded, limited to full scale, and with 16 bits a triangular
    // dither of one step from a fixed seed, so that the same render writes the same file.
    bool Write(const float* interleaved, int64_t frames, std::string& error);
    // Completes the file and renames it to its path, or copies it to standard output. No format gets a
    // peak chunk: some readers scale float samples by it.
    bool Commit(std::string& error);

    // The largest magnitude written so far, before conversion; NaNs are passed over.
    double GetPeak() const { return m_peak; }
    // The samples written so far, and those of them that were NaN (an integer format holds them as 0).
    int64_t GetSampleCount() const { return m_written; }
    int64_t GetNaNCount() const { return m_nans; }
    // The samples that an integer format could not hold and that were limited to full scale.
    int64_t GetClippedCount() const { return m_clipped; }

private:
    void Close();
    bool CopyToStandardOutput(std::string& error);
    // The descriptor written: the unnamed stream file or the pending file.
    int GetDescriptor() const { return m_streamFile >= 0 ? m_streamFile : m_file.GetDescriptor(); }
    // The plain float WAV file's header, sized for what was written, in the room kept before the samples.
    bool WriteFloatHeader(std::string& error);
    // One triangular dither value in steps of the 16-bit format, from -1 to 1.
    double NextDither();

    CPendingFile m_file;
    // The unnamed file that holds a stream for standard output until it is complete, else -1.
    int m_streamFile = -1;
    std::string m_name;
    // Loaded only for the files not written here.
    const SSoundFileLibrary* m_library = nullptr;
    SNDFILE* m_sound = nullptr;
    CSoundFileFormat m_format;
    // What libsndfile writes: the format's container, or RF64 or extensible WAV for a WAV file.
    int m_container = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    // The file is a plain float WAV file, written here; its samples' bytes so far.
    bool m_plainFloatWav = false;
    bool m_open = false;
    uint64_t m_dataBytes = 0;
    std::vector<int> m_converted;
    double m_peak = 0.0;
    int64_t m_nans = 0;
    int64_t m_written = 0;
    int64_t m_clipped = 0;
    uint32_t m_ditherState = 0;
};

} // namespace Zindel::Host
