// Tests of parameters through the host: the list and descriptions, writes reaching the unit's own
// handling from several threads, and separate state per instance.
#include "host/FakeGainHost.h"

#include <thread>

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;

TEST_F(FakeGainHost, ParametersAreListedWithNamesRangesDefaultsAndFlags)
{
    std::vector<AudioUnitParameterID> ids;
    ASSERT_EQ(m_unit->GetParameterList(ids), noErr);
    // The ids come in this order, and the loop below indexes expected[] by id, so it works only
    // while kGain is 0 and kOffset is 1.
    ASSERT_EQ(ids, (std::vector<AudioUnitParameterID>{FakeGain::kGain, FakeGain::kOffset}));

    struct
    {
        const char* name;
        float minimum, maximum, defaultValue;
    } expected[] = {{"Gain", 0.0f, 2.0f, 1.0f}, {"Offset", -1.0f, 1.0f, 0.0f}};
    for (AudioUnitParameterID id : ids)
    {
        SCOPED_TRACE(id);
        CParameterInfo info;
        ASSERT_EQ(m_unit->GetParameterInfo(id, info), noErr);
        // The name and cName must both hold the same text.
        EXPECT_EQ(info.name, expected[id].name);
        EXPECT_EQ(info.cName, expected[id].name);
        EXPECT_EQ(info.minValue, expected[id].minimum);
        EXPECT_EQ(info.maxValue, expected[id].maximum);
        EXPECT_EQ(info.defaultValue, expected[id].defaultValue);
        EXPECT_EQ(info.unit, kAudioUnitParameterUnit_Generic);
        // The flags must equal this exact set, so a missing flag or an extra one both fail.
        const AudioUnitParameterOptions flags =
            kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable |
            kAudioUnitParameterFlag_CanRamp | kAudioUnitParameterFlag_HasCFNameString |
            kAudioUnitParameterFlag_CFNameRelease;
        EXPECT_EQ(info.flags, flags);
        AudioUnitParameterValue value = -1;
        ASSERT_EQ(m_unit->GetParameter(id, value), noErr);
        // The values are read before any write, so each must still be its default.
        EXPECT_EQ(value, expected[id].defaultValue) << "the store starts at the defaults";
    }

    // The list starts with 99 to show that an input-scope query clears it rather than leaving its
    // old contents.
    std::vector<AudioUnitParameterID> inputIds{99};
    EXPECT_EQ(m_unit->GetParameterList(inputIds, kAudioUnitScope_Input), noErr);
    EXPECT_TRUE(inputIds.empty());
}

TEST_F(FakeGainHost, WritesReachTheUnitsOwnHandlingAndStayInItsStore)
{
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 1.5f), noErr);
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kOffset, -0.25f), noErr);
    AudioUnitParameterValue gain = 0, offset = 0;
    EXPECT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    EXPECT_EQ(m_unit->GetParameter(FakeGain::kOffset, offset), noErr);
    EXPECT_EQ(gain, 1.5f);
    EXPECT_EQ(offset, -0.25f);
    const FakeGain::Diagnostics diagnostics = GetDiagnostics(*m_unit);
    // One write to each parameter must be counted exactly once.
    EXPECT_EQ(diagnostics.gainWrites, 1u);
    EXPECT_EQ(diagnostics.offsetWrites, 1u);
}

TEST_F(FakeGainHost, TenInstancesShareTheFrameworksButNoState)
{
    std::vector<std::unique_ptr<CAudioUnitInstance>> units;
    for (int i = 0; i < 10; ++i)
    {
        units.push_back(std::make_unique<CAudioUnitInstance>(m_library));
        ASSERT_EQ(units.back()->Open(), noErr);
    }
    // Eleven more live instances: the ten opened here plus the fixture's own m_unit.
    EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_instancesBefore + 11);
    for (int i = 0; i < 10; ++i)
    {
        // Each unit gets its own gain, i/10, which is 0, 0.1 … 0.9.
        ASSERT_EQ(units[i]->SetParameter(FakeGain::kGain, i / 10.0f), noErr);
    }
    for (int i = 0; i < 10; ++i)
    {
        AudioUnitParameterValue gain = -1;
        ASSERT_EQ(units[i]->GetParameter(FakeGain::kGain, gain), noErr);
        EXPECT_EQ(gain, i / 10.0f);
        // Each unit counts only its own single write, so no counters or values leak between
        // instances.
        EXPECT_EQ(GetDiagnostics(*units[i]).gainWrites, 1u);
    }
    for (auto& unit : units)
    {
        EXPECT_EQ(unit->Close(), noErr);
    }
    // Once the ten are closed, only the fixture's unit is still live.
    EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_instancesBefore + 1);
}

TEST_F(FakeGainHost, WritesFromTwoThreadsDuringRenderingAllArrive)
{
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    constexpr int kWrites = 1000;
    // Each writer sends scale × i / 1000 for i from 0 to 999, so its last value is scale × 0.999.
    const auto writer = [this](AudioUnitParameterID id, float scale)
    {
        for (int i = 0; i < kWrites; ++i)
        {
            EXPECT_EQ(m_unit->SetParameter(id, scale * i / kWrites), noErr);
        }
    };
    // Two writers on different parameters and a renderer run at the same time, so writes arrive
    // while rendering is under way.
    std::thread gainWriter(writer, FakeGain::kGain, 2.0f);
    std::thread offsetWriter(writer, FakeGain::kOffset, -1.0f);
    std::thread renderer(
        [this]
        {
            CChannels output(2, 64);
            for (int i = 0; i < 50; ++i)
            {
                EXPECT_EQ(m_unit->Render(output.Pointers(), output.Count(), 64), noErr);
            }
        });
    gainWriter.join();
    offsetWriter.join();
    renderer.join();

    const FakeGain::Diagnostics diagnostics = GetDiagnostics(*m_unit);
    // All 1000 writes to each parameter must be counted, so none were lost while threads
    // overlapped.
    EXPECT_EQ(diagnostics.gainWrites, static_cast<UInt32>(kWrites));
    EXPECT_EQ(diagnostics.offsetWrites, static_cast<UInt32>(kWrites));
    EXPECT_EQ(diagnostics.renders, 50u);
    AudioUnitParameterValue gain = 0;
    EXPECT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    // Only gainWriter writes Gain, so the final value is its last one: 2 × 999 / 1000 = 1.998.
    EXPECT_EQ(gain, 2.0f * (kWrites - 1) / kWrites);
}
