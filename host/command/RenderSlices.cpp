// The render of a file's frames through the unit, slice by slice, and what it tells of the samples.
#include "dsp/AudioStreamFunctions.h"
#include "host/command/CCommandLine.h"
#include "host/command/CHostedUnit.h"
#include "host/command/CProgressLine.h"
#include "host/command/CRenderJob.h"
#include "host/command/Interruption.h"
#include "host/editor/CommandResult.h"
#include "host/editor/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Zindel::Host
{

namespace
{

// The count of samples that are NaN or infinite (every exponent bit set), in one pass without a branch;
// counted 32 bits wide, which the processor adds several at a time (a file block holds far fewer than 2^32
// samples).
uint32_t CountNonFinite(const float* samples, size_t count)
{
    uint32_t found = 0;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t bits = 0;
        // memcpy reads the float's bit pattern into an integer without the aliasing a pointer cast
        // would break.
        std::memcpy(&bits, samples + i, sizeof bits);
        // The comparison gives 0 or 1 and is added, not branched on: a finite 1.0f (bits
        // 0x3F800000) has exponent bits 0x3F800000 after the mask, short of all set, so it adds 0.
        found += (bits & 0x7F800000u) == 0x7F800000u ? 1u : 0u;
    }
    return found;
}

} // namespace

// Reads the input a file block at a time, cuts each block into slices of m_block frames for the
// unit, and writes the block once every slice has filled its part of m_fileOutput. After the input
// ends it warns, notes unsent control changes, commits the output and reports. Returns kExitDone,
// or the code of the first Fail or of a failing RenderSlice.
int CRenderJob::Render()
{
    CProgressLine progress(m_request.progress, Seconds(m_input.GetFrames()), m_input.GetSampleRate());
    // RenderSlice moves this iterator forward across all slices of all blocks; it is set here once
    // and not rewound during the render.
    m_nextChange = m_request.controlChanges.begin();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    int64_t done = 0;
    for (;;)
    {
        // Up to m_fileBlock frames land interleaved in m_fileInput: a negative count is a read
        // error, zero the end of the input.
        const int64_t read = m_input.Read(m_fileInput.data(), m_fileBlock, error);
        if (read < 0)
        {
            return Fail(error);
        }
        if (read == 0)
        {
            break;
        }
        // Only a file that holds float samples has its block scanned for NaN and infinity.
        if (m_input.HoldsFloatSamples())
        {
            NoteNonFinite(done, read);
        }
        // A block of 1000 frames with m_block 256 gives slices at offsets 0, 256, 512 and 768, the
        // last of 232 frames.
        for (int64_t offset = 0; offset < read; offset += m_block)
        {
            // Checked before each slice; returning here skips Commit, so the output is never
            // finished.
            if (IsInterrupted())
            {
                return Fail("interrupted; \"" + m_request.outputPath + "\" is not written");
            }
            const auto frames = static_cast<UInt32>(std::min<int64_t>(m_block, read - offset));
            if (const int code = RenderSlice(offset, frames, done); code != kExitDone)
            {
                return code;
            }
            // done is the file frame of the next slice's start, counted across blocks; RenderSlice
            // places control changes by it.
            done += frames;
            progress.Update(done, m_input.GetFrames());
        }
        // Written only after the whole block is rendered, since each slice interleaves its output
        // at its own offset in m_fileOutput.
        if (!m_writer.Write(m_fileOutput.data(), read, error))
        {
            return Fail(error);
        }
    }
    // Taken before the warnings and Commit, so the speed covers reading, rendering and writing the
    // blocks.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    progress.Finish(done);
    if (const std::string shortfall = m_input.DescribeShortfall(); !shortfall.empty())
    {
        Warn(shortfall);
    }
    if (m_nonFinite > 0)
    {
        WarnNonFinite();
    }
    // A change still unsent has a frame at or past the last rendered frame; its report line says
    // so instead of listing moved parameters.
    for (const CControlChange& change : m_request.controlChanges)
    {
        if (!change.sent)
        {
            m_report[change.reportLine].second += ": not sent, the input ends before it";
        }
    }
    // Commit comes after the whole input is rendered; an interruption or failure before it leaves
    // the output unwritten.
    if (!m_writer.Commit(error))
    {
        return Fail(error);
    }

    const double audio = Seconds(done);
    // The speed is audio time over elapsed time: 10 s of audio in 2 s reads "5.0 x real time"; a
    // zero elapsed time avoids the division.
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

// frames counts interleaved frames, so the scan covers frames × channels samples at the start of
// m_fileInput.
void CRenderJob::NoteNonFinite(int64_t first, int64_t frames)
{
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(m_input.GetChannels());
    const int64_t found = CountNonFinite(m_fileInput.data(), count);
    // The first non-finite sample is located only in the first block that has any; later blocks
    // add to the count alone.
    if (found > 0 && m_nonFinite == 0)
    {
        const float* const at = std::find_if(m_fileInput.data(), m_fileInput.data() + count,
                                             [](float sample) { return !std::isfinite(sample); });
        const auto index = static_cast<int64_t>(at - m_fileInput.data());
        // Stored as a sample index in the interleaved stream: a stereo block starting at frame
        // 1000 with a hit at index 5 gives 2005.
        m_firstNonFinite = first * m_input.GetChannels() + index;
        m_firstNonFiniteValue = *at;
    }
    m_nonFinite += found;
}

void CRenderJob::WarnNonFinite()
{
    // Splits the interleaved index back: 2005 in stereo is frame 1002, channel 2, the channel
    // counted from 1 for the message.
    const int64_t frame = m_firstNonFinite / m_input.GetChannels();
    const int64_t channel = m_firstNonFinite % m_input.GetChannels() + 1;
    // Not NaN means infinite, and its sign picks "+inf" or "-inf".
    const char* const value = std::isnan(m_firstNonFiniteValue) ? "NaN"
                              : m_firstNonFiniteValue > 0       ? "+inf"
                                                                : "-inf";
    const std::string input = m_request.inputPath == CSoundFileReader::kStandardStream
                                  ? "standard input"
                                  : "input \"" + m_request.inputPath + "\"";
    Warn(input + " holds " + std::to_string(m_nonFinite) +
         (m_nonFinite == 1 ? " sample that is" : " samples that are") +
         " not a number (NaN) or infinite; the first, " + value + ", is at frame " + std::to_string(frame) +
         " (" + FormatFixed(Seconds(frame), 3) + " s) of channel " + std::to_string(channel));
}

void CRenderJob::ReportPeak()
{
    const double peak = m_writer.GetPeak();
    const int64_t nans = m_writer.GetNaNCount();
    // "none" when every written sample is NaN; otherwise the peak in decibels (0.5 gives 20 ×
    // log10 0.5 ≈ -6.02 dBFS), or "silence" for a zero peak.
    const std::string level = nans == m_writer.GetSampleCount() && nans > 0 ? "none"
                              : peak > 0 ? FormatDecibels(20.0 * std::log10(peak)) + " dBFS"
                                         : "silence";
    if (m_writer.GetClippedCount() > 0)
    {
        Warn("the output peaks at " + level + ": " + std::to_string(m_writer.GetClippedCount()) +
             " samples were clipped to full scale in the " + std::to_string(m_request.format.bits) +
             "-bit file");
    }
    // Above 1.0 a float file keeps the overs, so the line notes that a fixed-point format would
    // clip them.
    std::string line = level + (peak > 1.0 && !m_request.format.IsFixedPoint()
                                    ? " (kept in the float file; clips in a fixed-point format)"
                                    : "");
    if (nans > 0)
    {
        // All-NaN output reads ": all N"; some NaN appends after "; ", with the fixed-point note
        // only for integer formats.
        line += (nans == m_writer.GetSampleCount() ? ": all " : "; ") + std::to_string(nans) +
                (nans == 1 ? " sample is" : " samples are") + " NaN" +
                (m_request.format.IsFixedPoint()
                     ? ", written as 0 in the " + std::to_string(m_request.format.bits) + "-bit file"
                     : "");
    }
    Report("peak", line);
}

// Sends each pending control change that falls before the slice's end, then renders the slice and
// interleaves the unit's output into m_fileOutput at the slice's offset.
int CRenderJob::RenderSlice(int64_t offset, UInt32 frames, int64_t done)
{
    const auto channels = static_cast<UInt32>(m_input.GetChannels());
    for (; m_nextChange != m_request.controlChanges.end() && m_nextChange->frame < done + frames;
         ++m_nextChange)
    {
        // The parameters are read before each change so DescribeMovedParameters can tell which
        // ones the change moved.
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
        line +=
            moved.empty() ? ": no parameter moved (no MIDI setting maps it, or it set what was there)" : ":";
        for (size_t i = 0; i < moved.size(); ++i)
        {
            line += (i == 0 ? " " : ", ") + moved[i];
        }
    }
    // ProvideInput deinterleaves from these, so they must point at this slice when the unit asks
    // for its input.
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

// Hands the unit the current slice, deinterleaved into its buffers. Every buffer must be mono,
// non-null and hold the frames asked for, or the whole request is refused before anything is
// copied.
OSStatus CRenderJob::ProvideInput(UInt32 frames, AudioBufferList& buffers)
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
    // At most the slice's frames are copied: asked for 512 with a 256-frame slice, 256 are copied
    // and the rest zeroed below.
    const UInt32 copied = std::min(frames, m_sliceFrames);
    for (size_t c = 0; c < channels; ++c)
    {
        // File channels past the unit's buffer count get a null pointer here.
        m_inputPointers[c] =
            c < buffers.numberBuffers ? static_cast<float*>(buffers.buffers[c].data) : nullptr;
    }
    Audio::DSP::DeinterleaveSamples(m_slice, static_cast<int>(channels), m_inputPointers.data(),
                                    static_cast<int>(copied));
    for (UInt32 b = 0; b < buffers.numberBuffers; ++b)
    {
        auto* samples = static_cast<float*>(buffers.buffers[b].data);
        // Buffers past the file's channels are zeroed from their start; the others only after the
        // copied frames.
        std::fill(samples + (b < channels ? copied : 0), samples + frames, 0.0f);
    }
    return noErr;
}

} // namespace Zindel::Host
