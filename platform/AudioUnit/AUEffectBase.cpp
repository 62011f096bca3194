// Effect render: pull, bypass and the default processing.
#include "platform/AudioUnit/AUEffectBase.h"

#include <cstring>

// The flag is only stored here; the render path shown in this class does not read it.
AUEffectBase::AUEffectBase(ComponentInstance instance, bool processesInPlace)
    : AUBase(instance, 1, 1), m_processesInPlace(processesInPlace)
{
}

OSStatus AUEffectBase::Initialize()
{
    // A zero from SupportedNumChannels(nullptr) means the unit declares no channel pairs of its
    // own. In that case, for example, a 2-channel input with a 1-channel output fails here before
    // the base initialization runs.
    if (SupportedNumChannels(nullptr) == 0 && GetInput(0)->NumberChannels() != GetOutput(0)->NumberChannels())
    {
        return kAudioUnitErr_FormatNotSupported;
    }
    return AUBase::Initialize();
}

OSStatus AUEffectBase::Render(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                              UInt32 frames)
{
    AUInputElement* input = GetInput(0);
    AUOutputElement* output = GetOutput(0);
    // The pull comes first so that both the bypass copy and the processing read this slice's
    // input. Its status, including kAudioUnitErr_NoConnection, is returned unchanged.
    const OSStatus status = input->PullInput(actionFlags, timeStamp, 0, frames);
    if (status != noErr)
    {
        return status;
    }
    // The flag is read once per slice with a relaxed load. A SetProperty call from another thread
    // is therefore seen by a later slice without any lock.
    if (IsBypassEffect())
    {
        CopyBufferList(input->GetBufferList(), output->GetBufferList(), frames);
        return noErr;
    }
    // Subclasses override this call. The base version only copies, so an effect that overrides
    // nothing passes its input through.
    return ProcessBufferLists(actionFlags, input->GetBufferList(), output->GetBufferList(), frames);
}

OSStatus AUEffectBase::ProcessBufferLists(AudioUnitRenderActionFlags&, const AudioBufferList& input,
                                          AudioBufferList& output, UInt32 frames)
{
    CopyBufferList(input, output, frames);
    return noErr;
}

void AUEffectBase::CopyBufferList(const AudioBufferList& input, AudioBufferList& output, UInt32 frames)
{
    // The loop runs over the output buffers. Extra input buffers are ignored, and output buffers
    // with no input of the same index are zeroed below.
    for (UInt32 i = 0; i < output.numberBuffers; ++i)
    {
        AudioBuffer& target = output.buffers[i];
        // The size assumes 32-bit float samples. For example, 512 frames in a 2-channel
        // interleaved buffer give 512 * 2 * 4 = 4096 bytes.
        const size_t bytes = static_cast<size_t>(frames) * target.numberChannels * sizeof(float);
        // A target with no memory, or too little for the slice, is left as it is rather than
        // written past its end.
        if (!target.data || target.dataByteSize < bytes)
        {
            continue;
        }
        const AudioBuffer* source = i < input.numberBuffers ? &input.buffers[i] : nullptr;
        // The source must have the same channel layout and hold the whole slice; otherwise its
        // samples cannot be copied across one to one.
        if (source && source->data && source->numberChannels == target.numberChannels &&
            source->dataByteSize >= bytes)
        {
            // When the input and output share memory (in-place processing), the copy is skipped.
            // memmove also covers buffers that partly overlap.
            if (source->data != target.data)
            {
                std::memmove(target.data, source->data, bytes);
            }
        }
        else
        {
            // A missing or mismatched source gives silence for this slice instead of stale
            // samples.
            std::memset(target.data, 0, bytes);
        }
    }
}

OSStatus AUEffectBase::GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope,
                                       AudioUnitElement element, UInt32& outDataSize, bool& outWritable)
{
    // Only the bypass flag is handled here; every other property goes to AUBase.
    if (property != kAudioUnitProperty_BypassEffect)
    {
        return AUBase::GetPropertyInfo(property, scope, element, outDataSize, outWritable);
    }
    // Bypass exists only on global element 0, so any other scope or element is rejected before the
    // size is reported.
    if (scope != kAudioUnitScope_Global)
    {
        return kAudioUnitErr_InvalidScope;
    }
    if (element != 0)
    {
        return kAudioUnitErr_InvalidElement;
    }
    outDataSize = sizeof(UInt32);
    outWritable = true;
    return noErr;
}

OSStatus AUEffectBase::GetProperty(AudioUnitPropertyID property, AudioUnitScope scope,
                                   AudioUnitElement element, void* outData)
{
    if (property != kAudioUnitProperty_BypassEffect)
    {
        return AUBase::GetProperty(property, scope, element, outData);
    }
    // The value is reported as exactly 0 or 1. memcpy writes the four bytes without needing
    // outData to be aligned for UInt32.
    const UInt32 value = IsBypassEffect() ? 1 : 0;
    std::memcpy(outData, &value, sizeof value);
    return noErr;
}

OSStatus AUEffectBase::SetProperty(AudioUnitPropertyID property, AudioUnitScope scope,
                                   AudioUnitElement element, const void* data, UInt32 dataSize)
{
    if (property != kAudioUnitProperty_BypassEffect)
    {
        return AUBase::SetProperty(property, scope, element, data, dataSize);
    }
    if (scope != kAudioUnitScope_Global)
    {
        return kAudioUnitErr_InvalidScope;
    }
    if (element != 0)
    {
        return kAudioUnitErr_InvalidElement;
    }
    // Exactly four bytes are accepted, so a one-byte bool or a larger buffer is rejected.
    if (!data || dataSize != sizeof(UInt32))
    {
        return kAudioUnitErr_InvalidParameter;
    }
    UInt32 value = 0;
    std::memcpy(&value, data, sizeof value);
    // Any nonzero value turns bypass on; for example, 2 acts as 1.
    SetBypassEffect(value != 0);
    return noErr;
}
