// MIDI input of an audio unit: channel messages handed to overridable handlers.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"

class AUMIDIBase
{
public:
    AUMIDIBase() = default;
    AUMIDIBase(const AUMIDIBase&) = delete;
    AUMIDIBase& operator=(const AUMIDIBase&) = delete;
    virtual ~AUMIDIBase();

    // One message from the host. A status without its high bit is kAudioUnitErr_InvalidParameter; a
    // channel message with a data byte above 127 and system messages are ignored.
    OSStatus MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame);

protected:
    // A channel message (channel 0-15): control changes go to HandleControlChange, the rest is ignored.
    virtual OSStatus HandleMIDIEvent(UInt8 status, UInt8 channel, UInt8 data1, UInt8 data2,
                                     UInt32 startFrame);
    virtual OSStatus HandleControlChange(UInt8 channel, UInt8 controller, UInt8 value, UInt32 startFrame);
};
