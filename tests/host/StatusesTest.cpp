// Tests of what the unit answers to what it does not have: the SDK's statuses for unknown selectors,
// properties, scopes, elements and parameters, statuses for exceptions, and nothing left behind.
#include "host/FakeGainHost.h"

#include <functional>

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;

TEST_F(FakeGainHost, WhatTheUnitDoesNotHaveGivesTheSDKStatuses)
{
    CAudioUnitInstance& unit = *m_unit;
    // The raw AudioUnit handle lets the first case call the component dispatch directly, bypassing
    // the instance's own wrappers.
    const AudioUnit au = unit.GetAudioUnit();
    UInt32 size = 0;
    bool writable = false;
    UInt32 value = 0;
    AudioUnitParameterValue parameter = 0;
    CParameterInfo info;
    // The stream format and MIDI callback are zero-filled, so any call that reads them sees
    // defined values.
    AudioStreamBasicDescription format{};
    const AUMIDIOutputCallbackStruct callback{};
    struct
    {
        const char* what;
        std::function<OSStatus()> call;
        OSStatus expected;
    } cases[] = {
        {"unknown selector",
         [&]
         {
             // Selector 99 is not one the unit dispatches, so the component answers with
             // badComponentSelector rather than an Audio Unit status.
             ComponentParameters call{99, nullptr};
             return CallComponentDispatch(au, &call);
         },
         badComponentSelector},
        {"property info of an unknown property",
         [&] { return unit.GetPropertyInfo(9999, kAudioUnitScope_Global, 0, size, writable); },
         kAudioUnitErr_InvalidProperty},
        {"get an unknown property",
         [&] { return unit.GetPropertyValue(9999, kAudioUnitScope_Global, 0, value); },
         kAudioUnitErr_InvalidProperty},
        {"set an unknown property",
         [&] { return unit.SetPropertyValue(9999, kAudioUnitScope_Global, 0, value); },
         kAudioUnitErr_InvalidProperty},
        {"MIDI output outside the global scope",
         [&] {
             // The MIDI output callback belongs to the global scope only, so the input scope makes
             // the property itself invalid.
             return unit.SetPropertyValue(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Input, 0,
                                          callback);
         },
         kAudioUnitErr_InvalidProperty},
        {"parameter in an unknown scope", [&] { return unit.GetParameter(0, parameter, 7); },
         kAudioUnitErr_InvalidScope},
        {"parameter of a missing element",
         [&] { return unit.GetParameter(0, parameter, kAudioUnitScope_Global, 1); },
         kAudioUnitErr_InvalidElement},
        {"unknown parameter read", [&] { return unit.GetParameter(2, parameter); },
         kAudioUnitErr_InvalidParameter},
        {"unknown parameter write", [&] { return unit.SetParameter(2, 1.0f); },
         kAudioUnitErr_InvalidParameter},
        {"description of an unknown parameter", [&] { return unit.GetParameterInfo(2, info); },
         kAudioUnitErr_InvalidParameter},
        {"description outside the global scope",
         [&] { return unit.GetParameterInfo(0, info, kAudioUnitScope_Input); },
         kAudioUnitErr_InvalidParameter},
        {"ramp of an unknown parameter", [&] { return unit.ScheduleParameterRamp(5, 0, 1, 0, 16); },
         kAudioUnitErr_InvalidParameter},
        {"format of a missing bus", [&] { return unit.GetStreamFormat(kAudioUnitScope_Input, 1, format); },
         kAudioUnitErr_InvalidElement},
        {"format in the global scope",
         [&] { return unit.GetStreamFormat(kAudioUnitScope_Global, 0, format); }, kAudioUnitErr_InvalidScope},
        {"global property of another element",
         [&] {
             // Global properties live on element 0 only, so element 3 is an invalid element, not
             // an invalid property.
             return unit.GetPropertyValue(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 3,
                                          value);
         },
         kAudioUnitErr_InvalidElement},
        {"set a read-only property",
         [&] { return unit.SetPropertyValue(kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, 1.0); },
         kAudioUnitErr_PropertyNotWritable},
        {"value of the wrong size",
         [&] {
             // 1.0 is a double of 8 bytes, which is not the size this property takes, so the call
             // is refused for its size before its value is looked at.
             return unit.SetPropertyValue(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                          1.0);
         },
         kAudioUnitErr_InvalidParameter},
        {"no frames per slice",
         [&] {
             // The size is right here, but zero frames per slice is refused as a bad value.
             return unit.SetPropertyValue(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                          0u);
         },
         kAudioUnitErr_InvalidPropertyValue},
        {"MIDI output callback of 15 bytes",
         [&] {
             // 15 bytes is one short of the 16 that the property info reports for this property
             // below.
             return unit.SetProperty(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                     &callback, 15);
         },
         kAudioUnitErr_InvalidParameter},
        {"a buffer too small for the value",
         [&]
         {
             // A 4-byte buffer is smaller than an AudioStreamBasicDescription, so the get is
             // refused rather than partly filled.
             UInt32 small = 4;
             return unit.GetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &format,
                                     small);
         },
         kAudioUnitErr_InvalidParameter},
        {"the SDK's lookup of a missing bus",
         [&] {
             // Element 1 is missing, so the SDK's bus lookup inside this property answers with an
             // invalid element.
             return unit.GetPropertyValue(FakeGain::kInputChannelsProperty, kAudioUnitScope_Global, 1, value);
         },
         kAudioUnitErr_InvalidElement},
        {"factory preset past the last", [&] { return unit.SetPresentPreset(3); },
         kAudioUnitErr_InvalidProperty},
        {"render before initialize",
         [&]
         {
             CChannels output(2, 8);
             // The fixture's unit is opened but not initialized at this point, which the expected
             // status relies on.
             return unit.Render(output.Pointers(), output.Count(), 8);
         },
         kAudioUnitErr_Uninitialized},
    };
    // Each case runs in order against the same unit, so no case may leave the unit in a state that
    // changes a later answer.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.expected);
    }
}

TEST_F(FakeGainHost, ExceptionsInTheUnitBecomeStatusesAtItsEntry)
{
    struct
    {
        AudioUnitPropertyID property;
        OSStatus expected;
    } cases[] = {{FakeGain::kThrowsIntProperty, FakeGain::kThrownInt},
                 {FakeGain::kThrowsShortProperty, FakeGain::kThrownShort},
                 {FakeGain::kThrowsOutOfMemoryProperty, memFullErr},
                 {FakeGain::kThrowsOtherProperty, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.property);
        // The Diagnostics value only serves as a buffer of some size for the property, and its
        // contents are not checked.
        FakeGain::Diagnostics ignored{};
        EXPECT_EQ(m_unit->GetPropertyValue(c.property, kAudioUnitScope_Global, 0, ignored), c.expected);
    }
    // After four exceptions the unit still answers its version and a property, so throwing left
    // the instance usable.
    EXPECT_EQ(m_unit->GetVersion(), FakeGain::kVersion) << "the unit still answers";
    UInt32 channels = 0;
    EXPECT_EQ(m_unit->GetPropertyValue(FakeGain::kInputChannelsProperty, kAudioUnitScope_Global, 0, channels),
              noErr);
    EXPECT_EQ(channels, 2u);
}

TEST_F(FakeGainHost, PropertySizesAreAnsweredWithoutData)
{
    struct
    {
        AudioUnitPropertyID property;
        AudioUnitScope scope;
        UInt32 size;
        bool writable;
    } cases[] = {
        {kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, sizeof(CFPropertyListRef), true},
        {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, sizeof(AudioStreamBasicDescription), true},
        {kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 2 * sizeof(AudioUnitParameterID), false},
        {kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 2 * sizeof(AUChannelInfo), false},
        {kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, sizeof(CFArrayRef), false},
        {kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, sizeof(AUPreset), true},
        {kAudioUnitProperty_TailTime, kAudioUnitScope_Global, sizeof(Float64), false},
        {kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, sizeof(AURenderCallbackStruct), true},
        {kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, sizeof(UInt32), true},
        {kAudioUnitProperty_MIDIOutputCallbackInfo, kAudioUnitScope_Global, 8, false},
        {kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 16, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.property);
        UInt32 size = 0;
        // writable starts opposite to the expected value, so a call that leaves it untouched fails
        // the check.
        bool writable = !c.writable;
        ASSERT_EQ(m_unit->GetPropertyInfo(c.property, c.scope, 0, size, writable), noErr);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(writable, c.writable);
        UInt32 queried = 0;
        // A null data pointer asks only for the size, which must match what GetPropertyInfo
        // reported.
        ASSERT_EQ(m_unit->GetProperty(c.property, c.scope, 0, nullptr, queried), noErr);
        EXPECT_EQ(queried, c.size);
    }
}

TEST_F(FakeGainHost, AClosedInstanceAnswersNothing)
{
    ASSERT_EQ(m_unit->Close(), noErr);
    AudioUnitParameterValue value = 0;
    // Once closed, each call through the instance answers badComponentInstance instead of reaching
    // the unit.
    EXPECT_EQ(m_unit->GetParameter(FakeGain::kGain, value), badComponentInstance);
    EXPECT_EQ(m_unit->Initialize(), badComponentInstance);
    EXPECT_EQ(m_unit->SetParameterListener([](const AudioUnitEvent&, AudioUnitParameterValue) {}),
              badComponentInstance);
    EXPECT_EQ(m_unit->Close(), noErr) << "closing twice is harmless";
}

TEST(HostedComponents, NothingIsLeftAfterEveryInstanceClosed)
{
    // Counted from here: the program's own libraries may hold objects for their whole life.
    const long objectsBefore = ZindelCFLiveObjectCount();
    {
        // Three instances share one library. The first is taken through listener, render, ramp,
        // control change, presets and a state saved into the second, so each kind of object is
        // created at least once.
        auto library = LoadFakeGain();
        ASSERT_TRUE(library);
        std::vector<std::unique_ptr<CAudioUnitInstance>> units;
        for (int i = 0; i < 3; ++i)
        {
            units.push_back(std::make_unique<CAudioUnitInstance>(library));
            ASSERT_EQ(units.back()->Open(), noErr);
        }
        CAudioUnitInstance& unit = *units[0];
        ASSERT_EQ(unit.SetParameterListener([](const AudioUnitEvent&, AudioUnitParameterValue) {}), noErr);
        ASSERT_EQ(Prepare(unit, 2), noErr);
        CChannels output(2, 64);
        ASSERT_EQ(unit.ScheduleParameterRamp(FakeGain::kGain, 0, 1, 0, 64), noErr);
        ASSERT_EQ(unit.Render(output.Pointers(), output.Count(), 64), noErr);
        ASSERT_EQ(unit.SendControlChange(0, FakeGain::kGainController, 64), noErr);
        CParameterInfo info;
        ASSERT_EQ(unit.GetParameterInfo(FakeGain::kGain, info), noErr);
        std::vector<CPresetInfo> presets;
        ASSERT_EQ(unit.GetFactoryPresets(presets), noErr);
        ASSERT_EQ(unit.SetPresentPreset(2), noErr);
        CCFObject state;
        ASSERT_EQ(unit.SaveState(state), noErr);
        ASSERT_EQ(units[1]->RestoreState(state.Get()), noErr);
        // The count must rise while the instances are open, proving that it sees the objects this
        // scope creates.
        EXPECT_GT(ZindelCFLiveObjectCount(), objectsBefore);
    }
    // Leaving the scope destroys the units and the library, after which the object, instance and
    // listener counts must all return to their starting levels.
    EXPECT_EQ(ZindelCFLiveObjectCount(), objectsBefore);
    EXPECT_EQ(ZindelComponentLiveInstanceCount(), 0);
    EXPECT_EQ(ZindelAUEventListenerCount(), 0);
}
