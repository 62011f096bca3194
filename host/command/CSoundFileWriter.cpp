// Writing 32-bit float WAV files with libsndfile.
#include "host/command/CSoundFileWriter.h"

namespace Zindel::Host
{

CSoundFileWriter::~CSoundFileWriter()
{
    Close();
}

void CSoundFileWriter::Close()
{
    if (m_sound)
    {
        sf_close(m_sound);
    }
    m_sound = nullptr;
}

bool CSoundFileWriter::Create(const std::string& path, int sampleRate, int channels, std::string& error)
{
    Close();
    m_file.Discard();
    if (!m_file.Create(path, error))
    {
        return false;
    }
    // RF64 that turns itself back into plain WAV when it ends below 4 GiB: long renders still fit.
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_RF64 | SF_FORMAT_FLOAT;
    m_sound = sf_open_fd(m_file.GetDescriptor(), SFM_WRITE, &info, SF_FALSE);
    if (!m_sound)
    {
        error = "cannot write \"" + path + "\": " + sf_strerror(nullptr);
        m_file.Discard();
        return false;
    }
    sf_command(m_sound, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    return true;
}

bool CSoundFileWriter::Write(const float* interleaved, int64_t frames, std::string& error)
{
    if (!m_sound)
    {
        error = "cannot write \"" + m_file.GetPath() + "\": the file is not open";
        return false;
    }
    if (sf_writef_float(m_sound, interleaved, frames) != frames)
    {
        error = "cannot write \"" + m_file.GetPath() + "\": " + sf_strerror(m_sound);
        return false;
    }
    return true;
}

bool CSoundFileWriter::Commit(std::string& error)
{
    if (!m_sound)
    {
        error = "cannot complete \"" + m_file.GetPath() + "\": the file is not open";
        return false;
    }
    // Closing writes the header's final sizes.
    const int status = sf_close(m_sound);
    m_sound = nullptr;
    if (status != 0)
    {
        error = "cannot complete \"" + m_file.GetPath() + "\": " + sf_error_number(status);
        m_file.Discard();
        return false;
    }
    return m_file.Commit(error);
}

} // namespace Zindel::Host
