// Tests of MIDI through the probe effect: control changes into parameters as the input settings map
// them, the last message, and output parameters sent as control changes through the host's callback.
#include "EffectHostSupport.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

using namespace EffectTests;
using ProbeEffect::CMIDISetting;

namespace
{

// Scales a 7-bit controller value to a position between the setting's min and max. 64 gives
// 0.503937, as the second case's name says, and 127 gives the top of the range.
constexpr float kControllerScale = 0.007874016f;
// Response-curve codes for the setting. The cases show kLinear maps the position straight to the
// range, and kSquare squares it first.
constexpr int kLinear = 6;
constexpr int kSquare = 8;
constexpr AudioUnitParameterID kLevel = ProbeEffect::kLevel;
// At 48000 Hz and 20 updates a second, every slice of this size publishes.
constexpr UInt32 kPublishingSlice = 2400;

struct CReceivedControlChange
{
    // Fields start at zero, so a call whose packet list is empty records a count of 0 and no
    // bytes.
    UInt32 packets = 0;
    UInt32 length = 0;
    Byte status = 0;
    Byte controller = 0;
    Byte value = 0;
    // -1 until a call records the real time; the tests compare it with the slice's start.
    Float64 sampleTime = -1;
};

class MIDIProbe : public ProbeHost
{
protected:
    void SetUp() override
    {
        ProbeHost::SetUp();
        m_renderer = std::make_unique<CSliceRenderer>(*m_unit);
        // Rendering is started once here, so each test can render single slices with m_renderer.
        ASSERT_EQ(m_renderer->Start(), noErr);
    }

    void TearDown() override
    {
        // The listener captures this, so it is removed before the fixture tears down.
        EXPECT_EQ(m_unit->SetMIDIOutputListener(nullptr), noErr);
        ProbeHost::TearDown();
    }

    // Every input setting off, so that only the one a case sets can match.
    void DisableInputSettings()
    {
        for (UInt32 i = 0; i <= ProbeEffect::kParameterCount; ++i)
        {
            // Each input setting is disabled (third field 0). Left enabled, it could also react to
            // a case's control change and change the expected count of notifications.
            ASSERT_EQ(SetMIDISetting({ProbeEffect::kInputSettings, i, 0, 0, 0, kLinear, 0, 0}), noErr);
        }
    }

    // Receives what the unit sends, on the render thread (the test's own here).
    void ListenToMIDI()
    {
        ASSERT_EQ(m_unit->SetMIDIOutputListener(
                      [this](const AudioTimeStamp& time, const MIDIPacketList& packets)
                      {
                          // Records only the first packet's three bytes and the packet count. The
                          // tests check that each publication arrives as one three-byte packet.
                          CReceivedControlChange received;
                          received.packets = packets.numPackets;
                          received.sampleTime = time.sampleTime;
                          if (packets.numPackets > 0)
                          {
                              const MIDIPacket& packet = packets.packet[0];
                              received.length = packet.length;
                              received.status = packet.data[0];
                              received.controller = packet.data[1];
                              received.value = packet.data[2];
                          }
                          // m_received is written from the render callback and read by the test on
                          // the same thread, which is why it has no lock.
                          m_received.push_back(received);
                      }),
                  noErr);
    }

    std::unique_ptr<CSliceRenderer> m_renderer;
    std::vector<CReceivedControlChange> m_received;
};

} // namespace

TEST_F(MIDIProbe, AControlChangeMovesEveryParameterWhoseInputSettingMatchesIt)
{
    constexpr float kUnchanged = -12345.0f;
    const struct
    {
        const char* name;
        // The fields are the kind, the parameter index, enabled, channel (0 for any, 1 to 16),
        // controller, curve, min and max.
        CMIDISetting setting;
        // Zero-based, as SendControlChange takes it, so 1 here means status 0xB1.
        UInt8 channel;
        UInt8 controller;
        UInt8 value;
        // The value the parameter must end up with, or kUnchanged when the message must not match.
        float expected;
    } cases[] = {
        {"127 gives the maximum", {0, 2, 1, 1, 7, kLinear, 0.0f, 1.0f}, 0, 7, 127, 1.0f},
        {"64 gives 0.503937", {0, 2, 1, 1, 7, kLinear, 0.0f, 1.0f}, 0, 7, 64, 64 * kControllerScale},
        {"channel 1 is status 0xB0 only", {0, 2, 1, 1, 7, kLinear, 0.0f, 1.0f}, 1, 7, 64, kUnchanged},
        {"channel 0 is any channel", {0, 2, 1, 0, 7, kLinear, 0.0f, 1.0f}, 15, 7, 0, 0.0f},
        {"channel 16", {0, 2, 1, 16, 7, kLinear, 0.0f, 1.0f}, 15, 7, 127, 1.0f},
        {"another controller", {0, 2, 1, 0, 7, kLinear, 0.0f, 1.0f}, 0, 8, 127, kUnchanged},
        {"a disabled setting", {0, 2, 0, 0, 7, kLinear, 0.0f, 1.0f}, 0, 7, 127, kUnchanged},
        {"a falling range at 0", {0, 2, 1, 0, 7, kLinear, 1.0f, 0.0f}, 0, 7, 0, 1.0f},
        {"a falling range at 127", {0, 2, 1, 0, 7, kLinear, 1.0f, 0.0f}, 0, 7, 127, 0.0f},
        {"the response curve",
         {0, 2, 1, 0, 7, kSquare, 0.0f, 1.0f},
         0,
         7,
         64,
         (64 * kControllerScale) * (64 * kControllerScale)},
        // "Level" goes from -10 to 10: the setting's wider range is clamped by the adapter.
        {"beyond the range below", {0, 1, 1, 0, 7, kLinear, -20.0f, 20.0f}, 0, 7, 0, -10.0f},
        {"beyond the range above", {0, 1, 1, 0, 7, kLinear, -20.0f, 20.0f}, 0, 7, 127, 10.0f},
        {"within the range",
         {0, 1, 1, 0, 7, kLinear, -20.0f, 20.0f},
         0,
         7,
         70,
         -20.0f + 40.0f * (70 * kControllerScale)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DisableInputSettings();
        ASSERT_EQ(SetMIDISetting(c.setting), noErr);
        const AudioUnitParameterID parameter = c.setting.index;
        // A known starting value makes an unmatched message detectable: Stored must still read
        // 0.25.
        ASSERT_EQ(m_unit->SetParameter(parameter, 0.25f), noErr);
        const UInt32 notificationsBefore = State(parameter).valueChangedNotifications;
        // Inside the cases, a setting on channel 1 matches only status 0xB0, so channel 1 sent
        // here as 0xB1 leaves the value alone. Setting channel 16 matches 0xBF, which is 15 sent.
        ASSERT_EQ(m_unit->SendControlChange(c.channel, c.controller, c.value), noErr);
        if (c.expected == kUnchanged)
        {
            EXPECT_EQ(Stored(parameter), 0.25f);
            EXPECT_EQ(State(parameter).valueChangedNotifications, notificationsBefore);
        }
        else
        {
            EXPECT_FLOAT_EQ(Stored(parameter), c.expected);
            // A write like the host's: the adapter's listeners hear of it, and no gesture is opened.
            EXPECT_EQ(State(parameter).valueChangedNotifications, notificationsBefore + 1);
            // A MIDI write must not open a gesture: no captured count is added.
            EXPECT_EQ(State(parameter).captured, 0u);
        }
    }
}

TEST_F(MIDIProbe, OneControlChangeMayDriveSeveralParameters)
{
    DisableInputSettings();
    ASSERT_EQ(SetMIDISetting({ProbeEffect::kInputSettings, 2, 1, 0, 9, kLinear, 0.0f, 1.0f}), noErr);
    // The first setting listens on any channel and the second only on channel 3. Zero-based 2 is
    // status 0xB2, so both match; 127 gives each parameter its maximum, 1 and 100.
    ASSERT_EQ(SetMIDISetting({ProbeEffect::kInputSettings, 4, 1, 3, 9, kLinear, 0.0f, 100.0f}), noErr);
    ASSERT_EQ(m_unit->SendControlChange(2, 9, 127), noErr);
    EXPECT_EQ(Stored(2), 1.0f);
    EXPECT_EQ(Stored(4), 100.0f);
    // Channel 2 (1 as the SDK counts) moves only the setting for any channel.
    ASSERT_EQ(m_unit->SendControlChange(1, 9, 0), noErr);
    EXPECT_EQ(Stored(2), 0.0f);
    EXPECT_EQ(Stored(4), 100.0f);
}

TEST_F(MIDIProbe, TheLastMessageCarriesTheChannelFromOneAndNotifiesOnlyWhenItDiffers)
{
    DisableInputSettings();
    const UInt32 before = LastMessage().notifications;
    // Matched or not, every control change is recorded.
    const struct
    {
        UInt8 channel, controller, value;
        UInt32 notifications;
    } messages[] = {{2, 10, 33, 1}, {2, 10, 33, 1}, {2, 10, 34, 2}, {0, 10, 34, 3}, {15, 127, 0, 4}};
    for (const auto& m : messages)
    {
        ASSERT_EQ(m_unit->SendControlChange(m.channel, m.controller, m.value), noErr);
        const ProbeEffect::CLastMessage message = LastMessage();
        // Channels are reported from one, so zero-based 15 reads as 16.
        EXPECT_EQ(message.channel, m.channel + 1);
        EXPECT_EQ(message.controller, m.controller);
        EXPECT_EQ(message.value, m.value);
        EXPECT_EQ(message.notifications, before + m.notifications);
    }
}

TEST_F(MIDIProbe, AControlChangeWithADataByteAboveOneHundredTwentySevenChangesNothing)
{
    // Taken as 7 bits, controller 148 would be controller 20 and value 200 would be 72: both drive Level.
    DisableInputSettings();
    ASSERT_EQ(SetMIDISetting({ProbeEffect::kInputSettings, kLevel, 1, 0, 20, kLinear, -10.0f, 10.0f}), noErr);
    ASSERT_EQ(m_unit->SetParameter(kLevel, 1.0f), noErr);
    // The last message is on channel 16, so any message the effect took on channel 1 would replace it.
    ASSERT_EQ(m_unit->SendControlChange(15, 1, 1), noErr);
    const ProbeEffect::CLastMessage before = LastMessage();
    for (const UInt32 position : {1u, 2u})
    {
        // Every illegal value of the first data byte with value 64, then every illegal value of
        // the second with controller 20: 256 messages in all.
        for (UInt32 byte = 128; byte <= 255; ++byte)
        {
            SCOPED_TRACE(testing::Message() << "data byte " << position << " = " << byte);
            const UInt32 controller = position == 1 ? byte : 20;
            const UInt32 value = position == 2 ? byte : 64;
            ASSERT_EQ(m_unit->SendMIDIEvent(0xB0, controller, value), noErr);
            EXPECT_EQ(Stored(kLevel), 1.0f);
            const ProbeEffect::CLastMessage after = LastMessage();
            EXPECT_EQ(after.notifications, before.notifications);
            EXPECT_EQ(after.channel, 16);
        }
    }
    // A well-formed message still gets through.
    ASSERT_EQ(m_unit->SendMIDIEvent(0xB0, 20, 127), noErr);
    // 127 maps to the top of the -10 to 10 range, proving the setting still listens after the
    // rejected bytes.
    EXPECT_EQ(Stored(kLevel), 10.0f);
}

TEST_F(MIDIProbe, OutputValuesGoOutAsControlChangesStampedWithTheSlicesTime)
{
    ListenToMIDI();
    const struct
    {
        const char* name;
        CMIDISetting setting;
        float output;
        Byte status;
        Byte controller;
        Byte value;
    } cases[] = {
        {"the maximum", {1, 0, 1, 3, 20, kLinear, 0.0f, 1.0f}, 1.0f, 0xB2, 20, 127},
        {"halfway", {1, 0, 1, 3, 20, kLinear, 0.0f, 1.0f}, 0.5f, 0xB2, 20, 64},
        {"below the minimum", {1, 0, 1, 3, 20, kLinear, 0.0f, 1.0f}, -0.2f, 0xB2, 20, 0},
        {"above the maximum", {1, 0, 1, 3, 20, kLinear, 0.0f, 1.0f}, 2.0f, 0xB2, 20, 127},
        {"NaN",
         {1, 0, 1, 3, 20, kLinear, 0.0f, 1.0f},
         std::numeric_limits<float>::quiet_NaN(),
         0xB2,
         20,
         127},
        {"a falling range", {1, 0, 1, 1, 20, kLinear, 1.0f, 0.0f}, 0.25f, 0xB0, 20, 95},
        {"the response curve", {1, 0, 1, 1, 20, kSquare, 0.0f, 1.0f}, 0.5f, 0xB0, 20, 32},
        // Without a range the place is the value less the minimum, undivided.
        {"min equal to max", {1, 0, 1, 16, 20, kLinear, 0.25f, 0.25f}, 0.75f, 0xBF, 20, 64},
        {"min equal to max, below", {1, 0, 1, 16, 20, kLinear, 0.25f, 0.25f}, 0.1f, 0xBF, 20, 0},
        // Data bytes keep to 7 bits.
        {"a controller number above 127",
         {1, 0, 1, 1, 200, kLinear, 0.0f, 1.0f},
         1.0f,
         0xB0,
         200 & 0x7F,
         127},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SetMIDISetting(c.setting), noErr);
        SetOutputValue(0, c.output);
        m_received.clear();
        // One publishing slice sends each enabled output setting once. m_received is cleared
        // first, so it holds only this slice.
        ASSERT_EQ(m_renderer->Render(kPublishingSlice), noErr);
        // Output 1's setting is off.
        ASSERT_EQ(m_received.size(), 1u);
        const CReceivedControlChange& received = m_received[0];
        EXPECT_EQ(received.packets, 1u);
        EXPECT_EQ(received.length, 3u);
        EXPECT_EQ(received.status, c.status);
        EXPECT_EQ(received.controller, c.controller);
        EXPECT_EQ(received.value, c.value);
        // The stamp is the start of the slice that published, not the sample time at which it was
        // sent.
        EXPECT_EQ(received.sampleTime, m_renderer->SliceStart());
    }
}

TEST_F(MIDIProbe, NothingIsSentWithoutACallbackOrAChannelForTheStatusByte)
{
    ListenToMIDI();
    SetOutputValue(0, 1.0f);
    const struct
    {
        const char* name;
        CMIDISetting setting;
    } cases[] = {
        {"a disabled setting", {1, 0, 0, 1, 20, kLinear, 0.0f, 1.0f}},
        {"channel 0", {1, 0, 1, 0, 20, kLinear, 0.0f, 1.0f}},
        {"channel 17", {1, 0, 1, 17, 20, kLinear, 0.0f, 1.0f}},
        {"a negative channel", {1, 0, 1, -1, 20, kLinear, 0.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SetMIDISetting(c.setting), noErr);
        m_received.clear();
        ASSERT_EQ(m_renderer->Render(kPublishingSlice), noErr);
        EXPECT_EQ(m_received.size(), 0u);
    }

    // An unregistered callback is not called again.
    ASSERT_EQ(SetMIDISetting({1, 0, 1, 1, 20, kLinear, 0.0f, 1.0f}), noErr);
    ASSERT_EQ(m_renderer->Render(kPublishingSlice), noErr);
    EXPECT_EQ(m_received.size(), 1u);
    // With the listener removed, a further publishing render must not reach the old callback.
    ASSERT_EQ(m_unit->SetMIDIOutputListener(nullptr), noErr);
    ASSERT_EQ(m_renderer->Render(kPublishingSlice), noErr);
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(MIDIProbe, TheCallbackPropertyTakesExactlyOneCallbackRecord)
{
    UInt32 size = 0;
    bool writable = false;
    ASSERT_EQ(m_unit->GetPropertyInfo(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, size,
                                      writable),
              noErr);
    // The record is 16 bytes, a function pointer and a user-data pointer; sizes on either side of
    // it are refused.
    EXPECT_EQ(size, 16u);
    EXPECT_TRUE(writable);
    const unsigned char bytes[17] = {};
    for (UInt32 wrong : {0u, 8u, 15u, 17u})
    {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(m_unit->SetProperty(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, bytes,
                                      wrong),
                  kAudioUnitErr_InvalidParameter);
    }
    // The right size is refused too when the data pointer is null.
    EXPECT_EQ(
        m_unit->SetProperty(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, nullptr, 16),
        kAudioUnitErr_InvalidParameter);
    // A record of zeros unregisters.
    EXPECT_EQ(
        m_unit->SetProperty(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, bytes, 16),
        noErr);
}

namespace
{

// A registration that knows which user data belongs to it.
struct CRegistration
{
    char tag;
    std::atomic<int> calls{0};
    std::atomic<int> mismatches{0};
};

template <char Tag>
OSStatus ReceiveTagged(void* userData, const AudioTimeStamp*, UInt32, const MIDIPacketList*)
{
    auto* registration = static_cast<CRegistration*>(userData);
    registration->calls.fetch_add(1, std::memory_order_relaxed);
    // A callback stamped with one tag that receives the other registration's user data counts as a
    // mismatch.
    if (registration->tag != Tag)
    {
        registration->mismatches.fetch_add(1, std::memory_order_relaxed);
    }
    return noErr;
}

} // namespace

TEST_F(MIDIProbe, ARenderNeverCallsOneRegistrationsCallbackWithAnothersUserData)
{
    ASSERT_EQ(SetMIDISetting({1, 0, 1, 1, 20, kLinear, 0.0f, 1.0f}), noErr);
    SetOutputValue(0, 0.5f);
    CRegistration a{'a'};
    CRegistration b{'b'};
    // Cycled through in turn: a, b, then the all-null record that unregisters.
    const AUMIDIOutputCallbackStruct registrations[] = {
        {&ReceiveTagged<'a'>, &a}, {&ReceiveTagged<'b'>, &b}, {nullptr, nullptr}};

    std::atomic<bool> rendering{true};
    std::atomic<int> failedRenders{0};
    std::thread renderThread(
        [&]
        {
            while (rendering.load())
            {
                if (m_renderer->Render(kPublishingSlice) != noErr)
                {
                    failedRenders.fetch_add(1);
                }
            }
        });
    // 3000 writes of the callback property while the other thread renders. A render that read the
    // function of one registration with the user data of another would show as a mismatch.
    for (int i = 0; i < 3000; ++i)
    {
        EXPECT_EQ(m_unit->SetPropertyValue(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                           registrations[i % 3]),
                  noErr);
    }
    rendering = false;
    renderThread.join();

    EXPECT_EQ(failedRenders.load(), 0);
    EXPECT_EQ(a.mismatches.load(), 0);
    EXPECT_EQ(b.mismatches.load(), 0);
    // With a registration in place the next publication reaches it.
    ASSERT_EQ(m_unit->SetPropertyValue(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                       registrations[1]),
              noErr);
    const int before = b.calls.load();
    ASSERT_EQ(m_renderer->Render(kPublishingSlice), noErr);
    // After the cycling, a plain registration still gets exactly one call per publishing slice.
    EXPECT_EQ(b.calls.load(), before + 1);
}

TEST_F(EffectHost, AnEffectWithoutOutputParametersOffersNoMIDIOutputCallback)
{
    UInt32 size = 0;
    bool writable = false;
    // The plain effect has no output parameters, so the property is refused outright rather than
    // offered empty.
    EXPECT_EQ(m_unit->GetPropertyInfo(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, size,
                                      writable),
              kAudioUnitErr_InvalidProperty);
}
