// Tests of rendering through the host: the input pull, scheduled changes and ramps within a slice,
// bypass, connections between units, formats and channel pairs, and refused renders that write nothing.
#include "host/FakeGainHost.h"

using namespace Zindel::Host;
using namespace Zindel::Host::Testing;

TEST_F(FakeGainHost, RenderAppliesGainAndOffsetToEveryChannel)
{
    // Channel 0 expects 0.75 and channel 1 exactly 0.0 under the same gain and offset, so the two
    // channels are fed different input; exact float equality holds because 0.5, 0.25 and 0.75 are
    // all exactly representable.
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 0.5f), noErr);
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kOffset, 0.25f), noErr);
    CChannels output(2, 32);
    ASSERT_EQ(m_unit->Render(output.Pointers(), output.Count(), 32), noErr);
    for (UInt32 frame = 0; frame < 32; ++frame)
    {
        EXPECT_EQ(output.At(0, frame), 0.75f);
        EXPECT_EQ(output.At(1, frame), 0.0f);
    }
    EXPECT_TRUE(output.GuardsIntact());
}

TEST_F(FakeGainHost, BuffersWithoutDataAreFilledFromTheUnitsOwnMemory)
{
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    // Each buffer declares one channel, zero bytes and no data, so Render must point it at memory
    // of the unit's own sized for 16 floats; frame 15 equal to the input shows the unit's starting
    // parameters pass it through.
    AudioBuffer buffers[2] = {{1, 0, nullptr}, {1, 0, nullptr}};
    AudioBufferList list{2, buffers};
    ASSERT_EQ(m_unit->Render(list, 16), noErr);
    for (UInt32 c = 0; c < 2; ++c)
    {
        ASSERT_NE(buffers[c].data, nullptr);
        EXPECT_EQ(buffers[c].dataByteSize, 16 * sizeof(float));
        EXPECT_EQ(static_cast<const float*>(buffers[c].data)[15], kInput[c]);
    }
}

TEST_F(FakeGainHost, ScheduledChangesAndRampsShapeTheSlice)
{
    ASSERT_EQ(Prepare(*m_unit, 1), noErr);
    CChannels output(1, 64);
    const auto render = [&](UInt32 frames)
    { return m_unit->Render(output.Pointers(), output.Count(), frames); };

    // A ramp over exactly the slice: one step of 1/64 per frame, and the store ends at the ramp's end.
    ASSERT_EQ(m_unit->ScheduleParameterRamp(FakeGain::kGain, 0.0f, 1.0f, 0, 64), noErr);
    // A 0-to-1 ramp from frame 0 over 64 frames gives frame n the gain n/64: frame 0 gets the
    // start value and frame 63 gets 63/64, so 1.0 is reached only in the stored value after the
    // slice.
    ASSERT_EQ(render(64), noErr);
    for (UInt32 frame = 0; frame < 64; ++frame)
    {
        EXPECT_FLOAT_EQ(output.At(0, frame), frame / 64.0f) << frame;
    }
    AudioUnitParameterValue gain = 0;
    ASSERT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    // The parameter store is left at the ramp's end value once the slice covers the whole ramp.
    EXPECT_EQ(gain, 1.0f);

    // Without a new event the next slice holds the value.
    ASSERT_EQ(render(16), noErr);
    EXPECT_EQ(output.At(0, 0), 1.0f);
    EXPECT_EQ(output.At(0, 15), 1.0f);

    // A ramp that began half-way in the previous slice covers its second half here.
    ASSERT_EQ(m_unit->ScheduleParameterRamp(FakeGain::kGain, 0.0f, 2.0f, -32, 64), noErr);
    // The 0-to-2 ramp began 32 frames before this slice, so frame 0 sits at 32/64 of it (gain 1.0)
    // and frame 16 at 48/64 (gain 1.5); this 32-frame slice ends exactly where the ramp does,
    // hence a stored gain of 2.0.
    ASSERT_EQ(render(32), noErr);
    EXPECT_FLOAT_EQ(output.At(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(output.At(0, 16), 1.5f);
    ASSERT_EQ(m_unit->GetParameter(FakeGain::kGain, gain), noErr);
    EXPECT_EQ(gain, 2.0f);

    // An immediate change applies to the slice it is scheduled for.
    ASSERT_EQ(m_unit->ScheduleParameterChange(FakeGain::kOffset, 0.5f, 8), noErr);
    ASSERT_EQ(render(8), noErr);
    // The held gain of 2.0 plus the new offset of 0.5 already shows at frame 0.
    EXPECT_EQ(output.At(0, 0), 2.5f);
    EXPECT_TRUE(output.GuardsIntact());
}

TEST_F(FakeGainHost, RefusedRendersWriteNothing)
{
    // The maximum slice size may be set before initialization, and it is what later bounds each
    // render.
    ASSERT_EQ(m_unit->SetMaximumFramesPerSlice(256), noErr);
    {
        CChannels output(2, 256);
        EXPECT_EQ(m_unit->Render(output.Pointers(), output.Count(), 256), kAudioUnitErr_Uninitialized);
        EXPECT_TRUE(output.Untouched());
    }
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    // Once initialized, the maximum can no longer change, so 256 stays the bound below.
    EXPECT_EQ(m_unit->SetMaximumFramesPerSlice(512), kAudioUnitErr_CannotDoInCurrentContext);

    CChannels tooMany(2, 257);
    // 257 frames is one past the 256-frame maximum.
    EXPECT_EQ(m_unit->Render(tooMany.Pointers(), tooMany.Count(), 257), kAudioUnitErr_TooManyFramesToProcess);
    EXPECT_TRUE(tooMany.Untouched());

    CChannels oneChannel(1, 64);
    // One channel against a unit prepared for two is refused rather than partly rendered.
    EXPECT_EQ(m_unit->Render(oneChannel.Pointers(), oneChannel.Count(), 64), kAudioUnitErr_InvalidParameter);
    EXPECT_TRUE(oneChannel.Untouched());

    CChannels shortBuffers(2, 64);
    // The first buffer's byte size holds only 63 floats while 64 frames are asked, so the whole
    // render is refused and neither buffer is written.
    AudioBuffer buffers[2] = {{1, 63 * sizeof(float), shortBuffers.Pointers()[0]},
                              {1, 64 * sizeof(float), shortBuffers.Pointers()[1]}};
    AudioBufferList list{2, buffers};
    EXPECT_EQ(m_unit->Render(list, 64), kAudioUnitErr_InvalidParameter);
    EXPECT_TRUE(shortBuffers.Untouched());

    CChannels output(2, 256);
    // Exactly the maximum of 256 frames is accepted.
    EXPECT_EQ(m_unit->Render(output.Pointers(), output.Count(), 256), noErr);
    EXPECT_TRUE(output.GuardsIntact());
}

TEST_F(FakeGainHost, WithoutAnInputSourceTheRenderReportsNoConnection)
{
    // Initialized without Prepare, the unit has no input provider to pull from.
    ASSERT_EQ(m_unit->Initialize(), noErr);
    CChannels output(2, 16);
    EXPECT_EQ(m_unit->Render(output.Pointers(), output.Count(), 16), kAudioUnitErr_NoConnection);
    EXPECT_EQ(m_unit->SetInputProvider([](const AudioTimeStamp&, UInt32, AudioBufferList&) { return -50; }),
              noErr);
    // The provider's own failure status, here -50, is returned by Render as is.
    EXPECT_EQ(m_unit->Render(output.Pointers(), output.Count(), 16), -50) << "the source's status comes back";
}

TEST_F(FakeGainHost, BypassCopiesTheInputUnchanged)
{
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    // A gain of 0 would silence the output, so output equal to the input shows the gain stage was
    // skipped.
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 0.0f), noErr);
    ASSERT_EQ(m_unit->SetPropertyValue(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, UInt32{1}),
              noErr);
    UInt32 bypassed = 0;
    EXPECT_EQ(m_unit->GetPropertyValue(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, bypassed),
              noErr);
    EXPECT_EQ(bypassed, 1u);
    CChannels output(2, 8);
    ASSERT_EQ(m_unit->Render(output.Pointers(), output.Count(), 8), noErr);
    EXPECT_EQ(output.At(0, 7), kInput[0]);
    EXPECT_EQ(output.At(1, 7), kInput[1]);
    EXPECT_EQ(GetDiagnostics(*m_unit).renders, 0u) << "a bypassed effect does not process";
}

TEST_F(FakeGainHost, AConnectedUnitPullsItsInputFromTheOther)
{
    // A second instance from the same library, fed by the first through ConnectInput instead of an
    // input provider.
    CAudioUnitInstance downstream(m_library);
    ASSERT_EQ(downstream.Open(), noErr);
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    ASSERT_EQ(m_unit->SetParameter(FakeGain::kGain, 0.5f), noErr);
    ASSERT_EQ(downstream.ConnectInput(*m_unit), noErr);
    ASSERT_EQ(downstream.Initialize(), noErr);
    ASSERT_EQ(downstream.SetParameter(FakeGain::kGain, 2.0f), noErr);
    ASSERT_EQ(downstream.SetParameter(FakeGain::kOffset, 0.125f), noErr);
    CChannels output(2, 16);
    ASSERT_EQ(downstream.Render(output.Pointers(), output.Count(), 16), noErr);
    // These values follow from the upstream gain of 0.5 applied first, then the downstream gain of
    // 2.0 and offset of 0.125.
    EXPECT_EQ(output.At(0, 0), 1.125f);
    EXPECT_EQ(output.At(1, 15), -0.375f);
    // Connecting an instance to itself is refused.
    EXPECT_EQ(downstream.ConnectInput(downstream), kAudioUnitErr_InvalidPropertyValue) << "never to itself";
}

TEST_F(FakeGainHost, FormatsFollowTheUnitsChannelPairs)
{
    // The unit offers two pairs, stereo to stereo and mono to mono, and formats are checked
    // against them.
    std::vector<AUChannelInfo> pairs;
    ASSERT_EQ(m_unit->GetChannelConfigurations(pairs), noErr);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].inChannels, 2);
    EXPECT_EQ(pairs[0].outChannels, 2);
    EXPECT_EQ(pairs[1].inChannels, 1);
    EXPECT_EQ(pairs[1].outChannels, 1);

    AudioStreamBasicDescription format{};
    ASSERT_EQ(m_unit->GetStreamFormat(kAudioUnitScope_Output, 0, format), noErr);
    EXPECT_EQ(format.channelsPerFrame, 2u) << "buses start in stereo";
    EXPECT_TRUE(format.formatFlags & kAudioFormatFlagIsNonInterleaved);
    EXPECT_EQ(format.bitsPerChannel, 32u);

    // Three channels and a sample rate of 0 are both refused when the format is set.
    EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, 44100.0, 3),
              kAudioUnitErr_FormatNotSupported);
    EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, 0.0, 2), kAudioUnitErr_FormatNotSupported);
    AudioStreamBasicDescription integers = format;
    // Clearing the float flag through the generic property path is refused as well, not only
    // through SetStreamFormat.
    integers.formatFlags &= ~kAudioFormatFlagIsFloat;
    EXPECT_EQ(m_unit->SetPropertyValue(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, integers),
              kAudioUnitErr_FormatNotSupported);

    // One channel in and two out is no supported pair: the unit refuses to initialize.
    ASSERT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Input, 0, 44100.0, 1), noErr);
    // The output bus still holds its starting stereo format, so one in and two out matches neither
    // pair.
    EXPECT_EQ(m_unit->Initialize(), kAudioUnitErr_FormatNotSupported);
    ASSERT_EQ(Prepare(*m_unit, 1, 48000.0), noErr);
    // While initialized, a bus format can no longer be changed.
    EXPECT_EQ(m_unit->SetStreamFormat(kAudioUnitScope_Output, 0, 44100.0, 1),
              kAudioUnitErr_CannotDoInCurrentContext);
    CChannels output(1, 8);
    ASSERT_EQ(m_unit->Render(output.Pointers(), output.Count(), 8), noErr);
    EXPECT_EQ(output.At(0, 0), kInput[0]);

    Float64 latency = 0, tail = 0;
    ASSERT_EQ(m_unit->GetLatency(latency), noErr);
    // Latency is reported in seconds, the unit's frame count divided by the 48000 rate given to
    // Prepare, so it follows the sample rate.
    EXPECT_DOUBLE_EQ(latency, FakeGain::kLatencyFrames / 48000.0);
    ASSERT_EQ(m_unit->GetTailTime(tail), noErr);
    EXPECT_EQ(tail, FakeGain::kTailSeconds);
}

TEST_F(FakeGainHost, InitializeAndResetReachTheUnitsOwnOperations)
{
    ASSERT_EQ(Prepare(*m_unit, 2), noErr);
    // The second call returns noErr but the diagnostics count one initialization, so the unit's
    // own initialize does not run again while already initialized.
    EXPECT_EQ(m_unit->Initialize(), noErr) << "initializing again is harmless";
    ASSERT_EQ(m_unit->Reset(), noErr);
    FakeGain::Diagnostics diagnostics = GetDiagnostics(*m_unit);
    EXPECT_EQ(diagnostics.initializations, 1u);
    EXPECT_EQ(diagnostics.resets, 1u);
    ASSERT_EQ(m_unit->Uninitialize(), noErr);
    // After Uninitialize, Initialize reaches the unit again, bringing the count to two.
    ASSERT_EQ(m_unit->Initialize(), noErr);
    EXPECT_EQ(GetDiagnostics(*m_unit).initializations, 2u);
}
