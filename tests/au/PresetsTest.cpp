// Tests of the factory presets as the host sees them: the list, choosing one, numbers outside the list, and
// the names the list hands out.
#include "EffectHostSupport.h"
#include "StateTestSupport.h"

#include <climits>

using namespace EffectTests;
using Zindel::Host::CPresetInfo;

namespace
{

// The equaliser's table, in order.
const char* const kStereoPresetNames[] = {"Guitar Speaker",   "High Pass", "Low Pass",   "Metal",
                                          "Mid Cut",          "Mid Cut 2", "Mid Guitar", "Old Speaker",
                                          "Resonator Filter", "Snare Mid", "Ultra Bass"};

std::vector<AudioUnitParameterValue> StoredValues(const CAudioUnitInstance& unit, AudioUnitParameterID count)
{
    std::vector<AudioUnitParameterValue> values;
    for (AudioUnitParameterID id = 0; id < count; ++id)
    {
        AudioUnitParameterValue value = 0;
        EXPECT_EQ(unit.GetParameter(id, value), noErr);
        values.push_back(value);
    }
    return values;
}

ProbeEffect::CHistoryState History(const CAudioUnitInstance& unit)
{
    ProbeEffect::CHistoryState history{};
    EXPECT_EQ(unit.GetPropertyValue(ProbeEffect::kHistoryProperty, kAudioUnitScope_Global, 0, history),
              noErr);
    return history;
}

} // namespace

TEST_F(EffectHost, TheEqualisersTablePresetsReachTheHostInTableOrder)
{
    std::vector<CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    ASSERT_EQ(presets.size(), std::size(kStereoPresetNames));
    for (size_t i = 0; i < presets.size(); ++i)
    {
        EXPECT_EQ(presets[i].number, static_cast<SInt32>(i));
        EXPECT_EQ(presets[i].name, kStereoPresetNames[i]);
    }
    UInt32 size = 0;
    bool writable = true;
    ASSERT_EQ(
        m_unit->GetPropertyInfo(kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, size, writable),
        noErr);
    EXPECT_EQ(size, sizeof(CFArrayRef));
    EXPECT_FALSE(writable);
}

TEST_F(EffectHost, AskingForThePresetsAgainReplacesTheirNamesWithoutLeakingThem)
{
    std::vector<CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    // The names of the first answer stay with the instance; later answers release what they replace.
    const long objects = ZindelCFLiveObjectCount();
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
        ASSERT_EQ(presets.size(), std::size(kStereoPresetNames));
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), objects);
    // Closing the instance releases the names it kept: TearDown counts every object.
}

TEST_F(EffectHost, ChoosingAPresetAppliesItWithBypassOffAndMakesItTheCurrentOne)
{
    ASSERT_EQ(m_unit->SetParameter(0, 1.0f), noErr);
    ASSERT_EQ(m_unit->SetPresentPreset(7), noErr);
    EXPECT_EQ(StoredValues(*m_unit, 7),
              (std::vector<AudioUnitParameterValue>{0.0f, -4.0f, 925.0f, 4.35f, -40.0f, 15.0f, -28.0f}));
    CPresetInfo present;
    ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
    EXPECT_EQ(present.number, 7);
    EXPECT_EQ(present.name, "Old Speaker");
    // The program name in the plug-in's state is the preset's.
    EXPECT_NE(PluginStateText(SaveState(*m_unit)).find("<progName>Old Speaker</progName>"),
              std::string::npos);
}

TEST_F(EffectHost, APresetNumberOutsideTheListIsRefusedAndChangesNothing)
{
    ASSERT_EQ(m_unit->SetPresentPreset(2), noErr);
    ASSERT_EQ(m_unit->SetParameter(4, 3.0f), noErr);
    const std::vector<AudioUnitParameterValue> before = StoredValues(*m_unit, 7);
    const std::string state = PluginStateText(SaveState(*m_unit));
    for (const SInt32 number : {11, 12, 1000, INT_MAX})
    {
        SCOPED_TRACE(number);
        EXPECT_EQ(m_unit->SetPresentPreset(number), kAudioUnitErr_InvalidProperty);
        EXPECT_EQ(StoredValues(*m_unit, 7), before);
        EXPECT_EQ(PluginStateText(SaveState(*m_unit)), state);
        CPresetInfo present;
        ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
        EXPECT_EQ(present.number, 2);
        EXPECT_EQ(present.name, "Low Pass");
    }
}

// A host may hand back a record whose name it no longer holds, or none: only the number counts, and a
// user preset without a name is kept and dropped without releasing null.
TEST_F(EffectHost, APresetRecordIsTakenByItsNumberWhateverItsName)
{
    CFArrayRef array = nullptr;
    ASSERT_EQ(m_unit->GetPropertyValue(kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, array),
              noErr);
    AUPreset stale{};
    {
        const Zindel::Host::CCFObject owner(array);
        ASSERT_GT(CFArrayGetCount(array), 3);
        stale = *static_cast<const AUPreset*>(CFArrayGetValueAtIndex(array, 3));
    }
    // Asking again releases the names of the first answer: the kept record's name now dangles.
    std::vector<CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);

    const struct
    {
        const char* what;
        AUPreset preset;
        OSStatus status;
        const char* presentName;
    } cases[] = {
        {"a dangling name", stale, noErr, "Metal"},
        {"a null name", AUPreset{5, nullptr}, noErr, "Mid Cut 2"},
        {"a dangling name past the list", AUPreset{11, stale.presetName}, kAudioUnitErr_InvalidProperty,
         "Mid Cut 2"},
        {"a null name at INT_MAX", AUPreset{INT_MAX, nullptr}, kAudioUnitErr_InvalidProperty, "Mid Cut 2"},
        {"a user preset without a name", AUPreset{-1, nullptr}, noErr, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            m_unit->SetPropertyValue(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, c.preset),
            c.status);
        CPresetInfo present;
        ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
        EXPECT_EQ(present.name, c.presentName);
    }
}

TEST_F(ProbeHost, ChoosingAPresetTakesOneUndoStepAndARefusedOneNone)
{
    std::vector<CPresetInfo> presets;
    ASSERT_EQ(m_unit->GetFactoryPresets(presets), noErr);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].name, "Loud");
    EXPECT_EQ(presets[1].name, "Quiet");

    EXPECT_EQ(History(*m_unit).snapshots, 0u);
    ASSERT_EQ(m_unit->SetPresentPreset(0), noErr);
    EXPECT_EQ(History(*m_unit).snapshots, 1u);
    EXPECT_EQ(StoredValues(*m_unit, ProbeEffect::kFirstOutput),
              (std::vector<AudioUnitParameterValue>{0.0f, 8.0f, 1.0f, -1.0f, 100.0f, 2.0f}));
    ASSERT_EQ(m_unit->SetPresentPreset(1), noErr);
    // A value below its parameter's range is clamped.
    EXPECT_EQ(StoredValues(*m_unit, ProbeEffect::kFirstOutput),
              (std::vector<AudioUnitParameterValue>{0.0f, -8.0f, 0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(History(*m_unit).snapshots, 2u);
    EXPECT_EQ(History(*m_unit).canUndo, 1u);
    EXPECT_EQ(m_unit->SetPresentPreset(2), kAudioUnitErr_InvalidProperty);
    EXPECT_EQ(History(*m_unit).snapshots, 2u);
    CPresetInfo present;
    ASSERT_EQ(m_unit->GetPresentPreset(present), noErr);
    EXPECT_EQ(present.number, 1);
    EXPECT_EQ(present.name, "Quiet");
}
