// The biquad section: difference equation, subnormal flushing, ramps, curves, responses and their stored
// form.
#include "DspTestSupport.h"

#include "core/serialization/CMemDataObject.h"
#include "dsp/BiquadLoop.h"
#include "dsp/BiquadPairLoop.h"
#include "dsp/CBiquadFrequencyResponse.h"
#include "dsp/CEmptyStreams.h"
#include "dsp/CLowShelfFilter.h"
#include "dsp/CParamsValues.h"
#include "dsp/CPeakFilter.h"
#include "dsp/SectionFormulas.h"
#include "math/functions/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace Zindel::Audio::DSP::Filters;
using DspTests::CGuardedStreams;
using DspTests::CoefficientsNear;
using DspTests::Impulse;
using DspTests::MakeVariations;
using DspTests::ProcessMono;
using Zindel::Audio::DSP::Algorithm::CBiquadCoefficients;
using Zindel::Audio::DSP::Algorithm::CBiquadGain;
using Zindel::Audio::DSP::Algorithm::CBiquadPhaseShift;

// The sample rate shared by most tests here.
constexpr double kRate = 44100.0;

// Initialises without defaults, then sets frequency, bandwidth and gain in that order. The curve
// test reads the gain as decibels. The filter is returned by value, so its copy must carry the
// state the tests compare.
CPeakFilter MakePeak(float frequency, float bandwidth, float gain, double rate = kRate)
{
    CPeakFilter peak;
    peak.Init(nullptr, false, rate);
    const float values[] = {frequency, bandwidth, gain};
    peak.SetParams(CParamsValues(3, values));
    return peak;
}

// A fixed-seed linear congruential generator, so equal lengths always give identical samples; the
// clone and fresh-filter comparisons rely on this. The top 24 bits of state, divided by 2^24, fall
// in [0, 1) and map to [-1, 1).
std::vector<float> FilterNoise(int length)
{
    std::vector<float> samples(static_cast<size_t>(length));
    unsigned state = 12345u;
    for (float& sample : samples)
    {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
    return samples;
}

// A section that was never given parameters keeps zero coefficients, so any input, with or without
// a sample rate, must come out as exact zeros.
TEST(BiquadFilter, SectionThatNeverReceivedParametersOutputsSilence)
{
    for (const double rate : {0.0, kRate})
    {
        SCOPED_TRACE(rate);
        CPeakFilter peak;
        if (rate > 0.0)
        {
            peak.Init(nullptr, false, rate);
        }
        for (const float sample : ProcessMono(peak, FilterNoise(256)))
        {
            ASSERT_EQ(sample, 0.0f);
        }
    }
}

// A 12 dB resonant peak's impulse response must never hold a subnormal float and must reach, then
// keep, exact zeros.
TEST(BiquadFilter, ResonanceDecaysToExactZerosAndStaysThere)
{
    CPeakFilter peak = MakePeak(1000.0f, 0.3f, 12.0f);
    const std::vector<float> response = ProcessMono(peak, Impulse(100000));
    int silentFrom = -1;
    for (size_t i = 0; i < response.size(); ++i)
    {
        ASSERT_NE(std::fpclassify(response[i]), FP_SUBNORMAL) << i;
        // Silence starts at the first pair of consecutive zeros; a lone zero crossing does not
        // count.
        if (silentFrom < 0 && i > 0 && response[i] == 0.0f && response[i - 1] == 0.0f)
        {
            silentFrom = static_cast<int>(i);
        }
    }
    // Requiring the silence past sample 1000 shows the resonance really rang before the flush
    // ended it.
    ASSERT_GT(silentFrom, 1000);
    for (size_t i = static_cast<size_t>(silentFrom); i < response.size(); ++i)
    {
        ASSERT_EQ(response[i], 0.0f) << i;
    }
    // The section is still alive: new input gives output again.
    EXPECT_NE(ProcessMono(peak, Impulse(4))[0], 0.0f);
}

// The difference equation as plainly as it can be written, over the section's coefficients.
struct CReferenceBiquad
{
    // The sum order matches the section's, because the tests compare float outputs exactly and
    // floating-point addition is not associative. The feedback terms are added, so a1 and a2 carry
    // their sign already. An output whose float value falls below the smallest normal float is
    // flushed to exact zero before it enters the memory.
    double Step(const CBiquadCoefficients& k, double x)
    {
        double y = (((k.b2 * x2 + k.b1 * x1) + k.a1 * y1) + k.a2 * y2) + k.b0 * x;
        if (std::fabs(static_cast<float>(y)) < std::numeric_limits<float>::min())
        {
            y = 0.0;
        }
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // The memories are kept in double, like the section's, so the reference rounds only when its
    // output is cast to float.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Besides matching the reference, the shelf's sample 300 must follow from sample 299 across block
// boundaries, and zero or negative counts must do nothing.
TEST(BiquadFilter, BlocksMatchThePlainDifferenceEquationAcrossStridesAndInPlace)
{
    CLowShelfFilter shelf;
    shelf.Init(nullptr, false, kRate);
    const float values[] = {300.0f, 9.0f};
    shelf.SetParams(CParamsValues(2, values));
    const std::vector<float> input = FilterNoise(300);
    CReferenceBiquad reference;

    // Channel 1 of an interleaved pair in place, in blocks of 100, 0, -5 and 200 samples.
    CGuardedStreams streams(2, 300);
    for (int i = 0; i < 300; ++i)
    {
        streams.At(1, i) = input[static_cast<size_t>(i)];
        // Channel 0 is filled with 42 and must stay 42, proving the stride-2 writes touch only
        // channel 1.
        streams.At(0, i) = 42.0f;
    }
    auto records = streams.Buffer().MakeRecords();
    int done = 0;
    for (const int count : {100, 0, -5, 200})
    {
        // Points channel 1's record at the first unprocessed frame: in the interleaved pair, frame
        // `done` starts `done * 2` floats into the buffer.
        records[1].Set(streams.Buffer().Data() + done * 2, 1, 600, 2, false);
        CAudioStreams channel(1, &records[1], false);
        shelf.Process(channel, channel, count, nullptr);
        // Zero and negative blocks must consume nothing, so the offset advances only by positive
        // counts: 100, then 300.
        done += std::max(count, 0);
    }
    for (int i = 0; i < 300; ++i)
    {
        // No variations were given, so the shelf's final coefficients are the ones every sample
        // used.
        const double expected = reference.Step(shelf.GetCoefficients(), input[static_cast<size_t>(i)]);
        ASSERT_EQ(streams.At(1, i), static_cast<float>(expected)) << i;
        ASSERT_EQ(streams.At(0, i), 42.0f) << i;
    }
    EXPECT_TRUE(streams.GuardsIntact());
}

// The loops alone, fixed and ramping, against the reference over many block sizes (the sizes an
// unrolled or vectorised loop gets wrong first), at strides 1 and 3, apart and in place. Every buffer
// has guard values after its end and the other channels of its stride stay untouched.
TEST(BiquadLoop, FixedAndRampingLoopsMatchThePlainDifferenceEquationAtEveryBlockSize)
{
    using namespace Zindel::Audio::DSP::Algorithm;
    std::vector<int> sizes;
    for (int size = 0; size <= 16; ++size)
    {
        sizes.push_back(size);
    }
    // 0 to 16 covers every remainder of a small unrolled loop; 31, 64, 511 and 4096 add odd and
    // long lengths.
    sizes.insert(sizes.end(), {31, 64, 511, 4096});
    // A resonant peak whose frequency climbs while ramping.
    const auto coefficientsAt = [](int sample)
    { return Formulas::PeakCoefficients(0.05f + 1e-4f * static_cast<float>(sample), 0.1f, 2.0f); };
    // A nonzero start memory makes the loops use the memory they are given rather than assume
    // silence.
    const CBiquadMemory start{0.25, -0.5, 0.125, 0.75};
    for (const bool ramping : {false, true})
    {
        for (const int stride : {1, 3})
        {
            for (const bool inPlace : {false, true})
            {
                for (const int count : sizes)
                {
                    SCOPED_TRACE(::testing::Message()
                                 << (ramping ? "ramping" : "fixed") << ", stride " << stride
                                 << (inPlace ? ", in place" : "") << ", " << count << " samples");
                    const std::vector<float> input = FilterNoise(count);
                    DspTests::CGuardedBuffer in(stride, count, 42.0f);
                    DspTests::CGuardedBuffer separate(stride, count, 42.0f);
                    DspTests::CGuardedBuffer& out = inPlace ? in : separate;
                    for (int i = 0; i < count; ++i)
                    {
                        in.At(0, i) = input[static_cast<size_t>(i)];
                    }
                    CBiquadCoefficients k = coefficientsAt(0);
                    CBiquadMemory memory = start;
                    if (ramping)
                    {
                        // The callback receives the index of the sample just finished and must
                        // write the coefficients for the next one. Sample i therefore runs with
                        // coefficientsAt(i), as in the reference loop below.
                        ProcessBiquadRamp(k, memory, in.Data(), stride, out.Data(), stride, count,
                                          [&](int i, CBiquadCoefficients& next)
                                          { next = coefficientsAt(i + 1); });
                    }
                    else
                    {
                        ProcessBiquad(k, memory, in.Data(), stride, out.Data(), stride, count);
                    }

                    CReferenceBiquad reference{start.x1, start.x2, start.y1, start.y2};
                    for (int i = 0; i < count; ++i)
                    {
                        const double expected =
                            reference.Step(coefficientsAt(ramping ? i : 0), input[static_cast<size_t>(i)]);
                        ASSERT_EQ(out.At(0, i), static_cast<float>(expected)) << i;
                        for (int channel = 1; channel < stride; ++channel)
                        {
                            ASSERT_EQ(out.At(channel, i), 42.0f) << i;
                        }
                    }
                    // The memories must equal the reference's exactly, including for count 0,
                    // where both keep the start values.
                    EXPECT_EQ(memory.x1, reference.x1);
                    EXPECT_EQ(memory.x2, reference.x2);
                    EXPECT_EQ(memory.y1, reference.y1);
                    EXPECT_EQ(memory.y2, reference.y2);
                    EXPECT_TRUE(in.GuardsIntact());
                    EXPECT_TRUE(separate.GuardsIntact());
                }
            }
        }
    }
}

// A lone channel's chain loops overlap its three sections across samples, in chunks, two or four lanes
// wide, falling back to the chain loop with the flush near a float's normal range. Against the plain loop run
// section after section: blocks shorter than the overlap, across the chunks' ends, at strides 1 and 3, in
// place, fixed and ramping, with a ring-out that ends in exact zeros and with a NaN; the memories carry over
// two blocks.
namespace
{

using namespace Zindel::Audio::DSP::Algorithm;

// The gain and the peak, low and high shelves of frame i; a ramp moves all of them.
CChainFrame ChainFrameAt(int i, bool ramping)
{
    // d stays 0 without a ramp, so frame 0 is the same in both modes and every fixed frame equals
    // frame 0.
    const double d = ramping ? 1e-3 * i : 0.0;
    const auto trig = [](double w, double& sine, double& cosine)
    {
        sine = std::sin(w);
        cosine = std::cos(w);
    };
    double s[3];
    double c[3];
    trig(0.09 + 0.01 * d, s[0], c[0]);
    trig(0.02 + 0.002 * d, s[1], c[1]);
    trig(0.3, s[2], c[2]);
    return {static_cast<float>(0.7 + 0.1 * d),
            {Formulas::PeakCoefficients(s[0], c[0], 0.2f, 1.5f + 0.05f * static_cast<float>(d)),
             Formulas::LowShelfCoefficients(s[1], c[1], 1.1f),
             Formulas::HighShelfCoefficients(s[2], c[2], 0.9f)}};
}

// Matches the ramp loop's callback. context is an int holding the last frame number handed out;
// the pre-increment makes the first call deliver frame 1, since the caller sets up frame 0. The
// counter persists across blocks, so frame numbers match the reference's done + i.
void AdvanceChainFrames(void* context, CChainFrame* frames, int count)
{
    int& next = *static_cast<int*>(context);
    for (int i = 0; i < count; ++i)
    {
        frames[i] = ChainFrameAt(++next, true);
    }
}

// Comparing bit patterns lets a NaN equal a NaN and tells +0 from -0, which == cannot do.
uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(BiquadLoop, LoneChainLoopsGiveThePlainLoopsBitsSectionAfterSection)
{
    const struct
    {
        const char* name;
        float scale;
        int silentFrom; // -1: no silence
        bool nan;
    } signals[] = {
        {"noise", 1.0f, -1, false},
        {"outputs below a float's normal range", 1e-30f, -1, false},
        {"a ring-out to exact zeros", 1.0f, 0, false},
        {"silence after a third of the block", 1.0f, -3, false},
        {"a NaN", 1.0f, -1, true},
    };
    std::vector<int> sizes;
    for (int size = 0; size <= 20; ++size)
    {
        sizes.push_back(size);
    }
    // Sizes just below, at and above 64, 128 and 512 cross the chunk boundaries; 1000 and 4096 run
    // many chunks.
    sizes.insert(sizes.end(), {63, 64, 65, 127, 128, 129, 511, 512, 513, 1000, 4096});
    const CBiquadMemory start{0.25, -0.5, 0.125, 0.75};
    // The loop has a two-lane and a four-lane version; eight lanes run the four-lane one.
    for (const int lanes : DspTests::LaneWidthsToTry())
    {
        if (lanes > 4)
        {
            continue;
        }
        const DspTests::CLaneWidthScope width(lanes);
        for (const auto& signal : signals)
        {
            for (const bool ramping : {false, true})
            {
                for (const int stride : {1, 3})
                {
                    for (const bool inPlace : {false, true})
                    {
                        for (const int count : sizes)
                        {
                            SCOPED_TRACE(::testing::Message()
                                         << signal.name << (ramping ? ", ramping" : ", fixed") << ", stride "
                                         << stride << (inPlace ? ", in place" : "") << ", " << count
                                         << " samples");
                            // The ring-out starts from a loud memory and runs long enough to end, once per
                            // size and ramp: where the output goes does not change how the memories decay.
                            const bool ringsOut = signal.silentFrom == 0 && stride == 1 && !inPlace;
                            // A ring-out runs 2 + 20000 / count blocks, about 20000 samples: count
                            // 64 gives 314 blocks. Count 0 uses a divisor of 1 and skips the zero
                            // check afterwards.
                            const int blocks = ringsOut ? 2 + 20000 / std::max(count, 1) : 2;
                            // The lane's memories start as copies of the reference's, so the two
                            // begin identical.
                            CChainLane lane{};
                            CBiquadMemory reference[3] = {start, start, start};
                            std::copy(std::begin(reference), std::end(reference), std::begin(lane.memories));
                            // The frame is set once, before the blocks. Each block copies its gain
                            // and coefficients into the lane, so a ramping run needs the frame
                            // left at the next block's first frame for block 1 to match
                            // ChainFrameAt(done).
                            CChainFrame frame = ChainFrameAt(0, ramping);
                            int next = 0;
                            int done = 0;
                            for (int block = 0; block < blocks; ++block)
                            {
                                std::vector<float> input = FilterNoise(count);
                                for (int i = 0; i < count; ++i)
                                {
                                    // -3 means silence from a third of each block, e.g. from
                                    // sample 21 of 64.
                                    const int silentFrom =
                                        signal.silentFrom == -3 ? count / 3 : signal.silentFrom;
                                    input[static_cast<size_t>(i)] =
                                        silentFrom >= 0 && i >= silentFrom
                                            ? 0.0f
                                            : input[static_cast<size_t>(i)] * signal.scale;
                                }
                                // The NaN enters only in block 0. Block 1 then checks, through the
                                // reference's memories, that the lane ends in the same memory
                                // state.
                                if (signal.nan && count > 5 && block == 0)
                                {
                                    input[5] = std::numeric_limits<float>::quiet_NaN();
                                }
                                DspTests::CGuardedBuffer in(stride, count, 42.0f);
                                DspTests::CGuardedBuffer separate(stride, count, 42.0f);
                                DspTests::CGuardedBuffer& out = inPlace ? in : separate;
                                for (int i = 0; i < count; ++i)
                                {
                                    in.At(0, i) = input[static_cast<size_t>(i)];
                                }
                                lane.in = in.Data();
                                lane.inStride = stride;
                                lane.out = out.Data();
                                lane.outStride = stride;
                                lane.gain = frame.gain;
                                std::copy(std::begin(frame.coefficients), std::end(frame.coefficients),
                                          std::begin(lane.coefficients));
                                if (ramping)
                                {
                                    RunChainAloneRamp(lane, frame, count, &AdvanceChainFrames, &next);
                                }
                                else
                                {
                                    RunChainAlone(lane, count);
                                }

                                for (int i = 0; i < count; ++i)
                                {
                                    const CChainFrame values = ChainFrameAt(done + i, ramping);
                                    // The gain is applied in float before widening, as the loop
                                    // does. Each section then feeds the next in series, and the
                                    // output is rounded to float only at the end.
                                    double x =
                                        static_cast<double>(input[static_cast<size_t>(i)] * values.gain);
                                    for (int index = 0; index < 3; ++index)
                                    {
                                        x = static_cast<double>(
                                            BiquadStep(values.coefficients[index], reference[index], x));
                                    }
                                    ASSERT_EQ(Bits(out.At(0, i)), Bits(static_cast<float>(x)))
                                        << "block " << block << ", sample " << i;
                                    for (int channel = 1; channel < stride; ++channel)
                                    {
                                        ASSERT_EQ(out.At(channel, i), 42.0f) << i;
                                    }
                                }
                                done += count;
                                for (int index = 0; index < 3; ++index)
                                {
                                    // memcmp compares the stored memories byte for byte, so NaNs
                                    // and signed zeros must agree too.
                                    ASSERT_EQ(std::memcmp(&lane.memories[index], &reference[index],
                                                          sizeof reference[index]),
                                              0)
                                        << "block " << block << ", section " << index;
                                }
                                ASSERT_TRUE(in.GuardsIntact());
                                ASSERT_TRUE(separate.GuardsIntact());
                            }
                            if (ringsOut && count > 0)
                            {
                                // The ring-out ended: every memory is exactly zero.
                                for (const CBiquadMemory& memory : lane.memories)
                                {
                                    EXPECT_TRUE(IsWithin(memory, 0.0));
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// A NaN or infinity at sample 10 must leave no trace: the next block must match a fresh filter
// given the same noise, within 1e-5, and stay finite.
TEST(BiquadFilter, MemoryLeftNonFiniteByABlockIsClearedAtItsEnd)
{
    const float kHuge = std::numeric_limits<float>::max();
    const struct
    {
        const char* name;
        float sample;
        bool ramping;
    } cases[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), false},
        {"+infinity", std::numeric_limits<float>::infinity(), false},
        {"-infinity while ramping", -std::numeric_limits<float>::infinity(), true},
        {"NaN while ramping", std::numeric_limits<float>::quiet_NaN(), true},
    };
    const CDynamicParamsVariations ramp = MakeVariations({{1000.0f, 1.0f, 12.0f}, {1.0f, 0.0f, 0.0f}});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPeakFilter peak = MakePeak(1000.0f, 1.0f, 12.0f);
        std::vector<float> input = FilterNoise(64);
        input[10] = c.sample;
        ProcessMono(peak, input, c.ramping ? &ramp : nullptr);
        const std::vector<float> next = ProcessMono(peak, FilterNoise(64));
        // A ramp of 1 Hz per sample over 64 samples leaves the frequency at 1064, so the fresh
        // filter is made there.
        CPeakFilter fresh = MakePeak(1000.0f + (c.ramping ? 64.0f : 0.0f), 1.0f, 12.0f);
        const std::vector<float> expected = ProcessMono(fresh, FilterNoise(64));
        for (size_t i = 0; i < next.size(); ++i)
        {
            ASSERT_TRUE(std::isfinite(next[i])) << i;
            ASSERT_NEAR(next[i], expected[i], 1e-5f) << i;
        }
    }
    // A finite memory, however large, is the signal's and stays.
    CPeakFilter peak = MakePeak(1000.0f, 1.0f, 0.0f);
    // Samples at the float maximum keep the memory finite, so it is kept and a following zero
    // still gives output.
    ProcessMono(peak, std::vector<float>(8, kHuge));
    EXPECT_NE(ProcessMono(peak, std::vector<float>(1, 0.0f))[0], 0.0f);
}

// With no input or no output streams, the block is left whole, and its variations are not applied
// either.
TEST(BiquadFilter, EmptyStreamSetsAndReadOnlyOutputsAreLeftAlone)
{
    CPeakFilter peak = MakePeak(1000.0f, 1.0f, 6.0f);
    const CBiquadCoefficients before = peak.GetCoefficients();
    const CDynamicParamsVariations variations = MakeVariations({{2000.0f, 1.0f, 6.0f}});
    const CEmptyStreams none(0, 16);
    CEmptyStreams noOutputs(0, 16);
    CGuardedStreams streams(1, 16);
    peak.Process(none, streams.Streams(), 16, &variations);
    peak.Process(streams.Streams(), noOutputs, 16, &variations);
    EXPECT_EQ(peak.GetCoefficients(), before);

    // A read-only output takes no samples, but the block's parameters still apply.
    CEmptyStreams readOnly(1, 16);
    peak.Process(streams.Streams(), readOnly, 16, &variations);
    EXPECT_NE(peak.GetCoefficients(), before);
    EXPECT_TRUE(streams.GuardsIntact());
}

// Order 0 sets the values, order 1 is a per-sample increment and order 2 adds to that increment;
// later orders are ignored. An order shorter than the parameter count is skipped: a short order 0
// leaves 1000, and a short increment leaves 2000. The tolerance is 0, so the coefficients must be
// exact.
TEST(BiquadFilter, VariationOrdersSetRampOrLeaveTheParameters)
{
    const CBiquadCoefficients at2000 = MakePeak(2000.0f, 1.0f, 6.0f).GetCoefficients();
    const CBiquadCoefficients at1000 = MakePeak(1000.0f, 1.0f, 6.0f).GetCoefficients();
    struct
    {
        const char* name;
        CDynamicParamsVariations variations;
        CBiquadCoefficients expected;
    } cases[] = {
        {"one order sets the parameters once", MakeVariations({{2000.0f, 1.0f, 6.0f}}), at2000},
        {"no order changes nothing", CDynamicParamsVariations(0, 3), at1000},
        {"a zero ramp stays put", MakeVariations({{2000.0f, 1.0f, 6.0f}, {0.0f, 0.0f, 0.0f}}), at2000},
        {"a fourth order is ignored",
         MakeVariations({{2000.0f, 1.0f, 6.0f}, {0, 0, 0}, {0, 0, 0}, {1e6f, 1e6f, 1e6f}}), at2000},
        {"a short increment moves nothing", MakeVariations({{2000.0f, 1.0f, 6.0f}, {0.0f}}), at2000},
        {"a short order 0 is ignored", MakeVariations({{2000.0f, 1.0f}}), at1000},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPeakFilter peak = MakePeak(1000.0f, 1.0f, 6.0f);
        ProcessMono(peak, FilterNoise(64), &c.variations);
        EXPECT_TRUE(CoefficientsNear(peak.GetCoefficients(), c.expected, 0.0));
    }
}

// After 512 samples: 1000 + 2 × 512 = 2024 Hz, 1 + 0.001 × 512 = 1.512, and 0.02 × 512 = 10.24 dB.
TEST(BiquadFilter, RampMovesFrequencyAndGainLinearlyToStartPlusCountIncrements)
{
    CPeakFilter ramped = MakePeak(1000.0f, 1.0f, 0.0f);
    const CDynamicParamsVariations variations =
        MakeVariations({{1000.0f, 1.0f, 0.0f}, {2.0f, 0.001f, 0.02f}});
    ProcessMono(ramped, FilterNoise(512), &variations);
    const CBiquadCoefficients expected = MakePeak(2024.0f, 1.512f, 10.24f).GetCoefficients();
    EXPECT_TRUE(CoefficientsNear(ramped.GetCoefficients(), expected, 2e-5));
}

// The reference processes sample i alone at 200 + 10i Hz and -12 + 0.06i dB, so the ramp must use
// the start values for sample 0 and recompute before every later sample. The 2e-4 tolerance allows
// for float rounding in the interpolated values.
TEST(BiquadFilter, RampRecomputesTheCoefficientsAfterEverySample)
{
    // The reference runs one sample at a time, each at its own interpolated parameters.
    CLowShelfFilter ramped;
    CLowShelfFilter reference;
    ramped.Init(nullptr, false, kRate);
    reference.Init(nullptr, false, kRate);
    const std::vector<float> input = FilterNoise(400);
    const CDynamicParamsVariations variations = MakeVariations({{200.0f, -12.0f}, {10.0f, 0.06f}});
    const std::vector<float> output = ProcessMono(ramped, input, &variations);
    for (int i = 0; i < 400; ++i)
    {
        const CDynamicParamsVariations at = MakeVariations({{200.0f + 10.0f * i, -12.0f + 0.06f * i}});
        const float expected = ProcessMono(reference, {input[static_cast<size_t>(i)]}, &at)[0];
        ASSERT_NEAR(output[static_cast<size_t>(i)], expected, 2e-4f) << i;
    }
}

// The increment grows by 0.5 before each step, so after 100 steps the frequency is 1000 + 100 +
// 5050 × 0.5 = 3625.
TEST(BiquadFilter, SecondOrderAddsToTheIncrementBeforeEachStep)
{
    CPeakFilter ramped = MakePeak(1000.0f, 1.0f, 0.0f);
    const CDynamicParamsVariations variations =
        MakeVariations({{1000.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}});
    ProcessMono(ramped, FilterNoise(100), &variations);
    // After n samples: start + n * increment + n (n + 1) / 2 * second difference.
    const CBiquadCoefficients expected = MakePeak(1000.0f + 100.0f + 2525.0f, 1.0f, 0.0f).GetCoefficients();
    EXPECT_TRUE(CoefficientsNear(ramped.GetCoefficients(), expected, 1e-5));
}

// Without a sample rate, both SetParams and a ramp leave default coefficients. Init with a zero,
// negative or NaN rate stores no inverse rate, and even the defaults it applies give no
// coefficients.
TEST(BiquadFilter, WithoutASampleRateParametersAndRampsAreIgnored)
{
    CPeakFilter peak;
    const float values[] = {1000.0f, 1.0f, 6.0f};
    peak.SetParams(CParamsValues(3, values));
    const CDynamicParamsVariations ramp = MakeVariations({{1000.0f, 1.0f, 6.0f}, {1.0f, 0.0f, 0.0f}});
    ProcessMono(peak, FilterNoise(32), &ramp);
    EXPECT_EQ(peak.GetCoefficients(), CBiquadCoefficients());
    for (const double rate : {0.0, -44100.0, std::nan("")})
    {
        SCOPED_TRACE(rate);
        peak.Init(nullptr, true, rate);
        EXPECT_EQ(peak.GetInvSampleRate(), 0.0);
        EXPECT_EQ(peak.GetCoefficients(), CBiquadCoefficients());
    }
}

// Skip(0) keeps the ringing memory, so zero input still gives output; Skip(1) clears it, so the
// next output is exactly 0.
TEST(BiquadFilter, SkipClearsTheMemoryOnlyForAPositiveCount)
{
    for (const int count : {0, 1})
    {
        SCOPED_TRACE(count);
        CPeakFilter peak = MakePeak(1000.0f, 1.0f, 12.0f);
        ProcessMono(peak, Impulse(8));
        peak.Skip(count);
        const float next = ProcessMono(peak, std::vector<float>(4, 0.0f))[0];
        EXPECT_EQ(next == 0.0f, count == 1);
    }
}

// Init marks all three curves dirty. Values that give the same coefficients as the ones in use
// mark none, and new ones mark all three.
TEST(BiquadFilter, CurveUpdateMarksOnlyCurvesWhoseCoefficientsChanged)
{
    CPeakFilter peak;
    peak.Init(nullptr, true, kRate);
    IDirtyFlags& flags = peak.GetOutputCurvesDirty();
    ASSERT_EQ(flags.GetCount(), 3);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_TRUE(flags.GetAt(index).IsDirty()) << index;
        flags.GetAt(index).ClearDirty();
    }

    const float same[] = {500.0f, 1.0f, 0.0f};
    peak.SetParams(CParamsValues(3, same));
    peak.UpdateOutputCurves();
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_FALSE(flags.GetAt(index).IsDirty()) << index;
    }

    const float other[] = {800.0f, 1.0f, 3.0f};
    peak.SetParams(CParamsValues(3, other));
    peak.UpdateOutputCurves();
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_TRUE(flags.GetAt(index).IsDirty()) << index;
    }
    // Curve 0 is the linear gain: FromdB(3) at the 800 Hz centre. Curve 1 reads the 3 dB directly.
    // Index 3 is past the three curves and reads 0.
    const Zindel::Math::IFunction& gain = peak.GetOutputCurves().GetValue(0);
    EXPECT_NEAR(gain.GetValue(800.0f), Zindel::Math::FunctionsLibrary::FromdB(3.0f), 1e-5f);
    EXPECT_FLOAT_EQ(peak.GetOutputCurves().GetValue(1).GetValue(800.0f), 3.0f);
    EXPECT_EQ(peak.GetOutputCurves().GetValue(3).GetValue(800.0f), 0.0f);
}

// A clone of a filter with updated curves starts with clean flags and curve objects of its own
// that read the same values. Updating its curves after new parameters leaves the original's
// unchanged.
TEST(BiquadFilter, CloneProcessesAsTheOriginalWithCurvesOfItsOwn)
{
    CPeakFilter peak = MakePeak(700.0f, 2.0f, -8.0f);
    peak.UpdateOutputCurves();
    ProcessMono(peak, FilterNoise(50));
    const std::unique_ptr<IFilter> clone(peak.Clone());
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_FALSE(clone->GetOutputCurvesDirty().GetAt(index).IsDirty());
        EXPECT_NE(&clone->GetOutputCurves().GetValue(index), &peak.GetOutputCurves().GetValue(index));
        EXPECT_EQ(clone->GetOutputCurves().GetValue(index).GetValue(700.0f),
                  peak.GetOutputCurves().GetValue(index).GetValue(700.0f));
    }
    const std::vector<float> input = FilterNoise(64);
    EXPECT_EQ(ProcessMono(*clone, input), ProcessMono(peak, input));

    const float moved[] = {3000.0f, 1.0f, 6.0f};
    clone->SetParams(CParamsValues(3, moved));
    clone->UpdateOutputs();
    EXPECT_NE(clone->GetOutputCurves().GetValue(0).GetValue(700.0f),
              peak.GetOutputCurves().GetValue(0).GetValue(700.0f));
}

// A fixed set of coefficients whose responses at DC and Nyquist are worked by hand in the tests
// below.
CBiquadCoefficients SomeCoefficients()
{
    CBiquadCoefficients coefficients;
    coefficients.b0 = 1.2;
    coefficients.b1 = -1.7;
    coefficients.b2 = 0.6;
    coefficients.a1 = 1.5;
    coefficients.a2 = -0.62;
    return coefficients;
}

// At rate 1000, Nyquist is 500 Hz; any frequency above it gives 0 for both gain and phase, and a
// gain of 0 reads -infinity in decibels. The denominator is 1 − a1 z⁻¹ − a2 z⁻², matching the
// added feedback terms, so at z = -1 it is 1 + 1.5 + 0.62 = 3.12.
TEST(BiquadResponse, AboveHalfTheSampleRateGivesZeroAndAtItComputes)
{
    CBiquadGain gain;
    CBiquadPhaseShift phase;
    for (Zindel::Audio::DSP::Algorithm::CBiquadFrequencyResponse* response :
         {static_cast<Zindel::Audio::DSP::Algorithm::CBiquadFrequencyResponse*>(&gain),
          static_cast<Zindel::Audio::DSP::Algorithm::CBiquadFrequencyResponse*>(&phase)})
    {
        response->SetCoefficients(SomeCoefficients());
        response->SetInvSampleRate(1.0 / 1000.0);
    }
    EXPECT_EQ(gain.GetValue(500.5f), 0.0f);
    EXPECT_EQ(phase.GetValue(500.5f), 0.0f);
    EXPECT_EQ(Zindel::Math::FunctionsLibrary::TodB(gain.GetValue(600.0f)),
              -std::numeric_limits<float>::infinity());
    // At z = -1: (1.2 + 1.7 + 0.6) / (1 + 1.5 + 0.62).
    EXPECT_FLOAT_EQ(gain.GetValue(500.0f), static_cast<float>(3.5 / 3.12));
    // Both are real and positive there: no lag.
    EXPECT_NEAR(phase.GetValue(500.0f), 0.0f, 1e-6f);
}

// With no inverse rate every frequency maps to angle 0, i.e. z = 1: (1.2 − 1.7 + 0.6) / (1 − 1.5 +
// 0.62) = 0.1 / 0.12.
TEST(BiquadResponse, WithoutASampleRateEveryFrequencyGivesTheDirectCurrentValue)
{
    CBiquadGain gain;
    gain.SetCoefficients(SomeCoefficients());
    const float dc = static_cast<float>((1.2 - 1.7 + 0.6) / (1.0 - 1.5 + 0.62));
    for (const float frequency : {0.0f, 100.0f, 20000.0f, 1e9f})
    {
        EXPECT_FLOAT_EQ(gain.GetValue(frequency), dc) << frequency;
    }
}

TEST(BiquadResponse, PhaseStaysANumberWhereRoundingPushesTheCosineRatioPastOne)
{
    // A numerator so small that its square loses precision: its magnitude comes out below its real part.
    CBiquadPhaseShift tiny;
    CBiquadCoefficients faint;
    faint.b0 = 1e-160;
    tiny.SetCoefficients(faint);
    tiny.SetInvSampleRate(1.0 / kRate);
    EXPECT_EQ(tiny.GetValue(0.0f), 0.0f);

    // A pure delay of one sample, b1 = 1: at every frequency the numerator lies on the unit circle.
    CBiquadPhaseShift phase;
    CBiquadCoefficients delay;
    delay.b1 = 1.0;
    phase.SetCoefficients(delay);
    phase.SetInvSampleRate(1.0 / kRate);
    // The phase is expected in fractions of a cycle: a one-sample delay lags by f / rate. Steps of
    // 11.025 Hz reach exactly 22050 Hz, the Nyquist frequency, at i = 2000.
    for (int i = 0; i <= 2000; ++i)
    {
        const float frequency = 11.025f * static_cast<float>(i);
        const float value = phase.GetValue(frequency);
        ASSERT_FALSE(std::isnan(value)) << frequency;
        ASSERT_NEAR(value, static_cast<float>(frequency / kRate), 1e-6f) << frequency;
    }
}

// Serialisation writes the five coefficients and the inverse rate under fixed keys. Both response
// types read the same stored form.
TEST(BiquadResponse, StoredFormRoundTripsAndNeedsAllSixValues)
{
    CBiquadGain gain;
    gain.SetCoefficients(SomeCoefficients());
    gain.SetInvSampleRate(1.0 / 48000.0);
    Zindel::Serialization::CMemDataObject stored;
    ASSERT_TRUE(gain.Serialize(stored));
    const char* const keys[] = {"inputCoeff0",  "inputCoeff1",  "inputCoeff2",
                                "outputCoeff1", "outputCoeff2", "invSampleRate"};
    const double values[] = {1.2, -1.7, 0.6, 1.5, -0.62, 1.0 / 48000.0};
    for (int i = 0; i < 6; ++i)
    {
        double value = 0.0;
        EXPECT_TRUE(stored.ReadDouble(keys[i], value)) << keys[i];
        EXPECT_EQ(value, values[i]) << keys[i];
    }

    CBiquadPhaseShift phase;
    ASSERT_TRUE(phase.DeSerialize(stored));
    EXPECT_EQ(phase.GetCoefficients(), gain.GetCoefficients());
    CBiquadGain copy;
    ASSERT_TRUE(copy.DeSerialize(stored));
    for (const float frequency : {20.0f, 1000.0f, 23999.0f})
    {
        EXPECT_EQ(copy.GetValue(frequency), gain.GetValue(frequency)) << frequency;
    }

    Zindel::Serialization::CMemDataObject partial;
    for (int i = 0; i < 5; ++i)
    {
        partial.WriteDouble(keys[i], values[i]);
    }
    // With invSampleRate missing, DeSerialize reports failure, yet the five coefficients it found
    // are already in place while the inverse rate stays 0.
    CBiquadGain incomplete;
    EXPECT_FALSE(incomplete.DeSerialize(partial));
    EXPECT_EQ(incomplete.GetCoefficients(), gain.GetCoefficients());
    EXPECT_EQ(incomplete.GetInvSampleRate(), 0.0);
}

// Accepts every write but the one of the given name, recording what it was asked to write.
class CRefusingStream : public Zindel::Serialization::CMemDataObject
{
public:
    explicit CRefusingStream(std::string refused) : m_refused(std::move(refused)) {}
    // Records every name it is asked for, then refuses the chosen one while storing all others.
    bool WriteDouble(const char* name, const double& value) override
    {
        asked.insert(name);
        return name != m_refused && CMemDataObject::WriteDouble(name, value);
    }
    std::set<std::string> asked;

private:
    std::string m_refused;
};

// Serialize must keep writing after a refused value: all six names are asked for and the last,
// invSampleRate, is stored, but the result is false.
TEST(BiquadResponse, StoringAttemptsEveryValueAndFailsWhenOneFails)
{
    const CBiquadGain gain;
    CRefusingStream stream("inputCoeff1");
    EXPECT_FALSE(gain.Serialize(stream));
    EXPECT_EQ(stream.asked.size(), 6u);
    EXPECT_TRUE(stream.HasValue("invSampleRate"));
}

} // namespace
