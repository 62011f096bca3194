// Building and walking MIDI packet lists.
#include "platform/CoreMIDI/MIDIServices.h"

#include <cstddef>
#include <cstring>

namespace
{

// The header is the bytes before data (the timestamp and the length), so a packet takes this many
// bytes plus its length.
constexpr size_t kPacketHeaderSize = offsetof(MIDIPacket, data);

uintptr_t AlignUp(uintptr_t address)
{
    constexpr uintptr_t alignment = alignof(MIDIPacket);
    // Rounds up to a multiple of the packet alignment, which is a power of two. With an alignment
    // of 8, an end at 21 becomes 24.
    return (address + alignment - 1) & ~(alignment - 1);
}

MIDIPacket* PacketAt(uintptr_t address)
{
    return reinterpret_cast<MIDIPacket*>(address);
}

// The last packet of the list, found by walking it from the start, or null when the list is corrupt or
// runs past its buffer.
MIDIPacket* LastPacket(MIDIPacketList* list, uintptr_t end)
{
    // Each packet's header and bytes are checked against end before its length is used to step on,
    // so a bad count or length cannot lead the walk outside the buffer.
    uintptr_t address = reinterpret_cast<uintptr_t>(&list->packet[0]);
    MIDIPacket* last = nullptr;
    for (UInt32 i = 0; i < list->numPackets; ++i)
    {
        if (address + kPacketHeaderSize > end)
        {
            return nullptr;
        }
        last = PacketAt(address);
        if (last->length > sizeof last->data || address + kPacketHeaderSize + last->length > end)
        {
            return nullptr;
        }
        address = AlignUp(address + kPacketHeaderSize + last->length);
    }
    return last;
}

} // namespace

MIDIPacket* MIDIPacketListInit(MIDIPacketList* list)
{
    if (!list)
    {
        return nullptr;
    }
    list->numPackets = 0;
    return &list->packet[0];
}

MIDIPacket* MIDIPacketListAdd(MIDIPacketList* list, ByteCount listSize, MIDIPacket* current,
                              MIDITimeStamp time, ByteCount length, const Byte* data)
{
    // A length above 256 would not fit a packet's data array.
    if (!list || !current || (!data && length > 0) || length > sizeof current->data)
    {
        return nullptr;
    }
    const uintptr_t begin = reinterpret_cast<uintptr_t>(list);
    const uintptr_t end = begin + listSize;
    uintptr_t address = reinterpret_cast<uintptr_t>(&list->packet[0]);
    if (list->numPackets > 0)
    {
        // Each add walks the list from its start, so only the real last packet is accepted as
        // current. A corrupt list gives null, so it fails this test too.
        MIDIPacket* last = LastPacket(list, end);
        if (last != current)
        {
            return nullptr;
        }
        address = AlignUp(reinterpret_cast<uintptr_t>(last) + kPacketHeaderSize + last->length);
    }
    else if (current != &list->packet[0])
    {
        return nullptr;
    }
    // The second test catches the address wrapping around for a huge length.
    if (address + kPacketHeaderSize + length > end || address + kPacketHeaderSize + length < address)
    {
        return nullptr;
    }
    MIDIPacket* packet = PacketAt(address);
    packet->timeStamp = time;
    packet->length = static_cast<UInt16>(length);
    if (length > 0)
    {
        std::memcpy(packet->data, data, length);
    }
    // The count goes up only after the packet is fully written.
    ++list->numPackets;
    return packet;
}

const MIDIPacket* MIDIPacketNext(const MIDIPacket* packet)
{
    if (!packet)
    {
        return nullptr;
    }
    // Nothing is checked against a buffer end here, so callers must stop after numPackets packets.
    return PacketAt(AlignUp(reinterpret_cast<uintptr_t>(packet) + kPacketHeaderSize + packet->length));
}
