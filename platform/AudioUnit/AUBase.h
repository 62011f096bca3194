// The audio unit base: scopes and elements with the parameter store, lifecycle, the property machinery,
// scheduled parameters and ramps, render, state and presets.
#pragma once

#include "platform/AudioToolbox/AudioUnitProperties.h"
#include "platform/AudioUnit/AUInputElement.h"
#include "platform/AudioUnit/AUOutputElement.h"
#include "platform/AudioUnit/AUScope.h"
#include "platform/AudioUnit/ComponentBase.h"
#include "platform/CoreFoundation/CFArray.h"

#include <memory>
#include <vector>

class AUBase : public ComponentBase
{
public:
    static constexpr Float64 kDefaultSampleRate = 44100.0;
    static constexpr UInt32 kDefaultChannels = 2;
    static constexpr UInt32 kDefaultMaxFramesPerSlice = 4096;
    static constexpr UInt32 kMaxFramesPerSliceLimit = 65536;
    static constexpr UInt32 kMaxChannels = 64;
    // Parameter events queued before one render at most.
    static constexpr size_t kMaxScheduledEvents = 1024;

    // Keys of the class-info dictionary written by SaveState.
    static constexpr const char* kStateVersionKey = "version";
    static constexpr const char* kStateNameKey = "name";
    static constexpr const char* kStateParametersKey = "parameters";
    static constexpr SInt32 kStateVersion = 0;

    AUBase(ComponentInstance instance, UInt32 numberInputs, UInt32 numberOutputs);
    ~AUBase() override;

    // Creates the elements (CreateElements).
    void PostConstructor() override;
    // Creates the global element and the buses, once (later calls do nothing). Buses start as
    // non-interleaved 32-bit float, kDefaultChannels channels at kDefaultSampleRate.
    virtual void CreateElements();
    // Global elements are plain elements; input and output buses are AUInputElement and AUOutputElement.
    virtual std::unique_ptr<AUElement> CreateElement(AudioUnitScope scope, AudioUnitElement element);

    // Called once when the host initializes (again only after Cleanup); the base accepts.
    virtual OSStatus Initialize();
    virtual void Cleanup();
    virtual OSStatus Reset(AudioUnitScope scope, AudioUnitElement element);
    bool IsInitialized() const { return m_initialized; }

    // Properties that the base does not handle itself come here; the base knows none of them
    // (kAudioUnitErr_InvalidProperty). GetProperty is given a buffer of the size GetPropertyInfo gave.
    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope,
                                     AudioUnitElement element, UInt32& outDataSize, bool& outWritable);
    virtual OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                 void* outData);
    virtual OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                 const void* data, UInt32 dataSize);

    // The base describes no parameter: kAudioUnitErr_InvalidParameter.
    virtual OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID parameter,
                                      AudioUnitParameterInfo& info);
    // Read and write the element's store: kAudioUnitErr_InvalidScope, kAudioUnitErr_InvalidElement or
    // kAudioUnitErr_InvalidParameter for what does not exist. Any thread.
    virtual OSStatus GetParameter(AudioUnitParameterID parameter, AudioUnitScope scope,
                                  AudioUnitElement element, AudioUnitParameterValue& outValue);
    virtual OSStatus SetParameter(AudioUnitParameterID parameter, AudioUnitScope scope,
                                  AudioUnitElement element, AudioUnitParameterValue value,
                                  UInt32 bufferOffsetInFrames);

    // One slice, with the output bus's buffer list ready and the slice's parameter changes applied. The
    // base does nothing.
    virtual OSStatus Render(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                            UInt32 frames);

    // A new class-info dictionary (version, present preset name, parameter values of every element);
    // the caller owns it.
    virtual OSStatus SaveState(CFPropertyListRef* outData);
    // Restores what SaveState wrote: kAudioUnitErr_InvalidPropertyValue, with nothing changed, for anything
    // but such a dictionary. Values of parameters the unit no longer has are skipped. A value goes into the
    // store within the range GetParameterInfo gives for its parameter, NaN as the default; a parameter
    // the unit does not describe takes a number as it is and keeps its value for a NaN.
    virtual OSStatus RestoreState(CFPropertyListRef data);

    // Factory presets: the base has none (kAudioUnitErr_InvalidProperty from both). With a null out
    // pointer GetPresets only says whether presets are supported.
    virtual OSStatus GetPresets(CFArrayRef* outData);
    virtual OSStatus NewFactoryPresetSet(const AUPreset& preset);
    // Makes a factory preset (number from 0) the present one, retaining its name; false for a negative
    // number.
    bool SetAFactoryPresetAsCurrent(const AUPreset& preset);

    // The supported (input, output) channel pairs; 0 means any combination the unit accepts otherwise.
    virtual UInt32 SupportedNumChannels(const AUChannelInfo** outInfo);
    virtual Float64 GetLatency();
    virtual Float64 GetTailTime();
    virtual bool SupportsTail();

    // Throws the int kAudioUnitErr_InvalidScope for an unknown scope.
    AUScope& GetScope(AudioUnitScope scope);
    AUScope& GlobalScope() { return m_global; }
    AUScope& Inputs() { return m_inputs; }
    AUScope& Outputs() { return m_outputs; }
    // Element 0 of the global scope (null before CreateElements).
    AUElement* Globals() { return m_global.GetElement(0); }
    // The lookups throw the int kAudioUnitErr_InvalidElement when the element or bus is missing.
    AUElement* SafeGetElement(AudioUnitScope scope, AudioUnitElement element);
    AUInputElement* GetInput(AudioUnitElement bus);
    AUOutputElement* GetOutput(AudioUnitElement bus);

    UInt32 GetMaxFramesPerSlice() const { return m_maxFramesPerSlice; }

    // The value within [minimum, maximum]: beyond a limit (an infinity too) the limit, NaN `nanValue`
    // (then limited itself); with minimum above maximum, minimum.
    static AudioUnitParameterValue ClampParameterValue(AudioUnitParameterValue value,
                                                       AudioUnitParameterValue minimum,
                                                       AudioUnitParameterValue maximum,
                                                       AudioUnitParameterValue nanValue);

protected:
    ComponentResult ComponentDispatch(ComponentSelector what, void* params) override;

    // Whether a bus of the scope may take the format: linear PCM, 32-bit float, 1 to kMaxChannels
    // channels, a positive rate, consistent byte counts, and a channel count some supported pair allows.
    virtual OSStatus CheckStreamFormat(AudioUnitScope scope, const AudioStreamBasicDescription& format);

private:
    AUScope* FindScope(AudioUnitScope scope);
    AUElement* FindElement(AudioUnitScope scope, AudioUnitElement element, OSStatus& status);
    // Restores one stored value as RestoreState describes.
    void RestoreParameter(AUElement& element, AudioUnitScope scope, AudioUnitParameterID parameter,
                          AudioUnitParameterValue value);

    OSStatus DoInitialize();
    void DoCleanup();
    OSStatus CheckChannelConfiguration();
    OSStatus DispatchGetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope,
                                     AudioUnitElement element, UInt32& outDataSize, bool& outWritable);
    OSStatus DispatchGetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                 void* outData, UInt32* ioDataSize);
    OSStatus DispatchSetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                 const void* data, UInt32 dataSize);
    OSStatus ScheduleParameters(const AudioUnitParameterEvent* events, UInt32 count);
    OSStatus DoRender(const AudioUnitRenderParameters& params);
    void ApplyScheduledParameters(UInt32 frames);
    void EndSlice();

    AUScope m_global;
    AUScope m_inputs;
    AUScope m_outputs;
    const UInt32 m_numberInputs;
    const UInt32 m_numberOutputs;
    bool m_elementsCreated = false;
    bool m_initialized = false;
    UInt32 m_maxFramesPerSlice = kDefaultMaxFramesPerSlice;
    AUPreset m_presentPreset;
    // Touched only by the render thread: queued events, and the elements ramped in the current slice.
    std::vector<AudioUnitParameterEvent> m_scheduled;
    std::vector<AUElement*> m_rampedElements;
};
