// The base of effects: one input and one output bus, the pull of the input, the effect's own bypass and
// the processing of one slice of buffers.
#pragma once

#include "platform/AudioUnit/AUBase.h"

#include <atomic>

class AUEffectBase : public AUBase
{
public:
    explicit AUEffectBase(ComponentInstance instance, bool processesInPlace = true);

    // Without channel pairs of its own an effect needs as many output channels as input channels.
    OSStatus Initialize() override;
    // Pulls input bus 0, then copies it to output bus 0 when bypassed, else runs ProcessBufferLists.
    OSStatus Render(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                    UInt32 frames) override;
    // The slice's work; the base copies the input to the output.
    virtual OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& actionFlags, const AudioBufferList& input,
                                        AudioBufferList& output, UInt32 frames);

    // The bypass property (UInt32, global).
    OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& outDataSize, bool& outWritable) override;
    OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         void* outData) override;
    OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         const void* data, UInt32 dataSize) override;

    bool ProcessesInPlace() const { return m_processesInPlace; }
    void SetProcessesInPlace(bool inPlace) { m_processesInPlace = inPlace; }
    bool IsBypassEffect() const { return m_bypass.load(std::memory_order_relaxed); }
    void SetBypassEffect(bool bypass) { m_bypass.store(bypass, std::memory_order_relaxed); }

    // Copies each input buffer to the output buffer of the same index and channel count; output buffers
    // without such a source (or whose source is missing or short) are zeroed.
    static void CopyBufferList(const AudioBufferList& input, AudioBufferList& output, UInt32 frames);

private:
    bool m_processesInPlace;
    std::atomic<bool> m_bypass{false};
};
