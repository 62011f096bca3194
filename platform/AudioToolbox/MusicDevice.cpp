// The host call that delivers MIDI messages to a unit.
#include "platform/AudioToolbox/MusicDevice.h"

OSStatus MusicDeviceMIDIEvent(AudioUnit unit, UInt32 status, UInt32 data1, UInt32 data2,
                              UInt32 offsetSampleFrame)
{
    MusicDeviceMIDIEventParameters params{status, data1, data2, offsetSampleFrame};
    ComponentParameters call{kMusicDeviceMIDIEventSelect, &params};
    return CallComponentDispatch(unit, &call);
}
