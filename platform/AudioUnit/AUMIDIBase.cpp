// Decoding MIDI messages for the handlers.
#include "platform/AudioUnit/AUMIDIBase.h"

AUMIDIBase::~AUMIDIBase() = default;

OSStatus AUMIDIBase::MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame)
{
    if (status < 0x80 || status > 0xFF)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    if (status >= 0xF0)
    {
        return noErr;
    }
    // A data byte above 127 is no MIDI: the message is dropped whole rather than read as another one.
    const UInt32 type = status & 0xF0;
    const bool oneDataByte = type == 0xC0 || type == 0xD0;
    if (data1 > 0x7F || (!oneDataByte && data2 > 0x7F))
    {
        return noErr;
    }
    return HandleMIDIEvent(static_cast<UInt8>(type), static_cast<UInt8>(status & 0x0F),
                           static_cast<UInt8>(data1), static_cast<UInt8>(data2 & 0x7F), offsetSampleFrame);
}

OSStatus AUMIDIBase::HandleMIDIEvent(UInt8 status, UInt8 channel, UInt8 data1, UInt8 data2, UInt32 startFrame)
{
    if (status == 0xB0)
    {
        return HandleControlChange(channel, data1, data2, startFrame);
    }
    return noErr;
}

OSStatus AUMIDIBase::HandleControlChange(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}
