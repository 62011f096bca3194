// Reading sound files: plain WAV directly, the others with libsndfile.
#include "host/command/CSoundFileReader.h"
#include "host/command/Interruption.h"
#include "host/command/SoundFileError.h"
#include "host/command/UnnamedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Zindel::Host
{

namespace
{

// The names libsndfile gives the formats read here, so that a file is described the same whichever reads it.
const char* PlainFormatName(int format)
{
    // Given a single type or subtype value, never the two combined.
    switch (format)
    {
    case SF_FORMAT_WAV:
        return "WAV (Microsoft)";
    case SF_FORMAT_WAVEX:
        return "WAVEX (Microsoft)";
    case SF_FORMAT_PCM_16:
        return "Signed 16 bit PCM";
    case SF_FORMAT_PCM_24:
        return "Signed 24 bit PCM";
    case SF_FORMAT_PCM_32:
        return "Signed 32 bit PCM";
    case SF_FORMAT_FLOAT:
        return "32 bit float";
    default:
        return "?";
    }
}

// With no library loaded the fixed names are used; otherwise the library is asked for the format's
// name, and "?" stands in when the query fails or gives no name.
std::string FormatName(const SSoundFileLibrary* library, int format)
{
    if (library == nullptr)
    {
        return PlainFormatName(format);
    }
    SF_FORMAT_INFO info{};
    info.format = format;
    return library->command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name ? info.name
                                                                                                : "?";
}

// The most bytes of one plain WAV read.
constexpr size_t kPlainReadBytes = 1 << 18;

// The bytes of one frame's sample, for the sample formats stored uncompressed; 0 for the others.
int BytesPerSample(int format)
{
    // Only the subtype bits count. Compressed and unknown subtypes give 0, which stops the
    // header's frame count from being used.
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 4;
    case SF_FORMAT_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

// AIFF sizes are big-endian.
uint32_t ReadSize(const unsigned char* bytes)
{
    // Byte 0 is the most significant: 00 00 01 00 reads as 256.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        value |= static_cast<uint32_t>(bytes[3 - i]) << (8 * i);
    }
    return value;
}

// Where the sample chunk's bytes start and how many it names, found by walking the chunks' headers.
struct CSampleChunk
{
    uint64_t start = 0;
    uint64_t size = 0;
};

// An AIFF file's sound data chunk.
bool FindSampleChunk(int descriptor, CSampleChunk& chunk)
{
    unsigned char header[12];
    // Starts after the 12-byte FORM header and stops at the end of the file or a short read. At
    // least the 8-byte id and size are needed.
    for (uint64_t at = 12; pread(descriptor, header, sizeof header, static_cast<off_t>(at)) >= 8;)
    {
        const uint32_t size = ReadSize(header + 4);
        if (std::memcmp(header, "SSND", 4) == 0)
        {
            // A sound data chunk starts with its offset and block size.
            const uint64_t skipped = 8 + uint64_t{ReadSize(header + 8)};
            chunk.start = at + 8 + skipped;
            chunk.size = size > skipped ? size - skipped : 0;
            return true;
        }
        // Chunks of odd size are followed by one pad byte, which is added to reach the next
        // header.
        at += 8 + static_cast<uint64_t>(size) + (size & 1);
    }
    return false;
}

// Sizes that writers which cannot go back to a header put there for "unknown": the file holds what it
// holds.
bool IsUnknownSize(uint64_t size)
{
    return size >= 0x7FFFF000u;
}

} // namespace

CSoundFileReader::~CSoundFileReader()
{
    Close();
}

void CSoundFileReader::Close()
{
    // The library's handle is closed before the descriptor it reads. Every field is reset, so
    // Close may run twice, and Open and the destructor both call it.
    if (m_file)
    {
        m_library->close(m_file);
    }
    m_file = nullptr;
    m_plain = false;
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
    m_descriptor = -1;
}

bool CSoundFileReader::Open(const std::string& path, std::string& error)
{
    // Clears what a previous Open left, so the reader can be reused.
    Close();
    m_info = SF_INFO{};
    m_framesRead = 0;
    const bool standard = path == kStandardStream;
    m_name = standard ? "standard input" : "\"" + path + "\"";
    const std::string& name = m_name;
    uint64_t length = 0;
    if (!OpenRegular(standard ? nullptr : path.c_str(), length, error))
    {
        Close();
        return false;
    }
    if (length == 0)
    {
        error = name + " is empty";
        Close();
        return false;
    }
    // Close has cleared m_plain when the inspection fails, so this returns false with the message
    // then, and true for a plain WAV file read without libsndfile. Any other file falls through to
    // the library.
    if (!InspectWav(length, error) || m_plain)
    {
        return m_plain;
    }
    // Loaded only now, so plain WAV files never need the library.
    m_library = LoadSoundFileLibrary(error);
    if (!m_library)
    {
        error = "cannot read " + name + " as sound: " + error;
        Close();
        return false;
    }
    {
        // Some files send the library round a loop it never leaves; the walk refuses those it knows.
        const CAbandonableCall abandonable;
        // SF_FALSE leaves the descriptor open when the library closes the file; Close closes it
        // separately.
        m_file = m_library->open_fd(m_descriptor, SFM_READ, &m_info, SF_FALSE);
    }
    if (!m_file)
    {
        error = "cannot read " + name + " as sound: " + DescribeSoundFileError(m_library->strerror(nullptr));
        Close();
        return false;
    }
    if (m_info.channels <= 0 || m_info.samplerate <= 0)
    {
        error = name + " has no channels or no sample rate";
        return false;
    }
    if (!ReadNamedFrames(length, error))
    {
        return false;
    }
    // Checked after ReadNamedFrames, which may already have given a more precise message.
    if (m_info.frames <= 0)
    {
        error = name + " holds no audio frames";
        return false;
    }
    return true;
}

bool CSoundFileReader::OpenRegular(const char* path, uint64_t& length, std::string& error)
{
    int source = STDIN_FILENO;
    if (path != nullptr)
    {
        // Opening a pipe waits for its writer.
        const CAbandonableCall abandonable;
        // O_CLOEXEC keeps the descriptor from leaking into child processes.
        source = open(path, O_RDONLY | O_CLOEXEC);
        if (source < 0)
        {
            error = "cannot read " + m_name + " as sound: " + std::strerror(errno);
            return false;
        }
    }
    struct stat status
    {
    };
    // A regular file is read in place and its length taken from fstat. Standard input is always
    // copied, even when it is redirected from a regular file.
    if (path != nullptr && fstat(source, &status) == 0 && S_ISREG(status.st_mode))
    {
        m_descriptor = source;
        length = static_cast<uint64_t>(status.st_size);
        return true;
    }
    // Pipes, devices and standard input cannot be read at chosen offsets, so they are copied whole
    // first. Only a descriptor opened here is closed; standard input stays open.
    m_descriptor = CopyToUnnamedFile(source, m_name, error);
    if (path != nullptr)
    {
        close(source);
    }
    if (m_descriptor < 0)
    {
        return false;
    }
    // The copy's size is the length, learned only once the copy is complete.
    if (fstat(m_descriptor, &status) != 0)
    {
        error = "cannot read back " + m_name + ": " + std::strerror(errno);
        return false;
    }
    length = static_cast<uint64_t>(status.st_size);
    return true;
}

bool CSoundFileReader::InspectWav(uint64_t length, std::string& error)
{
    // Reset first, so a failed walk leaves no findings from the last file.
    m_inspection = PlainWav::SInspection{};
    const PlainWav::SInspection inspection = PlainWav::Inspect(
        [this](uint64_t at, unsigned char* bytes, size_t count)
        {
            // Read errors and the end of the file both come back as zero bytes.
            const ssize_t read = pread(m_descriptor, bytes, count, static_cast<off_t>(at));
            return read > 0 ? static_cast<size_t>(read) : size_t{0};
        },
        length);
    if (!inspection.fault.empty())
    {
        error = "cannot read " + m_name + " as sound: " + inspection.fault;
        Close();
        return false;
    }
    m_inspection = inspection;
    // Not a plain WAV file: m_plain stays false and libsndfile decides what the file is.
    if (!inspection.plain)
    {
        return true;
    }
    m_layout = inspection.layout;
    m_plain = true;
    m_info.channels = m_layout.channels;
    m_info.samplerate = m_layout.sampleRate;
    m_info.frames = m_layout.GetFrames();
    // Any integer width other than 16 or 24 is named as 32-bit PCM.
    const int sampleFormat = m_layout.isFloat      ? SF_FORMAT_FLOAT
                             : m_layout.bits == 16 ? SF_FORMAT_PCM_16
                             : m_layout.bits == 24 ? SF_FORMAT_PCM_24
                                                   : SF_FORMAT_PCM_32;
    m_info.format = (m_layout.extensible ? SF_FORMAT_WAVEX : SF_FORMAT_WAV) | sampleFormat;
    // The header's count and the frames to read agree here, since the layout alone gives both.
    m_namedFrames = m_info.frames;
    return true;
}

int64_t CSoundFileReader::ReadPlainWav(float* interleaved, int64_t frames, std::string& error)
{
    const int64_t frameBytes = m_layout.GetFrameBytes();
    int64_t done = 0;
    while (done < frames && m_framesRead < m_info.frames)
    {
        // The smallest of what is asked, what remains in the file, and what fits in 256 KiB (at
        // least one frame). A stereo 24-bit file has 6-byte frames and reads up to 43690 frames at
        // a time.
        const int64_t wanted =
            std::min({frames - done, m_info.frames - m_framesRead,
                      std::max<int64_t>(1, static_cast<int64_t>(kPlainReadBytes) / frameBytes)});
        // Float samples are read straight into place; integers are read first, then converted.
        float* const into = interleaved + done * m_info.channels;
        const size_t bytes = static_cast<size_t>(wanted * frameBytes);
        if (!m_layout.isFloat)
        {
            m_bytes.resize(bytes);
        }
        // The offset comes from the frames already read, so each read continues where the last one
        // stopped.
        const off_t at =
            static_cast<off_t>(m_layout.dataStart + static_cast<uint64_t>(m_framesRead * frameBytes));
        const ssize_t read =
            pread(m_descriptor, m_layout.isFloat ? static_cast<void*>(into) : m_bytes.data(), bytes, at);
        // A read cut short by a signal is simply repeated.
        if (read < 0 && errno == EINTR)
        {
            continue;
        }
        if (read < 0)
        {
            error = "cannot read " + m_name + ": " + std::strerror(errno);
            return -1;
        }
        // A file cut while it is read ends at its last whole frame.
        const int64_t got = read / frameBytes;
        if (got == 0)
        {
            break;
        }
        if (!m_layout.isFloat)
        {
            // Integer samples are converted from the scratch buffer into the caller's array; float
            // samples already landed there.
            PlainWav::Decode(m_layout, m_bytes.data(), static_cast<size_t>(got * m_info.channels), into);
        }
        done += got;
        m_framesRead += got;
    }
    return done;
}

bool CSoundFileReader::ReadNamedFrames(uint64_t length, std::string& error)
{
    // libsndfile counts the frames a WAV or AIFF file holds, whatever its header names.
    m_namedFrames = m_info.frames;
    const int type = m_info.format & SF_FORMAT_TYPEMASK;
    const int bytes = BytesPerSample(m_info.format) * m_info.channels;
    const bool wav = type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX;
    // Only uncompressed WAV and AIFF samples let a byte count be turned into frames; every other
    // file keeps libsndfile's count.
    if ((!wav && type != SF_FORMAT_AIFF) || bytes == 0)
    {
        return true;
    }
    // The walk over a WAV file's chunks has already found its sample chunk.
    CSampleChunk chunk;
    if (wav)
    {
        chunk.start = m_inspection.layout.dataStart;
        chunk.size = m_inspection.layout.dataBytes;
    }
    // No sample chunk (a WAV start of 0, or none found in AIFF), or a size meaning "unknown",
    // keeps libsndfile's count.
    if ((wav ? chunk.start == 0 : !FindSampleChunk(m_descriptor, chunk)) || IsUnknownSize(chunk.size))
    {
        return true;
    }
    // A header naming no bytes, while at least one frame's bytes follow it, is refused. With
    // 16-bit stereo that is 4 bytes past the chunk start.
    if (chunk.size == 0 && length >= chunk.start + static_cast<uint64_t>(bytes))
    {
        error = m_name + " holds no audio frames by its header, though " +
                std::to_string(length - chunk.start) +
                " bytes follow it (a stream whose writer did not fill in its length?)";
        return false;
    }
    // The larger of the two counts, so a header naming more than the file holds shows up in
    // DescribeShortfall. A 19200-byte chunk of 4-byte frames names 4800.
    m_namedFrames =
        std::max<int64_t>(m_info.frames, static_cast<int64_t>(chunk.size / static_cast<uint64_t>(bytes)));
    return true;
}

std::string CSoundFileReader::DescribeFormat() const
{
    // Plain files use the fixed names, which match the library's, so a file is described the same
    // whichever reader opened it.
    const SSoundFileLibrary* library = m_plain ? nullptr : m_library;
    return FormatName(library, m_info.format & SF_FORMAT_TYPEMASK) + ", " +
           FormatName(library, m_info.format & SF_FORMAT_SUBMASK);
}

int64_t CSoundFileReader::Read(float* interleaved, int64_t frames, std::string& error)
{
    if (m_plain)
    {
        return ReadPlainWav(interleaved, frames, error);
    }
    if (!m_file)
    {
        error = m_name + " is not open";
        return -1;
    }
    sf_count_t read = 0;
    {
        const CAbandonableCall abandonable;
        read = m_library->readf_float(m_file, interleaved, frames);
    }
    // A negative count or any error the library reports on the file counts as a failed read.
    if (read < 0 || m_library->error(m_file) != SF_ERR_NO_ERROR)
    {
        // The decoder loses its way in the last frame of a file that breaks off; what came before stands,
        // and the shortfall is told.
        const int64_t kept = std::max<int64_t>(read, 0);
        // Only FLAC that stops short of the header's count is forgiven: the frames before the
        // break are returned and counted, and the gap is later told by DescribeShortfall.
        if ((m_info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC && m_framesRead + kept < m_namedFrames)
        {
            m_framesRead += kept;
            return kept;
        }
        error = "cannot read " + m_name + ": " + DescribeSoundFileError(m_library->strerror(m_file));
        return -1;
    }
    m_framesRead += read;
    return read;
}

std::string CSoundFileReader::DescribeShortfall() const
{
    // Meaningful only once the file has been read to its end; before that every file looks short.
    if (m_framesRead >= m_namedFrames)
    {
        return "";
    }
    // The "input " prefix is left off for standard input, whose name already says what it is.
    return (m_name == "standard input" ? "" : "input ") + m_name + " is cut short: it holds " +
           std::to_string(m_framesRead) + " of the " + std::to_string(m_namedFrames) +
           " frames its header names";
}

std::string CSoundFileReader::DescribeStray() const
{
    if (m_inspection.strayBytes == 0)
    {
        return "";
    }
    // Singular for exactly one byte.
    const std::string bytes =
        std::to_string(m_inspection.strayBytes) + (m_inspection.strayBytes == 1 ? " byte" : " bytes");
    return (m_name == "standard input" ? "" : "input ") + m_name + ": " + bytes +
           " after its samples, from byte " + std::to_string(m_inspection.strayStart) +
           " on, are not a chunk and are not read";
}

std::string CSoundFileReader::DescribeSkippedList() const
{
    // List damage is reported only for plain files, the ones whose list the walk here passed over.
    if (!m_plain || m_inspection.listDamage.empty())
    {
        return "";
    }
    return (m_name == "standard input" ? "" : "input ") + m_name + ": " + m_inspection.listDamage +
           "; the samples are read, the list is not";
}

bool CSoundFileReader::HoldsFloatSamples() const
{
    // Only the subtype matters: float and double samples can hold values that integer samples
    // cannot.
    const int format = m_info.format & SF_FORMAT_SUBMASK;
    return format == SF_FORMAT_FLOAT || format == SF_FORMAT_DOUBLE;
}

} // namespace Zindel::Host
