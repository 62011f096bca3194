// The record of the last MIDI control change received.
#include "plugin/midi/CMIDICCMessage.h"

#include <algorithm>
#include <limits>

namespace Zindel::Audio::Plugin
{

namespace
{

// The packed word: channel in bits 0 to 15, controller in 16 to 31, value in 32 to 47, each a 16-bit
// two's-complement number; bits 48 to 63 stay 0.
constexpr int kChannelShift = 0;
// The controller field occupies bits 16 to 31 of the packed word, and the value field occupies
// bits 32 to 47.
constexpr int kControllerShift = 16;
constexpr int kValueShift = 32;
constexpr std::uint64_t kFieldMask = 0xFFFF;

std::uint64_t Pack(int number, int shift)
{
    // The number is first saturated to the 16-bit signed range. For example, 200 stays 200, 40000
    // becomes 32767 and -40000 becomes -32768.
    const int saturated = std::clamp(number, int{std::numeric_limits<std::int16_t>::min()},
                                     int{std::numeric_limits<std::int16_t>::max()});
    // The cast to 16 bits keeps the two's-complement pattern, so -1 becomes 0xFFFF, which is then
    // moved into place; a controller of -1 packs as 0xFFFF0000.
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(saturated)) & kFieldMask) << shift;
}

int Unpack(std::uint64_t word, int shift)
{
    // Casting back through int16 restores the sign: a field holding 0xFFFF unpacks as -1, and
    // 0x007F unpacks as 127.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((word >> shift) & kFieldMask));
}

} // namespace

CMIDICCMessage::CFields CMIDICCMessage::Load() const
{
    // This acquire pairs with the release of StoreField and Update, and one load yields three
    // fields that were published together.
    const std::uint64_t word = m_word.load(std::memory_order_acquire);
    return {Unpack(word, kChannelShift), Unpack(word, kControllerShift), Unpack(word, kValueShift)};
}

int CMIDICCMessage::GetChannel() const
{
    return Load().channel;
}

int CMIDICCMessage::GetController() const
{
    return Load().controller;
}

int CMIDICCMessage::GetValue() const
{
    return Load().value;
}

Core::IEventProvider& CMIDICCMessage::GetChangedEvent()
{
    return m_changedEvent;
}

bool CMIDICCMessage::StoreField(int shift, int number)
{
    const std::uint64_t field = Pack(number, shift);
    // A relaxed first read is enough, because a failed compare_exchange reloads word with the
    // current value.
    std::uint64_t word = m_word.load(std::memory_order_relaxed);
    std::uint64_t next = 0;
    do
    {
        next = (word & ~(kFieldMask << shift)) | field;
        // When the field already holds the number, nothing is stored and false is returned, so the
        // setter sends no notification.
        if (next == word)
        {
            return false;
        }
    } while (!m_word.compare_exchange_weak(word, next, std::memory_order_release, std::memory_order_relaxed));
    return true;
}

void CMIDICCMessage::SetChannel(int channel)
{
    if (StoreField(kChannelShift, channel))
    {
        m_changedEvent.Notify();
    }
}

void CMIDICCMessage::SetController(int controller)
{
    if (StoreField(kControllerShift, controller))
    {
        m_changedEvent.Notify();
    }
}

void CMIDICCMessage::SetValue(int value)
{
    if (StoreField(kValueShift, value))
    {
        m_changedEvent.Notify();
    }
}

void CMIDICCMessage::Update(const IConstMIDICCMessage& source, bool force)
{
    CFields fields{};
    // A CMIDICCMessage source is read in one Load. Other sources are read through three separate
    // getter calls.
    if (const auto* message = dynamic_cast<const CMIDICCMessage*>(&source); message != nullptr)
    {
        fields = message->Load();
    }
    else
    {
        fields = {source.GetChannel(), source.GetController(), source.GetValue()};
    }
    const std::uint64_t word = Pack(fields.channel, kChannelShift) |
                               Pack(fields.controller, kControllerShift) | Pack(fields.value, kValueShift);
    // The exchange always stores the word and compares it with the previous one, so changed is
    // false only when all three fields were already equal.
    const bool changed = m_word.exchange(word, std::memory_order_acq_rel) != word;
    if (changed || force)
    {
        m_changedEvent.Notify();
    }
}

} // namespace Zindel::Audio::Plugin
