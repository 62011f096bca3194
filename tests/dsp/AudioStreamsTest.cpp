// Stream records and sets, the copy, cross-fade and clear functions, and the input and output descriptions.
#include "DspTestSupport.h"

#include "core/events/ICommand.h"
#include "dsp/AudioStreamFunctions.h"
#include "dsp/CDynamicAudioStream.h"
#include "dsp/CEmptyStreams.h"
#include "dsp/CProcessInfo.h"
#include "dsp/stereo/CAudioStreamToStreams.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using DspTests::CGuardedBuffer;
using DspTests::CGuardedStreams;

TEST(AudioStream, LengthIsSizeOverStrideAndSizeForStrideZero)
{
    float samples[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The arguments are buffer, offset, size, stride and ownership. Offset 1 makes the buffer
    // start at samples + 1, and size 8 at stride 2 gives a length of 4.
    const CAudioStream strided(samples, 1, 8, 2, false);
    EXPECT_EQ(strided.GetLength(), 4);
    EXPECT_EQ(strided.GetConstBuffer(), samples + 1);

    // With stride 0, the length is the whole size, 8, and every index reads samples[2], which is
    // 3.
    const CAudioStream constant(samples, 2, 8, 0, false);
    EXPECT_EQ(constant.GetLength(), 8);
    EXPECT_EQ(constant.GetStride(), 0);
    EXPECT_EQ(constant.GetConstBuffer()[0 * constant.GetStride()], 3.0f);
    EXPECT_EQ(constant.GetConstBuffer()[7 * constant.GetStride()], 3.0f);

    // A default record has no buffer, a length of 0 and stride 1.
    CAudioStream none;
    EXPECT_EQ(none.GetConstBuffer(), nullptr);
    EXPECT_EQ(none.GetBuffer(), nullptr);
    EXPECT_EQ(none.GetLength(), 0);
    EXPECT_EQ(none.GetStride(), 1);
}

TEST(AudioStream, OwnedBufferIsFreedWithTheRecordAndWhenReplaced)
{
    // Run under the address sanitizer, a leak or a double free fails the test program.
    CAudioStream record(new float[4](), 0, 4, 1, true);
    // Replacing an owned buffer releases the previous one.
    record.Set(new float[2](), 0, 2, 1, true);
    float outside[2] = {};
    // This buffer is taken without ownership. The owned two-float array goes here, and the stack
    // array must never be freed.
    record.Set(outside, 0, 2, 1, false);
    EXPECT_EQ(record.GetBuffer(), outside);
}

TEST(AudioStreams, IndexOutsideTheSetGivesAStreamWithoutSamples)
{
    CGuardedStreams streams(2, 4);
    CAudioStreams& set = streams.Streams();
    ASSERT_EQ(set.GetCount(), 2);
    // Channel 1 starts one float into the shared buffer, so the guarded set reads one interleaved
    // buffer.
    EXPECT_EQ(set.GetAt(1).GetBuffer(), streams.Buffer().Data() + 1);
    // Negative indexes and indexes past the count yield an empty stream instead of failing.
    for (int index : {-1, 2, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(set.GetAt(index).GetBuffer(), nullptr);
        EXPECT_EQ(set.GetAt(index).GetLength(), 0);
    }
    // A null record array gives a count of 0, even when 3 is asked for.
    const CAudioStreams noArray(3, nullptr, false);
    EXPECT_EQ(noArray.GetCount(), 0);
}

TEST(AudioStreams, OwnedRecordsAndTheirOwnedBuffersGoWithTheSet)
{
    // The owning set deletes both records along with record 0's owned buffer. Record 1 has no
    // buffer.
    auto* records = new CAudioStream[2];
    records[0].Set(new float[3](), 0, 3, 1, true);
    const CAudioStreams set(2, records, true);
    EXPECT_EQ(set.GetCount(), 2);
}

TEST(AudioStreamToStreams, PresentsOneStreamAtEveryIndexOrNoneWithoutAStream)
{
    float samples[3] = {};
    CAudioStream stream(samples, 0, 3, 1, false);
    // The one stream is returned at any index, including 5, which is past the count of 1.
    CAudioStreamToStreams one(&stream, false);
    EXPECT_EQ(one.GetCount(), 1);
    EXPECT_EQ(&one.GetAt(0), &stream);
    EXPECT_EQ(&one.GetAt(5), &stream);

    // Without a stream the count is 0, but GetAt still returns a stream, and that stream has a
    // null buffer.
    const CAudioStreamToStreams none(nullptr, false);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.GetAt(0).GetConstBuffer(), nullptr);

    // The owning wrapper deletes the record, and the record in turn deletes its own buffer.
    const CAudioStreamToStreams owning(new CAudioStream(new float[2](), 0, 2, 1, true), true);
    EXPECT_EQ(owning.GetCount(), 1);
}

TEST(EmptyStreams, ReadSilenceAtStrideZeroAndOfferNoWritableBuffer)
{
    CEmptyStreams silence(3, 512);
    ASSERT_EQ(silence.GetCount(), 3);
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        IAudioStream& stream = silence.GetAt(index);
        EXPECT_EQ(stream.GetLength(), 512);
        EXPECT_EQ(stream.GetStride(), 0);
        // At stride 0, a single zero sample serves all 512 frames.
        EXPECT_EQ(stream.GetConstBuffer()[0], 0.0f);
        EXPECT_EQ(stream.GetBuffer(), nullptr);
    }
    // A negative channel count gives an empty set.
    EXPECT_EQ(CEmptyStreams(-2, 10).GetCount(), 0);
}

TEST(DynamicAudioStream, AssignmentCopiesSamplesAndFollowsTheStepStrategy)
{
    CDynamicAudioStream source;
    source.SetSize(5, false);
    for (int i = 0; i < 5; ++i)
    {
        source.GetBuffer()[i] = static_cast<float>(i + 1);
    }
    CDynamicAudioStream target;
    // Assignment copies the five samples into the target's own storage, with a capacity of exactly
    // 5.
    target = source;
    ASSERT_EQ(target.GetLength(), 5);
    EXPECT_EQ(target.GetCapacity(), 5);
    EXPECT_EQ(target.GetStride(), 1);
    EXPECT_NE(target.GetConstBuffer(), source.GetConstBuffer());
    EXPECT_EQ(target.GetConstBuffer()[4], 5.0f);

    // A count one below the capacity keeps the storage; two below releases it down to the count.
    CDynamicAudioStream four;
    four.SetSize(4, false);
    target = four;
    EXPECT_EQ(target.GetCapacity(), 5);
    CDynamicAudioStream two;
    two.SetSize(2, false);
    target = two;
    EXPECT_EQ(target.GetCapacity(), 2);
    // Assigning an empty stream releases all storage, leaving a capacity of 0 and a null buffer.
    target = CDynamicAudioStream();
    EXPECT_EQ(target.GetCapacity(), 0);
    EXPECT_EQ(target.GetBuffer(), nullptr);
}

TEST(DynamicAudioStream, GrowingKeepsTheSamplesAndNeverShrinksWithoutBeingAsked)
{
    CDynamicAudioStream stream;
    stream.SetSize(3, false);
    stream.GetBuffer()[2] = 7.0f;
    // Growing from 3 to 4 keeps the sample at index 2 and gives a capacity of exactly 4.
    stream.SetSize(4, false);
    EXPECT_EQ(stream.GetCapacity(), 4);
    EXPECT_EQ(stream.GetConstBuffer()[2], 7.0f);
    // Shrinking the size with false keeps the capacity at 4.
    stream.SetSize(1, false);
    EXPECT_EQ(stream.GetLength(), 1);
    EXPECT_EQ(stream.GetCapacity(), 4);
}

// Collects one channel of a guarded buffer frame by frame, so that a whole channel can be compared
// at once.
std::vector<float> Channel(CGuardedBuffer& buffer, int channel)
{
    std::vector<float> samples;
    for (int frame = 0; frame < buffer.GetFrames(); ++frame)
    {
        samples.push_back(buffer.At(channel, frame));
    }
    return samples;
}

TEST(CopyStream, CopiesBetweenStridesAndClearsFromANullSource)
{
    CGuardedStreams source(2, 4);
    // Filling with 9 marks every sample that no copy writes.
    CGuardedStreams destination(3, 4, 9.0f);
    for (int frame = 0; frame < 4; ++frame)
    {
        source.At(1, frame) = static_cast<float>(frame + 1);
    }
    // Copies between sets of 2 and 3 interleaved channels, so the source and destination strides
    // differ.
    CopyStream(source.Streams().GetAt(1), destination.Streams().GetAt(2), 4);
    EXPECT_EQ(Channel(destination.Buffer(), 2), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(Channel(destination.Buffer(), 1), (std::vector<float>{9, 9, 9, 9}));

    // A default stream has no buffer, so the copy writes zeros. Only 3 frames are written, and the
    // fourth keeps its 9.
    CopyStream(CAudioStream(), destination.Streams().GetAt(0), 3);
    EXPECT_EQ(Channel(destination.Buffer(), 0), (std::vector<float>{0, 0, 0, 9}));
    EXPECT_TRUE(destination.GuardsIntact());
}

TEST(CopyStream, LeavesAStreamOntoItselfAndReadOnlyDestinationsAlone)
{
    float samples[6] = {1, 2, 3, 4, 5, 6};
    CAudioStream all(samples, 0, 6, 1, false);
    // Copying a stream onto itself leaves the samples as they were.
    CopyStream(all, all, 6);
    EXPECT_EQ(std::vector<float>(samples, samples + 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));

    // The same buffer read at stride 2 onto stride 1: a real copy.
    const CAudioStream everyOther(samples, 0, 6, 2, false);
    // The copy reads samples[0], [2] and [4] (1, 3, 5) into the first three places. Each read lies
    // at or ahead of the write, so the copy reads no value it has already overwritten.
    CopyStream(everyOther, all, 3);
    EXPECT_EQ(std::vector<float>(samples, samples + 6), (std::vector<float>{1, 3, 5, 4, 5, 6}));

    CEmptyStream readOnly(4);
    // An empty stream has no writable buffer, so nothing is written and it still reads 0.
    CopyStream(all, readOnly, 4);
    EXPECT_EQ(readOnly.GetConstBuffer()[0], 0.0f);

    // Zero and negative counts write nothing.
    CopyStream(everyOther, all, 0);
    CopyStream(everyOther, all, -3);
    EXPECT_EQ(samples[0], 1.0f);
}

TEST(CopyStreams, CopiesOnlyTheChannelsBothSetsHave)
{
    CGuardedStreams source(2, 3, 1.0f);
    CGuardedStreams destination(1, 3, 5.0f);
    // The destination has one channel, so only channel 0 is copied.
    CopyStreams(source.Streams(), destination.Streams(), 3);
    EXPECT_EQ(Channel(destination.Buffer(), 0), (std::vector<float>{1, 1, 1}));
    EXPECT_TRUE(destination.GuardsIntact());

    CGuardedStreams wide(3, 3, 5.0f);
    // The third channel of the wider set has no source and keeps its 5.
    CopyStreams(source.Streams(), wide.Streams(), 3);
    EXPECT_EQ(Channel(wide.Buffer(), 2), (std::vector<float>{5, 5, 5}));
    EXPECT_TRUE(wide.GuardsIntact());
}

TEST(InterleaveSamples, InterleavingAndDeinterleavingRoundTripWithinTheBuffers)
{
    constexpr int kFrames = 5;
    CGuardedBuffer left(1, kFrames);
    CGuardedBuffer right(1, kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        left.At(0, frame) = static_cast<float>(frame + 1);
        right.At(0, frame) = static_cast<float>(-frame - 1);
    }
    // The middle channel has no buffer: it is written as silence, and skipped on the way back.
    const float* const channels[] = {left.Data(), nullptr, right.Data()};
    // Prefilled with 7, so that any slot the interleave skips would show.
    CGuardedBuffer interleaved(3, kFrames, 7.0f);
    InterleaveSamples(channels, 3, interleaved.Data(), kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(interleaved.At(0, frame), left.At(0, frame));
        EXPECT_EQ(interleaved.At(1, frame), 0.0f);
        EXPECT_EQ(interleaved.At(2, frame), right.At(0, frame));
    }
    EXPECT_TRUE(interleaved.GuardsIntact());

    CGuardedBuffer backLeft(1, kFrames, 9.0f);
    CGuardedBuffer backRight(1, kFrames, 9.0f);
    float* const back[] = {backLeft.Data(), nullptr, backRight.Data()};
    // Only 4 of the 5 frames come back, so the last frame of each plane keeps its 9.
    DeinterleaveSamples(interleaved.Data(), 3, back, kFrames - 1);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(backLeft.At(0, frame), frame < kFrames - 1 ? left.At(0, frame) : 9.0f);
        EXPECT_EQ(backRight.At(0, frame), frame < kFrames - 1 ? right.At(0, frame) : 9.0f);
    }
    EXPECT_TRUE(backLeft.GuardsIntact());
    EXPECT_TRUE(backRight.GuardsIntact());

    // Zero and negative frame counts and a channel count of 0 must write nothing. The first
    // interleaved sample stays 1, and the last frame of the left plane stays 9.
    InterleaveSamples(channels, 3, interleaved.Data(), 0);
    InterleaveSamples(channels, 3, interleaved.Data(), -2);
    DeinterleaveSamples(interleaved.Data(), 0, back, kFrames);
    EXPECT_EQ(interleaved.At(0, 0), 1.0f);
    EXPECT_EQ(backLeft.At(0, kFrames - 1), 9.0f);
}

TEST(InterleaveSamples, OneAndTwoChannelsRoundTripOverRunsOfAnyLength)
{
    // Lengths around the vector widths, so that whole vectors and the frames after them are both used.
    for (const int channels : {1, 2})
    {
        for (const int frames : {1, 3, 8, 13})
        {
            SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(frames) + " frames");
            std::vector<CGuardedBuffer> planes;
            for (int channel = 0; channel < channels; ++channel)
            {
                planes.emplace_back(1, frames);
                for (int frame = 0; frame < frames; ++frame)
                {
                    planes[channel].At(0, frame) = static_cast<float>(100 * channel + frame + 1);
                }
            }
            // With one channel the second pointer is null, and it is never read because only one
            // channel is passed.
            const float* from[] = {planes[0].Data(), channels > 1 ? planes[1].Data() : nullptr};
            CGuardedBuffer interleaved(channels, frames, 7.0f);
            InterleaveSamples(from, channels, interleaved.Data(), frames);
            // Every plane is a copy of one buffer prefilled with 9.
            std::vector<CGuardedBuffer> back(static_cast<size_t>(channels), CGuardedBuffer(1, frames, 9.0f));
            float* to[] = {back[0].Data(), channels > 1 ? back[1].Data() : nullptr};
            DeinterleaveSamples(interleaved.Data(), channels, to, frames);
            for (int channel = 0; channel < channels; ++channel)
            {
                for (int frame = 0; frame < frames; ++frame)
                {
                    EXPECT_EQ(interleaved.At(channel, frame), planes[channel].At(0, frame));
                    EXPECT_EQ(back[channel].At(0, frame), planes[channel].At(0, frame));
                }
                EXPECT_TRUE(back[channel].GuardsIntact());
            }
            EXPECT_TRUE(interleaved.GuardsIntact());
        }
    }
}

TEST(CrossFadeStreams, RampsEveryChannelFromTheSameMixAndClampsAtTheEnds)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct
    {
        const char* name;
        float mix;
        float step;
        int count;
        std::vector<float> mixes;
        float endMix;
        bool fading;
    } const kCases[] = {
        {"towards the processed signal", 0.5f, 0.25f, 4, {0.5f, 0.75f, 1.0f, 1.0f}, 1.0f, false},
        {"towards the dry signal", 0.1f, -0.25f, 4, {0.1f, 0.0f, 0.0f, 0.0f}, 0.0f, false},
        {"still between the ends", 0.25f, 0.125f, 2, {0.25f, 0.375f}, 0.5f, true},
        {"a not-a-number step lands on 0", 0.5f, kNaN, 3, {0.5f, 0.0f, 0.0f}, 0.0f, false},
        {"no samples", 0.5f, 0.25f, 0, {}, 0.5f, true},
        {"no samples at an end", 1.0f, -0.25f, 0, {}, 1.0f, false},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const int frames = static_cast<int>(c.mixes.size());
        CGuardedStreams dry(2, frames);
        CGuardedStreams wet(2, frames);
        // Prefilled with 99, so that frames written outside the expected mixes would fail.
        CGuardedStreams out(2, frames, 99.0f);
        for (int frame = 0; frame < frames; ++frame)
        {
            dry.At(0, frame) = 2.0f;
            wet.At(0, frame) = 6.0f;
            dry.At(1, frame) = -4.0f;
            wet.At(1, frame) = 4.0f;
        }
        float mix = c.mix;
        // In the first case, the mix goes 0.5, 0.75, 1.0 and then holds at 1.0. It ends at 1 and
        // returns false. In the third case it ends at 0.5, strictly between 0 and 1, so the call
        // returns true.
        EXPECT_EQ(CrossFadeStreams(dry.Streams(), wet.Streams(), out.Streams(), c.count, mix, c.step),
                  c.fading);
        EXPECT_EQ(mix, c.endMix);
        for (int frame = 0; frame < frames; ++frame)
        {
            // The output is dry + (wet - dry) · mix. Channel 0 goes from 2 to 6 and channel 1 from
            // -4 to 4. For example, a mix of 0.75 gives 5 and 2.
            EXPECT_FLOAT_EQ(out.At(0, frame), 2.0f + 4.0f * c.mixes[static_cast<size_t>(frame)]) << frame;
            EXPECT_FLOAT_EQ(out.At(1, frame), -4.0f + 8.0f * c.mixes[static_cast<size_t>(frame)]) << frame;
        }
        EXPECT_TRUE(out.GuardsIntact());
    }
}

TEST(CrossFadeStreams, WithoutChannelsTellsWhetherTheUnchangedMixIsBetweenTheEnds)
{
    const CEmptyStreams none(0, 4);
    CEmptyStreams writableNone(0, 4);
    for (const float start : {0.0f, 0.3f, 1.0f})
    {
        SCOPED_TRACE(start);
        float mix = start;
        // With no channels the mix is left unchanged. The call returns true only when the mix lies
        // strictly between 0 and 1, so 0.3 gives true and 0 and 1 give false.
        EXPECT_EQ(CrossFadeStreams(none, none, writableNone, 4, mix, 0.25f), start > 0.0f && start < 1.0f);
        EXPECT_EQ(mix, start);
    }
}

TEST(CrossFadeStreams, FadesAgainstSilenceAndProcessesOnlySharedChannels)
{
    const CEmptyStreams silence(2, 4);
    CGuardedStreams wet(1, 4, 8.0f);
    CGuardedStreams out(2, 4, 99.0f);
    float mix = 0.0f;
    // The dry side is silent and the wet side is 8. The mixes 0, 0.125, 0.25 and 0.375 give 0, 1,
    // 2 and 3, and the mix ends at 0.5. The wet set has a single channel, so output channel 1
    // keeps its 99.
    EXPECT_TRUE(CrossFadeStreams(silence, wet.Streams(), out.Streams(), 4, mix, 0.125f));
    EXPECT_EQ(Channel(out.Buffer(), 0), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(Channel(out.Buffer(), 1), (std::vector<float>{99, 99, 99, 99}));
    EXPECT_FLOAT_EQ(mix, 0.5f);
}

TEST(ZeroStreams, ClearsTheLengthOfEveryWritableStream)
{
    CGuardedStreams streams(2, 5, 3.0f);
    // Clears all 5 frames of both channels without touching the guards.
    ZeroStreams(streams.Streams());
    EXPECT_EQ(Channel(streams.Buffer(), 0), (std::vector<float>(5, 0.0f)));
    EXPECT_EQ(Channel(streams.Buffer(), 1), (std::vector<float>(5, 0.0f)));
    EXPECT_TRUE(streams.GuardsIntact());

    CEmptyStreams readOnly(2, 8);
    // The empty streams have no writable buffer, so the call must pass over them.
    ZeroStreams(readOnly);
}

// Counts the notifications it receives, to check how often an event fires.
class CCountingListener : public Zindel::Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

TEST(ProcessInfo, NamesInputsInAndOutputsOutUnlessArraysGiveNames)
{
    // Without name arrays, each input is named "In" and each output "Out", with empty comments.
    const CProcessInfo plain(1, 1);
    ASSERT_EQ(plain.GetInputsInfo().GetCount(), 1);
    ASSERT_EQ(plain.GetOutputsInfo().GetCount(), 1);
    EXPECT_STREQ(plain.GetInputsInfo().GetAt(0).GetName(), "In");
    EXPECT_STREQ(plain.GetInputsInfo().GetAt(0).GetComment(), "");
    EXPECT_STREQ(plain.GetOutputsInfo().GetAt(0).GetName(), "Out");

    const CInputInfo inputs[2] = {CInputInfo("Left", "first"), CInputInfo("Right", "second")};
    // Inputs take the given names and comments. The null output array leaves all 3 outputs named
    // "Out".
    const CProcessInfo named(2, 3, inputs, nullptr);
    EXPECT_STREQ(named.GetInputsInfo().GetAt(1).GetName(), "Right");
    EXPECT_STREQ(named.GetInputsInfo().GetAt(1).GetComment(), "second");
    EXPECT_EQ(named.GetOutputsInfo().GetCount(), 3);
    EXPECT_STREQ(named.GetOutputsInfo().GetAt(2).GetName(), "Out");

    const CProcessInfo copy(named);
    EXPECT_STREQ(copy.GetInputsInfo().GetAt(0).GetName(), "Left");
    // The copy holds its own copies of the name strings, so the pointers differ while the text
    // matches.
    EXPECT_NE(copy.GetInputsInfo().GetAt(0).GetName(), named.GetInputsInfo().GetAt(0).GetName());
    EXPECT_EQ(copy.GetOutputsInfo().GetCount(), 3);

    // A negative count gives no inputs.
    const CProcessInfo none(-1, 0);
    EXPECT_EQ(none.GetInputsInfo().GetCount(), 0);
}

TEST(ProcessInfo, CopyingANameIntoADescriptionNotifiesItsChangeEvent)
{
    CInputInfo description;
    CCountingListener listener;
    description.GetChangedEvent().Connect(&listener);
    // Copying a name into the description fires its change event exactly once.
    description.CopyFrom(CInputInfo("Side", ""));
    EXPECT_EQ(listener.count, 1);
    EXPECT_STREQ(description.GetName(), "Side");
    // Disconnects while both objects still exist, because the listener, declared later, is
    // destroyed before the description.
    description.GetChangedEvent().Disconnect(listener);
}

} // namespace
