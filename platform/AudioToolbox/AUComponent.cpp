// The host calls of audio units: each packs its arguments into the selector's record and dispatches.
#include "platform/AudioToolbox/AUComponent.h"

namespace
{

// Wraps the selector and its record in a ComponentParameters on the stack and hands it to
// CallComponentDispatch. The record and `params` live only for this call, so a component must not
// keep either pointer once it returns.
OSStatus Dispatch(AudioUnit unit, ComponentSelector what, void* params)
{
    ComponentParameters call{what, params};
    return CallComponentDispatch(unit, &call);
}

} // namespace

OSStatus AudioUnitInitialize(AudioUnit unit)
{
    // Initialize and Uninitialize carry no record, so `params` is null; AUBase's dispatch reads no
    // record for these two selectors.
    return Dispatch(unit, kAudioUnitInitializeSelect, nullptr);
}

OSStatus AudioUnitUninitialize(AudioUnit unit)
{
    return Dispatch(unit, kAudioUnitUninitializeSelect, nullptr);
}

OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable)
{
    // The out pointers pass through untouched. AUBase writes through them only when the lookup
    // succeeds, and skips either one that is null.
    AudioUnitGetPropertyInfoParameters params{property, scope, element, outDataSize, outWritable};
    return Dispatch(unit, kAudioUnitGetPropertyInfoSelect, &params);
}

OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, void* outData, UInt32* ioDataSize)
{
    // Aggregate initialisation binds by position, so the order of these arguments must match the
    // field order of the record's struct; reordering the struct would silently swap values.
    AudioUnitGetPropertyParameters params{property, scope, element, outData, ioDataSize};
    return Dispatch(unit, kAudioUnitGetPropertySelect, &params);
}

OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, const void* data, UInt32 dataSize)
{
    AudioUnitSetPropertyParameters params{property, scope, element, data, dataSize};
    return Dispatch(unit, kAudioUnitSetPropertySelect, &params);
}

OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* outValue)
{
    AudioUnitGetParameterParameters params{parameter, scope, element, outValue};
    return Dispatch(unit, kAudioUnitGetParameterSelect, &params);
}

OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value,
                               UInt32 bufferOffsetInFrames)
{
    // The offset reaches the unit as it is given. AUBase's own SetParameter ignores it and stores
    // the value at once.
    AudioUnitSetParameterParameters params{parameter, scope, element, value, bufferOffsetInFrames};
    return Dispatch(unit, kAudioUnitSetParameterSelect, &params);
}

OSStatus AudioUnitScheduleParameters(AudioUnit unit, const AudioUnitParameterEvent* events,
                                     UInt32 numberEvents)
{
    // The unit reads the events during this call. AUBase copies them into its own queue, so the
    // caller's array need not outlive the call.
    AudioUnitScheduleParametersParameters params{events, numberEvents};
    return Dispatch(unit, kAudioUnitScheduleParametersSelect, &params);
}

OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element)
{
    AudioUnitResetParameters params{scope, element};
    return Dispatch(unit, kAudioUnitResetSelect, &params);
}

OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* actionFlags,
                         const AudioTimeStamp* timeStamp, UInt32 outputBusNumber, UInt32 numberFrames,
                         AudioBufferList* data)
{
    // `data` is passed by pointer so the unit can set a null buffer pointer to its own memory.
    AudioUnitRenderParameters params{actionFlags, timeStamp, outputBusNumber, numberFrames, data};
    return Dispatch(unit, kAudioUnitRenderSelect, &params);
}
