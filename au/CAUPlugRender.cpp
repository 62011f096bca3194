// Rendering, the output update and the idle push of the effect.
#include "au/CAUPlug.h"

#include "dsp/IProcessInfo.h"

namespace ZindelExt::AUPlugin
{

// To be completed with rendering: the kept time stamp, and the publication of outputs when they are
// due. Until then the SDK's render runs alone.
OSStatus CAUPlug::Render(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                         UInt32 frames)
{
    return AUMIDIEffectBase::Render(actionFlags, timeStamp, frames);
}

// To be completed with rendering: per-slice ramps from the host's store over the kept values, and the
// silence test. Until then each slice hands the filter the store's values as they are.
OSStatus CAUPlug::ProcessBufferLists(AudioUnitRenderActionFlags&, const AudioBufferList& input,
                                     AudioBufferList& output, UInt32 frames)
{
    Zindel::Audio::DSP::IFilter& filter = GetFilter();
    const AUElement& globals = *Globals();
    m_variations.SetOrdersCount(1, false);
    Zindel::Containers::TIValueVector<float>& values = m_variations.GetAt(0);
    for (int i = 0; i < GetFilterParamCount(); ++i)
    {
        values.SetValue(i, globals.GetParameter(static_cast<UInt32>(i + 1)));
    }
    m_internals.GetBypassManager().SetBypass(globals.GetParameter(0) > 0.5f);

    const Zindel::Audio::DSP::IProcessInfo& processInfo = filter.GetProcessInfo();
    const int inputCount = processInfo.GetInputsInfo().GetCount();
    const int outputCount = processInfo.GetOutputsInfo().GetCount();
    WrapChannels(input, m_inputStreams.get(), inputCount, &m_zeroSource, frames);
    WrapChannels(output, m_outputStreams.get(), outputCount, &m_discardSink, frames);
    Zindel::Audio::DSP::CAudioStreams inputStreams(inputCount, m_inputStreams.get(), false);
    Zindel::Audio::DSP::CAudioStreams outputStreams(outputCount, m_outputStreams.get(), false);
    m_internals.GetBypassManager().Process(filter, inputStreams, outputStreams, static_cast<int>(frames),
                                           &m_variations);
    m_internals.AddProcessedSamples(static_cast<int>(frames));
    if (outputCount == 0)
    {
        CopyBufferList(input, output, frames);
    }
    return noErr;
}

void CAUPlug::WrapChannels(const AudioBufferList& buffers, Zindel::Audio::DSP::CAudioStream* records,
                           int count, float* standIn, UInt32 frames)
{
    int filled = 0;
    for (UInt32 b = 0; b < buffers.numberBuffers && filled < count; ++b)
    {
        const AudioBuffer& buffer = buffers.buffers[b];
        const UInt32 channels = buffer.numberChannels;
        const size_t samples = static_cast<size_t>(frames) * channels;
        // A buffer without memory for the whole slice counts as missing.
        if (channels == 0 || buffer.data == nullptr || buffer.dataByteSize < samples * sizeof(float))
        {
            continue;
        }
        for (UInt32 c = 0; c < channels && filled < count; ++c)
        {
            // The size counts the samples of every channel, so the record's length is the frame count.
            records[filled++].Set(static_cast<float*>(buffer.data), static_cast<int>(c),
                                  static_cast<int>(samples), static_cast<int>(channels), false);
        }
    }
    for (; filled < count; ++filled)
    {
        records[filled].Set(standIn, 0, static_cast<int>(frames), 0, false);
    }
}

// To be completed with rendering: output values, automation gestures, MIDI and curves.
void CAUPlug::UpdateHostOutputs(bool) {}

// To be completed with rendering: the idle push and the rendered-recently countdown.
void CAUPlug::OnIdleTimer()
{
    PushParametersWhenIdle();
}

// To be completed with rendering.
void CAUPlug::PushParametersWhenIdle() {}

} // namespace ZindelExt::AUPlugin
