// The parameter store, slice ramps and bus buffers of audio unit elements.
#include "platform/AudioUnit/AUElement.h"
#include "platform/AudioUnit/AUBase.h"

#include <algorithm>
#include <cstdlib>
#include <new>

AUElement::AUElement(AUBase& audioUnit) : m_audioUnit(audioUnit) {}

AUElement::~AUElement() = default;

// Shrinking destroys the entries past count, and growing appends zero-valued ones, so surviving
// ids keep their values. Entries sit behind unique_ptr because std::atomic cannot be moved when
// the vector reallocates.
void AUElement::UseIndexedParameters(UInt32 count)
{
    if (count < m_parameters.size())
    {
        m_parameters.resize(count);
    }
    while (m_parameters.size() < count)
    {
        m_parameters.push_back(std::make_unique<CParameter>());
    }
    // Reserving one slot per parameter lets SetRampSlice record every id later without allocating.
    m_ramped.clear();
    m_ramped.reserve(count);
}

AUElement::CParameter& AUElement::Parameter(AudioUnitParameterID id) const
{
    if (!HasParameterID(id))
    {
        // The status code is thrown as a plain int, not as an exception class.
        throw static_cast<int>(kAudioUnitErr_InvalidParameter);
    }
    return *m_parameters[id];
}

AudioUnitParameterValue AUElement::GetParameter(AudioUnitParameterID id) const
{
    // Relaxed atomics let any thread read and write the value without a lock. They promise no
    // ordering with other memory.
    return Parameter(id).value.load(std::memory_order_relaxed);
}

void AUElement::SetParameter(AudioUnitParameterID id, AudioUnitParameterValue value)
{
    Parameter(id).value.store(value, std::memory_order_relaxed);
}

void AUElement::GetRampSliceStartEnd(AudioUnitParameterID id, AudioUnitParameterValue& start,
                                     AudioUnitParameterValue& end, AudioUnitParameterValue& delta) const
{
    // An unknown id yields zeros instead of throwing, so render code can call this without a try
    // block.
    if (!HasParameterID(id))
    {
        start = end = delta = 0.0f;
        return;
    }
    const CParameter& parameter = *m_parameters[id];
    // While a ramp is set, it is reported even if SetParameter has changed the stored value in the
    // meantime.
    if (parameter.ramping)
    {
        start = parameter.rampStart;
        end = parameter.rampEnd;
        delta = parameter.rampDelta;
        return;
    }
    start = end = parameter.value.load(std::memory_order_relaxed);
    delta = 0.0f;
}

void AUElement::SetRampSlice(AudioUnitParameterID id, AudioUnitParameterValue start,
                             AudioUnitParameterValue end, UInt32 frames)
{
    CParameter& parameter = Parameter(id);
    // An id is recorded only the first time it ramps in a slice, and only while reserved capacity
    // remains, so push_back never reallocates.
    if (!parameter.ramping && m_ramped.size() < m_ramped.capacity())
    {
        m_ramped.push_back(id);
    }
    parameter.ramping = true;
    parameter.rampStart = start;
    parameter.rampEnd = end;
    // The division is done in double. For example, start 0 and end 1 over 4 frames give 0.25 per
    // frame. Zero frames give a delta of 0 instead of a division by zero.
    parameter.rampDelta =
        frames > 0 ? static_cast<AudioUnitParameterValue>((static_cast<double>(end) - start) / frames) : 0.0f;
}

void AUElement::ClearRampSlices()
{
    // Only the ids recorded in this slice are reset, so the cost follows the number of ramped
    // parameters. The id check skips ids dropped by a later UseIndexedParameters.
    for (AudioUnitParameterID id : m_ramped)
    {
        if (HasParameterID(id))
        {
            m_parameters[id]->ramping = false;
        }
    }
    m_ramped.clear();
}

AUIOElement::AUIOElement(AUBase& audioUnit)
    : AUElement(audioUnit), m_format(CanonicalFormat(AUBase::kDefaultSampleRate, AUBase::kDefaultChannels))
{
}

AudioStreamBasicDescription AUIOElement::CanonicalFormat(Float64 sampleRate, UInt32 channels)
{
    AudioStreamBasicDescription format{};
    format.sampleRate = sampleRate;
    format.formatID = kAudioFormatLinearPCM;
    format.formatFlags =
        kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    format.bytesPerPacket = sizeof(float);
    format.framesPerPacket = 1;
    format.bytesPerFrame = sizeof(float);
    format.channelsPerFrame = channels;
    format.bitsPerChannel = 8 * sizeof(float);
    return format;
}

OSStatus AUIOElement::SetStreamFormat(const AudioStreamBasicDescription& format)
{
    m_format = format;
    return noErr;
}

UInt32 AUIOElement::NumberBuffers() const
{
    // Stereo non-interleaved gives 2 buffers of 1 channel each. Stereo interleaved gives 1 buffer
    // of 2 channels. Zero channels give no buffers.
    return (m_format.formatFlags & kAudioFormatFlagIsNonInterleaved)
               ? m_format.channelsPerFrame
               : (m_format.channelsPerFrame > 0 ? 1 : 0);
}

UInt32 AUIOElement::ChannelsPerBuffer() const
{
    return (m_format.formatFlags & kAudioFormatFlagIsNonInterleaved) ? 1 : m_format.channelsPerFrame;
}

void AUIOElement::CFreeMemory::operator()(float* memory) const
{
    std::free(memory);
}

void AUIOElement::AllocateBuffer(UInt32 maxFrames)
{
    m_maxFrames = maxFrames;
    // The sample count is the same for either layout; for example, 512 frames of stereo need 1024
    // floats. At least one float is requested, so even a zero size yields a pointer that can be
    // checked.
    const size_t samples = static_cast<size_t>(maxFrames) * m_format.channelsPerFrame;
    m_memory.reset(static_cast<float*>(std::calloc(std::max<size_t>(samples, 1), sizeof(float))));
    if (!m_memory)
    {
        throw std::bad_alloc();
    }
    // The buffers start without data; PrepareBuffer fills in their pointers and sizes.
    m_buffers.assign(NumberBuffers(), AudioBuffer{ChannelsPerBuffer(), 0, nullptr});
    m_list = AudioBufferList{static_cast<UInt32>(m_buffers.size()), m_buffers.data()};
    PrepareBuffer(maxFrames);
}

void AUIOElement::DeallocateBuffer()
{
    m_maxFrames = 0;
    m_memory.reset();
    m_buffers.clear();
    m_list = AudioBufferList{0, nullptr};
}

float* AUIOElement::OwnMemory(UInt32 buffer)
{
    // Offsets step by the allocated maximum, not the slice size. For example, non-interleaved with
    // 512 maximum frames puts buffer 1 at float 512.
    return m_memory.get() + static_cast<size_t>(buffer) * m_maxFrames * ChannelsPerBuffer();
}

AudioBufferList& AUIOElement::PrepareBuffer(UInt32 frames)
{
    // Clamping keeps the reported sizes within the allocated memory.
    frames = std::min(frames, m_maxFrames);
    // The list and its pointers are reset on every call, which undoes any data pointers that a
    // host or source substituted during the previous slice.
    m_list = AudioBufferList{static_cast<UInt32>(m_buffers.size()), m_buffers.data()};
    for (UInt32 i = 0; i < m_buffers.size(); ++i)
    {
        m_buffers[i].numberChannels = ChannelsPerBuffer();
        m_buffers[i].dataByteSize = static_cast<UInt32>(frames * ChannelsPerBuffer() * sizeof(float));
        m_buffers[i].data = OwnMemory(i);
    }
    return m_list;
}
