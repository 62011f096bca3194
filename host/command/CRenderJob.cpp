// The steps of a render before and after its slices.
#include "host/command/CRenderJob.h"
#include "host/command/ComponentFamily.h"
#include "host/editor/CommandResult.h"
#include "host/editor/NumberText.h"
#include "plugin/paths/CAudioPluginDllFilePaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>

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

} // namespace

int CRenderJob::Run()
{
    using TStep = int (CRenderJob::*)();
    // The steps run in this order, and the first one that returns anything but kExitDone ends the
    // job with that code, skipping the rest. The order matters: the block needs the format set,
    // the snapshot of parameters comes before the state, preset and settings that may move them,
    // and the output's buffers need the block.
    for (const TStep step :
         {&CRenderJob::Open, &CRenderJob::SetFormat, &CRenderJob::ChooseBlock,
          &CRenderJob::PlaceControlChanges, &CRenderJob::RememberParameters, &CRenderJob::LoadState,
          &CRenderJob::ApplyPreset, &CRenderJob::ApplySettings, &CRenderJob::ReportMovedParameters,
          &CRenderJob::ConnectInput, &CRenderJob::CreateOutput, &CRenderJob::Render, &CRenderJob::SaveState})
    {
        if (const int code = (this->*step)(); code != kExitDone)
        {
            return code;
        }
    }
    // The report is printed only after every step has succeeded, so a failed job prints none of
    // the lines it gathered.
    if (!m_request.quiet)
    {
        // Standard output may carry the sound itself.
        std::ostream& out = m_request.outputPath == CSoundFileWriter::kStandardStream ? std::cerr : std::cout;
        for (const auto& [label, text] : m_report)
        {
            // Labels are padded to 11 columns; a label of 11 or more characters gets one space.
            // For example, "input" (5 characters) gets 6 spaces.
            out << label << std::string(label.size() < 11 ? 11 - label.size() : 1, ' ') << text << '\n';
        }
    }
    return kExitDone;
}

TChangeReport CRenderJob::Reporter()
{
    // The callback holds this job, so it is valid only while the job lives.
    return [this](const std::string& label, const std::string& text) { Report(label, text); };
}

int CRenderJob::Open()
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
    // Each description is empty when there is nothing to warn about, and then it is skipped.
    for (const std::string& warning : {m_input.DescribeSkippedList(), m_input.DescribeStray()})
    {
        if (!warning.empty())
        {
            Warn(warning);
        }
    }
    return kExitDone;
}

int CRenderJob::SetFormat()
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
        // Indexed by the channel count when it is at most 2: 1 gives "one channel", 2 gives "two
        // channels"; 3 or more uses CountChannels, e.g. "3 channels".
        const char* const words[] = {"", "one channel", "two channels"};
        return Fail("\"" + m_request.inputPath + "\" has " + CountChannels(channels) +
                    ", which the unit does not take (it takes " + offered + ")" +
                    (other.empty() ? ""
                                   : "; use " + other + " for " +
                                         (channels <= 2 ? words[channels] : CountChannels(channels))));
    }
    const Float64 rate = m_input.GetSampleRate();
    // The input and output scopes both get element 0 at the file's rate and channel count, and the
    // first refusal ends the job.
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

int CRenderJob::ChooseBlock()
{
    UInt32 maximum = 0;
    const OSStatus status = Instance().GetPropertyValue(kAudioUnitProperty_MaximumFramesPerSlice,
                                                        kAudioUnitScope_Global, 0, maximum);
    // A maximum of zero counts as a failure even when the call succeeds.
    if (status != noErr || maximum == 0)
    {
        return Fail("the unit gives no maximum slice size: " + CHostedUnit::DescribeStatus(status));
    }
    if (m_request.block > static_cast<long long>(maximum))
    {
        return Refuse("--block " + std::to_string(m_request.block) + ": above the unit's maximum of " +
                      std::to_string(maximum) + " frames");
    }
    // A block of zero or less means none was asked for; the job then takes 512, or the unit's
    // maximum when it is smaller. A maximum of 256 gives 256.
    m_block = m_request.block > 0 ? static_cast<UInt32>(m_request.block) : std::min(kDefaultBlock, maximum);
    Report("block", std::to_string(m_block) + (m_block == 1 ? " frame" : " frames"));
    return kExitDone;
}

int CRenderJob::PlaceControlChanges()
{
    for (CControlChange& change : m_request.controlChanges)
    {
        // Compared as a double first: a time far beyond the input has no 64-bit frame number.
        const double frame = std::floor(change.seconds * m_input.GetSampleRate());
        // The test is negated so that a NaN frame is refused too. At 44100 Hz with 44100 frames, a
        // time of 1.0 s gives frame 44100, which is not below 44100 and is refused.
        if (!(frame < static_cast<double>(m_input.GetFrames())))
        {
            return Refuse("--cc " + change.text + ": the time lies after the end of the input (" +
                          FormatFixed(Seconds(m_input.GetFrames()), 3) + " s)");
        }
        change.frame = static_cast<int64_t>(frame);
    }
    // The sort is stable, so changes at the same frame keep the order in which the request lists
    // them.
    std::stable_sort(m_request.controlChanges.begin(), m_request.controlChanges.end(),
                     [](const CControlChange& a, const CControlChange& b) { return a.frame < b.frame; });
    if (!m_request.controlChanges.empty())
    {
        Report("settings", DescribeMIDISettingsFile());
    }
    for (CControlChange& change : m_request.controlChanges)
    {
        // The report line's index is taken before Report appends the line, so it is that line's
        // index.
        change.reportLine = m_report.size();
        Report("midi", "at " + FormatNumber(change.seconds) + " s (frame " + std::to_string(change.frame) +
                           "): channel " + std::to_string(change.channel) + ", controller " +
                           std::to_string(change.controller) + ", value " + std::to_string(change.value));
    }
    return kExitDone;
}

std::string CRenderJob::DescribeMIDISettingsFile() const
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
    // The suffix depends only on whether stat finds the file.
    return std::string(file) + (stat(file, &info) == 0 ? " (read)"
                                                       : " (not there: the component's own settings "
                                                         "map the controllers)");
}

int CRenderJob::RememberParameters()
{
    // The snapshot comes before the saved state, the preset and the settings, so the
    // moved-parameter report shows the net effect of all three.
    ReadParameters(m_parametersBefore);
    return kExitDone;
}

int CRenderJob::ApplySettings()
{
    // A copy, so bypass can be added without changing the request.
    std::vector<std::pair<std::string, std::string>> settings = m_request.settings;
    if (m_request.bypass)
    {
        if (!m_unit.FindParameter("Bypass"))
        {
            return Refuse("--bypass: the unit has no parameter named \"Bypass\"");
        }
        // Appended after the user's settings, so it is set last and overrides any Bypass value
        // among them.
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

void CRenderJob::ReadParameters(std::vector<AudioUnitParameterValue>& values)
{
    values.clear();
    for (const CParameterInfo& parameter : m_unit.GetParameters())
    {
        AudioUnitParameterValue value = 0;
        // The status of the read is not checked, and a failed read records 0.
        Instance().GetParameter(parameter.id, value);
        values.push_back(value);
    }
}

std::vector<std::string> CRenderJob::DescribeMovedParameters()
{
    std::vector<std::string> moved;
    ReadParameters(m_parametersAfter);
    // Both vectors are filled by ReadParameters in the order of GetParameters, so index i refers
    // to the same parameter in each.
    for (size_t i = 0; i < m_parametersAfter.size(); ++i)
    {
        // Bitwise, so that a value that moved from or to NaN counts as moved.
        if (std::memcmp(&m_parametersAfter[i], &m_parametersBefore[i], sizeof m_parametersAfter[i]) != 0)
        {
            moved.push_back(m_unit.GetParameters()[i].name + " = " + FormatReadable(m_parametersAfter[i]) +
                            " (was " + FormatReadable(m_parametersBefore[i]) + ")");
        }
    }
    return moved;
}

int CRenderJob::ReportMovedParameters()
{
    for (const std::string& moved : DescribeMovedParameters())
    {
        Report("parameter", moved);
    }
    return kExitDone;
}

int CRenderJob::ConnectInput()
{
    // The unit pulls each slice's input through ProvideInput by way of this callback, which holds
    // this job.
    OSStatus status =
        Instance().SetInputProvider([this](const AudioTimeStamp&, UInt32 frames, AudioBufferList& buffers)
                                    { return ProvideInput(frames, buffers); });
    if (status != noErr)
    {
        return Fail("the unit refuses our input: " + CHostedUnit::DescribeStatus(status));
    }
    // Initialization comes after the formats and the input provider are set on the unit.
    status = Instance().Initialize();
    if (status != noErr)
    {
        return Fail("the unit cannot be initialized: " + CHostedUnit::DescribeStatus(status));
    }
    return kExitDone;
}

int CRenderJob::CreateOutput()
{
    const size_t channels = static_cast<size_t>(m_input.GetChannels());
    // With a block of 512, 4096 / 512 gives 8 slices (4096 frames). A block of 3000 or 8192 gives
    // 1 slice. The input's slices round up: 1000 frames at 512 give 2 slices, so the file block is
    // 1024 frames rather than 4096, and an empty input gives a file block of zero.
    const int64_t slices = std::max<int64_t>(1, kFileBlock / m_block);
    const int64_t inputSlices = (m_input.GetFrames() + m_block - 1) / m_block;
    m_fileBlock = std::min(slices, inputSlices) * m_block;
    // The file blocks hold interleaved samples, so each is the file block's frames times the
    // channels.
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
    // The format passed to the writer carries the input's frame count.
    m_request.format.frames = m_input.GetFrames();
    if (!m_writer.Create(m_request.outputPath, m_input.GetSampleRate(), static_cast<int>(channels),
                         m_request.format, error))
    {
        return Fail(error);
    }
    return kExitDone;
}

} // namespace Zindel::Host
