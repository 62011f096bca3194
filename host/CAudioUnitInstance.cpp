// Driving one audio unit instance through the host calls.
#include "host/CAudioUnitInstance.h"
#include "platform/AudioToolbox/MusicDevice.h"
#include "platform/CoreFoundation/CFArray.h"

#include <cstring>

namespace Zindel::Host
{

// The shared library stays alive for as long as this instance holds it.
CAudioUnitInstance::CAudioUnitInstance(std::shared_ptr<const CComponentLibrary> library)
    : m_library(std::move(library))
{
}

CAudioUnitInstance::~CAudioUnitInstance()
{
    Close();
}

OSStatus CAudioUnitInstance::Open()
{
    // Open on an open instance does nothing and reports success.
    if (m_unit)
    {
        return noErr;
    }
    if (!m_library)
    {
        return badComponentInstance;
    }
    // Render's sample time starts again from zero for each new unit.
    m_sampleTime = 0;
    // The unit handle is written into m_unit, which every other call then uses.
    return OpenComponentInstance(m_library->GetEntry(), &m_unit);
}

OSStatus CAudioUnitInstance::Close()
{
    if (!m_unit)
    {
        return noErr;
    }
    // The event listener goes before the unit closes, since it was registered on this unit with
    // this object as user data.
    RemoveParameterListener();
    const OSStatus status = CloseComponentInstance(m_unit);
    // The handle is cleared whatever the close status, so a second Close does nothing.
    m_unit = nullptr;
    return status;
}

ComponentResult CAudioUnitInstance::GetVersion() const
{
    return GetComponentInstanceVersion(m_unit);
}

OSStatus CAudioUnitInstance::Initialize()
{
    return AudioUnitInitialize(m_unit);
}

OSStatus CAudioUnitInstance::Uninitialize()
{
    return AudioUnitUninitialize(m_unit);
}

OSStatus CAudioUnitInstance::Reset()
{
    // Reset acts on the global scope, element 0.
    return AudioUnitReset(m_unit, kAudioUnitScope_Global, 0);
}

OSStatus CAudioUnitInstance::SetStreamFormat(AudioUnitScope scope, AudioUnitElement bus, Float64 sampleRate,
                                             UInt32 channels)
{
    AudioStreamBasicDescription format{};
    format.sampleRate = sampleRate;
    format.formatID = kAudioFormatLinearPCM;
    // Non-interleaved means each buffer holds one channel, so a frame in one buffer is a single
    // float: for 2 channels at 48000 Hz, bytesPerFrame is 4 and bitsPerChannel is 32.
    format.formatFlags =
        kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    format.bytesPerPacket = sizeof(float);
    format.framesPerPacket = 1;
    format.bytesPerFrame = sizeof(float);
    format.channelsPerFrame = channels;
    format.bitsPerChannel = 8 * sizeof(float);
    // The whole description is passed as the property value, sized by its type.
    return SetPropertyValue(kAudioUnitProperty_StreamFormat, scope, bus, format);
}

OSStatus CAudioUnitInstance::GetStreamFormat(AudioUnitScope scope, AudioUnitElement bus,
                                             AudioStreamBasicDescription& format) const
{
    return GetPropertyValue(kAudioUnitProperty_StreamFormat, scope, bus, format);
}

OSStatus CAudioUnitInstance::SetMaximumFramesPerSlice(UInt32 frames)
{
    return SetPropertyValue(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, frames);
}

OSStatus CAudioUnitInstance::GetChannelConfigurations(std::vector<AUChannelInfo>& pairs) const
{
    pairs.clear();
    UInt32 size = 0;
    bool writable = false;
    // The first call asks only for the byte size of the property.
    OSStatus status =
        GetPropertyInfo(kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0, size, writable);
    if (status != noErr)
    {
        return status;
    }
    // The byte size becomes an entry count: 16 bytes give 4 pairs of two 16-bit counts, and the
    // size is recomputed from that count so the read never exceeds the vector.
    pairs.resize(size / sizeof(AUChannelInfo));
    size = static_cast<UInt32>(pairs.size() * sizeof(AUChannelInfo));
    status =
        GetProperty(kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0, pairs.data(), size);
    // The vector is trimmed to what the unit wrote, or emptied when the read fails.
    pairs.resize(status == noErr ? size / sizeof(AUChannelInfo) : 0);
    return status;
}

OSStatus CAudioUnitInstance::GetLatency(Float64& seconds) const
{
    // Latency and tail time are read from the global scope as seconds.
    return GetPropertyValue(kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, seconds);
}

OSStatus CAudioUnitInstance::GetTailTime(Float64& seconds) const
{
    return GetPropertyValue(kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, seconds);
}

OSStatus CAudioUnitInstance::GetParameterList(std::vector<AudioUnitParameterID>& ids,
                                              AudioUnitScope scope) const
{
    ids.clear();
    UInt32 size = 0;
    bool writable = false;
    OSStatus status = GetPropertyInfo(kAudioUnitProperty_ParameterList, scope, 0, size, writable);
    if (status != noErr)
    {
        return status;
    }
    // Parameter IDs are 32-bit, so 12 bytes give 3 IDs; the same two-step size query and trim as
    // the channel configurations follow.
    ids.resize(size / sizeof(AudioUnitParameterID));
    size = static_cast<UInt32>(ids.size() * sizeof(AudioUnitParameterID));
    status = GetProperty(kAudioUnitProperty_ParameterList, scope, 0, ids.data(), size);
    ids.resize(status == noErr ? size / sizeof(AudioUnitParameterID) : 0);
    return status;
}

OSStatus CAudioUnitInstance::GetParameterInfo(AudioUnitParameterID id, CParameterInfo& info,
                                              AudioUnitScope scope) const
{
    AudioUnitParameterInfo record{};
    const OSStatus status = GetPropertyValue(kAudioUnitProperty_ParameterInfo, scope, id, record);
    if (status != noErr)
    {
        return status;
    }
    info.id = id;
    // The C name is a fixed array, so strnlen bounds the copy even when it lacks a terminating
    // NUL.
    info.cName.assign(record.name, strnlen(record.name, sizeof record.name));
    // The CoreFoundation name is read only when the flags say one is present;
    // CFStringGetCStringPtr can give null, and the C name is used then.
    const char* cfName = (record.flags & kAudioUnitParameterFlag_HasCFNameString)
                             ? CFStringGetCStringPtr(record.cfNameString, kCFStringEncodingUTF8)
                             : nullptr;
    // The name is copied into the string here, before any release below, because cfName points
    // into the CoreFoundation string.
    info.name = cfName ? cfName : info.cName;
    info.unit = record.unit;
    // The unit keeps the unit name: it is read, never released.
    const char* unitName =
        record.unitName ? CFStringGetCStringPtr(record.unitName, kCFStringEncodingUTF8) : nullptr;
    info.unitName = unitName ? unitName : "";
    info.minValue = record.minValue;
    info.maxValue = record.maxValue;
    info.defaultValue = record.defaultValue;
    info.flags = record.flags;
    // The name string is released only when the flags give that duty to the caller and a string is
    // present.
    if ((record.flags & kAudioUnitParameterFlag_CFNameRelease) && record.cfNameString)
    {
        CFRelease(record.cfNameString);
    }
    return noErr;
}

OSStatus CAudioUnitInstance::GetParameter(AudioUnitParameterID id, AudioUnitParameterValue& value,
                                          AudioUnitScope scope, AudioUnitElement element) const
{
    return AudioUnitGetParameter(m_unit, id, scope, element, &value);
}

OSStatus CAudioUnitInstance::SetParameter(AudioUnitParameterID id, AudioUnitParameterValue value,
                                          AudioUnitScope scope, AudioUnitElement element)
{
    // The change applies at once, with buffer offset 0.
    return AudioUnitSetParameter(m_unit, id, scope, element, value, 0);
}

OSStatus CAudioUnitInstance::ScheduleParameterChange(AudioUnitParameterID id, AudioUnitParameterValue value,
                                                     UInt32 offset)
{
    // A single event is scheduled, on the global scope, as an immediate change at the given frame
    // offset into the next slice.
    AudioUnitParameterEvent event{};
    event.scope = kAudioUnitScope_Global;
    event.parameter = id;
    event.eventType = kParameterEvent_Immediate;
    event.immediate.bufferOffset = offset;
    event.immediate.value = value;
    return AudioUnitScheduleParameters(m_unit, &event, 1);
}

OSStatus CAudioUnitInstance::ScheduleParameterRamp(AudioUnitParameterID id,
                                                   AudioUnitParameterValue startValue,
                                                   AudioUnitParameterValue endValue, SInt32 startOffset,
                                                   UInt32 duration)
{
    // A single ramp event, which can start at a negative offset and run for duration frames from
    // startValue to endValue.
    AudioUnitParameterEvent event{};
    event.scope = kAudioUnitScope_Global;
    event.parameter = id;
    event.eventType = kParameterEvent_Ramped;
    event.ramp.startBufferOffset = startOffset;
    event.ramp.durationInFrames = duration;
    event.ramp.startValue = startValue;
    event.ramp.endValue = endValue;
    return AudioUnitScheduleParameters(m_unit, &event, 1);
}

void CAudioUnitInstance::RemoveParameterListener()
{
    // Waits for deliveries running on other threads, so the listener can be replaced afterwards.
    if (m_eventListener)
    {
        // Removal happens only when a listener was added; the handle is cleared in both cases.
        AUEventListenerRemove(m_eventListener);
    }
    m_eventListener = nullptr;
}

OSStatus CAudioUnitInstance::SetParameterListener(TParameterListener listener)
{
    // Listeners need an open unit; without one the stored function is left unchanged.
    if (!m_unit)
    {
        return badComponentInstance;
    }
    // The old registration is removed before the function is replaced, so no delivery runs a
    // function while it is being assigned.
    RemoveParameterListener();
    m_parameterListener = std::move(listener);
    // An empty listener ends at the removal, with nothing registered.
    if (!m_parameterListener)
    {
        return noErr;
    }
    // This object is the user data, so it must stay registered only while it lives; Close and the
    // destructor remove it.
    return AUEventListenerAdd(&CAudioUnitInstance::ReceiveParameterEvent, this, m_unit, &m_eventListener);
}

void CAudioUnitInstance::ReceiveParameterEvent(void* userData, void*, const AudioUnitEvent* event,
                                               AudioUnitParameterValue value)
{
    // The static trampoline turns the user data back into the instance and forwards only when an
    // event is present and a listener is set.
    auto* self = static_cast<CAudioUnitInstance*>(userData);
    if (event && self->m_parameterListener)
    {
        self->m_parameterListener(*event, value);
    }
}

OSStatus CAudioUnitInstance::SetInputProvider(TInputProvider provider, AudioUnitElement bus)
{
    // An empty provider installs a null callback, detaching the input bus; this object is the
    // reference the unit hands back to RenderInput.
    m_inputProvider = std::move(provider);
    AURenderCallbackStruct callback{m_inputProvider ? &CAudioUnitInstance::RenderInput : nullptr, this};
    return SetPropertyValue(kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, bus, callback);
}

OSStatus CAudioUnitInstance::RenderInput(void* refCon, AudioUnitRenderActionFlags*,
                                         const AudioTimeStamp* timeStamp, UInt32, UInt32 frames,
                                         AudioBufferList* buffers)
{
    auto* self = static_cast<CAudioUnitInstance*>(refCon);
    // A missing provider or null pointers report no connection instead of filling buffers.
    if (!self->m_inputProvider || !timeStamp || !buffers)
    {
        return kAudioUnitErr_NoConnection;
    }
    return self->m_inputProvider(*timeStamp, frames, *buffers);
}

OSStatus CAudioUnitInstance::ConnectInput(const CAudioUnitInstance& source, UInt32 sourceBus,
                                          AudioUnitElement bus)
{
    // The source's current unit handle is used, so the source must be open before connecting.
    const AudioUnitConnection connection{source.m_unit, sourceBus, bus};
    return SetPropertyValue(kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, bus, connection);
}

OSStatus CAudioUnitInstance::Render(float* const* channels, UInt32 channelCount, UInt32 frames)
{
    if (!channels && channelCount > 0)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    // The buffer descriptors are kept in a member and reused, so repeated renders with the same
    // channel count allocate nothing.
    m_renderBuffers.resize(channelCount);
    for (UInt32 i = 0; i < channelCount; ++i)
    {
        // Each channel pointer becomes a one-channel buffer of frames times four bytes: 512 frames
        // give 2048 bytes.
        m_renderBuffers[i] = AudioBuffer{1, static_cast<UInt32>(frames * sizeof(float)), channels[i]};
    }
    AudioBufferList list{channelCount, m_renderBuffers.data()};
    return Render(list, frames);
}

OSStatus CAudioUnitInstance::Render(AudioBufferList& buffers, UInt32 frames, AudioUnitElement bus)
{
    // Only the sample time is valid in the stamp, with a rate of 1.
    AudioTimeStamp time{};
    time.sampleTime = m_sampleTime;
    time.rateScalar = 1.0;
    time.flags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    const OSStatus status = AudioUnitRender(m_unit, &flags, &time, bus, frames, &buffers);
    if (status == noErr)
    {
        // Time advances only on success, so after two 512-frame renders it is 1024, while a failed
        // slice is asked for again at the same time.
        m_sampleTime += frames;
    }
    return status;
}

OSStatus CAudioUnitInstance::SendControlChange(UInt8 channel, UInt8 controller, UInt8 value, UInt32 offset)
{
    // Values outside the MIDI ranges are refused, not masked.
    if (channel > 15 || controller > 127 || value > 127)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    // The control-change status byte is 0xB0 joined with the channel: channel 3 gives 0xB3.
    return SendMIDIEvent(0xB0u | channel, controller, value, offset);
}

OSStatus CAudioUnitInstance::SendMIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset)
{
    return MusicDeviceMIDIEvent(m_unit, status, data1, data2, offset);
}

OSStatus CAudioUnitInstance::GetMIDIOutputNames(std::vector<std::string>& names) const
{
    names.clear();
    CFArrayRef array = nullptr;
    const OSStatus status =
        GetPropertyValue(kAudioUnitProperty_MIDIOutputCallbackInfo, kAudioUnitScope_Global, 0, array);
    if (status != noErr)
    {
        return status;
    }
    // The copied array is handed to a CCFObject as its owner for the rest of the call.
    const CCFObject owner(array);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
    {
        const char* name = CFStringGetCStringPtr(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i)),
                                                 kCFStringEncodingUTF8);
        // A name with no direct UTF-8 pointer is stored as an empty string, so each index still
        // matches the unit's outputs.
        names.emplace_back(name ? name : "");
    }
    return noErr;
}

OSStatus CAudioUnitInstance::SetMIDIOutputListener(TMIDIOutputListener listener)
{
    m_midiOutputListener = std::move(listener);
    // An empty listener installs a null callback proc, which unregisters it.
    AUMIDIOutputCallbackStruct callback{m_midiOutputListener ? &CAudioUnitInstance::ReceiveMIDI : nullptr,
                                        this};
    return SetPropertyValue(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, callback);
}

OSStatus CAudioUnitInstance::ReceiveMIDI(void* userData, const AudioTimeStamp* timeStamp, UInt32,
                                         const MIDIPacketList* packets)
{
    // The trampoline forwards only when a listener is set and both pointers are present, and
    // reports success either way.
    auto* self = static_cast<CAudioUnitInstance*>(userData);
    if (self->m_midiOutputListener && timeStamp && packets)
    {
        self->m_midiOutputListener(*timeStamp, *packets);
    }
    return noErr;
}

OSStatus CAudioUnitInstance::GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope,
                                             AudioUnitElement element, UInt32& size, bool& writable) const
{
    // The run time's Boolean is read into a local and then converted to bool.
    Boolean canWrite = false;
    const OSStatus status = AudioUnitGetPropertyInfo(m_unit, property, scope, element, &size, &canWrite);
    writable = canWrite;
    return status;
}

OSStatus CAudioUnitInstance::GetProperty(AudioUnitPropertyID property, AudioUnitScope scope,
                                         AudioUnitElement element, void* data, UInt32& size) const
{
    // On entry size is the buffer's capacity; on return it is the byte count written.
    return AudioUnitGetProperty(m_unit, property, scope, element, data, &size);
}

OSStatus CAudioUnitInstance::SetProperty(AudioUnitPropertyID property, AudioUnitScope scope,
                                         AudioUnitElement element, const void* data, UInt32 size)
{
    return AudioUnitSetProperty(m_unit, property, scope, element, data, size);
}

OSStatus CAudioUnitInstance::SaveState(CCFObject& state) const
{
    CFPropertyListRef saved = nullptr;
    const OSStatus status = GetPropertyValue(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, saved);
    // On failure the state holds null, so it never keeps an earlier value.
    state.Reset(status == noErr ? saved : nullptr);
    return status;
}

OSStatus CAudioUnitInstance::RestoreState(CFPropertyListRef state)
{
    // The property list reference itself is the value passed.
    return SetPropertyValue(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, state);
}

OSStatus CAudioUnitInstance::GetFactoryPresets(std::vector<CPresetInfo>& presets) const
{
    presets.clear();
    CFArrayRef array = nullptr;
    const OSStatus status =
        GetPropertyValue(kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, array);
    if (status != noErr)
    {
        return status;
    }
    const CCFObject owner(array);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
    {
        // Each array element is read as a preset record, and null entries are skipped, so the list
        // can be shorter than the array.
        const auto* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(array, i));
        if (!preset)
        {
            continue;
        }
        const char* name = CFStringGetCStringPtr(preset->presetName, kCFStringEncodingUTF8);
        presets.push_back(CPresetInfo{preset->presetNumber, name ? name : ""});
    }
    return noErr;
}

OSStatus CAudioUnitInstance::SetPresentPreset(SInt32 number)
{
    // The preset is chosen by number alone; the name is left null.
    const AUPreset preset{number, nullptr};
    return SetPropertyValue(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, preset);
}

OSStatus CAudioUnitInstance::GetPresentPreset(CPresetInfo& preset) const
{
    // The number starts at -1.
    AUPreset present{-1, nullptr};
    const OSStatus status =
        GetPropertyValue(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, present);
    if (status != noErr)
    {
        return status;
    }
    // The returned name is handed to a CCFObject, then copied into the result string.
    const CCFObject owner(present.presetName);
    const char* name = CFStringGetCStringPtr(present.presetName, kCFStringEncodingUTF8);
    preset = CPresetInfo{present.presetNumber, name ? name : ""};
    return noErr;
}

} // namespace Zindel::Host
