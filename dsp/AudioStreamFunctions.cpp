// The stream copy, cross-fade and clear functions, and interleaving.
#include "dsp/AudioStreamFunctions.h"

#include <algorithm>

namespace Zindel::Audio::DSP
{

namespace
{

// A single silent sample, read with stride 0, stands in for any source buffer that is missing.
const float kSilence = 0.0f;

} // namespace

void CopyStream(const IAudioStream& source, IAudioStream& destination, int count)
{
    const float* from = source.GetConstBuffer();
    int fromStride = source.GetStride();
    float* to = destination.GetBuffer();
    const int toStride = destination.GetStride();
    // A destination without a buffer has nowhere to write, so nothing happens.
    if (to == nullptr)
    {
        return;
    }
    // The same buffer and stride means source and destination are one stream, and copying would
    // change nothing.
    if (from == to && fromStride == toStride)
    {
        return;
    }
    if (from == nullptr)
    {
        from = &kSilence;
        fromStride = 0;
    }
    for (int i = 0; i < count; ++i)
    {
        // The index is widened to long so i * stride does not overflow int; a zero or negative
        // count copies nothing.
        to[static_cast<long>(i) * toStride] = from[static_cast<long>(i) * fromStride];
    }
}

void CopyStreams(const IConstAudioStreams& source, IAudioStreams& destination, int count)
{
    // Only the channels both sides have are copied; any extra destination channels are left as
    // they were.
    const int channels = std::min(source.GetCount(), destination.GetCount());
    for (int channel = 0; channel < channels; ++channel)
    {
        CopyStream(source.GetAt(channel), destination.GetAt(channel), count);
    }
}

namespace
{

float Advance(float mix, float step)
{
    // Clamps the result to [0, 1]: 0.9 + 0.25 gives 1, and -0.1 gives 0.
    mix = mix + step;
    if (mix > 1.0f)
    {
        mix = 1.0f;
    }
    // Written so that NaN also lands on 0.
    if (!(mix >= 0.0f))
    {
        mix = 0.0f;
    }
    return mix;
}

} // namespace

bool CrossFadeStreams(const IConstAudioStreams& from, const IConstAudioStreams& to, IAudioStreams& output,
                      int count, float& mix, float step)
{
    // With no channels or no samples, mix is left unchanged and only the return value is computed.
    const int channels = std::min({from.GetCount(), to.GetCount(), output.GetCount()});
    if (channels > 0 && count > 0)
    {
        float reached = mix;
        for (int channel = 0; channel < channels; ++channel)
        {
            const IAudioStream& dryStream = from.GetAt(channel);
            const IAudioStream& wetStream = to.GetAt(channel);
            IAudioStream& outStream = output.GetAt(channel);
            const float* dry = dryStream.GetConstBuffer();
            const float* wet = wetStream.GetConstBuffer();
            float* out = outStream.GetBuffer();
            long dryStride = dryStream.GetStride();
            long wetStride = wetStream.GetStride();
            const long outStride = outStream.GetStride();
            // A side without a buffer is silence, as in CopyStream.
            if (dry == nullptr)
            {
                dry = &kSilence;
                dryStride = 0;
            }
            if (wet == nullptr)
            {
                wet = &kSilence;
                wetStride = 0;
            }
            // Each channel restarts from the incoming mix, so every channel follows the same ramp
            // and ends on the same position.
            float position = mix;
            if (out != nullptr)
            {
                for (int k = 0; k < count; ++k)
                {
                    const float a = dry[k * dryStride];
                    const float b = wet[k * wetStride];
                    // A linear blend where position 0 gives the dry sample and 1 gives the wet
                    // one; a = 2 and b = 4 at 0.25 give 2.5.
                    out[k * outStride] = (b - a) * position + a;
                    position = Advance(position, step);
                }
            }
            else
            {
                // An output without a buffer still advances the position, so mix ends where it
                // would have.
                for (int k = 0; k < count; ++k)
                {
                    position = Advance(position, step);
                }
            }
            reached = position;
        }
        mix = reached;
    }
    // True while the fade is still under way. For example, mix 0, step 0.25 and count 3 use 0,
    // 0.25 and 0.5 and end at 0.75, so the result is true; count 4 ends at 1 and returns false.
    return mix > 0.0f && mix < 1.0f;
}

void ZeroStreams(IAudioStreams& streams)
{
    for (int index = 0; index < streams.GetCount(); ++index)
    {
        IAudioStream& stream = streams.GetAt(index);
        float* buffer = stream.GetBuffer();
        if (buffer == nullptr)
        {
            continue;
        }
        const long stride = stream.GetStride();
        // Each stream is cleared over its own length and stride.
        const int length = stream.GetLength();
        for (int i = 0; i < length; ++i)
        {
            buffer[i * stride] = 0.0f;
        }
    }
}

bool GetSectionSamples(const IConstAudioStreams& inputs, IAudioStreams& outputs, CSectionSamples& samples)
{
    // Only the first input channel and the first output channel are used.
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
    {
        return false;
    }
    IAudioStream& output = outputs.GetAt(0);
    float* out = output.GetBuffer();
    if (out == nullptr)
    {
        return false;
    }
    static const float kSilence = 0.0f;
    const IAudioStream& input = inputs.GetAt(0);
    const float* in = input.GetConstBuffer();
    samples = in != nullptr ? CSectionSamples{in, input.GetStride(), out, output.GetStride()}
                            : CSectionSamples{&kSilence, 0, out, output.GetStride()};
    return true;
}

void InterleaveSamples(const float* const* channels, int channelCount, float* interleaved, int count)
{
    // One and two channels, the common files, in loops the compiler can vectorise; the others by stride.
    if (channelCount == 1 && channels[0] != nullptr && count > 0)
    {
        // One channel interleaved is the channel itself, so a straight copy is enough.
        std::copy(channels[0], channels[0] + count, interleaved);
        return;
    }
    if (channelCount == 2 && channels[0] != nullptr && channels[1] != nullptr)
    {
        const float* left = channels[0];
        const float* right = channels[1];
        for (int frame = 0; frame < count; ++frame)
        {
            // Frame f goes to index 2f for the left channel and 2f + 1 for the right.
            interleaved[2 * static_cast<long>(frame)] = left[frame];
            interleaved[2 * static_cast<long>(frame) + 1] = right[frame];
        }
        return;
    }
    for (int channel = 0; channel < channelCount; ++channel)
    {
        const float* from = channels[channel];
        float* to = interleaved + channel;
        for (int frame = 0; frame < count; ++frame)
        {
            // Channel c of frame f lands at f * channelCount + c; with 3 channels, frame 2 of
            // channel 1 goes to 7. A missing channel writes 0s. This loop also handles one or two
            // channels when a pointer is null, and one channel when count is not positive.
            to[static_cast<long>(frame) * channelCount] = from != nullptr ? from[frame] : 0.0f;
        }
    }
}

void DeinterleaveSamples(const float* interleaved, int channelCount, float* const* channels, int count)
{
    if (channelCount == 1 && channels[0] != nullptr && count > 0)
    {
        std::copy(interleaved, interleaved + count, channels[0]);
        return;
    }
    if (channelCount == 2 && channels[0] != nullptr && channels[1] != nullptr)
    {
        float* left = channels[0];
        float* right = channels[1];
        for (int frame = 0; frame < count; ++frame)
        {
            left[frame] = interleaved[2 * static_cast<long>(frame)];
            right[frame] = interleaved[2 * static_cast<long>(frame) + 1];
        }
        return;
    }
    for (int channel = 0; channel < channelCount; ++channel)
    {
        float* to = channels[channel];
        if (to == nullptr)
        {
            // A missing channel receives nothing, and its samples in the interleaved buffer are
            // skipped.
            continue;
        }
        const float* from = interleaved + channel;
        for (int frame = 0; frame < count; ++frame)
        {
            to[frame] = from[static_cast<long>(frame) * channelCount];
        }
    }
}

} // namespace Zindel::Audio::DSP
