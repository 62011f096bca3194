// A render of a sound file through a component, as named steps (open, set the format, choose the slice size,
// apply the changes, connect the input, create the output, render, save the state): the steps in
// CRenderJob.cpp, the render itself, slice by slice, in RenderSlices.cpp.
#pragma once

#include "host/command/CHostedUnit.h"
#include "host/command/CRenderRequest.h"
#include "host/command/CSoundFileReader.h"
#include "host/command/CSoundFileWriter.h"
#include "host/command/UnitChanges.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zindel::Host
{

// "1 channel", "2 channels".
inline std::string CountChannels(int count)
{
    return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

class CRenderJob
{
public:
    explicit CRenderJob(CRenderRequest request) : m_request(std::move(request)) {}

    int Run();

private:
    void Report(const std::string& label, const std::string& text) { m_report.emplace_back(label, text); }

    TChangeReport Reporter();

    CAudioUnitInstance& Instance() { return m_unit.GetInstance(); }

    double Seconds(int64_t frames) const { return static_cast<double>(frames) / m_input.GetSampleRate(); }

    int Open();

    // The file's channels in and out, at the file's rate.
    int SetFormat();

    int ChooseBlock();

    int PlaceControlChanges();

    // The settings file whose MIDI settings map the control changes: the one the component reads from the
    // user's preferences, found the way the component finds it from its own image.
    std::string DescribeMIDISettingsFile() const;

    // The changes apply in this order: the saved state, the preset, the parameter settings and bypass.
    int RememberParameters();

    int LoadState() { return LoadStateFile(m_unit, m_request.loadState, Reporter()); }

    int ApplyPreset() { return ApplyFactoryPreset(m_unit, m_request.preset, Reporter()); }

    int ApplySettings();

    void ReadParameters(std::vector<AudioUnitParameterValue>& values);

    // "Gain = 2 (was 1)" for each parameter whose value differs from m_parametersBefore.
    std::vector<std::string> DescribeMovedParameters();

    int ReportMovedParameters();

    int ConnectInput();

    // The files are read and written a large block at a time, a whole number of slices, so that the unit
    // gets the same slices as it would from reading one slice at a time.
    int CreateOutput();

    int Render();

    // Counts the NaNs and infinities among the `frames` frames just read into the file block, the first
    // of them being frame `first` of the input, and keeps where the first of them lies.
    void NoteNonFinite(int64_t first, int64_t frames);

    // "input "in.wav" holds 3 samples that are not a number (NaN) or infinite; the first, NaN, is at
    // frame 1000 (0.125 s) of channel 2": the output holds what the unit makes of them.
    void WarnNonFinite();

    // The output's peak, and a warning when an integer format had to clip samples at full scale. NaNs have
    // no magnitude: the line counts them.
    void ReportPeak();

    // One slice starting at `offset` in the file block and at frame `done` of the input: the control
    // changes that fall into it, the unit's render, and its output interleaved into the block to write.
    int RenderSlice(int64_t offset, UInt32 frames, int64_t done);

    // The unit pulls the current slice here, one buffer per channel as the format set on it says; channels
    // the file lacks and frames after the slice read as silence.
    OSStatus ProvideInput(UInt32 frames, AudioBufferList& buffers);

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

} // namespace Zindel::Host
