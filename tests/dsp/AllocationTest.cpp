// The render path allocates nothing once a block of a size has been processed: proven by counting every
// allocation the test program makes.
#include "DspTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include "core/runtime/CProductInfo.h"
#include "dsp/CFilterBypassManager.h"
#include "dsp/CGain.h"
#include "dsp/CHighShelfFilter.h"
#include "dsp/CLowShelfFilter.h"
#include "dsp/CParamsValues.h"
#include "dsp/CPeakFilter.h"
#include "dsp/halvex/CHalvex.h"
#include "dsp/stereo/TStereoFromMonoFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace
{

using namespace Zindel::Audio::DSP;
using namespace Zindel::Audio::DSP::Filters;
using DspTests::CGuardedStreams;
using DspTests::MakeVariations;

// Runs the block once to size everything, then counts what a second and third run allocate.
long AllocationsAfterTheFirstBlock(const std::function<void()>& block)
{
    // The first run lets every buffer grow to the block's sizes. Only the two runs after it are
    // counted, so any allocation that recurs once those sizes are known shows up.
    block();
    const long before = ZindelTesting::CountedAllocations();
    block();
    block();
    return ZindelTesting::CountedAllocations() - before;
}

TEST(Allocations, TheCounterSeesAllocations)
{
    // Checks that both single and array new are counted. Without this, the zero counts in the
    // other tests would prove nothing.
    const long before = ZindelTesting::CountedAllocations();
    const auto single = std::make_unique<int>(1);
    const auto array = std::make_unique<float[]>(4);
    EXPECT_EQ(ZindelTesting::CountedAllocations() - before, 2);
}

TEST(Allocations, SectionsProcessStaticAndRampingBlocksWithoutAllocating)
{
    CGain gain;
    CLowShelfFilter low;
    CHighShelfFilter high;
    CPeakFilter peak;
    // Each ramp has two rows. Each row holds one value for the gain, two for the shelves and three
    // for the peak.
    const CDynamicParamsVariations gainRamp = MakeVariations({{0.0f}, {0.01f}});
    const CDynamicParamsVariations shelfRamp = MakeVariations({{500.0f, 3.0f}, {1.0f, 0.01f}});
    const CDynamicParamsVariations peakRamp = MakeVariations({{500.0f, 1.0f, 3.0f}, {1.0f, 0.001f, 0.01f}});
    struct
    {
        IFilter* filter;
        const IParamsVariations* ramp;
    } const kSections[] = {{&gain, &gainRamp}, {&low, &shelfRamp}, {&high, &shelfRamp}, {&peak, &peakRamp}};
    // One channel of 512 frames filled with 0.5, used as input and output at once, so the sections
    // process in place.
    CGuardedStreams streams(1, 512, 0.5f);
    for (const auto& section : kSections)
    {
        SCOPED_TRACE(section.filter->GetInfo().GetName());
        section.filter->Init(nullptr, true, 44100.0);
        EXPECT_EQ(AllocationsAfterTheFirstBlock(
                      [&]
                      {
                          // Each run covers the static path (null variations), the ramp path, the
                          // silent-input path and the output update, so all four must be free of
                          // allocation.
                          section.filter->Process(streams.Streams(), streams.Streams(), 512, nullptr);
                          section.filter->Process(streams.Streams(), streams.Streams(), 512, section.ramp);
                          section.filter->ProcessSilentInput(streams.Streams(), 512, section.ramp);
                          section.filter->UpdateOutputs();
                      }),
                  0);
    }
}

TEST(Allocations, BypassManagerFadesAndBypassesWithoutAllocatingAfterTheFirstBlockOfASize)
{
    CPeakFilter peak;
    peak.Init(nullptr, true, 44100.0);
    CFilterBypassManager manager;
    manager.SetSampleRate(44100.0);
    manager.SetFadeDuration(10.0f);
    CGuardedStreams in(1, 512, 0.5f);
    CGuardedStreams out(1, 512);
    // The bypass flag flips on each of the four iterations. Each run therefore fades both ways,
    // and it ends on the same flag it started with, so every counted run repeats the warm-up run's
    // sequence.
    bool bypass = false;
    EXPECT_EQ(AllocationsAfterTheFirstBlock(
                  [&]
                  {
                      for (int block = 0; block < 4; ++block)
                      {
                          manager.SetBypass(bypass);
                          bypass = !bypass;
                          manager.Process(peak, in.Streams(), out.Streams(), 512, nullptr);
                          // A silent block is interleaved between processed blocks while a fade
                          // may still be running.
                          manager.ProcessSilentInput(peak, out.Streams(), 512, nullptr);
                          // A 256-frame block checks that a block smaller than the first size
                          // reuses the storage already sized.
                          manager.Process(peak, in.Streams(), out.Streams(), 256, nullptr);
                      }
                  }),
              0);
}

TEST(Allocations, BypassManagerPreparedForABlockSizeAllocatesNothingFromItsFirstFade)
{
    TStereoFromMonoFilter<PluginsFilters::CHalvex> stereo;
    stereo.Init(nullptr, true, 44100.0);
    CFilterBypassManager manager;
    manager.SetSampleRate(44100.0);
    manager.SetFadeDuration(10.0f);
    // Preparing the scratch streams for 512 frames up front is what lets the first fade, which
    // starts after counting begins, allocate nothing. The test before this one needs a warm-up run
    // instead.
    manager.PrepareScratchStreams(stereo, 512);
    CGuardedStreams in(2, 512, 0.5f);
    CGuardedStreams out(2, 512);
    // The filter sizes its own blocks while the manager is not fading yet.
    manager.Process(stereo, in.Streams(), out.Streams(), 512, nullptr);
    // Counting starts after a single block that was not bypassed, so nothing here has faded yet.
    const long before = ZindelTesting::CountedAllocations();
    // Fading, bypassed and silent blocks of the prepared size and below.
    manager.SetBypass(true);
    manager.Process(stereo, in.Streams(), out.Streams(), 512, nullptr);
    // 100 frames is below the prepared size and must fit in the same scratch.
    manager.Process(stereo, in.Streams(), out.Streams(), 100, nullptr);
    manager.ProcessSilentInput(stereo, out.Streams(), 512, nullptr);
    manager.SetBypass(false);
    // Turning bypass off starts the fade back on a silent block.
    manager.ProcessSilentInput(stereo, out.Streams(), 512, nullptr);
    EXPECT_EQ(ZindelTesting::CountedAllocations() - before, 0);
    // The guards show that no block, including the 100-frame one, wrote past its 512 frames.
    EXPECT_TRUE(in.GuardsIntact());
    EXPECT_TRUE(out.GuardsIntact());
}

TEST(Allocations, EqualisersProcessRampsSilenceAndCurveUpdatesWithoutAllocatingAfterTheFirstBlock)
{
    PluginsFilters::CHalvex mono;
    TStereoFromMonoFilter<PluginsFilters::CHalvex> stereo;
    const CDynamicParamsVariations ramp = MakeVariations(
        {{-3.0f, 650.0f, 1.0f, 6.0f, -6.0f, 3.0f}, {0.01f, 1.0f, 0.001f, 0.01f, 0.01f, 0.01f}});
    const CDynamicParamsVariations curved = MakeVariations({{0.0f, 900.0f, 2.0f, 3.0f, 3.0f, 3.0f},
                                                            {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                                                            {0.0f, 0.001f, 0, 0, 0, 0}});
    // Six parameter values are handed to SetParams inside the counted block, so applying new
    // parameters must not allocate either.
    const CParamsValues values(6, std::array<float, 6>{2.0f, 1200.0f, 1.5f, -4.0f, 8.0f, 5.0f}.data());
    struct
    {
        IFilter* filter;
        int channels;
    } const kFilters[] = {{&mono, 1}, {&stereo, 2}};
    for (const auto& entry : kFilters)
    {
        SCOPED_TRACE(entry.channels);
        entry.filter->Init(nullptr, true, 44100.0);
        CGuardedStreams streams(entry.channels, 512, 0.5f);
        EXPECT_EQ(AllocationsAfterTheFirstBlock(
                      [&]
                      {
                          entry.filter->Process(streams.Streams(), streams.Streams(), 512, nullptr);
                          entry.filter->Process(streams.Streams(), streams.Streams(), 512, &ramp);
                          entry.filter->Process(streams.Streams(), streams.Streams(), 512, &curved);
                          // A zero-length block with a ramp is part of each run, so an empty block
                          // must also leave the heap untouched.
                          entry.filter->Process(streams.Streams(), streams.Streams(), 0, &ramp);
                          entry.filter->ProcessSilentInput(streams.Streams(), 512, &ramp);
                          entry.filter->SetParams(values);
                          entry.filter->UpdateOutputs();
                      }),
                  0);
    }
}

TEST(Allocations, VariationsReuseTheirStorageWhenOrdersAndValuesComeBack)
{
    // The block first returns the counts to these constructor sizes, then trims, grows the orders
    // to 3 and cuts the values to 1. After the first run, every size it asks for has already been
    // reached once.
    CDynamicParamsVariations variations(2, 6);
    EXPECT_EQ(AllocationsAfterTheFirstBlock(
                  [&]
                  {
                      variations.SetOrdersCount(2, false);
                      variations.SetValuesCount(6, false);
                      variations.GetAt(1).SetValue(3, 0.0f);
                      variations.TrimZeroOrders();
                      variations.SetOrdersCount(3, false);
                      variations.SetValuesCount(1, false);
                      variations.TrimZeroOrders();
                  }),
              0);
}

} // namespace
