// Rendering, the output update and the idle push of the effect.
#include "au/CAUPlug.h"

#include "core/system/CAutoLock.h"
#include "dsp/IOutputDataSync.h"
#include "dsp/IProcessInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZindelExt::AUPlugin
{

namespace
{

constexpr double kSilenceThreshold = 1e-10;
// The idle tick that clears rendered-recently: every 8th.
constexpr int kTicksPerRenderCheck = 8;

// A buffer whose memory holds the whole slice for each of its channels. Any other counts as missing.
bool IsUsable(const AudioBuffer& buffer, UInt32 frames) noexcept
{
    const size_t samples = static_cast<size_t>(frames) * buffer.numberChannels;
    return buffer.numberChannels > 0 && buffer.data != nullptr &&
           buffer.dataByteSize / sizeof(float) >= samples;
}

// Every sample of every usable buffer within the threshold; a NaN counts as silent, and missing buffers
// read as zeros.
bool IsSilent(const AudioBufferList& input, UInt32 frames) noexcept
{
    for (UInt32 b = 0; b < input.numberBuffers; ++b)
    {
        const AudioBuffer& buffer = input.buffers[b];
        if (!IsUsable(buffer, frames))
        {
            continue;
        }
        const auto* samples = static_cast<const float*>(buffer.data);
        const size_t count = static_cast<size_t>(frames) * buffer.numberChannels;
        for (size_t i = 0; i < count; ++i)
        {
            if (std::abs(static_cast<double>(samples[i])) > kSilenceThreshold)
            {
                return false;
            }
        }
    }
    return true;
}

// Without filter outputs the input passes: output buffer k from input buffer k (or the last input
// buffer), when both are usable and have the same channels.
void PassThrough(const AudioBufferList& input, AudioBufferList& output, UInt32 frames) noexcept
{
    for (UInt32 k = 0; k < output.numberBuffers; ++k)
    {
        AudioBuffer& target = output.buffers[k];
        const AudioBuffer& source = input.buffers[std::min(k, input.numberBuffers - 1)];
        if (source.numberChannels == target.numberChannels && IsUsable(source, frames) &&
            IsUsable(target, frames) && source.data != target.data)
        {
            std::memmove(target.data, source.data,
                         static_cast<size_t>(frames) * target.numberChannels * sizeof(float));
        }
    }
}

} // namespace

OSStatus CAUPlug::Render(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                         UInt32 frames) noexcept
{
    {
        Zindel::Core::CAutoLock lock(m_flagLock);
        m_flagLock.SetValue(true);
    }
    // However the slice ends, the idle push must learn that a render ran and is over.
    struct CSliceEnd
    {
        CAUPlug& plug;
        ~CSliceEnd()
        {
            Zindel::Core::CAutoLock lock(plug.m_flagLock);
            plug.m_renderedRecently.store(true, std::memory_order_relaxed);
            plug.m_flagLock.SetValue(false);
        }
    } sliceEnd{*this};

    m_keptTimeStamp = timeStamp;
    // Taken before the slice reads the store: a write after this point is seen by the next slice.
    const bool curvesStale = m_curvesStale.exchange(false, std::memory_order_relaxed);
    const OSStatus status = AUMIDIEffectBase::Render(actionFlags, timeStamp, frames);
    Zindel::Audio::DSP::IOutputDataSync& sync = *m_internals.GetOutputDataSync();
    if (sync.IsReady())
    {
        m_parametersChanged.store(false, std::memory_order_relaxed);
        sync.Reset();
        UpdateHostOutputs(true);
        m_curvesDue.store(true, std::memory_order_relaxed);
    }
    else if (curvesStale)
    {
        // Only the curves: the output values keep meaning one whole output period.
        Zindel::Core::CAutoLock lock(m_internals.GetOutputLock());
        GetFilter().UpdateOutputCurves();
        m_curvesDue.store(true, std::memory_order_relaxed);
    }
    return status;
}

OSStatus CAUPlug::ProcessBufferLists(AudioUnitRenderActionFlags&, const AudioBufferList& input,
                                     AudioBufferList& output, UInt32 frames) noexcept
{
    Zindel::Audio::DSP::IFilter& filter = GetFilter();
    TakeSliceParameters(frames);
    Zindel::Audio::DSP::CFilterBypassManager& bypass = m_internals.GetBypassManager();
    bypass.SetBypass(Globals()->GetParameter(0) > 0.5f);

    const Zindel::Audio::DSP::IProcessInfo& processInfo = filter.GetProcessInfo();
    const int inputCount = processInfo.GetInputsInfo().GetCount();
    const int outputCount = processInfo.GetOutputsInfo().GetCount();
    WrapChannels(input, m_inputStreams.get(), inputCount, &m_zeroSource, frames);
    WrapChannels(output, m_outputStreams.get(), outputCount, &m_discardSink, frames);
    const bool silent = IsSilent(input, frames);
    Zindel::Audio::DSP::CAudioStreams inputStreams(inputCount, m_inputStreams.get(), false);
    Zindel::Audio::DSP::CAudioStreams outputStreams(outputCount, m_outputStreams.get(), false);
    const int count = static_cast<int>(frames);
    if (silent && inputCount != 0)
    {
        bypass.ProcessSilentInput(filter, outputStreams, count, &m_variations);
    }
    else
    {
        bypass.Process(filter, inputStreams, outputStreams, count, &m_variations);
    }
    m_internals.AddProcessedSamples(count);
    if (outputCount == 0 && input.numberBuffers > 0 && output.numberBuffers > 0)
    {
        PassThrough(input, output, frames);
    }
    return noErr;
}

void CAUPlug::TakeSliceParameters(UInt32 frames) noexcept
{
    m_variations.SetOrdersCount(2, false);
    Zindel::Containers::TIValueVector<float>& values = m_variations.GetAt(0);
    Zindel::Containers::TIValueVector<float>& increments = m_variations.GetAt(1);
    const AUElement& globals = *Globals();
    for (int i = 0; i < GetFilterParamCount(); ++i)
    {
        AudioUnitParameterValue start = 0.0f;
        AudioUnitParameterValue end = 0.0f;
        AudioUnitParameterValue delta = 0.0f;
        globals.GetRampSliceStartEnd(static_cast<AudioUnitParameterID>(i + 1), start, end, delta);
        const float kept = m_keptValues.GetValue(i);
        // A host's ramp arrives as the host sent it: both ends come into the range here, a NaN start at
        // the value the filter has and a NaN end at the start, so the filter never follows a wild value.
        const float from = FilterValueInRange(i, start, kept);
        const float to = end == start ? from : FilterValueInRange(i, end, from);
        if (from != start || to != end)
        {
            delta = frames != 0 ? static_cast<float>((static_cast<double>(to) - from) / frames) : 0.0f;
        }
        values.SetValue(i, from);
        increments.SetValue(i, delta);
        if (delta != 0.0f)
        {
            // The host's ramp: the next slice starts where it ends.
            m_keptValues.SetValue(i, to);
        }
        else if (frames != 0 && from != kept)
        {
            // A jump of the host's value becomes a ramp over this slice.
            m_keptValues.SetValue(i, from);
            values.SetValue(i, kept);
            increments.SetValue(i, static_cast<float>(static_cast<double>(from - kept) / frames));
        }
    }
    m_variations.TrimZeroOrders();
    if (m_variations.GetCount() == 2)
    {
        m_ramped = true;
        return;
    }
    // After a ramp the filter takes the final values once more; otherwise it keeps its parameters.
    m_variations.SetOrdersCount(m_ramped ? 1 : 0, false);
    m_ramped = false;
}

void CAUPlug::SetFilterParamsFromAdapters()
{
    m_variations.SetOrdersCount(1, false);
    Zindel::Containers::TIValueVector<float>& values = m_variations.GetAt(0);
    for (int i = 0; i < GetFilterParamCount(); ++i)
    {
        const float value = FilterValueInRange(i, m_inputAdapters.GetAdapter(i + 1).GetValue(),
                                               GetFilterParamInfo(i).GetDefault());
        values.SetValue(i, value);
        // The filter now has these values: the next slice ramps from them, not back from older ones.
        m_keptValues.SetValue(i, value);
    }
    GetFilter().SetParams(values);
}

void CAUPlug::WrapChannels(const AudioBufferList& buffers, Zindel::Audio::DSP::CAudioStream* records,
                           int count, float* standIn, UInt32 frames) noexcept
{
    int filled = 0;
    for (UInt32 b = 0; b < buffers.numberBuffers && filled < count; ++b)
    {
        const AudioBuffer& buffer = buffers.buffers[b];
        const UInt32 channels = buffer.numberChannels;
        // A buffer without memory for the whole slice keeps its channels' places, with the stand-in.
        const bool usable = IsUsable(buffer, frames);
        for (UInt32 c = 0; c < channels && filled < count; ++c)
        {
            if (usable)
            {
                // The size counts the samples of every channel, so the record's length is the frame count.
                records[filled++].Set(static_cast<float*>(buffer.data), static_cast<int>(c),
                                      static_cast<int>(frames * channels), static_cast<int>(channels), false);
            }
            else
            {
                records[filled++].Set(standIn, 0, static_cast<int>(frames), 0, false);
            }
        }
    }
    for (; filled < count; ++filled)
    {
        records[filled].Set(standIn, 0, static_cast<int>(frames), 0, false);
    }
}

void CAUPlug::UpdateHostOutputs(bool send) noexcept
{
    Zindel::Audio::DSP::IFilter& filter = GetFilter();
    {
        // The idle tick may be copying the curves this changes.
        Zindel::Core::CAutoLock lock(m_internals.GetOutputLock());
        filter.UpdateOutputs();
    }
    const Zindel::Audio::DSP::IConstParamsValues& values = filter.GetOutputParamsValues();
    const auto& automation = m_internals.GetMIDIController().GetAutomationSettings();
    AUMIDIOutputCallbackStruct midiOutput{nullptr, nullptr};
    const bool sendMIDI = send && m_midiOutput.Get(midiOutput);
    for (int j = 0; j < m_outputAdapters.GetCount(); ++j)
    {
        CAUParamAdapter& adapter = m_outputAdapters.GetAdapter(j);
        const float value = values.GetValue(j);
        const bool notify = adapter.GetAutomationNotify();
        if (send && j < automation.GetCount() && automation.GetAt(j).IsEnabled())
        {
            // Begin, value, end: the host records the value as automation.
            adapter.SetAutomationNotify(true);
            adapter.BeginCapture();
            adapter.SetValue(value);
            adapter.EndCapture();
        }
        else
        {
            // No value-change event, even inside a gesture that is open.
            adapter.SetAutomationNotify(false);
            adapter.SetValue(value);
        }
        adapter.SetAutomationNotify(notify);
        if (sendMIDI)
        {
            SendControlChange(j, value, midiOutput);
        }
    }
}

void CAUPlug::CopyChangedCurves()
{
    Zindel::Core::CAutoLock lock(m_internals.GetOutputLock());
    Zindel::Audio::DSP::IFilter& filter = GetFilter();
    const Zindel::Audio::DSP::IConstCurves& curves = filter.GetOutputCurves();
    Zindel::Audio::DSP::IDirtyFlags& dirty = filter.GetOutputCurvesDirty();
    const int count = std::min({curves.GetCount(), dirty.GetCount(), m_curveFactories.GetCount()});
    for (int i = 0; i < count; ++i)
    {
        if (dirty.GetAt(i).IsDirty())
        {
            m_curveFactories.GetVector()[i].SetFunctionUnlocked(curves.GetValue(i));
        }
    }
    for (int i = 0; i < count; ++i)
    {
        if (dirty.GetAt(i).IsDirty())
        {
            dirty.GetAt(i).ClearDirty();
            m_curveFactories.GetVector()[i].NotifyChanged();
        }
    }
}

void CAUPlug::CopyCurvesWhenDue()
{
    // A render running now is no reason to wait: the curves and their flags change only under the output
    // lock, which the copy holds, and the render only waits for the copy to end.
    if (m_curvesDue.exchange(false, std::memory_order_relaxed))
    {
        CopyChangedCurves();
    }
}

void CAUPlug::OnIdleTimer()
{
    PushParametersWhenIdle();
    CopyCurvesWhenDue();
    if (++m_tickCount >= kTicksPerRenderCheck)
    {
        m_tickCount = 0;
        m_renderedRecently.store(false, std::memory_order_relaxed);
    }
}

void CAUPlug::PushParametersWhenIdle()
{
    const auto due = [this]
    {
        return m_parametersChanged.load(std::memory_order_relaxed) &&
               !m_renderedRecently.load(std::memory_order_relaxed);
    };
    if (!due())
    {
        return;
    }
    Zindel::Core::CAutoLock lock(m_flagLock);
    if (m_flagLock.GetValue() || !due())
    {
        return;
    }
    m_parametersChanged.store(false, std::memory_order_relaxed);
    SetFilterParamsFromAdapters();
    UpdateHostOutputs(false);
    CopyChangedCurves();
}

} // namespace ZindelExt::AUPlugin
