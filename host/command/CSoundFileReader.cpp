// Reading sound files with libsndfile.
#include "host/command/CSoundFileReader.h"

#include <sys/stat.h>

namespace Zindel::Host
{

namespace
{

std::string FormatName(int format)
{
    SF_FORMAT_INFO info{};
    info.format = format;
    return sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name ? info.name : "?";
}

} // namespace

CSoundFileReader::~CSoundFileReader()
{
    if (m_file)
    {
        sf_close(m_file);
    }
}

bool CSoundFileReader::Open(const std::string& path, std::string& error)
{
    if (m_file)
    {
        sf_close(m_file);
    }
    m_file = nullptr;
    m_info = SF_INFO{};
    m_path = path;
    struct stat status
    {
    };
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0)
    {
        error = "\"" + path + "\" is empty";
        return false;
    }
    m_file = sf_open(path.c_str(), SFM_READ, &m_info);
    if (!m_file)
    {
        error = "cannot read \"" + path + "\" as sound: " + sf_strerror(nullptr);
        return false;
    }
    if (m_info.channels <= 0 || m_info.samplerate <= 0)
    {
        error = "\"" + path + "\" has no channels or no sample rate";
        return false;
    }
    if (m_info.frames <= 0)
    {
        error = "\"" + path + "\" holds no audio frames";
        return false;
    }
    return true;
}

std::string CSoundFileReader::DescribeFormat() const
{
    return FormatName(m_info.format & SF_FORMAT_TYPEMASK) + ", " +
           FormatName(m_info.format & SF_FORMAT_SUBMASK);
}

int64_t CSoundFileReader::Read(float* interleaved, int64_t frames, std::string& error)
{
    if (!m_file)
    {
        error = "\"" + m_path + "\" is not open";
        return -1;
    }
    const sf_count_t read = sf_readf_float(m_file, interleaved, frames);
    if (read < 0 || sf_error(m_file) != SF_ERR_NO_ERROR)
    {
        error = "cannot read \"" + m_path + "\": " + sf_strerror(m_file);
        return -1;
    }
    return read;
}

} // namespace Zindel::Host
