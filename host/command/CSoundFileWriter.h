// A 32-bit float WAV file written through libsndfile under a temporary name and renamed when complete.
#pragma once

#include "host/command/CPendingFile.h"

#include <sndfile.h>

#include <cstdint>
#include <string>

namespace Zindel::Host
{

class CSoundFileWriter
{
public:
    CSoundFileWriter() = default;
    CSoundFileWriter(const CSoundFileWriter&) = delete;
    CSoundFileWriter& operator=(const CSoundFileWriter&) = delete;
    // Discards an uncommitted file.
    ~CSoundFileWriter();

    bool Create(const std::string& path, int sampleRate, int channels, std::string& error);
    bool Write(const float* interleaved, int64_t frames, std::string& error);
    // Completes the file and renames it to its path.
    bool Commit(std::string& error);

private:
    void Close();

    CPendingFile m_file;
    SNDFILE* m_sound = nullptr;
};

} // namespace Zindel::Host
