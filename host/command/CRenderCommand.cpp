// Rendering a sound file through a component.
#include "host/command/CRenderCommand.h"
#include "dsp/AudioStreamFunctions.h"
#include "host/command/CCommandLine.h"
#include "host/command/CHostedUnit.h"
#include "host/command/CProgressLine.h"
#include "host/command/CSoundFileReader.h"
#include "host/command/CSoundFileWriter.h"
#include "host/command/Interruption.h"
#include "host/command/UnitChanges.h"
#include "host/editor/CommandResult.h"
#include "host/editor/NumberText.h"
#include "platform/CoreFoundation/CoreFoundation.h"
#include "plugin/paths/CAudioPluginDllFilePaths.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <utility>

namespace Zindel::Host
{

namespace
{

// Slices a host would commonly use, unless the unit's maximum is smaller.
constexpr UInt32 kDefaultBlock = 512;
// Frames read and written at a time, rounded down to whole slices. Large enough that a file takes few
// operations, small enough that the two blocks stay a few pages: every fresh page a process touches costs
// a fault, and on some machines a fault costs more than reading the page's samples from the file.
constexpr int64_t kFileBlock = 4096;

// The count of samples that are NaN or infinite (every exponent bit set), in one pass without a branch;
// counted 32 bits wide, which the processor adds several at a time (a file block holds far fewer than 2^32
// samples).
uint32_t CountNonFinite(const float* samples, size_t count)
{
    uint32_t found = 0;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, samples + i, sizeof bits);
        found += (bits & 0x7F800000u) == 0x7F800000u ? 1u : 0u;
    }
    return found;
}

struct CControlChange
{
    std::string text;
    double seconds = 0;
    int channel = 1;
    int controller = 0;
    int value = 0;
    int64_t frame = 0;
    // Its line in the report, which the render completes with what the message did.
    size_t reportLine = 0;
    bool sent = false;
};

struct CRenderRequest
{
    std::string componentPath;
    std::string inputPath;
    std::string outputPath;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string preset;
    long long block = 0;
    std::vector<CControlChange> controlChanges;
    std::string loadState;
    std::string saveState;
    std::string bits;
    CSoundFileFormat format;
    bool overwriteInput = false;
    bool bypass = false;
    bool quiet = false;
    bool progress = false;
};

bool ParseIntegerIn(const std::string& text, long long minimum, long long maximum, int& value)
{
    long long parsed = 0;
    if (!ParseInteger(text, parsed) || parsed < minimum || parsed > maximum)
    {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// "<seconds>:<channel 1-16>:<controller 0-127>:<value 0-127>".
bool ParseControlChange(const std::string& text, CControlChange& change, std::string& error)
{
    std::vector<std::string> fields;
    for (size_t start = 0;;)
    {
        const size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos)
        {
            break;
        }
        start = colon + 1;
    }
    change.text = text;
    error = "--cc " + text + ": ";
    if (fields.size() != 4)
    {
        error += "needs <seconds>:<channel>:<controller>:<value>";
    }
    else if (!ParseNumber(fields[0], change.seconds) || change.seconds < 0)
    {
        error += "the time must be a number of seconds from 0";
    }
    else if (!ParseIntegerIn(fields[1], 1, 16, change.channel))
    {
        error += "the channel must be 1 to 16";
    }
    else if (!ParseIntegerIn(fields[2], 0, 127, change.controller))
    {
        error += "the controller must be 0 to 127";
    }
    else if (!ParseIntegerIn(fields[3], 0, 127, change.value))
    {
        error += "the value must be 0 to 127";
    }
    else
    {
        error.clear();
        return true;
    }
    return false;
}

std::string CountChannels(int count)
{
    return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

bool TakesChannels(const std::vector<AUChannelInfo>& pairs, int channels)
{
    const auto accepts = [&](SInt16 count) { return count == -1 || count == channels; };
    return pairs.empty() || std::any_of(pairs.begin(), pairs.end(),
                                        [&](const AUChannelInfo& pair)
                                        { return accepts(pair.inChannels) && accepts(pair.outChannels); });
}

// The file name of a component of the same family beside `componentPath` that takes `channels` in and
// out, else empty. The family is the name without its last capitalised word ("Halvex" of "HalvexStereo"):
// its members are the folder's "<family><word>.so" files (a component's own libraries carry a second
// dot), each opened only to ask, on the way to refusing the input.
std::string FindComponentBeside(const std::string& componentPath, int channels)
{
    namespace fs = std::filesystem;
    const fs::path own(componentPath);
    const std::string ownName = own.stem().string();
    size_t word = ownName.size();
    while (word > 0 && !(ownName[word - 1] >= 'A' && ownName[word - 1] <= 'Z'))
    {
        --word;
    }
    const std::string family = word > 1 ? ownName.substr(0, word - 1) : "";
    if (family.empty())
    {
        return "";
    }
    std::error_code failed;
    std::vector<fs::path> members;
    for (fs::directory_iterator entry(own.has_parent_path() ? own.parent_path() : fs::path("."), failed), end;
         !failed && entry != end; entry.increment(failed))
    {
        const fs::path& path = entry->path();
        const std::string name = path.stem().string();
        if (path.extension() == ".so" && name.size() > family.size() &&
            name.compare(0, family.size(), family) == 0 && name.find('.') == std::string::npos &&
            entry->is_regular_file(failed) && !fs::equivalent(path, own, failed))
        {
            members.push_back(path);
        }
    }
    std::sort(members.begin(), members.end());
    for (const fs::path& path : members)
    {
        CHostedUnit other;
        std::string ignored;
        std::vector<AUChannelInfo> pairs;
        if (other.Open(path.string(), ignored))
        {
            other.GetInstance().GetChannelConfigurations(pairs);
            if (!pairs.empty() && TakesChannels(pairs, channels))
            {
                return path.filename().string();
            }
        }
    }
    return "";
}

// The output must not replace the input unless asked: compared as files (device and inode), so that a
// link to either is caught too.
bool CheckOutputIsNotInput(const CRenderRequest& request, std::string& error)
{
    if (request.overwriteInput || request.inputPath == CSoundFileReader::kStandardStream ||
        request.outputPath == CSoundFileWriter::kStandardStream)
    {
        return true;
    }
    struct stat input
    {
    };
    struct stat output
    {
    };
    if (stat(request.inputPath.c_str(), &input) == 0 && stat(request.outputPath.c_str(), &output) == 0 &&
        input.st_dev == output.st_dev && input.st_ino == output.st_ino)
    {
        error = "the output \"" + request.outputPath + "\" is the input file \"" + request.inputPath +
                "\"; give --overwrite-input to replace it";
        return false;
    }
    return true;
}

// Reads the command line into the request; false with a message in `error`.
bool ParseRequest(const std::vector<std::string>& arguments, CRenderRequest& request, std::string& error)
{
    CCommandLine line;
    if (!line.Parse(arguments,
                    {"--set", "--preset", "--block", "--cc", "--save-state", "--load-state", "--bits"},
                    {"--bypass", "--quiet", "--progress", "--overwrite-input"}, error))
    {
        return false;
    }
    if (line.GetPositional().size() != 3)
    {
        error = "render needs <component> <in.wav> <out.wav>";
        return false;
    }
    request.componentPath = line.GetPositional()[0];
    request.inputPath = line.GetPositional()[1];
    request.outputPath = line.GetPositional()[2];

    std::vector<std::string> seen;
    for (const COption& option : line.GetOptions())
    {
        const bool once = option.name == "--preset" || option.name == "--block" ||
                          option.name == "--save-state" || option.name == "--load-state" ||
                          option.name == "--bits";
        if (once && std::find(seen.begin(), seen.end(), option.name) != seen.end())
        {
            error = option.name + " is given twice";
            return false;
        }
        seen.push_back(option.name);

        if (option.name == "--set")
        {
            if (!TakeSetting(option.value, request.settings, error))
            {
                return false;
            }
        }
        else if (option.name == "--preset")
        {
            request.preset = option.value;
        }
        else if (option.name == "--block")
        {
            if (!ParseInteger(option.value, request.block) || request.block < 1)
            {
                error = "--block " + option.value + ": the block size must be a number of frames from 1";
                return false;
            }
        }
        else if (option.name == "--cc")
        {
            CControlChange change;
            if (!ParseControlChange(option.value, change, error))
            {
                return false;
            }
            request.controlChanges.push_back(change);
        }
        else if (option.name == "--save-state")
        {
            request.saveState = option.value;
        }
        else if (option.name == "--load-state")
        {
            request.loadState = option.value;
        }
        else if (option.name == "--bits")
        {
            request.bits = option.value;
        }
        else if (option.name == "--overwrite-input")
        {
            request.overwriteInput = true;
        }
        else if (option.name == "--bypass")
        {
            request.bypass = true;
        }
        else if (option.name == "--quiet")
        {
            request.quiet = true;
        }
        else if (option.name == "--progress")
        {
            request.progress = true;
        }
    }
    if (!CSoundFileWriter::ChooseFormat(request.outputPath, request.bits, request.format, error))
    {
        return false;
    }
    return CheckOutputIsNotInput(request, error);
}

class CRenderJob
{
public:
    explicit CRenderJob(CRenderRequest request) : m_request(std::move(request)) {}

    int Run()
    {
        using TStep = int (CRenderJob::*)();
        for (const TStep step : {&CRenderJob::Open, &CRenderJob::SetFormat, &CRenderJob::ChooseBlock,
                                 &CRenderJob::PlaceControlChanges, &CRenderJob::RememberParameters,
                                 &CRenderJob::LoadState, &CRenderJob::ApplyPreset, &CRenderJob::ApplySettings,
                                 &CRenderJob::ReportMovedParameters, &CRenderJob::ConnectInput,
                                 &CRenderJob::CreateOutput, &CRenderJob::Render, &CRenderJob::SaveState})
        {
            if (const int code = (this->*step)(); code != kExitDone)
            {
                return code;
            }
        }
        if (!m_request.quiet)
        {
            // Standard output may carry the sound itself.
            std::ostream& out =
                m_request.outputPath == CSoundFileWriter::kStandardStream ? std::cerr : std::cout;
            for (const auto& [label, text] : m_report)
            {
                out << label << std::string(label.size() < 11 ? 11 - label.size() : 1, ' ') << text << '\n';
            }
        }
        return kExitDone;
    }

private:
    void Report(const std::string& label, const std::string& text) { m_report.emplace_back(label, text); }

    TChangeReport Reporter()
    {
        return [this](const std::string& label, const std::string& text) { Report(label, text); };
    }

    CAudioUnitInstance& Instance() { return m_unit.GetInstance(); }

    double Seconds(int64_t frames) const { return static_cast<double>(frames) / m_input.GetSampleRate(); }

    int Open()
    {
        std::string error;
        if (!m_unit.Open(m_request.componentPath, error))
        {
            return Fail(error);
        }
        Report("component", m_unit.GetPath() + " (version " + m_unit.DescribeVersion() + ")");
        if (!m_input.Open(m_request.inputPath, error))
        {
            return Fail(error);
        }
        Report("input", m_request.inputPath + ": " + m_input.DescribeFormat() + ", " +
                            CountChannels(m_input.GetChannels()) + ", " +
                            std::to_string(m_input.GetSampleRate()) + " Hz, " +
                            std::to_string(m_input.GetFrames()) + " frames (" +
                            FormatFixed(Seconds(m_input.GetFrames()), 3) + " s)");
        for (const std::string& warning : {m_input.DescribeSkippedList(), m_input.DescribeStray()})
        {
            if (!warning.empty())
            {
                Warn(warning);
            }
        }
        return kExitDone;
    }

    // The file's channels in and out, at the file's rate.
    int SetFormat()
    {
        const int channels = m_input.GetChannels();
        std::vector<AUChannelInfo> pairs;
        Instance().GetChannelConfigurations(pairs);
        if (!TakesChannels(pairs, channels))
        {
            std::string offered;
            for (const AUChannelInfo& pair : pairs)
            {
                offered += (offered.empty() ? "" : ", ") + std::to_string(pair.inChannels) + " in/" +
                           std::to_string(pair.outChannels) + " out";
            }
            const std::string other = FindComponentBeside(m_request.componentPath, channels);
            const char* const words[] = {"", "one channel", "two channels"};
            return Fail("\"" + m_request.inputPath + "\" has " + CountChannels(channels) +
                        ", which the unit does not take (it takes " + offered + ")" +
                        (other.empty() ? ""
                                       : "; use " + other + " for " +
                                             (channels <= 2 ? words[channels] : CountChannels(channels))));
        }
        const Float64 rate = m_input.GetSampleRate();
        for (const AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
        {
            const OSStatus status = Instance().SetStreamFormat(scope, 0, rate, static_cast<UInt32>(channels));
            if (status != noErr)
            {
                return Fail("the unit refuses " + std::to_string(channels) + " channels at " +
                            std::to_string(m_input.GetSampleRate()) + " Hz, the format of \"" +
                            m_request.inputPath + "\": " + CHostedUnit::DescribeStatus(status));
            }
        }
        return kExitDone;
    }

    int ChooseBlock()
    {
        UInt32 maximum = 0;
        const OSStatus status = Instance().GetPropertyValue(kAudioUnitProperty_MaximumFramesPerSlice,
                                                            kAudioUnitScope_Global, 0, maximum);
        if (status != noErr || maximum == 0)
        {
            return Fail("the unit gives no maximum slice size: " + CHostedUnit::DescribeStatus(status));
        }
        if (m_request.block > static_cast<long long>(maximum))
        {
            return Refuse("--block " + std::to_string(m_request.block) + ": above the unit's maximum of " +
                          std::to_string(maximum) + " frames");
        }
        m_block =
            m_request.block > 0 ? static_cast<UInt32>(m_request.block) : std::min(kDefaultBlock, maximum);
        Report("block", std::to_string(m_block) + (m_block == 1 ? " frame" : " frames"));
        return kExitDone;
    }

    int PlaceControlChanges()
    {
        for (CControlChange& change : m_request.controlChanges)
        {
            // Compared as a double first: a time far beyond the input has no 64-bit frame number.
            const double frame = std::floor(change.seconds * m_input.GetSampleRate());
            if (!(frame < static_cast<double>(m_input.GetFrames())))
            {
                return Refuse("--cc " + change.text + ": the time lies after the end of the input (" +
                              FormatFixed(Seconds(m_input.GetFrames()), 3) + " s)");
            }
            change.frame = static_cast<int64_t>(frame);
        }
        std::stable_sort(m_request.controlChanges.begin(), m_request.controlChanges.end(),
                         [](const CControlChange& a, const CControlChange& b) { return a.frame < b.frame; });
        if (!m_request.controlChanges.empty())
        {
            Report("settings", DescribeMIDISettingsFile());
        }
        for (CControlChange& change : m_request.controlChanges)
        {
            change.reportLine = m_report.size();
            Report("midi", "at " + FormatNumber(change.seconds) + " s (frame " +
                               std::to_string(change.frame) + "): channel " + std::to_string(change.channel) +
                               ", controller " + std::to_string(change.controller) + ", value " +
                               std::to_string(change.value));
        }
        return kExitDone;
    }

    // The settings file whose MIDI settings map the control changes: the one the component reads from the
    // user's preferences, found the way the component finds it from its own image.
    std::string DescribeMIDISettingsFile() const
    {
        std::error_code error;
        const std::filesystem::path image = std::filesystem::absolute(m_unit.GetPath(), error);
        const Audio::Plugin::CAudioPluginDllFilePaths paths(image.c_str());
        const char* file = paths.GetGlobalSettingsPath();
        if (file == nullptr || *file == '\0')
        {
            return "none (no preferences folder): the component's own settings map the controllers";
        }
        struct stat info
        {
        };
        return std::string(file) + (stat(file, &info) == 0 ? " (read)"
                                                           : " (not there: the component's own settings "
                                                             "map the controllers)");
    }

    // The changes apply in this order: the saved state, the preset, the parameter settings and bypass.
    int RememberParameters()
    {
        ReadParameters(m_parametersBefore);
        return kExitDone;
    }

    int LoadState() { return LoadStateFile(m_unit, m_request.loadState, Reporter()); }

    int ApplyPreset() { return ApplyFactoryPreset(m_unit, m_request.preset, Reporter()); }

    int ApplySettings()
    {
        std::vector<std::pair<std::string, std::string>> settings = m_request.settings;
        if (m_request.bypass)
        {
            if (!m_unit.FindParameter("Bypass"))
            {
                return Refuse("--bypass: the unit has no parameter named \"Bypass\"");
            }
            settings.emplace_back("Bypass", "1");
        }
        for (const auto& [name, text] : settings)
        {
            if (const int code = SetParameterByName(m_unit, name, text); code != kExitDone)
            {
                return code;
            }
        }
        return kExitDone;
    }

    void ReadParameters(std::vector<AudioUnitParameterValue>& values)
    {
        values.clear();
        for (const CParameterInfo& parameter : m_unit.GetParameters())
        {
            AudioUnitParameterValue value = 0;
            Instance().GetParameter(parameter.id, value);
            values.push_back(value);
        }
    }

    // "Gain = 2 (was 1)" for each parameter whose value differs from m_parametersBefore.
    std::vector<std::string> DescribeMovedParameters()
    {
        std::vector<std::string> moved;
        ReadParameters(m_parametersAfter);
        for (size_t i = 0; i < m_parametersAfter.size(); ++i)
        {
            // Bitwise, so that a value that moved from or to NaN counts as moved.
            if (std::memcmp(&m_parametersAfter[i], &m_parametersBefore[i], sizeof m_parametersAfter[i]) != 0)
            {
                moved.push_back(m_unit.GetParameters()[i].name + " = " +
                                FormatReadable(m_parametersAfter[i]) + " (was " +
                                FormatReadable(m_parametersBefore[i]) + ")");
            }
        }
        return moved;
    }

    int ReportMovedParameters()
    {
        for (const std::string& moved : DescribeMovedParameters())
        {
            Report("parameter", moved);
        }
        return kExitDone;
    }

    int ConnectInput()
    {
        OSStatus status =
            Instance().SetInputProvider([this](const AudioTimeStamp&, UInt32 frames, AudioBufferList& buffers)
                                        { return ProvideInput(frames, buffers); });
        if (status != noErr)
        {
            return Fail("the unit refuses our input: " + CHostedUnit::DescribeStatus(status));
        }
        status = Instance().Initialize();
        if (status != noErr)
        {
            return Fail("the unit cannot be initialized: " + CHostedUnit::DescribeStatus(status));
        }
        return kExitDone;
    }

    // The files are read and written a large block at a time, a whole number of slices, so that the unit
    // gets the same slices as it would from reading one slice at a time.
    int CreateOutput()
    {
        const size_t channels = static_cast<size_t>(m_input.GetChannels());
        const int64_t slices = std::max<int64_t>(1, kFileBlock / m_block);
        const int64_t inputSlices = (m_input.GetFrames() + m_block - 1) / m_block;
        m_fileBlock = std::min(slices, inputSlices) * m_block;
        m_fileInput.assign(static_cast<size_t>(m_fileBlock) * channels, 0.0f);
        m_fileOutput.assign(static_cast<size_t>(m_fileBlock) * channels, 0.0f);
        m_outputs.assign(channels, std::vector<float>(m_block));
        m_outputPointers.clear();
        for (auto& output : m_outputs)
        {
            m_outputPointers.push_back(output.data());
        }
        m_inputPointers.assign(channels, nullptr);

        std::string error;
        m_request.format.frames = m_input.GetFrames();
        if (!m_writer.Create(m_request.outputPath, m_input.GetSampleRate(), static_cast<int>(channels),
                             m_request.format, error))
        {
            return Fail(error);
        }
        return kExitDone;
    }

    int Render()
    {
        CProgressLine progress(m_request.progress, Seconds(m_input.GetFrames()), m_input.GetSampleRate());
        m_nextChange = m_request.controlChanges.begin();
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        int64_t done = 0;
        for (;;)
        {
            const int64_t read = m_input.Read(m_fileInput.data(), m_fileBlock, error);
            if (read < 0)
            {
                return Fail(error);
            }
            if (read == 0)
            {
                break;
            }
            if (m_input.HoldsFloatSamples())
            {
                NoteNonFinite(done, read);
            }
            for (int64_t offset = 0; offset < read; offset += m_block)
            {
                if (IsInterrupted())
                {
                    return Fail("interrupted; \"" + m_request.outputPath + "\" is not written");
                }
                const auto frames = static_cast<UInt32>(std::min<int64_t>(m_block, read - offset));
                if (const int code = RenderSlice(offset, frames, done); code != kExitDone)
                {
                    return code;
                }
                done += frames;
                progress.Update(done, m_input.GetFrames());
            }
            if (!m_writer.Write(m_fileOutput.data(), read, error))
            {
                return Fail(error);
            }
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        progress.Finish(done);
        if (const std::string shortfall = m_input.DescribeShortfall(); !shortfall.empty())
        {
            Warn(shortfall);
        }
        if (m_nonFinite > 0)
        {
            WarnNonFinite();
        }
        for (const CControlChange& change : m_request.controlChanges)
        {
            if (!change.sent)
            {
                m_report[change.reportLine].second += ": not sent, the input ends before it";
            }
        }
        if (!m_writer.Commit(error))
        {
            return Fail(error);
        }

        const double audio = Seconds(done);
        Report("rendered",
               std::to_string(done) + " frames (" + FormatFixed(audio, 3) + " s of audio) in " +
                   FormatFixed(elapsed, 3) + " s: " +
                   (elapsed > 0 ? FormatFixed(audio / elapsed, 1) + " x real time" : "too fast to time"));
        Report("output", m_request.outputPath + ": " + m_request.format.Describe() + ", " +
                             CountChannels(m_input.GetChannels()) + ", " +
                             std::to_string(m_input.GetSampleRate()) + " Hz");
        ReportPeak();
        return kExitDone;
    }

    // Counts the NaNs and infinities among the `frames` frames just read into the file block, the first
    // of them being frame `first` of the input, and keeps where the first of them lies.
    void NoteNonFinite(int64_t first, int64_t frames)
    {
        const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(m_input.GetChannels());
        const int64_t found = CountNonFinite(m_fileInput.data(), count);
        if (found > 0 && m_nonFinite == 0)
        {
            const float* const at = std::find_if(m_fileInput.data(), m_fileInput.data() + count,
                                                 [](float sample) { return !std::isfinite(sample); });
            const auto index = static_cast<int64_t>(at - m_fileInput.data());
            m_firstNonFinite = first * m_input.GetChannels() + index;
            m_firstNonFiniteValue = *at;
        }
        m_nonFinite += found;
    }

    // "input "in.wav" holds 3 samples that are not a number (NaN) or infinite; the first, NaN, is at
    // frame 1000 (0.125 s) of channel 2": the output holds what the unit makes of them.
    void WarnNonFinite()
    {
        const int64_t frame = m_firstNonFinite / m_input.GetChannels();
        const int64_t channel = m_firstNonFinite % m_input.GetChannels() + 1;
        const char* const value = std::isnan(m_firstNonFiniteValue) ? "NaN"
                                  : m_firstNonFiniteValue > 0       ? "+inf"
                                                                    : "-inf";
        const std::string input = m_request.inputPath == CSoundFileReader::kStandardStream
                                      ? "standard input"
                                      : "input \"" + m_request.inputPath + "\"";
        Warn(input + " holds " + std::to_string(m_nonFinite) +
             (m_nonFinite == 1 ? " sample that is" : " samples that are") +
             " not a number (NaN) or infinite; the first, " + value + ", is at frame " +
             std::to_string(frame) + " (" + FormatFixed(Seconds(frame), 3) + " s) of channel " +
             std::to_string(channel));
    }

    // The output's peak, and a warning when an integer format had to clip samples at full scale. NaNs have
    // no magnitude: the line counts them.
    void ReportPeak()
    {
        const double peak = m_writer.GetPeak();
        const int64_t nans = m_writer.GetNaNCount();
        const std::string level = nans == m_writer.GetSampleCount() && nans > 0 ? "none"
                                  : peak > 0 ? FormatDecibels(20.0 * std::log10(peak)) + " dBFS"
                                             : "silence";
        if (m_writer.GetClippedCount() > 0)
        {
            Warn("the output peaks at " + level + ": " + std::to_string(m_writer.GetClippedCount()) +
                 " samples were clipped to full scale in the " + std::to_string(m_request.format.bits) +
                 "-bit file");
        }
        std::string line = level + (peak > 1.0 && !m_request.format.IsFixedPoint()
                                        ? " (kept in the float file; clips in a fixed-point format)"
                                        : "");
        if (nans > 0)
        {
            line += (nans == m_writer.GetSampleCount() ? ": all " : "; ") + std::to_string(nans) +
                    (nans == 1 ? " sample is" : " samples are") + " NaN" +
                    (m_request.format.IsFixedPoint()
                         ? ", written as 0 in the " + std::to_string(m_request.format.bits) + "-bit file"
                         : "");
        }
        Report("peak", line);
    }

    // One slice starting at `offset` in the file block and at frame `done` of the input: the control
    // changes that fall into it, the unit's render, and its output interleaved into the block to write.
    int RenderSlice(int64_t offset, UInt32 frames, int64_t done)
    {
        const auto channels = static_cast<UInt32>(m_input.GetChannels());
        for (; m_nextChange != m_request.controlChanges.end() && m_nextChange->frame < done + frames;
             ++m_nextChange)
        {
            ReadParameters(m_parametersBefore);
            const OSStatus status = Instance().SendControlChange(
                static_cast<UInt8>(m_nextChange->channel - 1), static_cast<UInt8>(m_nextChange->controller),
                static_cast<UInt8>(m_nextChange->value), static_cast<UInt32>(m_nextChange->frame - done));
            if (status != noErr)
            {
                return Fail("the unit refuses the control change " + m_nextChange->text + ": " +
                            CHostedUnit::DescribeStatus(status));
            }
            m_nextChange->sent = true;
            std::string& line = m_report[m_nextChange->reportLine].second;
            const std::vector<std::string> moved = DescribeMovedParameters();
            line += moved.empty() ? ": no parameter moved (no MIDI setting maps it, or it set what was there)"
                                  : ":";
            for (size_t i = 0; i < moved.size(); ++i)
            {
                line += (i == 0 ? " " : ", ") + moved[i];
            }
        }
        m_slice = m_fileInput.data() + offset * channels;
        m_sliceFrames = frames;
        const OSStatus status = Instance().Render(m_outputPointers.data(), channels, frames);
        if (status != noErr)
        {
            return Fail("the unit failed to render frames " + std::to_string(done) + " to " +
                        std::to_string(done + frames) + ": " + CHostedUnit::DescribeStatus(status));
        }
        Audio::DSP::InterleaveSamples(m_outputPointers.data(), static_cast<int>(channels),
                                      m_fileOutput.data() + offset * channels, static_cast<int>(frames));
        return kExitDone;
    }

    // The unit pulls the current slice here, one buffer per channel as the format set on it says; channels
    // the file lacks and frames after the slice read as silence.
    OSStatus ProvideInput(UInt32 frames, AudioBufferList& buffers)
    {
        const size_t channels = m_inputPointers.size();
        for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
        {
            const AudioBuffer& buffer = buffers.buffers[b];
            if (buffer.numberChannels != 1 || !buffer.data || buffer.dataByteSize / sizeof(float) < frames)
            {
                return kAudioUnitErr_FormatNotSupported;
            }
        }
        const UInt32 copied = std::min(frames, m_sliceFrames);
        for (size_t c = 0; c < channels; ++c)
        {
            m_inputPointers[c] =
                c < buffers.numberBuffers ? static_cast<float*>(buffers.buffers[c].data) : nullptr;
        }
        Audio::DSP::DeinterleaveSamples(m_slice, static_cast<int>(channels), m_inputPointers.data(),
                                        static_cast<int>(copied));
        for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
        {
            auto* samples = static_cast<float*>(buffers.buffers[b].data);
            std::fill(samples + (b < channels ? copied : 0), samples + frames, 0.0f);
        }
        return noErr;
    }

    int SaveState() { return SaveStateFile(m_unit, m_request.saveState, Reporter()); }

    // First, so that it goes last: a replaced output file is removed while the unit closes.
    CSoundFileWriter m_writer;
    CRenderRequest m_request;
    CHostedUnit m_unit;
    CSoundFileReader m_input;
    UInt32 m_block = 0;
    // The parameters' values before and after a change, for telling which it moved.
    std::vector<AudioUnitParameterValue> m_parametersBefore;
    std::vector<AudioUnitParameterValue> m_parametersAfter;
    std::vector<CControlChange>::iterator m_nextChange;

    int64_t m_fileBlock = 0;
    // Interleaved, a file block each.
    std::vector<float> m_fileInput;
    std::vector<float> m_fileOutput;
    // One slice per channel, as the unit renders it.
    std::vector<std::vector<float>> m_outputs;
    std::vector<float*> m_outputPointers;
    std::vector<float*> m_inputPointers;
    // The slice the unit pulls as its input: interleaved, within m_fileInput.
    const float* m_slice = nullptr;
    UInt32 m_sliceFrames = 0;

    // The input's samples that are NaN or infinite, and the first of them: its index among the
    // interleaved samples and its value.
    int64_t m_nonFinite = 0;
    int64_t m_firstNonFinite = 0;
    float m_firstNonFiniteValue = 0.0f;

    std::vector<std::pair<std::string, std::string>> m_report;
};

} // namespace

int CRenderCommand::Run(const std::vector<std::string>& arguments)
{
    CRenderRequest request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
    {
        return FailUsage("render: " + error);
    }
    return CRenderJob(std::move(request)).Run();
}

} // namespace Zindel::Host
