// Elements of an audio unit's scopes: every element's parameter store, and the stream format and buffers
// of the input and output buses.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"

#include <atomic>
#include <memory>
#include <vector>

class AUBase;

class AUElement
{
public:
    explicit AUElement(AUBase& audioUnit);
    AUElement(const AUElement&) = delete;
    AUElement& operator=(const AUElement&) = delete;
    virtual ~AUElement();

    AUBase& GetAudioUnit() const { return m_audioUnit; }

    // Makes the ids 0 to count-1 this element's parameters; ids that stay keep their values, new ones
    // start at 0. Not while a render runs.
    void UseIndexedParameters(UInt32 count);
    UInt32 GetNumberOfParameters() const { return static_cast<UInt32>(m_parameters.size()); }
    bool HasParameterID(AudioUnitParameterID id) const { return id < m_parameters.size(); }

    // The stored value, from any thread. Both throw the int kAudioUnitErr_InvalidParameter for an id that
    // is not a parameter of the element.
    AudioUnitParameterValue GetParameter(AudioUnitParameterID id) const;
    void SetParameter(AudioUnitParameterID id, AudioUnitParameterValue value);

    // During a render: the value at the slice's first frame, the value after its last frame and the
    // per-frame increment between them of a parameter the host ramps in this slice; otherwise the stored
    // value twice and 0 (also for an unknown id: 0, 0, 0).
    void GetRampSliceStartEnd(AudioUnitParameterID id, AudioUnitParameterValue& start,
                              AudioUnitParameterValue& end, AudioUnitParameterValue& delta) const;

    // The render sets the ramps of its slice before processing and clears them after.
    void SetRampSlice(AudioUnitParameterID id, AudioUnitParameterValue start, AudioUnitParameterValue end,
                      UInt32 frames);
    void ClearRampSlices();

private:
    struct CParameter
    {
        std::atomic<AudioUnitParameterValue> value{0.0f};
        bool ramping = false;
        AudioUnitParameterValue rampStart = 0.0f;
        AudioUnitParameterValue rampEnd = 0.0f;
        AudioUnitParameterValue rampDelta = 0.0f;
    };

    CParameter& Parameter(AudioUnitParameterID id) const;

    AUBase& m_audioUnit;
    std::vector<std::unique_ptr<CParameter>> m_parameters;
    // Ids ramped in the current slice; reserved for every parameter so the render never allocates.
    std::vector<AudioUnitParameterID> m_ramped;
};

// An input or output bus: its stream format (32-bit float samples) and its buffers.
class AUIOElement : public AUElement
{
public:
    explicit AUIOElement(AUBase& audioUnit);

    const AudioStreamBasicDescription& GetStreamFormat() const { return m_format; }
    // Takes the format as it is; checking it against what the unit supports is the caller's.
    virtual OSStatus SetStreamFormat(const AudioStreamBasicDescription& format);
    UInt32 NumberChannels() const { return m_format.channelsPerFrame; }

    // Memory for `maxFrames` frames in the current format: one buffer per channel, or one buffer for an
    // interleaved format.
    void AllocateBuffer(UInt32 maxFrames);
    void DeallocateBuffer();
    bool HasBuffer() const { return !m_buffers.empty(); }

    // The element's buffer list pointing at its own memory, with sizes for `frames` (at most the
    // allocated frames).
    AudioBufferList& PrepareBuffer(UInt32 frames);
    AudioBufferList& GetBufferList() { return m_list; }
    const AudioBufferList& GetBufferList() const { return m_list; }

    UInt32 NumberBuffers() const;
    UInt32 ChannelsPerBuffer() const;

    // Non-interleaved 32-bit float at the given rate and channel count; buses start with it at the
    // unit's default rate and channel count.
    static AudioStreamBasicDescription CanonicalFormat(Float64 sampleRate, UInt32 channels);

protected:
    float* OwnMemory(UInt32 buffer);

    std::vector<AudioBuffer> m_buffers;
    AudioBufferList m_list{0, nullptr};

private:
    struct CFreeMemory
    {
        void operator()(float* memory) const;
    };

    AudioStreamBasicDescription m_format;
    // Zeroed by the allocator: fresh memory comes zeroed from the system, so a unit that renders slices
    // smaller than its maximum never touches the pages past them.
    std::unique_ptr<float[], CFreeMemory> m_memory;
    UInt32 m_maxFrames = 0;
};
