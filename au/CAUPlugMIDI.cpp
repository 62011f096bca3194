// MIDI control changes into the effect's parameters, and its output parameters out as control changes.
#include "au/CAUPlug.h"

#include "core/events/CEventProvider.h"
#include "math/functions/IFunction.h"
#include "platform/CoreMIDI/MIDIServices.h"

#include <algorithm>
#include <cstring>

namespace ZindelExt::AUPlugin
{

namespace
{

using Zindel::Audio::Plugin::IMIDICCSetting;

// The float nearest 1/127: controller value 127 gives exactly 1.
constexpr float kControllerScale = 0.007874016f;
constexpr int kMaxControllerValue = 127;
constexpr int kMIDIChannels = 16;
constexpr Byte kControlChangeStatus = 0xB0;
constexpr Byte kDataMask = 0x7F;

// The received message as the last-message record takes it.
class CReceivedMessage : public virtual Zindel::Audio::Plugin::IConstMIDICCMessage
{
public:
    CReceivedMessage(int channel, int controller, int value)
        : m_channel(channel), m_controller(controller), m_value(value)
    {
    }

    int GetChannel() const override { return m_channel; }
    int GetController() const override { return m_controller; }
    int GetValue() const override { return m_value; }
    Zindel::Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

private:
    int m_channel;
    int m_controller;
    int m_value;
    // Never notified: the record only carries values.
    Zindel::Core::CEventProvider m_changedEvent;
};

const Zindel::Math::IFunction& ResponseCurve(const IMIDICCSetting& setting)
{
    const Zindel::Math::IFunction* forward = nullptr;
    const Zindel::Math::IFunction* inverse = nullptr;
    Zindel::DataModel::Objects::GetValueCurveFunctions(setting.GetCurve(), forward, inverse);
    return *forward;
}

// The controller value of an output value: its place between min and max (the value less min when they
// are equal) through the response curve, rounded, within 0 to 127.
int ControllerValue(const IMIDICCSetting& setting, float value)
{
    const float min = setting.GetMin();
    const float max = setting.GetMax();
    float t = value - min;
    if (min != max)
    {
        t = t / (max - min);
    }
    if (!(t <= 1.0f))
    {
        t = 1.0f;
    }
    if (t < 0.0f)
    {
        t = 0.0f;
    }
    float y = ResponseCurve(setting).GetValue(t) * kMaxControllerValue + 0.5f;
    if (y >= kMaxControllerValue)
    {
        y = kMaxControllerValue;
    }
    // A curve that gives no number sends the lowest value rather than an undefined conversion.
    return y >= 0.0f ? static_cast<int>(y) : 0;
}

} // namespace

OSStatus CAUPlug::HandleControlChange(UInt8 channel, UInt8 controller, UInt8 value, UInt32) noexcept
{
    const auto& settings = m_internals.GetMIDIController().GetInputCCSettings();
    const int count = std::min(settings.GetCount(), m_inputAdapters.GetCount());
    const float x = static_cast<float>(value) * kControllerScale;
    // One message may drive several parameters.
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& setting = settings.GetAt(i);
        const int settingChannel = setting.GetChannel();
        if (!setting.IsEnabled() || setting.GetNumber() != controller ||
            (settingChannel != 0 && settingChannel != channel + 1))
        {
            continue;
        }
        const float y = ResponseCurve(setting).GetValue(x);
        const float min = setting.GetMin();
        const float max = setting.GetMax();
        // Like a host write, without a gesture: no automation is recorded.
        m_inputAdapters.GetAdapter(i).SetValue(min + (max - min) * y);
    }
    const CReceivedMessage message(channel + 1, controller, value);
    m_internals.GetMIDIController().GetLastMessage().Update(message, false);
    return noErr;
}

void CAUPlug::SendControlChange(int output, float value, const AUMIDIOutputCallbackStruct& callback) noexcept
{
    const auto& settings = m_internals.GetMIDIController().GetOutputCCSettings();
    if (output >= settings.GetCount())
    {
        return;
    }
    const IMIDICCSetting& setting = settings.GetAt(output);
    const int channel = setting.GetChannel();
    // A channel outside 1 to 16 has no status byte: nothing is sent rather than another message.
    if (!setting.IsEnabled() || channel < 1 || channel > kMIDIChannels)
    {
        return;
    }
    const Byte message[] = {static_cast<Byte>(kControlChangeStatus + (channel - 1)),
                            static_cast<Byte>(setting.GetNumber() & kDataMask),
                            static_cast<Byte>(ControllerValue(setting, value) & kDataMask)};
    MIDIPacketList list{};
    MIDIPacket* packet = MIDIPacketListInit(&list);
    packet = MIDIPacketListAdd(&list, sizeof list, packet, 0, sizeof message, message);
    if (packet != nullptr)
    {
        // The host's status says nothing the effect could act on.
        callback.midiOutputCallback(callback.userData, &m_keptTimeStamp, 0, &list);
    }
}

OSStatus CAUPlug::SetMIDIOutputCallback(const void* data, UInt32 size)
{
    AUMIDIOutputCallbackStruct callback{nullptr, nullptr};
    if (data == nullptr || size != sizeof callback)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    std::memcpy(&callback, data, sizeof callback);
    m_midiOutput.Set(callback);
    return noErr;
}

} // namespace ZindelExt::AUPlugin
