// Audio units as components: their types, scopes, statuses and selectors, the parameter record of each
// selector, and the host calls that go through the Component Manager.
#pragma once

#include "platform/AudioToolbox/CoreAudioTypes.h"
#include "platform/CoreServices/Components.h"

extern "C"
{

    using AudioUnit = ComponentInstance;
    using AudioUnitPropertyID = UInt32;
    using AudioUnitScope = UInt32;
    using AudioUnitElement = UInt32;
    using AudioUnitParameterID = UInt32;
    using AudioUnitParameterValue = Float32;
    using AudioUnitRenderActionFlags = UInt32;

    enum : AudioUnitScope
    {
        kAudioUnitScope_Global = 0,
        kAudioUnitScope_Input = 1,
        kAudioUnitScope_Output = 2,
    };

    enum : OSStatus
    {
        kAudioUnitErr_InvalidElement = -10877,
        kAudioUnitErr_InvalidParameter = -10878,
        kAudioUnitErr_InvalidProperty = -10879,
        kAudioUnitErr_InvalidScope = -10890,
        kAudioUnitErr_PropertyNotWritable = -10891,
        kAudioUnitErr_Uninitialized = -10892,
        kAudioUnitErr_TooManyFramesToProcess = -10893,
        kAudioUnitErr_FormatNotSupported = -10894,
        kAudioUnitErr_InvalidPropertyValue = -10895,
        kAudioUnitErr_NoConnection = -10896,
        kAudioUnitErr_CannotDoInCurrentContext = -10897,
    };

    enum : ComponentSelector
    {
        kAudioUnitInitializeSelect = 1,
        kAudioUnitUninitializeSelect,
        kAudioUnitGetPropertyInfoSelect,
        kAudioUnitGetPropertySelect,
        kAudioUnitSetPropertySelect,
        kAudioUnitGetParameterSelect,
        kAudioUnitSetParameterSelect,
        kAudioUnitScheduleParametersSelect,
        kAudioUnitResetSelect,
        kAudioUnitRenderSelect,
        kMusicDeviceMIDIEventSelect,
    };

    // Where a unit pulls its input from: called with the unit's own buffers to fill.
    using AURenderCallback = OSStatus (*)(void* refCon, AudioUnitRenderActionFlags* actionFlags,
                                          const AudioTimeStamp* timeStamp, UInt32 busNumber,
                                          UInt32 numberFrames, AudioBufferList* data);

    // A parameter change scheduled for the next render: immediate (at an offset into the slice) or a
    // linear ramp from startValue at startBufferOffset (which may lie before the slice) over
    // durationInFrames to endValue.
    using AUParameterEventType = UInt32;
    enum : AUParameterEventType
    {
        kParameterEvent_Immediate = 1,
        kParameterEvent_Ramped = 2,
    };
    struct AudioUnitParameterEvent
    {
        AudioUnitScope scope;
        AudioUnitElement element;
        AudioUnitParameterID parameter;
        AUParameterEventType eventType;
        struct
        {
            SInt32 startBufferOffset;
            UInt32 durationInFrames;
            AudioUnitParameterValue startValue;
            AudioUnitParameterValue endValue;
        } ramp;
        struct
        {
            UInt32 bufferOffset;
            AudioUnitParameterValue value;
        } immediate;
    };

    // The parameter records of the selectors (Initialize and Uninitialize take none).
    struct AudioUnitGetPropertyInfoParameters
    {
        AudioUnitPropertyID property;
        AudioUnitScope scope;
        AudioUnitElement element;
        UInt32* outDataSize;
        Boolean* outWritable;
    };
    struct AudioUnitGetPropertyParameters
    {
        AudioUnitPropertyID property;
        AudioUnitScope scope;
        AudioUnitElement element;
        void* outData;
        UInt32* ioDataSize;
    };
    struct AudioUnitSetPropertyParameters
    {
        AudioUnitPropertyID property;
        AudioUnitScope scope;
        AudioUnitElement element;
        const void* data;
        UInt32 dataSize;
    };
    struct AudioUnitGetParameterParameters
    {
        AudioUnitParameterID parameter;
        AudioUnitScope scope;
        AudioUnitElement element;
        AudioUnitParameterValue* outValue;
    };
    struct AudioUnitSetParameterParameters
    {
        AudioUnitParameterID parameter;
        AudioUnitScope scope;
        AudioUnitElement element;
        AudioUnitParameterValue value;
        UInt32 bufferOffsetInFrames;
    };
    struct AudioUnitScheduleParametersParameters
    {
        const AudioUnitParameterEvent* events;
        UInt32 numberEvents;
    };
    struct AudioUnitResetParameters
    {
        AudioUnitScope scope;
        AudioUnitElement element;
    };
    struct AudioUnitRenderParameters
    {
        AudioUnitRenderActionFlags* actionFlags;
        const AudioTimeStamp* timeStamp;
        UInt32 outputBusNumber;
        UInt32 numberFrames;
        AudioBufferList* data;
    };
    struct MusicDeviceMIDIEventParameters
    {
        UInt32 status;
        UInt32 data1;
        UInt32 data2;
        UInt32 offsetSampleFrame;
    };

    ZINDEL_PLATFORM_API OSStatus AudioUnitInitialize(AudioUnit unit);
    ZINDEL_PLATFORM_API OSStatus AudioUnitUninitialize(AudioUnit unit);
    // The size of a property's value and whether it can be set; either out pointer may be null.
    ZINDEL_PLATFORM_API OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID property,
                                                          AudioUnitScope scope, AudioUnitElement element,
                                                          UInt32* outDataSize, Boolean* outWritable);
    // With null data, writes the value's size to *ioDataSize; otherwise *ioDataSize must be at least the
    // size, and becomes it. Objects in a value (strings, arrays, dictionaries) belong to the caller.
    ZINDEL_PLATFORM_API OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID property,
                                                      AudioUnitScope scope, AudioUnitElement element,
                                                      void* outData, UInt32* ioDataSize);
    ZINDEL_PLATFORM_API OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID property,
                                                      AudioUnitScope scope, AudioUnitElement element,
                                                      const void* data, UInt32 dataSize);
    ZINDEL_PLATFORM_API OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID parameter,
                                                       AudioUnitScope scope, AudioUnitElement element,
                                                       AudioUnitParameterValue* outValue);
    // Reaches the unit's own parameter handling, which stores the value; callable from any thread.
    ZINDEL_PLATFORM_API OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID parameter,
                                                       AudioUnitScope scope, AudioUnitElement element,
                                                       AudioUnitParameterValue value,
                                                       UInt32 bufferOffsetInFrames);
    // Queues parameter changes for the next render; called on the render thread, before AudioUnitRender.
    // Nothing is queued when one event names an unknown scope, element or parameter.
    ZINDEL_PLATFORM_API OSStatus AudioUnitScheduleParameters(AudioUnit unit,
                                                             const AudioUnitParameterEvent* events,
                                                             UInt32 numberEvents);
    ZINDEL_PLATFORM_API OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope,
                                                AudioUnitElement element);
    // Renders numberFrames into data: buffers with data pointers are filled in place; a null data pointer
    // is set to the unit's own memory, valid until its next render.
    ZINDEL_PLATFORM_API OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* actionFlags,
                                                 const AudioTimeStamp* timeStamp, UInt32 outputBusNumber,
                                                 UInt32 numberFrames, AudioBufferList* data);

} // extern "C"
