// Delivering MIDI messages to an audio unit.
#pragma once

#include "platform/AudioToolbox/AUComponent.h"

extern "C"
{

    // One channel message: status byte (with the channel in its low four bits) and two data bytes, at a
    // frame offset into the next render.
    ZINDEL_PLATFORM_API OSStatus MusicDeviceMIDIEvent(AudioUnit unit, UInt32 status, UInt32 data1,
                                                      UInt32 data2, UInt32 offsetSampleFrame);

} // extern "C"
