// The bypass manager: the cross-fade between processed and dry signal and the filter's run while bypassed.
#include "DspTestSupport.h"

#include "core/runtime/CProductInfo.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/CEmptyStreams.h"
#include "dsp/CFilterBypassManager.h"
#include "dsp/CProcessInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace Zindel::Audio::DSP;
using DspTests::CGuardedStreams;

// Processes x into 2x + 1, so processed, dry and mixed samples are told apart; counts its calls.
class CAffineFilter : public CBaseCoreDSPFilter
{
public:
    // Clone copies the whole filter, so the call counters travel with the copy.
    IFilter* Clone() const override { return new CAffineFilter(*this); }
    const Zindel::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        static const Zindel::DataModel::Objects::CProductInfo info("Affine", "1", "", "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo info(2, 2);
        return info;
    }
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations*) noexcept override
    {
        // Counts only direct calls to Process, so a test can tell a block the manager ran through
        // the filter from one where it fed the filter silence instead.
        ++processCalls;
        for (int channel = 0; channel < 2; ++channel)
        {
            const IAudioStream& in = inputs.GetAt(channel);
            IAudioStream& out = outputs.GetAt(channel);
            for (int i = 0; i < count; ++i)
            {
                // Each stream is indexed through its stride, because the guarded buffers
                // interleave both channels; with the constant input 1 every written sample is 3.
                out.GetBuffer()[i * out.GetStride()] = 2.0f * in.GetConstBuffer()[i * in.GetStride()] + 1.0f;
            }
        }
    }
    void ResetTail() noexcept override
    {
        // Counted before forwarding to the base so that the base class still resets its own tail
        // state; the active-block test expects exactly one call per Process.
        ++resetTailCalls;
        CBaseCoreDSPFilter::ResetTail();
    }

    int processCalls = 0;
    int resetTailCalls = 0;
};

constexpr float kInput = 1.0f;
// 2 × kInput + 1; a sample at mix m between processed and dry reads 1 + 2m, so any value strictly
// between 1 and 3 is a cross-fade.
constexpr float kProcessed = 3.0f;

struct CBypassFixture
{
    CBypassFixture()
    {
        // At 44100 Hz a 10 ms fade spans 441 samples, giving a per-sample step of 1/441.
        manager.SetSampleRate(44100.0);
        manager.SetFadeDuration(10.0f);
    }

    // count samples of the constant input through the manager.
    std::unique_ptr<CGuardedStreams> Run(int count)
    {
        CGuardedStreams in(2, count, kInput);
        // The output is filled with -1 so that any sample the manager leaves unwritten stands out
        // from 1, 3 and the mixes between them.
        auto out = std::make_unique<CGuardedStreams>(2, count, -1.0f);
        manager.Process(filter, in.Streams(), out->Streams(), count, nullptr);
        EXPECT_TRUE(out->GuardsIntact());
        return out;
    }

    CAffineFilter filter;
    CFilterBypassManager manager;
};

TEST(BypassManager, FadeStepIsTenMillisecondsAtTheSampleRate)
{
    CBypassFixture fixture;
    // Before any switch the step is positive and the mix sits at 1, fully processed. Once bypass
    // is set, recomputing the fade flips the step's sign so that it heads towards 0.
    EXPECT_FLOAT_EQ(fixture.manager.GetStep(), 1.0f / 441.0f);
    EXPECT_EQ(fixture.manager.GetMixPosition(), 1.0f);
    fixture.manager.SetBypass(true);
    fixture.manager.SetFadeDuration(10.0f);
    EXPECT_FLOAT_EQ(fixture.manager.GetStep(), -1.0f / 441.0f);
}

TEST(BypassManager, SwitchingOnFadesLinearlyToTheDryInputOverTenMilliseconds)
{
    CBypassFixture fixture;
    fixture.manager.SetBypass(true);
    EXPECT_TRUE(fixture.manager.IsFading());
    const auto out = fixture.Run(512);
    // The mix falls linearly as 1 - i/441; for example i = 220 gives mix ≈ 0.501 and an output of
    // ≈ 2.002, identical on both channels.
    for (int i = 0; i < 430; ++i)
    {
        const float mix = 1.0f - static_cast<float>(i) / 441.0f;
        ASSERT_NEAR(out->At(0, i), kInput + (kProcessed - kInput) * mix, 1e-4f) << i;
        ASSERT_EQ(out->At(1, i), out->At(0, i)) << i;
    }
    // From sample 442 onwards the fade has finished, and the output is the dry input exactly
    // rather than a near value.
    for (int i = 442; i < 512; ++i)
    {
        ASSERT_EQ(out->At(0, i), kInput) << i;
    }
    EXPECT_FALSE(fixture.manager.IsFading());
    EXPECT_EQ(fixture.manager.GetMixPosition(), 0.0f);

    // A later block starts no new fade and stays fully dry.
    const auto after = fixture.Run(64);
    EXPECT_EQ(after->At(0, 0), kInput);
    EXPECT_EQ(after->At(1, 63), kInput);
}

TEST(BypassManager, SwitchingBackMidFadeClimbsFromTheCurrentMix)
{
    CBypassFixture fixture;
    fixture.manager.SetBypass(true);
    fixture.Run(200);
    // After 200 of the 441 samples the mix is 1 - 200/441 ≈ 0.5465.
    const float reached = fixture.manager.GetMixPosition();
    EXPECT_NEAR(reached, 1.0f - 200.0f / 441.0f, 1e-5f);

    // Switching back mid-fade reverses direction from the reached position instead of jumping to
    // either end.
    fixture.manager.SetBypass(false);
    EXPECT_TRUE(fixture.manager.IsFading());
    EXPECT_EQ(fixture.manager.GetMixPosition(), reached);
    const auto out = fixture.Run(250);
    EXPECT_NEAR(out->At(0, 0), kInput + (kProcessed - kInput) * reached, 1e-5f);
    // Sample 0 uses the reached mix (≈ 2.093); by sample 100 the mix has climbed by 100/441. From
    // ≈ 0.5465 it needs about 200 samples to reach 1, so sample 249 is exactly 3.
    EXPECT_NEAR(out->At(0, 100), kInput + (kProcessed - kInput) * (reached + 100.0f / 441.0f), 1e-4f);
    EXPECT_EQ(out->At(0, 249), kProcessed);
    EXPECT_FALSE(fixture.manager.IsFading());
    EXPECT_EQ(fixture.manager.GetMixPosition(), 1.0f);
}

TEST(BypassManager, SettingTheCurrentStateStartsNoFade)
{
    CBypassFixture fixture;
    // The manager is already active, so this call leaves the step positive and no fade running.
    fixture.manager.SetBypass(false);
    EXPECT_FALSE(fixture.manager.IsFading());
    EXPECT_GT(fixture.manager.GetStep(), 0.0f);
    fixture.manager.SetBypass(true);
    // 442 samples are one more than the 441-sample fade, which guarantees the fade to dry has
    // finished.
    fixture.Run(441 + 1);
    fixture.manager.SetBypass(true);
    EXPECT_FALSE(fixture.manager.IsFading());
    EXPECT_EQ(fixture.manager.GetMixPosition(), 0.0f);
}

TEST(BypassManager, ActiveBlocksRunTheFilterDirectlyOnTheCallersBuffers)
{
    CBypassFixture fixture;
    CGuardedStreams streams(2, 32, kInput);
    // The same streams serve as input and output, so the filter works in place and the buffer ends
    // up holding 3.
    fixture.manager.Process(fixture.filter, streams.Streams(), streams.Streams(), 32, nullptr);
    EXPECT_EQ(streams.At(0, 31), kProcessed);
    EXPECT_EQ(fixture.filter.resetTailCalls, 1);
    EXPECT_EQ(fixture.filter.processCalls, 1);
}

TEST(BypassManager, BypassedSilentBlockGivesExactZerosWhileTheFilterAdvancesItsSilence)
{
    CBypassFixture fixture;
    fixture.manager.SetBypass(true);
    fixture.Run(512);
    ASSERT_FALSE(fixture.manager.IsFading());
    const long long before = fixture.filter.GetSilenceCounter();
    CGuardedStreams out(2, 256, 7.0f);
    // Here the call returns false, overwrites the prefilled 7 with exact zeros, and advances the
    // filter's silence counter by the block's 256 samples.
    EXPECT_FALSE(fixture.manager.ProcessSilentInput(fixture.filter, out.Streams(), 256, nullptr));
    for (int i = 0; i < 256; ++i)
    {
        ASSERT_EQ(out.At(0, i), 0.0f) << i;
        ASSERT_EQ(out.At(1, i), 0.0f) << i;
    }
    EXPECT_TRUE(out.GuardsIntact());
    EXPECT_EQ(fixture.filter.GetSilenceCounter(), before + 256);
}

TEST(BypassManager, BypassedBlockCopiesTheInputAndFeedsTheFilterSilence)
{
    CAffineFilter filter;
    CFilterBypassManager manager;
    // No sample rate yet: the switch acts at once.
    manager.SetBypass(true);
    EXPECT_TRUE(manager.IsBypassed());
    EXPECT_FALSE(manager.IsFading());
    CGuardedStreams in(2, 16, 0.25f);
    CGuardedStreams out(2, 16);
    // With no fade running, the input is copied unchanged, Process is never called, and the
    // silence counter advances by the block length instead.
    manager.Process(filter, in.Streams(), out.Streams(), 16, nullptr);
    EXPECT_EQ(out.At(0, 0), 0.25f);
    EXPECT_EQ(out.At(1, 15), 0.25f);
    EXPECT_EQ(filter.processCalls, 0);
    EXPECT_EQ(filter.GetSilenceCounter(), 16);
}

TEST(BypassManager, FadingSilentInputMixesTheFiltersSilentOutputWithSilence)
{
    CBypassFixture fixture;
    fixture.manager.SetBypass(true);
    CGuardedStreams out(2, 8, 7.0f);
    // The affine filter's silent output is 0 (tail 0), and so is the dry silence.
    EXPECT_FALSE(fixture.manager.ProcessSilentInput(fixture.filter, out.Streams(), 8, nullptr));
    EXPECT_EQ(out.At(0, 0), 0.0f);
    EXPECT_EQ(out.At(1, 7), 0.0f);
    EXPECT_TRUE(fixture.manager.IsFading());
    // One 8-sample block moves the mix down by 8/441, to ≈ 0.98186.
    EXPECT_NEAR(fixture.manager.GetMixPosition(), 1.0f - 8.0f / 441.0f, 1e-6f);
}

TEST(BypassManager, NewSampleRateEndsAFadeAtTheStatesBound)
{
    // true re-sets the state the manager already holds, so no fade runs and the mix stays at 0.
    // false starts the climb back, which is about 0.227 after 100 samples; the new rate must end
    // that fade at 1.
    for (const bool bypass : {true, false})
    {
        SCOPED_TRACE(bypass);
        CBypassFixture fixture;
        fixture.manager.SetBypass(true);
        fixture.Run(441 + 1);
        fixture.manager.SetBypass(bypass);
        fixture.Run(100);
        fixture.manager.SetSampleRate(48000.0);
        EXPECT_FALSE(fixture.manager.IsFading());
        EXPECT_EQ(fixture.manager.GetMixPosition(), bypass ? 0.0f : 1.0f);
    }
}

TEST(BypassManager, BlockWithoutSamplesKeepsAFadeThatHasNotBegun)
{
    CBypassFixture fixture;
    fixture.manager.SetBypass(true);
    // A zero-length block, processed or silent, leaves a pending fade untouched. The next block's
    // first sample is still fully processed, and only its second moves below 3.
    fixture.Run(0);
    EXPECT_TRUE(fixture.manager.IsFading());
    CGuardedStreams out(2, 0);
    fixture.manager.ProcessSilentInput(fixture.filter, out.Streams(), 0, nullptr);
    EXPECT_TRUE(fixture.manager.IsFading());
    const auto moved = fixture.Run(2);
    EXPECT_EQ(moved->At(0, 0), kProcessed);
    EXPECT_LT(moved->At(0, 1), kProcessed);
}

TEST(BypassManager, EmptyStreamSetsTouchNothing)
{
    CBypassFixture fixture;
    const CEmptyStreams noInputs(0, 8);
    CEmptyStreams noOutputs(0, 8);
    fixture.manager.SetBypass(true);
    // The affine filter would write two channels: the manager hands it its own scratch streams.
    fixture.manager.Process(fixture.filter, noInputs, noOutputs, 8, nullptr);
    EXPECT_EQ(fixture.filter.processCalls, 1);
}

} // namespace
