// Preparing an output bus for a render.
#include "platform/AudioUnit/AUOutputElement.h"

AUOutputElement::AUOutputElement(AUBase& audioUnit) : AUIOElement(audioUnit) {}

OSStatus AUOutputElement::PrepareForRender(const AudioBufferList& host, UInt32 frames)
{
    // The host must supply exactly the format's buffer count; for example, stereo non-interleaved
    // needs 2 buffers.
    if (host.numberBuffers != NumberBuffers() || (host.numberBuffers > 0 && !host.buffers))
    {
        return kAudioUnitErr_InvalidParameter;
    }
    const size_t bytes = static_cast<size_t>(frames) * ChannelsPerBuffer() * sizeof(float);
    for (UInt32 i = 0; i < host.numberBuffers; ++i)
    {
        const AudioBuffer& buffer = host.buffers[i];
        // A null data pointer skips the size check, because that buffer will use the bus's own
        // memory.
        if (buffer.numberChannels != ChannelsPerBuffer() || (buffer.data && buffer.dataByteSize < bytes))
        {
            return kAudioUnitErr_InvalidParameter;
        }
    }
    // Validation finishes before PrepareBuffer, so a rejected host list leaves the bus's list
    // unchanged.
    AudioBufferList& list = PrepareBuffer(frames);
    for (UInt32 i = 0; i < list.numberBuffers; ++i)
    {
        if (host.buffers[i].data)
        {
            list.buffers[i].data = host.buffers[i].data;
        }
    }
    return noErr;
}

void AUOutputElement::ReturnBuffers(AudioBufferList& host) const
{
    const AudioBufferList& list = GetBufferList();
    // The loop is bounded by both counts, so a host list of another length is never indexed past
    // its end.
    for (UInt32 i = 0; i < host.numberBuffers && i < list.numberBuffers; ++i)
    {
        if (!host.buffers[i].data)
        {
            host.buffers[i].data = list.buffers[i].data;
        }
        // Sizes are copied for every buffer, so the host sees the slice's byte count even in
        // buffers it supplied itself.
        host.buffers[i].dataByteSize = list.buffers[i].dataByteSize;
    }
}
