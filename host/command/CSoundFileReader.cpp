// Reading sound files with libsndfile.
#include "host/command/CSoundFileReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// Standard input copied whole into an unnamed temporary file, so that it can be read like any file (its
// length known, its header read back); -1 with a message in `error`.
int CopyStandardInput(std::string& error)
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/halvex-host-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
    {
        error = "cannot create a temporary file for standard input: " + std::string(std::strerror(errno));
        return -1;
    }
    unlink(pattern.c_str());
    std::vector<char> buffer(1 << 16);
    for (;;)
    {
        const ssize_t read = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR)
        {
            continue;
        }
        if (read <= 0)
        {
            if (read < 0)
            {
                error = "cannot read standard input: " + std::string(std::strerror(errno));
                close(descriptor);
                return -1;
            }
            break;
        }
        for (ssize_t done = 0; done < read;)
        {
            const ssize_t written =
                ::write(descriptor, buffer.data() + done, static_cast<size_t>(read - done));
            if (written < 0 && errno == EINTR)
            {
                continue;
            }
            if (written <= 0)
            {
                error =
                    "cannot keep standard input in a temporary file: " + std::string(std::strerror(errno));
                close(descriptor);
                return -1;
            }
            done += written;
        }
    }
    if (lseek(descriptor, 0, SEEK_SET) != 0)
    {
        error = "cannot read back standard input: " + std::string(std::strerror(errno));
        close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

CSoundFileReader::~CSoundFileReader()
{
    Close();
}

void CSoundFileReader::Close()
{
    if (m_file)
    {
        sf_close(m_file);
    }
    m_file = nullptr;
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
    m_descriptor = -1;
}

bool CSoundFileReader::Open(const std::string& path, std::string& error)
{
    Close();
    m_info = SF_INFO{};
    const bool standard = path == kStandardStream;
    m_name = standard ? "standard input" : "\"" + path + "\"";
    const std::string& name = m_name;
    if (standard)
    {
        const int descriptor = CopyStandardInput(error);
        if (descriptor < 0)
        {
            return false;
        }
        struct stat status
        {
        };
        if (fstat(descriptor, &status) == 0 && status.st_size == 0)
        {
            close(descriptor);
            error = "standard input is empty";
            return false;
        }
        m_descriptor = descriptor;
        m_file = sf_open_fd(descriptor, SFM_READ, &m_info, SF_FALSE);
    }
    else
    {
        struct stat status
        {
        };
        if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0)
        {
            error = name + " is empty";
            return false;
        }
        m_file = sf_open(path.c_str(), SFM_READ, &m_info);
    }
    if (!m_file)
    {
        error = "cannot read " + name + " as sound: " + sf_strerror(nullptr);
        return false;
    }
    if (m_info.channels <= 0 || m_info.samplerate <= 0)
    {
        error = name + " has no channels or no sample rate";
        return false;
    }
    if (m_info.frames <= 0)
    {
        error = name + " holds no audio frames";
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
        error = m_name + " is not open";
        return -1;
    }
    const sf_count_t read = sf_readf_float(m_file, interleaved, frames);
    if (read < 0 || sf_error(m_file) != SF_ERR_NO_ERROR)
    {
        error = "cannot read " + m_name + ": " + sf_strerror(m_file);
        return -1;
    }
    return read;
}

} // namespace Zindel::Host
