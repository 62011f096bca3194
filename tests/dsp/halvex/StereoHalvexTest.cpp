// The stereo equaliser: one set of parameters, two independent channels, twelve curves.
#include "HalvexTestSupport.h"

#include "core/runtime/CProductInfo.h"
#include "dsp/ILegacyPresets.h"
#include "dsp/IProcessInfo.h"
#include "dsp/stereo/TStereoFromMonoFilter.h"
#include "math/functions/IFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace HalvexTests;
using DspTests::CGuardedStreams;
using DspTests::MakeVariations;
using DspTests::ProcessMono;
using PluginsFilters::CHalvex;

using CStereoHalvex = TStereoFromMonoFilter<CHalvex>;

// Builds the stereo equaliser the same way MakeEqualiser builds a lone one: Init at the rate, then
// SetParams with the values. A stereo equaliser and a lone one made from the same values therefore
// start from the same settings, which the exact comparisons below depend on.
std::unique_ptr<CStereoHalvex> MakeStereo(double rate, const CSix& values = kDefaults)
{
    auto stereo = std::make_unique<CStereoHalvex>();
    stereo->Init(nullptr, true, rate);
    stereo->SetParams(ValuesOf(values));
    return stereo;
}

// Runs one stereo block; returns the two output channels.
std::array<std::vector<float>, 2> ProcessStereo(IFilter& filter, const std::vector<float>& left,
                                                const std::vector<float>& right,
                                                const IParamsVariations* variations = nullptr)
{
    // The block length comes from left alone, and right is read at every index up to it, so right
    // must be at least as long as left.
    const int frames = static_cast<int>(left.size());
    // Input and output get separate guarded buffers, each with two channels of the block's length.
    // The output guards are checked once the block has run.
    CGuardedStreams inputs(2, frames);
    CGuardedStreams outputs(2, frames);
    for (int i = 0; i < frames; ++i)
    {
        inputs.At(0, i) = left[static_cast<size_t>(i)];
        inputs.At(1, i) = right[static_cast<size_t>(i)];
    }
    // A null variations pointer runs the block with the parameters held still; otherwise every
    // frame follows the given variations.
    filter.Process(inputs.Streams(), outputs.Streams(), frames, variations);
    // Fails if Process wrote outside the frames of either output channel.
    EXPECT_TRUE(outputs.GuardsIntact());
    std::array<std::vector<float>, 2> result;
    for (int channel = 0; channel < 2; ++channel)
    {
        for (int i = 0; i < frames; ++i)
        {
            result[static_cast<size_t>(channel)].push_back(outputs.At(channel, i));
        }
    }
    return result;
}

TEST(StereoHalvex, ShowsTheSixParametersTwoChannelsAndTwelveCurvesNamedPerChannel)
{
    CStereoHalvex stereo;
    // std::as_const selects the const overload of GetParamsInfo, which is the one compared here.
    const IConstParamsInfo& params = std::as_const(stereo).GetParamsInfo();
    const char* const kParams[] = {"Gain", "Frequency", "Bandwidth", "Low", "Mid", "High"};
    ASSERT_EQ(params.GetCount(), 6);
    for (int index = 0; index < 6; ++index)
    {
        EXPECT_STREQ(params.GetAt(index).GetName(), kParams[index]);
    }
    const IProcessInfo& process = stereo.GetProcessInfo();
    ASSERT_EQ(process.GetInputsInfo().GetCount(), 2);
    ASSERT_EQ(process.GetOutputsInfo().GetCount(), 2);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_STREQ(process.GetInputsInfo().GetAt(channel).GetName(), "In");
        EXPECT_STREQ(process.GetOutputsInfo().GetAt(channel).GetName(), "Out");
    }
    // The equaliser shows no output parameters, so both the info and the values must be empty.
    EXPECT_EQ(std::as_const(stereo).GetOutputParamsInfo().GetCount(), 0);
    EXPECT_EQ(stereo.GetOutputParamsValues().GetCount(), 0);

    // These are the six curve names of a lone equaliser. The stereo list holds the left six first
    // and then the right six, so index % 6 picks the name and index < 6 picks the suffix. For
    // example, index 8 must be "Low Frequency Response (Gain dB) (R)".
    const char* const kCurves[] = {"Frequency Response (Gain)",         "Frequency Response (Gain dB)",
                                   "Low Frequency Response (Gain dB)",  "Mid Frequency Response (Gain dB)",
                                   "High Frequency Response (Gain dB)", "Frequency Response (Phase)"};
    const IConstCurvesInfo& curves = std::as_const(stereo).GetOutputCurvesInfo();
    // A default lone equaliser gives the expected unit and maximum for each stereo curve's Y axis.
    const CHalvex mono;
    ASSERT_EQ(curves.GetCount(), 12);
    EXPECT_EQ(stereo.GetOutputCurves().GetCount(), 12);
    EXPECT_EQ(stereo.GetOutputCurvesDirty().GetCount(), 12);
    for (int index = 0; index < 12; ++index)
    {
        const std::string expected = std::string(kCurves[index % 6]) + (index < 6 ? " (L)" : " (R)");
        EXPECT_EQ(curves.GetAt(index).GetName(), expected);
        EXPECT_STREQ(curves.GetAt(index).GetYInfo().GetUnit(),
                     mono.GetOutputCurvesInfo().GetAt(index % 6).GetYInfo().GetUnit());
        EXPECT_EQ(curves.GetAt(index).GetYInfo().GetMax(),
                  mono.GetOutputCurvesInfo().GetAt(index % 6).GetYInfo().GetMax());
    }
    EXPECT_STREQ(stereo.GetInfo().GetName(), "Halvex");
    EXPECT_EQ(stereo.GetLegacyPresets().GetCount(), 11);
    EXPECT_EQ(stereo.GetOutputDataSync(), nullptr);
    EXPECT_EQ(stereo.GetTailLength(), 0);
    EXPECT_EQ(stereo.GetLatency(), 0);
}

TEST(StereoHalvex, EachChannelIsALoneEqualiserAndSwappedInputsGiveSwappedOutputs)
{
    const CSix setting = {-2, 900, 1.5f, 6, -9, 4};
    // The first row holds the starting values. The second row holds a first-order coefficient for
    // each parameter, the same role the ramp blocks in the last test give to (target - start) /
    // frames.
    const CDynamicParamsVariations ramp =
        MakeVariations({{-2, 900, 1.5f, 6, -9, 4}, {0.01f, 2, 0.001f, 0, 0.02f, 0}});
    const std::vector<float> a = Noise(512, 1u);
    const std::vector<float> b = Noise(512, 2u);
    // There are four separate instances because each one keeps its own filter memories. The static
    // pass and then the ramping pass run on the same objects, so the second pass continues from
    // the state the first pass left, in the same way for all four.
    const auto stereo = MakeStereo(44100.0, setting);
    const auto swapped = MakeStereo(44100.0, setting);
    const auto loneA = MakeEqualiser(44100.0, setting);
    const auto loneB = MakeEqualiser(44100.0, setting);
    const IParamsVariations* const kVariations[] = {nullptr, &ramp};
    for (const IParamsVariations* variations : kVariations)
    {
        SCOPED_TRACE(variations != nullptr ? "ramping" : "static");
        const auto outputs = ProcessStereo(*stereo, a, b, variations);
        // The second stereo equaliser gets the inputs the other way round. Its outputs must match
        // the lone results with the channels exchanged, so neither channel shares state with the
        // other or depends on its position.
        const auto swappedOutputs = ProcessStereo(*swapped, b, a, variations);
        const std::vector<float> expectedA = ProcessMono(*loneA, a, variations);
        const std::vector<float> expectedB = ProcessMono(*loneB, b, variations);
        EXPECT_TRUE(SameSamples(outputs[0], expectedA));
        EXPECT_TRUE(SameSamples(outputs[1], expectedB));
        EXPECT_TRUE(SameSamples(swappedOutputs[0], expectedB));
        EXPECT_TRUE(SameSamples(swappedOutputs[1], expectedA));
    }
}

TEST(StereoHalvex, ParametersChangeBothChannelsAndASilentChannelStaysSilent)
{
    const auto stereo = MakeStereo(48000.0);
    // The equaliser is built with the defaults and only then given a low shelf boost. This shows
    // that one SetParams call reaches both channels.
    stereo->SetParams(ValuesOf({0, 650, 1, 6, 0, 0}));
    const auto lone = MakeEqualiser(48000.0, {0, 650, 1, 6, 0, 0});
    const std::vector<float> signal = Noise(1024);
    const std::vector<float> silence(1024, 0.0f);
    const auto outputs = ProcessStereo(*stereo, signal, silence);
    EXPECT_TRUE(SameSamples(outputs[0], ProcessMono(*lone, signal)));
    // A channel fed zeros must come out as exact zeros while the other channel is boosted.
    EXPECT_TRUE(SameSamples(outputs[1], silence));

    // This second block runs on the same stereo equaliser. The right channel only ever received
    // silence, so its memories are still empty and it must answer exactly like a fresh lone
    // equaliser fed the signal.
    const auto reversed = ProcessStereo(*stereo, silence, signal);
    const auto otherLone = MakeEqualiser(48000.0, {0, 650, 1, 6, 0, 0});
    EXPECT_TRUE(SameSamples(reversed[1], ProcessMono(*otherLone, signal)));
}

TEST(StereoHalvex, SilentInputAfterTheRingOutZeroesBothChannelsAtOnce)
{
    // All three sections boost by 12 dB, so the noise leaves a ring that takes several silent
    // slices to die away.
    const auto stereo = MakeStereo(44100.0, {0, 1000, 1, 12, 12, 12});
    ProcessStereo(*stereo, Noise(256, 1u), Noise(256, 2u));
    CGuardedStreams ringing(2, 64);
    int slices = 0;
    // ProcessSilentInput returns true while the equaliser is still ringing. The cap of 100000
    // slices of 64 frames ends the loop if it never settles.
    while (slices < 100000 && stereo->ProcessSilentInput(ringing.Streams(), 64, nullptr))
    {
        ++slices;
    }
    EXPECT_GT(slices, 0);
    CGuardedStreams outputs(2, 64, 0.5f);
    // Once the ring is over, the call reports silent output and must write zeros to every frame of
    // both channels.
    EXPECT_FALSE(stereo->ProcessSilentInput(outputs.Streams(), 64, nullptr));
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(outputs.At(0, i), 0.0f);
        EXPECT_EQ(outputs.At(1, i), 0.0f);
    }
    EXPECT_TRUE(outputs.GuardsIntact());
    // The memories are cleared: both channels answer as fresh equalisers.
    const auto fresh = MakeEqualiser(44100.0, {0, 1000, 1, 12, 12, 12});
    // After the silent run has cleared the memories, both channels must answer an impulse with the
    // bits of a fresh equaliser.
    const std::vector<float> impulse = DspTests::Impulse(256);
    const auto outputsAfter = ProcessStereo(*stereo, impulse, impulse);
    const std::vector<float> expected = ProcessMono(*fresh, impulse);
    EXPECT_TRUE(SameSamples(outputsAfter[0], expected));
    EXPECT_TRUE(SameSamples(outputsAfter[1], expected));
}

TEST(StereoHalvex, CurvesAndFlagsAreTheLeftEqualisersThenTheRightOnes)
{
    const auto stereo = MakeStereo(44100.0, {3, 1000, 2, -6, 9, 4});
    const auto lone = MakeEqualiser(44100.0, {3, 1000, 2, -6, 9, 4});
    // Both equalisers update their outputs before their curves are read, so the two sets of curves
    // describe the same settings.
    stereo->UpdateOutputs();
    lone->UpdateOutputs();
    const IConstCurves& curves = stereo->GetOutputCurves();
    for (int index = 0; index < 12; ++index)
    {
        SCOPED_TRACE(index);
        // Index and (index + 6) % 12 are the left and right copies of one curve (3 and 9, for
        // example). Each channel must own a separate curve object.
        EXPECT_NE(&curves.GetValue(index), &curves.GetValue((index + 6) % 12));
        for (float frequency : {40.0f, 1000.0f, 15000.0f})
        {
            // Every stereo curve must give the same value as the lone curve at index % 6, at a
            // low, a middle and a high frequency.
            EXPECT_EQ(curves.GetValue(index).GetValue(frequency),
                      lone->GetOutputCurves().GetValue(index % 6).GetValue(frequency));
        }
    }
    IDirtyFlags& flags = stereo->GetOutputCurvesDirty();
    for (int index = 0; index < 12; ++index)
    {
        // After UpdateOutputs, every one of the twelve curves is flagged dirty.
        EXPECT_TRUE(flags.GetAt(index).IsDirty()) << index;
    }
    // Flag 7 belongs to the right channel's "Frequency Response (Gain dB)". Clearing it must leave
    // the other eleven set, including flag 1, the left copy of the same curve.
    flags.GetAt(7).ClearDirty();
    for (int index = 0; index < 12; ++index)
    {
        EXPECT_EQ(flags.GetAt(index).IsDirty(), index != 7) << index;
    }
}

TEST(StereoHalvex, CloneProcessesAsTheOriginalAndChangesOnItsOwn)
{
    const auto stereo = MakeStereo(44100.0, {0, 500, 2, 9, -6, 3});
    // The noise fills the memories, so the clone and the copy below start from state that is not
    // zero.
    ProcessStereo(*stereo, Noise(300, 1u), Noise(300, 2u));
    // Clone returns a new filter, which the unique_ptr takes ownership of.
    const std::unique_ptr<IFilter> clone(stereo->Clone());
    // A copy taken before anything else runs, used later to rebuild the original's state.
    const CStereoHalvex untouched(*stereo);
    const std::vector<float> a = Noise(256, 3u);
    const std::vector<float> b = Noise(256, 4u);
    const auto fromClone = ProcessStereo(*clone, a, b);
    // The clone and the original process the same block from the same state, so both channels must
    // match bit for bit.
    const auto fromOriginal = ProcessStereo(*stereo, a, b);
    EXPECT_TRUE(SameSamples(fromClone[0], fromOriginal[0]));
    EXPECT_TRUE(SameSamples(fromClone[1], fromOriginal[1]));

    // Only the clone is given new settings. The original must carry on unchanged.
    clone->SetParams(ValuesOf({12, 3000, 1, -12, 12, -12}));
    CStereoHalvex reference(untouched);
    ProcessStereo(reference, a, b);
    const auto later = ProcessStereo(*stereo, b, a);
    // Both process the next block. Equal outputs show that the clone's SetParams did not reach the
    // original.
    const auto expected = ProcessStereo(reference, b, a);
    EXPECT_TRUE(SameSamples(later[0], expected[0]));
    EXPECT_TRUE(SameSamples(later[1], expected[1]));
}

} // namespace

// The stereo equaliser runs both channels side by side when no parameter moves; a run of blocks must
// give the bits of two lone equalisers, including across the switches between that path and ramps.
TEST(StereoHalvex, SideBySideChannelsGiveTheBitsOfTwoLoneEqualisers)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    enum EBlock
    {
        kStatic,    // no variations
        kStart,     // order 0 only: the values of the case
        kRampToMax, // every parameter ramps to the top of its range
        kRampToMin, // every parameter ramps to the bottom of its range
        kRampGains, // the four gains ramp to the top of their range, the frequencies stay
        kRampHigh,  // only the high shelf's gain ramps, to the bottom of its range
        kCurve,     // every parameter moves with a second order too, the frequency upwards
    };
    struct CCase
    {
        const char* name;
        double rate;
        CSix values;
        int frames;
        std::vector<EBlock> blocks;
        // Samples (channel, index, value) written over the noise of every block.
        std::vector<std::tuple<int, int, float>> overrides;
        // Multiplies every noise sample of the case. 3e38 with the loud settings pushes outputs
        // past the float range, and 1e-30 with -40 dB settings gives results below the normal
        // range.
        float scale;
        // Samples from this index on are silent in every block; -1 for none.
        int silentFrom = -1;
    };
    // The top of every gain range, with the widest bandwidth, for the overflow case.
    const CSix loud = {40, 650, 5, 40, 40, 40};
    const CCase cases[] = {
        {"static settings", 44100.0, {-3, 800, 1.5f, 6, -4, 3}, 512, {kStatic, kStart, kStatic}, {}, 1.0f},
        {"block size 1", 48000.0, {-3, 800, 1.5f, 6, -4, 3}, 1, std::vector<EBlock>(64, kStart), {}, 1.0f},
        // A lone channel's sections overlap across samples: blocks shorter than that overlap.
        {"block size 2", 48000.0, {-3, 800, 1.5f, 6, -4, 3}, 2, std::vector<EBlock>(32, kStatic), {}, 1.0f},
        {"block size 3", 48000.0, {-3, 800, 1.5f, 6, -4, 3}, 3, std::vector<EBlock>(32, kStatic), {}, 1.0f},
        {"limits below half a low rate",
         8000.0,
         {40, 22000, 0.01f, -40, 40, -40},
         256,
         {kStart, kStatic},
         {},
         1.0f},
        {"a NaN and an infinity in the input",
         44100.0,
         {-3, 800, 1.5f, 6, -4, 3},
         64,
         {kStatic, kStart, kStatic},
         {{0, 10, kNaN}, {1, 20, kInfinity}, {1, 21, -kInfinity}},
         1.0f},
        {"overflow to infinity", 44100.0, loud, 128, {kStatic, kStatic}, {}, 3e38f},
        {"outputs below a float's normal range",
         44100.0,
         {-40, 650, 1, -40, -40, -40},
         128,
         {kStatic, kStatic},
         {},
         1e-30f},
        {"ramps to the range limits between still blocks",
         96000.0,
         {0, 650, 1, 0, 0, 0},
         100,
         {kStatic, kRampToMax, kStatic, kStart, kRampToMin, kStatic},
         {},
         1.0f},
        {"blocks longer than the side by side loop's chunk",
         44100.0,
         {-3, 800, 1.5f, 6, -4, 3},
         1000,
         {kStatic, kStatic},
         {},
         1.0f},
        {"tiny outputs decaying below a float's normal range inside a block",
         44100.0,
         {-40, 650, 1, 0, 0, 0},
         1000,
         {kStatic, kStatic},
         {},
         1e-30f,
         100},
        {"silence after a loud start",
         48000.0,
         {-3, 800, 1.5f, 6, -4, 3},
         300,
         {kStatic, kStatic},
         {},
         1.0f,
         70},
        {"ramps longer than a chunk decaying below a float's normal range",
         44100.0,
         {-40, 650, 1, 0, 0, 0},
         1000,
         {kStatic, kRampGains, kRampToMin},
         {},
         1e-30f,
         100},
        // Runs of frames whose values are computed two at a time, with one left over.
        {"ramps of an odd length, each section's alone too",
         48000.0,
         {-3, 800, 1.5f, 6, -4, 3},
         67,
         {kRampToMax, kRampHigh, kStatic, kRampGains, kCurve, kRampToMin},
         {},
         1.0f},
        {"ramps of one frame",
         44100.0,
         {-3, 800, 1.5f, 6, -4, 3},
         1,
         {kRampToMax, kCurve, kRampGains},
         {},
         1.0f},
    };
    // The ends of each parameter's range, in the CSix order, used as the targets of the ramps to
    // the limits.
    const CSix kMax = {40, 22000, 5, 40, 40, 40};
    const CSix kMin = {-40, 20, 0.01f, -40, -40, -40};
    // The ramps' values are computed four frames at a time where the CPU allows: both widths must give
    // the lone equalisers' bits.
    for (const int lanes : DspTests::LaneWidthsToTry())
    {
        // The lane width stays set while this object lives, which covers every case of the pass.
        const DspTests::CLaneWidthScope width(lanes);
        for (const CCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            // Each case under each lane width gets a new stereo equaliser and two new lone ones
            // built from the case's values.
            const auto stereo = MakeStereo(c.rate, c.values);
            const auto loneLeft = MakeEqualiser(c.rate, c.values);
            const auto loneRight = MakeEqualiser(c.rate, c.values);
            // Variation sets of one, two and three orders for six parameters. The blocks rewrite
            // the rows they need before each use.
            CDynamicParamsVariations start(1, 6);
            CDynamicParamsVariations ramp(2, 6);
            CDynamicParamsVariations curve(3, 6);
            // Each block takes two seeds, so block 0 uses 7 and 8, block 1 uses 9 and 10, and so
            // on. The left and right inputs therefore always differ.
            uint32_t seed = 7u;
            // Holds where the last ramp ended, so that the next ramp starts from it. A start block
            // resets it to the case's values.
            CSix current = c.values;
            for (EBlock block : c.blocks)
            {
                std::vector<float> left = Noise(c.frames, seed++);
                std::vector<float> right = Noise(c.frames, seed++);
                for (std::vector<float>* channel : {&left, &right})
                {
                    for (float& sample : *channel)
                    {
                        sample *= c.scale;
                    }
                }
                // Zeros from silentFrom to the end. For example, 1000 frames with silentFrom 100
                // leave 900 silent samples per channel.
                if (c.silentFrom >= 0)
                {
                    std::fill(left.begin() + c.silentFrom, left.end(), 0.0f);
                    std::fill(right.begin() + c.silentFrom, right.end(), 0.0f);
                }
                // Overrides are written after scaling and silencing, so the NaN and the infinities
                // reach the equaliser exactly as given. Their indexes must lie inside the block.
                for (const auto& [channel, index, value] : c.overrides)
                {
                    (channel == 0 ? left : right)[static_cast<size_t>(index)] = value;
                }
                const IParamsVariations* variations = nullptr;
                // Only order 0 is given, which holds every parameter at the case's values for the
                // whole block.
                if (block == kStart)
                {
                    for (int index = 0; index < 6; ++index)
                    {
                        start.GetAt(0).SetValue(index, c.values[static_cast<size_t>(index)]);
                    }
                    current = c.values;
                    variations = &start;
                }
                else if (block == kCurve)
                {
                    for (int index = 0; index < 6; ++index)
                    {
                        const size_t i = static_cast<size_t>(index);
                        curve.GetAt(0).SetValue(index, current[i]);
                        // The frequency gets coefficients 3 and 0.05, so it rises; every other
                        // parameter gets -0.001 and 0.0001. The current values are not updated
                        // after this block, so the next ramp starts from the values held before
                        // the curve.
                        curve.GetAt(1).SetValue(index, index == 1 ? 3.0f : -0.001f);
                        curve.GetAt(2).SetValue(index, index == 1 ? 0.05f : 0.0001f);
                    }
                    variations = &curve;
                }
                else if (block != kStatic)
                {
                    CSix target = block == kRampToMin ? kMin : kMax;
                    if (block == kRampGains)
                    {
                        // Frequency and bandwidth keep their current values, so only the four
                        // gains ramp to the top of their range.
                        target[1] = current[1];
                        target[2] = current[2];
                    }
                    else if (block == kRampHigh)
                    {
                        target = current;
                        // Every parameter keeps its current value except the high shelf gain,
                        // which ramps to -40.
                        target[5] = kMin[5];
                    }
                    for (int index = 0; index < 6; ++index)
                    {
                        const size_t i = static_cast<size_t>(index);
                        ramp.GetAt(0).SetValue(index, current[i]);
                        // The per-frame slope that takes each parameter from current to target
                        // over the block. For example, with 100 frames, the frequency going from
                        // 650 to 22000 gets 213.5 per frame, and a gain going from 0 to 40 gets
                        // 0.4.
                        ramp.GetAt(1).SetValue(index,
                                               (target[i] - current[i]) / static_cast<float>(c.frames));
                    }
                    current = target;
                    variations = &ramp;
                }
                // The stereo equaliser and both lone ones receive the same variations pointer.
                // SameBits then also compares NaNs, infinities and the signs of zeros.
                const auto outputs = ProcessStereo(*stereo, left, right, variations);
                EXPECT_TRUE(SameBits(outputs[0], ProcessMono(*loneLeft, left, variations)));
                EXPECT_TRUE(SameBits(outputs[1], ProcessMono(*loneRight, right, variations)));
            }
        }
    }
}
