// One audio unit instance opened from a component library and driven as a host drives it: lifecycle,
// formats, parameters with scheduled changes and ramps, parameter events, render with a supplied input,
// MIDI in and out, properties, state and presets.
#pragma once

#include "host/CCFObject.h"
#include "host/CComponentLibrary.h"
#include "platform/AudioToolbox/AudioUnitProperties.h"
#include "platform/AudioToolbox/AudioUnitUtilities.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zindel::Host
{

// A parameter's description, with its names copied out of the unit's record.
struct CParameterInfo
{
    AudioUnitParameterID id = 0;
    // The CoreFoundation name when the unit gives one, else the C name.
    std::string name;
    // The record's C name field.
    std::string cName;
    AudioUnitParameterUnit unit = kAudioUnitParameterUnit_Generic;
    // The record's unit name, empty when it gives none.
    std::string unitName;
    AudioUnitParameterValue minValue = 0;
    AudioUnitParameterValue maxValue = 0;
    AudioUnitParameterValue defaultValue = 0;
    AudioUnitParameterOptions flags = 0;
};

struct CPresetInfo
{
    SInt32 number = -1;
    std::string name;
};

// Calls that need an open instance return badComponentInstance before Open and after Close. Parameter
// reads and writes may come from any thread; render, scheduling and the input provider belong to one
// render thread; the rest to the host's main thread, as with any unit.
class CAudioUnitInstance
{
public:
    // Fills the unit's input buffers for one slice.
    using TInputProvider =
        std::function<OSStatus(const AudioTimeStamp& time, UInt32 frames, AudioBufferList& buffers)>;
    // Runs on the thread that sent the event; must not wait for a thread that is changing listeners.
    using TParameterListener =
        std::function<void(const AudioUnitEvent& event, AudioUnitParameterValue value)>;
    // Runs on the render thread.
    using TMIDIOutputListener =
        std::function<void(const AudioTimeStamp& time, const MIDIPacketList& packets)>;

    explicit CAudioUnitInstance(std::shared_ptr<const CComponentLibrary> library);
    CAudioUnitInstance(const CAudioUnitInstance&) = delete;
    CAudioUnitInstance& operator=(const CAudioUnitInstance&) = delete;
    // Closes the instance when it is open.
    ~CAudioUnitInstance();

    OSStatus Open();
    OSStatus Close();
    bool IsOpen() const { return m_unit != nullptr; }
    AudioUnit GetAudioUnit() const { return m_unit; }
    // The unit's version, or a status when the call fails.
    ComponentResult GetVersion() const;

    OSStatus Initialize();
    OSStatus Uninitialize();
    OSStatus Reset();

    // A non-interleaved 32-bit float format for one bus.
    OSStatus SetStreamFormat(AudioUnitScope scope, AudioUnitElement bus, Float64 sampleRate, UInt32 channels);
    OSStatus GetStreamFormat(AudioUnitScope scope, AudioUnitElement bus,
                             AudioStreamBasicDescription& format) const;
    OSStatus SetMaximumFramesPerSlice(UInt32 frames);
    OSStatus GetChannelConfigurations(std::vector<AUChannelInfo>& pairs) const;
    OSStatus GetLatency(Float64& seconds) const;
    OSStatus GetTailTime(Float64& seconds) const;

    OSStatus GetParameterList(std::vector<AudioUnitParameterID>& ids,
                              AudioUnitScope scope = kAudioUnitScope_Global) const;
    // Releases the unit's name string as the record's flags ask.
    OSStatus GetParameterInfo(AudioUnitParameterID id, CParameterInfo& info,
                              AudioUnitScope scope = kAudioUnitScope_Global) const;
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitParameterValue& value,
                          AudioUnitScope scope = kAudioUnitScope_Global, AudioUnitElement element = 0) const;
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitParameterValue value,
                          AudioUnitScope scope = kAudioUnitScope_Global, AudioUnitElement element = 0);
    // Changes taking effect in the next render: a value at an offset into the slice, or a ramp from
    // `startValue` at `startOffset` (negative when it began in an earlier slice) over `duration` frames.
    OSStatus ScheduleParameterChange(AudioUnitParameterID id, AudioUnitParameterValue value,
                                     UInt32 offset = 0);
    OSStatus ScheduleParameterRamp(AudioUnitParameterID id, AudioUnitParameterValue startValue,
                                   AudioUnitParameterValue endValue, SInt32 startOffset, UInt32 duration);
    // Receives the unit's parameter events (value changes and gestures); an empty listener stops them.
    OSStatus SetParameterListener(TParameterListener listener);

    // The unit pulls input bus `bus` from the provider, or from another instance's output.
    OSStatus SetInputProvider(TInputProvider provider, AudioUnitElement bus = 0);
    OSStatus ConnectInput(const CAudioUnitInstance& source, UInt32 sourceBus = 0, AudioUnitElement bus = 0);
    // Renders output bus 0 into one buffer per channel (non-interleaved formats); sample time advances
    // with each successful render.
    OSStatus Render(float* const* channels, UInt32 channelCount, UInt32 frames);
    OSStatus Render(AudioBufferList& buffers, UInt32 frames, AudioUnitElement bus = 0);

    // Channel 0-15; data bytes above 127 are refused rather than cut.
    OSStatus SendControlChange(UInt8 channel, UInt8 controller, UInt8 value, UInt32 offset = 0);
    OSStatus SendMIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset = 0);
    OSStatus GetMIDIOutputNames(std::vector<std::string>& names) const;
    // Registers the host's MIDI output callback with the unit; an empty listener unregisters it.
    OSStatus SetMIDIOutputListener(TMIDIOutputListener listener);

    OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& size, bool& writable) const;
    OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         void* data, UInt32& size) const;
    OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         const void* data, UInt32 size);
    template <class T>
    OSStatus GetPropertyValue(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                              T& value) const
    {
        UInt32 size = sizeof(T);
        return GetProperty(property, scope, element, &value, size);
    }
    template <class T>
    OSStatus SetPropertyValue(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                              const T& value)
    {
        return SetProperty(property, scope, element, &value, sizeof(T));
    }

    // The class-info state, owned by `state`.
    OSStatus SaveState(CCFObject& state) const;
    OSStatus RestoreState(CFPropertyListRef state);
    OSStatus GetFactoryPresets(std::vector<CPresetInfo>& presets) const;
    // Chooses a factory preset by number.
    OSStatus SetPresentPreset(SInt32 number);
    OSStatus GetPresentPreset(CPresetInfo& preset) const;

private:
    static OSStatus RenderInput(void* refCon, AudioUnitRenderActionFlags* actionFlags,
                                const AudioTimeStamp* timeStamp, UInt32 busNumber, UInt32 frames,
                                AudioBufferList* buffers);
    static OSStatus ReceiveMIDI(void* userData, const AudioTimeStamp* timeStamp, UInt32 output,
                                const MIDIPacketList* packets);
    static void ReceiveParameterEvent(void* userData, void* sendingObject, const AudioUnitEvent* event,
                                      AudioUnitParameterValue value);
    void RemoveParameterListener();

    const std::shared_ptr<const CComponentLibrary> m_library;
    AudioUnit m_unit = nullptr;
    Float64 m_sampleTime = 0;
    std::vector<AudioBuffer> m_renderBuffers;
    TInputProvider m_inputProvider;
    TMIDIOutputListener m_midiOutputListener;
    TParameterListener m_parameterListener;
    AUEventListenerRef m_eventListener = nullptr;
};

} // namespace Zindel::Host
