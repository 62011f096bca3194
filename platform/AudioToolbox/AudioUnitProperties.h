// Audio unit properties: their ids and the records that carry their values.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"
#include "platform/CoreFoundation/CFString.h"
#include "platform/CoreFoundation/CFURL.h"
#include "platform/CoreMIDI/MIDIServices.h"

extern "C"
{

    // Value types are given beside each id; "global" properties live in the global scope, element 0.
    enum : AudioUnitPropertyID
    {
        // AudioUnitCocoaViewInfo, global, read-only.
        kAudioUnitProperty_CocoaUI = 31,
        // CFArrayRef of CFStringRef output names, global, read-only; the caller releases the array.
        kAudioUnitProperty_MIDIOutputCallbackInfo = 47,
        // AUMIDIOutputCallbackStruct, global, write.
        kAudioUnitProperty_MIDIOutputCallback = 48,

        // CFPropertyListRef (a dictionary), global; reading it saves the state (the caller releases it),
        // writing it restores the state.
        kAudioUnitProperty_ClassInfo = 100,
        // AudioStreamBasicDescription of an input or output bus (the element); set while uninitialized.
        kAudioUnitProperty_StreamFormat = 101,
        // UInt32, global; set while uninitialized.
        kAudioUnitProperty_MaximumFramesPerSlice = 102,
        // AudioUnitParameterID[], the parameters of a scope; read-only.
        kAudioUnitProperty_ParameterList = 103,
        // AudioUnitParameterInfo of the parameter whose id is the element; read-only.
        kAudioUnitProperty_ParameterInfo = 104,
        // Float64 seconds, global, read-only.
        kAudioUnitProperty_Latency = 105,
        // Float64 seconds, global, read-only; only for units that support a tail.
        kAudioUnitProperty_TailTime = 106,
        // AUChannelInfo[], global, read-only.
        kAudioUnitProperty_SupportedNumChannels = 107,
        // CFArrayRef of const AUPreset* (records owned by the unit), global, read-only; the caller
        // releases the array.
        kAudioUnitProperty_FactoryPresets = 108,
        // AUPreset, global. Reading gives a retained name that the caller releases; writing a number from 0
        // chooses that factory preset, a negative number names a preset of the host's.
        kAudioUnitProperty_PresentPreset = 109,
        // AURenderCallbackStruct of an input bus (the element).
        kAudioUnitProperty_SetRenderCallback = 110,
        // AudioUnitConnection of an input bus (the element): pull that bus from another unit.
        kAudioUnitProperty_MakeConnection = 111,
        // UInt32, global: a bypassed effect copies its input to its output.
        kAudioUnitProperty_BypassEffect = 112,
    };

    using AudioUnitParameterUnit = UInt32;
    enum : AudioUnitParameterUnit
    {
        kAudioUnitParameterUnit_Generic = 0,
    };

    using AudioUnitParameterOptions = UInt32;
    enum : AudioUnitParameterOptions
    {
        kAudioUnitParameterFlag_IsReadable = 1u << 0,
        kAudioUnitParameterFlag_IsWritable = 1u << 1,
        kAudioUnitParameterFlag_CanRamp = 1u << 2,
        kAudioUnitParameterFlag_HasCFNameString = 1u << 3,
        // The reader releases cfNameString.
        kAudioUnitParameterFlag_CFNameRelease = 1u << 4,
    };

    struct AudioUnitParameterInfo
    {
        // The name as a NUL-terminated C text, cut to fit.
        char name[52];
        CFStringRef unitName;
        UInt32 clumpID;
        CFStringRef cfNameString;
        AudioUnitParameterUnit unit;
        AudioUnitParameterValue minValue;
        AudioUnitParameterValue maxValue;
        AudioUnitParameterValue defaultValue;
        AudioUnitParameterOptions flags;
    };

    // One supported pair of channel counts; -1 accepts any count.
    struct AUChannelInfo
    {
        SInt16 inChannels;
        SInt16 outChannels;
    };

    struct AUPreset
    {
        SInt32 presetNumber;
        CFStringRef presetName;
    };

    struct AURenderCallbackStruct
    {
        AURenderCallback inputProc;
        void* inputProcRefCon;
    };

    // A null source unit breaks the connection.
    struct AudioUnitConnection
    {
        AudioUnit sourceAudioUnit;
        UInt32 sourceOutputNumber;
        UInt32 destInputNumber;
    };

    // Where the unit's view bundle lies and the class that makes its view; the caller releases both.
    struct AudioUnitCocoaViewInfo
    {
        CFURLRef bundleLocation;
        CFStringRef viewClass[1];
    };

    // Called by the unit on its render thread with the MIDI it sends on output number `midiOutNum`.
    using AUMIDIOutputCallback = OSStatus (*)(void* userData, const AudioTimeStamp* timeStamp,
                                              UInt32 midiOutNum, const MIDIPacketList* packets);
    struct AUMIDIOutputCallbackStruct
    {
        AUMIDIOutputCallback midiOutputCallback;
        void* userData;
    };

} // extern "C"

static_assert(sizeof(AudioUnitParameterInfo::name) == 52);
static_assert(sizeof(AudioUnitCocoaViewInfo) == 16);
static_assert(sizeof(AUMIDIOutputCallbackStruct) == 16);
