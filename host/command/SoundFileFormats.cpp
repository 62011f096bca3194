// The formats the command writes sound files in, and how an output's path and --bits choose one.
#include "host/command/SoundFileFormats.h"
#include "host/command/CSoundFileWriter.h"

#include <algorithm>
#include <cstdlib>

namespace Zindel::Host
{

namespace
{

// One output container: its lowercase extension, libsndfile's code and its name for messages;
// "aiff" and "aif" share the AIFF code.
struct CContainer
{
    const char* extension;
    int format;
    const char* name;
};

constexpr CContainer kContainers[] = {
    {"wav", SF_FORMAT_WAV, "WAV"},    {"aiff", SF_FORMAT_AIFF, "AIFF"}, {"aif", SF_FORMAT_AIFF, "AIFF"},
    {"flac", SF_FORMAT_FLAC, "FLAC"}, {"caf", SF_FORMAT_CAF, "CAF"},
};

// ASCII only: bytes outside A to Z, including UTF-8 bytes, pass through unchanged whatever the
// locale.
std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c)
                   { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

} // namespace

namespace SoundFileFormats
{

const char* ContainerName(int format)
{
    for (const CContainer& container : kContainers)
    {
        if (container.format == format)
        {
            return container.name;
        }
    }
    // Codes outside the table, such as the RF64 or WAVEX that ChooseContainer may answer, read
    // "?".
    return "?";
}

// Any other bits, 0 among them, choose float samples.
int SubFormat(int bits)
{
    switch (bits)
    {
    case 16:
        return SF_FORMAT_PCM_16;
    case 24:
        return SF_FORMAT_PCM_24;
    case 32:
        return SF_FORMAT_PCM_32;
    default:
        return SF_FORMAT_FLOAT;
    }
}

// 0 stands for 32-bit float, 4 bytes; 16 gives 2 and 24 gives 3.
int BytesPerSample(int bits)
{
    return bits == 0 ? 4 : bits / 8;
}

// Only a WAV choice is reconsidered; a negative frame count counts as 0 bytes. Stereo float at
// 600,000,000 frames is 4,800,000,000 bytes, past kWavDataLimit, so RF64.
int ChooseContainer(const CSoundFileFormat& format, int channels)
{
    if (format.container != SF_FORMAT_WAV)
    {
        return format.container;
    }
    const uint64_t bytes = static_cast<uint64_t>(std::max<int64_t>(format.frames, 0)) *
                           static_cast<uint64_t>(channels) *
                           static_cast<uint64_t>(BytesPerSample(format.bits));
    if (bytes > kWavDataLimit)
    {
        return SF_FORMAT_RF64;
    }
    return format.IsFixedPoint() && channels > 2 ? SF_FORMAT_WAVEX : SF_FORMAT_WAV;
}

} // namespace SoundFileFormats

using namespace SoundFileFormats;

std::string CSoundFileFormat::Describe() const
{
    return std::string(ContainerName(container)) + ", " +
           (bits == 0 ? std::string("32-bit float") : std::to_string(bits) + "-bit");
}

// Fills `format` from the output path's extension and --bits, or answers false with a one-line
// message in `error`. A standard-stream path keeps the default WAV container.
bool CSoundFileWriter::ChooseFormat(const std::string& path, const std::string& bits,
                                    CSoundFileFormat& format, std::string& error)
{
    format = CSoundFileFormat{};
    if (path != kStandardStream)
    {
        const size_t slash = path.find_last_of('/');
        const size_t dot = path.find_last_of('.');
        // A dot before the last slash belongs to a directory, so "out.d/render" has no extension.
        const std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                          ? ""
                                          : path.substr(dot + 1);
        const CContainer* found = nullptr;
        for (const CContainer& container : kContainers)
        {
            // Matched in lowercase, so "OUT.WAV" chooses WAV.
            if (LowerCase(extension) == container.extension)
            {
                found = &container;
            }
        }
        if (!found)
        {
            error = "\"" + path + "\": " +
                    (extension.empty() ? std::string("no extension")
                                       : "unknown extension \"." + extension + "\"") +
                    " to choose the output format by (wav, aiff, aif, flac, caf, or - for a WAV stream on "
                    "standard output)";
            return false;
        }
        format.container = found->format;
    }

    if (bits.empty())
    {
        // With no --bits, FLAC defaults to 24-bit and the other containers to float.
        format.bits = format.container == SF_FORMAT_FLAC ? 24 : 0;
    }
    else if (bits == "16" || bits == "24" || bits == "32")
    {
        format.bits = std::atoi(bits.c_str());
    }
    else if (bits == "float")
    {
        format.bits = 0;
    }
    else
    {
        error = "--bits " + bits + ": the sample format must be 16, 24, 32 or float";
        return false;
    }

    // WAV holds every sample format offered; the other containers ask libsndfile.
    if (format.container == SF_FORMAT_WAV)
    {
        return true;
    }
    // libsndfile is loaded only here, for a non-WAV container, to check the pairing of container
    // and sample format.
    const SSoundFileLibrary* library = LoadSoundFileLibrary(error);
    if (!library)
    {
        return false;
    }
    SF_INFO probe{};
    probe.samplerate = 48000;
    probe.channels = 1;
    probe.format = format.container | SubFormat(format.bits);
    if (!library->format_check(&probe))
    {
        error = "--bits " + (bits.empty() ? std::string("float") : bits) + ": " +
                ContainerName(format.container) + " files cannot hold " +
                (format.bits == 0 ? "float" : std::to_string(format.bits) + "-bit") + " samples" +
                (format.container == SF_FORMAT_FLAC ? " (FLAC takes --bits 16 or 24)" : "");
        return false;
    }
    return true;
}

} // namespace Zindel::Host
