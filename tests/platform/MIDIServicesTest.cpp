// Tests of MIDI packet lists: packets laid out within the list's buffer, never past it.
#include "platform/CoreMIDI/MIDIServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// A list buffer of `size` bytes followed by guard bytes that must stay untouched.
class CListBuffer
{
public:
    // Never smaller than the list type itself, whatever size the list is given.
    explicit CListBuffer(size_t size)
        : m_size(size), m_words(std::max(size + kGuard, sizeof(MIDIPacketList)) / 8 + 1)
    {
        // Fills every byte, list and guard alike, with the guard value. For a size of 268 the word
        // count is max(332, sizeof(MIDIPacketList)) / 8 + 1, which is 42 words or 336 bytes when
        // 332 is the larger, leaving 68 guard bytes after the list.
        std::memset(m_words.data(), kGuardByte, m_words.size() * 8);
    }

    // UInt64 storage keeps the list 8-byte aligned.
    MIDIPacketList* List() { return reinterpret_cast<MIDIPacketList*>(m_words.data()); }
    size_t Size() const { return m_size; }
    // Checks every byte from the list's given size to the end of storage, so any write past the
    // size passed to MIDIPacketListAdd shows up.
    bool GuardIntact() const
    {
        const auto* bytes = reinterpret_cast<const UInt8*>(m_words.data());
        for (size_t i = m_size; i < m_words.size() * 8; ++i)
        {
            if (bytes[i] != kGuardByte)
            {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr size_t kGuard = 64;
    static constexpr UInt8 kGuardByte = 0xA5;
    size_t m_size;
    std::vector<UInt64> m_words;
};

} // namespace

TEST(MIDIServices, AControlChangeGoesIntoAListOf268Bytes)
{
    CListBuffer buffer(268);
    // Init returns the first packet slot, which is the current packet to pass to the first add;
    // the list starts with no packets.
    MIDIPacket* packet = MIDIPacketListInit(buffer.List());
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(buffer.List()->numPackets, 0u);
    const Byte message[3] = {0xB2, 7, 100};
    MIDIPacket* added = MIDIPacketListAdd(buffer.List(), buffer.Size(), packet, 0, 3, message);
    // The first add fills the slot that Init returned rather than a later one.
    ASSERT_EQ(added, packet);
    EXPECT_EQ(buffer.List()->numPackets, 1u);
    EXPECT_EQ(added->timeStamp, 0u);
    ASSERT_EQ(added->length, 3);
    EXPECT_EQ(std::memcmp(added->data, message, 3), 0);
    EXPECT_TRUE(buffer.GuardIntact());
}

TEST(MIDIServices, PacketsFollowEachOtherUntilTheBufferIsFull)
{
    CListBuffer buffer(100);
    MIDIPacketList* list = buffer.List();
    MIDIPacket* packet = MIDIPacketListInit(list);
    std::vector<MIDIPacket*> added;
    for (Byte value = 0; value < 20; ++value)
    {
        const Byte message[3] = {0xB0, 1, value};
        // Each add passes the packet returned by the previous add as the current packet, and a
        // null return means the next packet would not fit.
        MIDIPacket* next = MIDIPacketListAdd(list, buffer.Size(), packet, 1000 + value, 3, message);
        if (!next)
        {
            break;
        }
        added.push_back(next);
        packet = next;
    }
    // Each 3-byte packet takes its 10-byte header and its data, aligned to 8: 16 bytes after the
    // 8-byte list header, so 5 of them fit in 100 bytes.
    ASSERT_EQ(added.size(), 5u);
    // Five packets end at 8 + 5 x 16 = 88 bytes; a sixth would end at 104, past the 100 given, so
    // the loop stops on its null return.
    EXPECT_EQ(list->numPackets, 5u);
    EXPECT_TRUE(buffer.GuardIntact());

    // Walks from the first packet with MIDIPacketNext, which must reach the same addresses that
    // Add returned, in order, each with its own timestamp and value.
    const MIDIPacket* walk = &list->packet[0];
    for (UInt32 i = 0; i < list->numPackets; ++i, walk = MIDIPacketNext(walk))
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(walk, added[i]);
        EXPECT_EQ(walk->timeStamp, 1000u + i);
        EXPECT_EQ(walk->data[2], i);
    }
}

TEST(MIDIServices, AddRefusesWhatDoesNotBelongOrDoesNotFit)
{
    CListBuffer buffer(268);
    MIDIPacketList* list = buffer.List();
    MIDIPacket* first = MIDIPacketListInit(list);
    const Byte message[3] = {0xB0, 1, 2};
    // With the sizes stated in the previous test, 8 + 10 + 257 = 275 bytes exceeds the 268 given,
    // so this packet has no room.
    std::vector<Byte> large(257, 0x10);
    // A packet outside the list's buffer; passing it as the current packet must be refused.
    MIDIPacket elsewhere{};

    EXPECT_EQ(MIDIPacketListAdd(nullptr, buffer.Size(), first, 0, 3, message), nullptr);
    EXPECT_EQ(MIDIPacketListAdd(list, buffer.Size(), nullptr, 0, 3, message), nullptr);
    EXPECT_EQ(MIDIPacketListAdd(list, buffer.Size(), first, 0, 3, nullptr), nullptr);
    EXPECT_EQ(MIDIPacketListAdd(list, buffer.Size(), &elsewhere, 0, 3, message), nullptr);
    EXPECT_EQ(MIDIPacketListAdd(list, buffer.Size(), first, 0, large.size(), large.data()), nullptr);
    // A 12-byte list holds its header and 4 more bytes, short of the 10-byte packet header plus 3
    // data bytes.
    EXPECT_EQ(MIDIPacketListAdd(list, 12, first, 0, 3, message), nullptr) << "room for no packet";
    // None of the refused calls counted a packet.
    EXPECT_EQ(list->numPackets, 0u);

    MIDIPacket* added = MIDIPacketListAdd(list, buffer.Size(), first, 0, 3, message);
    ASSERT_NE(added, nullptr);
    // Once a packet has been added, the current packet must be the list's last one, so a foreign
    // packet is still refused.
    EXPECT_EQ(MIDIPacketListAdd(list, buffer.Size(), &elsewhere, 0, 3, message), nullptr)
        << "current must be the last packet";
    EXPECT_EQ(list->numPackets, 1u);
    EXPECT_EQ(MIDIPacketListInit(nullptr), nullptr);
    EXPECT_TRUE(buffer.GuardIntact());
}
