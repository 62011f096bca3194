// Parameter events: units announce value changes and edit gestures, and listeners the host adds receive
// them.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"

extern "C"
{

    using AudioUnitEventType = UInt32;
    enum : AudioUnitEventType
    {
        kAudioUnitEvent_ParameterValueChange = 0,
        kAudioUnitEvent_BeginParameterChangeGesture = 1,
        kAudioUnitEvent_EndParameterChangeGesture = 2,
    };

    struct AudioUnitParameter
    {
        AudioUnit audioUnit;
        AudioUnitParameterID parameterID;
        AudioUnitScope scope;
        AudioUnitElement element;
    };

    struct AudioUnitEvent
    {
        AudioUnitEventType eventType;
        AudioUnitParameter parameter;
    };

    struct AUEventListenerRecord;
    using AUEventListenerRef = AUEventListenerRecord*;

    // `value` is the parameter's value when a value change was sent (read from the unit), else 0.
    using AUEventListenerProc = void (*)(void* userData, void* sendingObject, const AudioUnitEvent* event,
                                         AudioUnitParameterValue value);

    // Adds a listener for the events of one unit (or of every unit when `unit` is null). Listeners are
    // called on the sending thread, in the order they were added.
    ZINDEL_PLATFORM_API OSStatus AUEventListenerAdd(AUEventListenerProc proc, void* userData, AudioUnit unit,
                                                    AUEventListenerRef* outListener);
    // Once this returns on another thread than a running delivery, the listener is not called again and
    // no call of it is running; a listener may remove itself (or others) while it runs.
    ZINDEL_PLATFORM_API OSStatus AUEventListenerRemove(AUEventListenerRef listener);
    // Sends an event to every matching listener except the sending one.
    ZINDEL_PLATFORM_API OSStatus AUEventListenerNotify(AUEventListenerRef sendingListener,
                                                       void* sendingObject, const AudioUnitEvent* event);

    // Our test hook: how many listeners are registered now.
    ZINDEL_PLATFORM_API long ZindelAUEventListenerCount();

} // extern "C"
