// Tests of MIDI through the host: control changes reaching the unit's handler, which moves the gain
// inside a gesture the host hears, and the unit's MIDI output.
#include "host/FakeGainHost.h"

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;

namespace
{

// Records one event passed to the parameter listener: its kind, the parameter it concerns and the
// value that came with it.
struct CHeard
{
    AudioUnitEventType type;
    AudioUnitParameterID id;
    AudioUnitParameterValue value;
};

} // namespace

TEST_F(FakeGainHost, AControlChangeReachesTheHandlerAndMovesTheGainInAGesture)
{
    std::vector<CHeard> heard;
    // The listener records each event in order, so the test can check the gesture brackets around
    // the value change.
    ASSERT_EQ(m_unit->SetParameterListener(
                  [&](const AudioUnitEvent& event, AudioUnitParameterValue value) {
                      heard.push_back({event.eventType, event.parameter.parameterID, value});
                  }),
              noErr);

    // Control change on channel 2 with the gain controller at its top value 127, which the checks
    // below expect to set Gain to 2.0.
    ASSERT_EQ(m_unit->SendControlChange(2, FakeGain::kGainController, 127), noErr);
    AudioUnitParameterValue gain = 0;
    ASSERT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    EXPECT_EQ(gain, 2.0f);
    FakeGain::Diagnostics diagnostics = GetDiagnostics(*m_unit);
    EXPECT_EQ(diagnostics.controlChanges, 1u);
    EXPECT_EQ(diagnostics.lastChannel, 2u);
    EXPECT_EQ(diagnostics.lastController, FakeGain::kGainController);
    EXPECT_EQ(diagnostics.lastValue, 127u);
    // One counted write shows that the handler's change went through the unit's parameter handling
    // rather than straight into the store.
    EXPECT_EQ(diagnostics.gainWrites, 1u) << "the unit's own write went through its parameter handling";
    // Exactly three events are expected, a value change between the begin and the end of a
    // gesture, and nothing else.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].type, kAudioUnitEvent_BeginParameterChangeGesture);
    EXPECT_EQ(heard[1].type, kAudioUnitEvent_ParameterValueChange);
    EXPECT_EQ(heard[1].id, FakeGain::kGain);
    EXPECT_EQ(heard[1].value, 2.0f);
    EXPECT_EQ(heard[2].type, kAudioUnitEvent_EndParameterChangeGesture);

    // Another controller reaches the handler but drives nothing; other messages keep the base handling.
    heard.clear();
    // Controller 10 is not the gain controller: the handler counts it, but no parameter events
    // follow.
    ASSERT_EQ(m_unit->SendControlChange(0, 10, 5), noErr);
    // A note-on (0x90) and a clock byte (0xF8) are not control changes, so controlChanges stays at
    // 2 below.
    ASSERT_EQ(m_unit->SendMIDIEvent(0x90, 60, 100), noErr);
    ASSERT_EQ(m_unit->SendMIDIEvent(0xF8, 0, 0), noErr);
    diagnostics = GetDiagnostics(*m_unit);
    EXPECT_EQ(diagnostics.controlChanges, 2u);
    EXPECT_EQ(diagnostics.lastController, 10u);
    EXPECT_TRUE(heard.empty());

    // After the listener is taken away nothing more arrives.
    ASSERT_EQ(m_unit->SetParameterListener({}), noErr);
    // The gain controller still reaches the unit, but with no listener set nothing is recorded.
    ASSERT_EQ(m_unit->SendControlChange(0, FakeGain::kGainController, 0), noErr);
    EXPECT_TRUE(heard.empty());
}

TEST_F(FakeGainHost, MalformedMIDIIsRefused)
{
    // Each status is taken as the array is built, so every message is sent before the loop checks
    // any result.
    struct
    {
        const char* what;
        OSStatus status;
    } cases[] = {
        {"data byte as status", m_unit->SendMIDIEvent(0x30, 7, 1)},
        {"status above a byte", m_unit->SendMIDIEvent(0x1B0, 7, 1)},
        {"channel 16", m_unit->SendControlChange(16, 7, 1)},
        {"value 128", m_unit->SendControlChange(0, 7, 128)},
        {"controller 128", m_unit->SendControlChange(0, 128, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status, kAudioUnitErr_InvalidParameter);
    }
    // None of the refused messages reached the handler, so the counter stays at 0.
    EXPECT_EQ(GetDiagnostics(*m_unit).controlChanges, 0u);
}

TEST_F(FakeGainHost, TheUnitSendsItsGainAsAControlChangeWhenItRenders)
{
    std::vector<std::string> names;
    ASSERT_EQ(m_unit->GetMIDIOutputNames(names), noErr);
    EXPECT_EQ(names, std::vector<std::string>{"MIDI Out"});

    std::vector<std::vector<Byte>> packets;
    std::vector<Float64> times;
    // Records the sample time once for each list and the bytes of every packet, stepping with
    // MIDIPacketNext because packets vary in length.
    ASSERT_EQ(m_unit->SetMIDIOutputListener(
                  [&](const AudioTimeStamp& time, const MIDIPacketList& list)
                  {
                      times.push_back(time.sampleTime);
                      const MIDIPacket* packet = &list.packet[0];
                      for (UInt32 i = 0; i < list.numPackets; ++i, packet = MIDIPacketNext(packet))
                      {
                          packets.emplace_back(packet->data, packet->data + packet->length);
                      }
                  }),
              noErr);
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    CChannels output(2, 32);
    // The first 32-frame slice runs at the default gain and the second at gain 2; each render
    // sends one packet stamped with its slice's start time, 0 and then 32.
    ASSERT_EQ(m_unit->Render(output.Pointers(), output.Count(), 32), noErr);
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 2.0f), noErr);
    ASSERT_EQ(m_unit->Render(output.Pointers(), output.Count(), 32), noErr);

    ASSERT_EQ(packets.size(), 2u);
    // 0xB0 is a control change on channel 0; default gain 1 is sent as 64 and gain 2 as 127.
    EXPECT_EQ(packets[0], (std::vector<Byte>{0xB0, FakeGain::kGainController, 64}));
    EXPECT_EQ(packets[1], (std::vector<Byte>{0xB0, FakeGain::kGainController, 127}));
    EXPECT_EQ(times, (std::vector<Float64>{0.0, 32.0})) << "stamped with the slice's time";

    ASSERT_EQ(m_unit->SetMIDIOutputListener({}), noErr);
    // With the listener removed, rendering adds no packets.
    ASSERT_EQ(m_unit->Render(output.Pointers(), output.Count(), 32), noErr);
    EXPECT_EQ(packets.size(), 2u);
}
