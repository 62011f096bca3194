// Writing sound files: plain float WAV directly, the others with libsndfile.
#include "host/command/CSoundFileWriter.h"
#include "host/command/Interruption.h"
#include "host/command/PlainWav.h"
#include "host/command/SoundFileError.h"
#include "host/command/SoundFileFormats.h"
#include "host/command/UnnamedFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace Zindel::Host
{

namespace
{

constexpr uint32_t kDitherSeed = 0x9E3779B9u;

// The largest of the samples' magnitudes as bits: compared as integers, the bits of magnitudes are in the
// order of their values, with NaNs above infinity. Eight running maxima that do not wait for each other,
// each kept without a branch.
uint32_t LargestMagnitudeBits(const float* samples, size_t count)
{
    constexpr size_t kLanes = 8;
    int32_t lanes[kLanes] = {};
    size_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        for (size_t lane = 0; lane < kLanes; ++lane)
        {
            int32_t bits = 0;
            std::memcpy(&bits, samples + i + lane, sizeof bits);
            bits &= 0x7FFFFFFF;
            lanes[lane] = bits > lanes[lane] ? bits : lanes[lane];
        }
    }
    int32_t largest = 0;
    for (; i < count; ++i)
    {
        int32_t bits = 0;
        std::memcpy(&bits, samples + i, sizeof bits);
        bits &= 0x7FFFFFFF;
        largest = bits > largest ? bits : largest;
    }
    for (const int32_t lane : lanes)
    {
        largest = lane > largest ? lane : largest;
    }
    return static_cast<uint32_t>(largest);
}

// The largest of `peak` and the float samples' magnitudes; NaNs are passed over and counted into `nans`,
// in a second pass over only the writes that hold one. Integer samples take both as they are converted.
float LargestMagnitude(const float* samples, size_t count, float peak, int64_t& nans)
{
    constexpr uint32_t kInfinityBits = 0x7F800000u;
    const uint32_t bits = LargestMagnitudeBits(samples, count);
    if (bits <= kInfinityBits)
    {
        float largest = 0.0f;
        std::memcpy(&largest, &bits, sizeof largest);
        return largest > peak ? largest : peak;
    }
    for (size_t i = 0; i < count; ++i)
    {
        const float magnitude = std::fabs(samples[i]);
        nans += magnitude != magnitude ? 1 : 0;
        peak = magnitude > peak ? magnitude : peak;
    }
    return peak;
}

// Writes all `size` bytes; false with errno set.
bool WriteAll(int descriptor, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            errno = written == 0 ? EIO : errno;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

using namespace SoundFileFormats;

CSoundFileWriter::~CSoundFileWriter()
{
    Close();
}

void CSoundFileWriter::Close()
{
    if (m_sound)
    {
        m_library->close(m_sound);
    }
    m_sound = nullptr;
    m_open = false;
    if (m_streamFile >= 0)
    {
        close(m_streamFile);
    }
    m_streamFile = -1;
}

bool CSoundFileWriter::Create(const std::string& path, int sampleRate, int channels, std::string& error)
{
    return Create(path, sampleRate, channels, CSoundFileFormat{}, error);
}

bool CSoundFileWriter::Create(const std::string& path, int sampleRate, int channels,
                              const CSoundFileFormat& format, std::string& error)
{
    Close();
    m_file.Discard();
    m_format = format;
    m_channels = channels;
    m_peak = 0.0;
    m_nans = 0;
    m_written = 0;
    m_clipped = 0;
    m_ditherState = kDitherSeed;
    int descriptor = -1;
    if (path == kStandardStream)
    {
        m_name = "standard output";
        m_streamFile = CreateUnnamedFile();
        if (m_streamFile < 0)
        {
            error =
                "cannot create a temporary file for standard output: " + std::string(std::strerror(errno));
            return false;
        }
        descriptor = m_streamFile;
    }
    else
    {
        m_name = "\"" + path + "\"";
        if (!m_file.Create(path, error))
        {
            return false;
        }
        descriptor = m_file.GetDescriptor();
    }
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = ChooseContainer(format, channels) | SubFormat(format.bits);
    m_container = info.format & SF_FORMAT_TYPEMASK;
    m_plainFloatWav = m_container == SF_FORMAT_WAV && !format.IsFixedPoint();
    m_dataBytes = 0;
    if (m_plainFloatWav)
    {
        // The samples go after the header's room; the header is written once, complete, at the end.
        const off_t headerSize =
            static_cast<off_t>(PlainWav::MakeFloatHeader(sampleRate, channels, 0).size());
        if (lseek(descriptor, headerSize, SEEK_SET) != headerSize)
        {
            error = "cannot write " + m_name + ": " + std::strerror(errno);
            Close();
            m_file.Discard();
            return false;
        }
        m_sampleRate = sampleRate;
        m_open = true;
        return true;
    }
    m_library = LoadSoundFileLibrary(error);
    if (m_library)
    {
        // The library's calls cannot be stopped; a signal inside one ends the command at once.
        const CAbandonableCall abandonable;
        m_sound = m_library->open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    }
    if (!m_sound)
    {
        error = "cannot write " + m_name + ": " +
                (m_library ? DescribeSoundFileError(m_library->strerror(nullptr)) : error);
        Close();
        m_file.Discard();
        return false;
    }
    // Readers that find a peak chunk scale float samples by it, so that the file would play at another
    // level than its samples say.
    m_library->command(m_sound, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    m_open = true;
    return true;
}

double CSoundFileWriter::NextDither()
{
    // Two uniform values from a 32-bit xorshift generator; their difference is triangular.
    double sum = 0.0;
    for (int i = 0; i < 2; ++i)
    {
        m_ditherState ^= m_ditherState << 13;
        m_ditherState ^= m_ditherState >> 17;
        m_ditherState ^= m_ditherState << 5;
        sum += (i == 0 ? 1.0 : -1.0) * static_cast<double>(m_ditherState >> 8) / 16777216.0;
    }
    return sum;
}

bool CSoundFileWriter::Write(const float* interleaved, int64_t frames, std::string& error)
{
    if (!m_open)
    {
        error = "cannot write " + m_name + ": the file is not open";
        return false;
    }
    const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(m_channels);
    if (m_container != SF_FORMAT_RF64 && m_container != SF_FORMAT_CAF && m_container != SF_FORMAT_FLAC)
    {
        m_dataBytes += static_cast<uint64_t>(total) * static_cast<uint64_t>(BytesPerSample(m_format.bits));
        if (m_dataBytes > kWavDataLimit)
        {
            error = "cannot write " + m_name + ": " + ContainerName(m_format.container) +
                    " files hold at most 4 GiB of samples (CAF holds more)";
            return false;
        }
    }
    m_written += static_cast<int64_t>(total);
    // The peak so far came from a sample, so it is a float exactly.
    float peak = static_cast<float>(m_peak);
    if (!m_format.IsFixedPoint())
    {
        m_peak = LargestMagnitude(interleaved, total, peak, m_nans);
    }
    if (m_plainFloatWav)
    {
        // Little-endian floats, as the machine holds them.
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the samples are written as held");
        if (!WriteAll(GetDescriptor(), interleaved, total * sizeof(float)))
        {
            error = "cannot write " + m_name + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    sf_count_t written = 0;
    if (!m_format.IsFixedPoint())
    {
        const CAbandonableCall abandonable;
        written = m_library->writef_float(m_sound, interleaved, frames);
    }
    else
    {
        // Scaled to the format's steps, then placed in the high bits of an int, which libsndfile shifts
        // back down without rounding. The peak and the NaNs are taken on the way.
        const int shift = 32 - m_format.bits;
        const double scale = std::ldexp(1.0, m_format.bits - 1);
        const double highest = scale - 1.0;
        m_converted.resize(total);
        for (size_t i = 0; i < total; ++i)
        {
            const bool isNaN = std::isnan(interleaved[i]);
            m_nans += isNaN ? 1 : 0;
            const float magnitude = isNaN ? 0.0f : std::fabs(interleaved[i]);
            peak = magnitude > peak ? magnitude : peak;
            const double sample = isNaN ? 0.0 : static_cast<double>(interleaved[i]);
            double level = std::nearbyint(sample * scale + (m_format.bits == 16 ? NextDither() : 0.0));
            if (level > highest || level < -scale)
            {
                level = level > highest ? highest : -scale;
                ++m_clipped;
            }
            m_converted[i] = static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(level)) << shift);
        }
        m_peak = peak;
        const CAbandonableCall abandonable;
        written = m_library->writef_int(m_sound, m_converted.data(), frames);
    }
    if (written != frames)
    {
        error = "cannot write " + m_name + ": " + DescribeSoundFileError(m_library->strerror(m_sound));
        return false;
    }
    return true;
}

bool CSoundFileWriter::CopyToStandardOutput(std::string& error)
{
    if (lseek(m_streamFile, 0, SEEK_SET) != 0)
    {
        error = "cannot read back the stream for standard output: " + std::string(std::strerror(errno));
        return false;
    }
    std::vector<char> buffer(1 << 16);
    for (;;)
    {
        const ssize_t read = ::read(m_streamFile, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR)
        {
            continue;
        }
        if (read < 0)
        {
            error = "cannot read back the stream for standard output: " + std::string(std::strerror(errno));
            return false;
        }
        if (read == 0)
        {
            return true;
        }
        if (!WriteAll(STDOUT_FILENO, buffer.data(), static_cast<size_t>(read)))
        {
            error = "cannot write to standard output: " + std::string(std::strerror(errno));
            return false;
        }
    }
}

bool CSoundFileWriter::WriteFloatHeader(std::string& error)
{
    const std::vector<unsigned char> header =
        PlainWav::MakeFloatHeader(m_sampleRate, m_channels, m_dataBytes);
    if (pwrite(GetDescriptor(), header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
    {
        error = "cannot complete " + m_name + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool CSoundFileWriter::Commit(std::string& error)
{
    if (!m_open)
    {
        error = "cannot complete " + m_name + ": the file is not open";
        return false;
    }
    m_open = false;
    if (m_sound)
    {
        // Closing writes the header's final sizes.
        int status = 0;
        {
            const CAbandonableCall abandonable;
            status = m_library->close(m_sound);
        }
        m_sound = nullptr;
        if (status != 0)
        {
            error =
                "cannot complete " + m_name + ": " + DescribeSoundFileError(m_library->error_number(status));
            Close();
            m_file.Discard();
            return false;
        }
    }
    else if (!WriteFloatHeader(error))
    {
        Close();
        m_file.Discard();
        return false;
    }
    if (m_streamFile >= 0)
    {
        // A reader of the stream that never reads must not keep the command from a signal.
        const CAbandonableCall abandonable;
        const bool copied = CopyToStandardOutput(error);
        Close();
        return copied;
    }
    return m_file.Commit(error);
}

} // namespace Zindel::Host
