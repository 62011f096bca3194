// The record of the last MIDI control change received.
#include "plugin/midi/CMIDICCMessage.h"

namespace Zindel::Audio::Plugin
{

namespace
{

constexpr auto kRelaxed = std::memory_order_relaxed;

bool Store(std::atomic<int>& field, int value)
{
    return field.exchange(value, kRelaxed) != value;
}

} // namespace

int CMIDICCMessage::GetChannel() const
{
    return m_channel.load(kRelaxed);
}

int CMIDICCMessage::GetController() const
{
    return m_controller.load(kRelaxed);
}

int CMIDICCMessage::GetValue() const
{
    return m_value.load(kRelaxed);
}

Core::IEventProvider& CMIDICCMessage::GetChangedEvent()
{
    return m_changedEvent;
}

void CMIDICCMessage::SetChannel(int channel)
{
    if (Store(m_channel, channel))
    {
        m_changedEvent.Notify();
    }
}

void CMIDICCMessage::SetController(int controller)
{
    if (Store(m_controller, controller))
    {
        m_changedEvent.Notify();
    }
}

void CMIDICCMessage::SetValue(int value)
{
    if (Store(m_value, value))
    {
        m_changedEvent.Notify();
    }
}

void CMIDICCMessage::Update(const IConstMIDICCMessage& source, bool force)
{
    const int value = source.GetValue();
    const int channel = source.GetChannel();
    const int controller = source.GetController();
    // Every store runs, so a message that differs in one value takes all three.
    const bool valueChanged = Store(m_value, value);
    const bool channelChanged = Store(m_channel, channel);
    const bool controllerChanged = Store(m_controller, controller);
    const bool changed = valueChanged || channelChanged || controllerChanged;
    if (changed || force)
    {
        m_changedEvent.Notify();
    }
}

} // namespace Zindel::Audio::Plugin
