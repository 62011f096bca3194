// MIDI packet lists: time-stamped MIDI messages laid out one after another in a caller's buffer.
#pragma once

#include "platform/CoreFoundation/MacTypes.h"

extern "C"
{

    using MIDITimeStamp = UInt64;

    // One packet: its header, then `length` bytes. In a list the next packet starts after the bytes, at
    // the next address aligned for a packet.
    struct MIDIPacket
    {
        MIDITimeStamp timeStamp;
        UInt16 length;
        Byte data[256];
    };

    // A list header followed by its packets; a list buffer may be shorter or longer than this type.
    struct MIDIPacketList
    {
        UInt32 numPackets;
        MIDIPacket packet[1];
    };

    // Empties the list; returns where its first packet goes. Null for a null list.
    ZINDEL_PLATFORM_API MIDIPacket* MIDIPacketListInit(MIDIPacketList* list);
    // Appends a packet of `length` bytes after `current` (the result of MIDIPacketListInit or of the last
    // add) in a list buffer of `listSize` bytes. Returns the new packet, or null (list unchanged) when it
    // does not fit, when `current` is not that packet of this list or when `length` exceeds 256.
    ZINDEL_PLATFORM_API MIDIPacket* MIDIPacketListAdd(MIDIPacketList* list, ByteCount listSize,
                                                      MIDIPacket* current, MIDITimeStamp time,
                                                      ByteCount length, const Byte* data);
    // The packet that follows `packet` in its list.
    ZINDEL_PLATFORM_API const MIDIPacket* MIDIPacketNext(const MIDIPacket* packet);

} // extern "C"
