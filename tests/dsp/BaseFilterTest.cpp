// The base filter's initialisation, silent input with a tail, defaults, and the output synchronisation.
#include "DspTestSupport.h"

#include "core/runtime/CProductInfo.h"
#include "core/utilities/TCollection.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/CLegacyPresets.h"
#include "dsp/COutputDataSync.h"
#include "dsp/CParamsValues.h"
#include "dsp/CProcessInfo.h"
#include "dsp/stereo/COutputDataSyncMux.h"
#include "math/functions/IFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using DspTests::CGuardedStreams;
using DspTests::MakeVariations;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::DataModel::Objects::IConstParamInfo;

// Returns one static two-entry parameter table shared by every CRecordingFilter. The defaults 3
// and 4 of A and B are what Init passes to SetParams when asked to apply defaults, so the first
// test expects params {3, 4}.
const IConstParamsInfo& FakeParamsInfo()
{
    // Being a function-local static, the table outlives every filter that holds it through
    // SetParamsInfo.
    static const Zindel::CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstParamsInfo> table(
        2, std::array<CParamInfo, 2>{CParamInfo(2, "A", "", "", nullptr, 0.0f, 10.0f, 3.0f, true),
                                     CParamInfo(2, "B", "", "", nullptr, 0.0f, 10.0f, 4.0f, true)}
               .data());
    return table;
}

// Records the calls it receives; its processing adds 1 to every input sample, so processed silence
// reads 1 and cleared output reads 0.
class CRecordingFilter : public CBaseCoreDSPFilter
{
public:
    // With the default tail of 0, ProcessSilentInput clears the output instead of running Process.
    explicit CRecordingFilter(int tail = 0)
    {
        SetTailLength(tail);
        SetParamsInfo(FakeParamsInfo());
    }
    CRecordingFilter(const CRecordingFilter& other) = default;

    // The defaulted copy also copies calls and params. The base part carries the sample rate, tail
    // length, silence counter and a separate copy of the parameter table, as the copy test checks.
    IFilter* Clone() const override { return new CRecordingFilter(*this); }
    const Zindel::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        static const Zindel::DataModel::Objects::CProductInfo info("Recorder", "1", "", "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo info(1, 1);
        return info;
    }
    // Replaces params with the latest values, read by index, so after each call params holds only
    // that call's values.
    void SetParams(const IConstParamsValues& values) noexcept override
    {
        calls.push_back("SetParams");
        params.clear();
        for (int index = 0; index < values.GetCount(); ++index)
        {
            params.push_back(values.GetValue(index));
        }
    }
    // Ignores the variations, so any parameter change seen in params comes from the base class
    // calling SetParams.
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations*) noexcept override
    {
        calls.push_back("Process");
        const IAudioStream& in = inputs.GetAt(0);
        IAudioStream& out = outputs.GetAt(0);
        for (int i = 0; i < count; ++i)
        {
            // Indexes by each stream's own stride, so an interleaved channel is read and written
            // only at its own positions.
            out.GetBuffer()[i * out.GetStride()] = in.GetConstBuffer()[i * in.GetStride()] + 1.0f;
        }
    }
    void Skip(int count) noexcept override { calls.push_back("Skip " + std::to_string(count)); }
    void ResetTail() noexcept override
    {
        calls.push_back("ResetTail");
        // Forwards to the base so its tail countdown restarts; the silent-input test relies on
        // this to get processing back after the tail ran out.
        CBaseCoreDSPFilter::ResetTail();
    }
    void UpdateOutputParams() noexcept override { calls.push_back("UpdateOutputParams"); }
    void UpdateOutputCurves() noexcept override { calls.push_back("UpdateOutputCurves"); }
    void OnInit(const IConstParamsValues& values) override
    {
        calls.push_back("OnInit " + std::to_string(values.GetCount()));
    }
    void ResetState() noexcept override { calls.push_back("ResetState"); }

    std::vector<std::string> calls;
    std::vector<float> params;
};

// Init must call OnInit, then SetParams only when defaults are asked for, then ResetTail,
// ResetState and the two output updates, in that order.
TEST(BaseFilter, InitRunsItsStepsInOrderAndAppliesDefaultsWhenAsked)
{
    CRecordingFilter filter;
    // With no values and applyDefaults true, SetParams receives the table's defaults and OnInit
    // sees a count of 0.
    filter.Init(nullptr, true, 48000.0);
    EXPECT_EQ(filter.GetSampleRate(), 48000.0);
    EXPECT_EQ(filter.calls, (std::vector<std::string>{"OnInit 0", "SetParams", "ResetTail", "ResetState",
                                                      "UpdateOutputParams", "UpdateOutputCurves"}));
    EXPECT_EQ(filter.params, (std::vector<float>{3.0f, 4.0f}));

    filter.calls.clear();
    const float initValues[] = {1, 2, 3};
    const CParamsValues given(3, initValues);
    // The given values reach OnInit only (count 3). With applyDefaults false, SetParams is not
    // called, and a sample rate of 0 is stored as given.
    filter.Init(&given, false, 0.0);
    EXPECT_EQ(filter.GetSampleRate(), 0.0);
    EXPECT_EQ(filter.calls, (std::vector<std::string>{"OnInit 3", "ResetTail", "ResetState",
                                                      "UpdateOutputParams", "UpdateOutputCurves"}));
}

TEST(BaseFilter, UpdateOutputsUpdatesValuesThenCurves)
{
    CRecordingFilter filter;
    // UpdateOutputs must update the parameter outputs before the curves.
    filter.UpdateOutputs();
    EXPECT_EQ(filter.calls, (std::vector<std::string>{"UpdateOutputParams", "UpdateOutputCurves"}));
}

// With no tail, a silent block zero-fills the output and returns false. The block-start values
// (order 0, {7, 8}) still go through SetParams, the increment {0.5, 0} is not applied, and Skip
// gets the block length.
TEST(BaseFilter, WithoutTailSilentInputIsClearedAndBlockStartParametersStillApply)
{
    CRecordingFilter filter;
    filter.Init(nullptr, false, 44100.0);
    filter.calls.clear();
    // The outputs start at 5, so a sample reading 0 proves the filter cleared it rather than
    // skipped it.
    CGuardedStreams out(1, 64, 5.0f);
    const CDynamicParamsVariations variations = MakeVariations({{7, 8}, {0.5f, 0}});
    EXPECT_FALSE(filter.ProcessSilentInput(out.Streams(), 64, &variations));
    EXPECT_EQ(filter.calls, (std::vector<std::string>{"SetParams", "Skip 64"}));
    EXPECT_EQ(filter.params, (std::vector<float>{7.0f, 8.0f}));
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ(out.At(0, i), 0.0f) << i;
    }
    EXPECT_TRUE(out.GuardsIntact());
    // The silence counter adds each silent block's length, so it reads 64 after one block of 64.
    EXPECT_EQ(filter.GetSilenceCounter(), 64);

    filter.calls.clear();
    // Variations with no orders, like a null pointer, must not call SetParams: only the two Skips
    // are recorded.
    const CDynamicParamsVariations noOrders(0, 2);
    EXPECT_FALSE(filter.ProcessSilentInput(out.Streams(), 16, &noOrders));
    EXPECT_FALSE(filter.ProcessSilentInput(out.Streams(), 16, nullptr));
    EXPECT_EQ(filter.calls, (std::vector<std::string>{"Skip 16", "Skip 16"}));
}

// The decision uses the counter before the block. 0 and 512 are below the tail of 1000, so those
// blocks are processed (output 1, true). At 1024 the tail has passed, so the output is cleared (0,
// false). The block that crosses 1000 is processed whole.
TEST(BaseFilter, SilentInputRunsTheFilterOnEmptyInputsUntilTheTailHasPassed)
{
    CRecordingFilter filter(1000);
    filter.Init(nullptr, false, 44100.0);
    struct
    {
        bool tail;
        float output;
        long long counter;
    } const kBlocks[] = {{true, 1.0f, 512}, {true, 1.0f, 1024}, {false, 0.0f, 1536}, {false, 0.0f, 2048}};
    for (const auto& block : kBlocks)
    {
        SCOPED_TRACE(block.counter);
        // The 5.0 fill tells processed silence (1), cleared output (0) and untouched samples (5)
        // apart.
        CGuardedStreams out(1, 512, 5.0f);
        EXPECT_EQ(filter.ProcessSilentInput(out.Streams(), 512, nullptr), block.tail);
        EXPECT_EQ(out.At(0, 0), block.output);
        EXPECT_EQ(out.At(0, 511), block.output);
        EXPECT_EQ(filter.GetSilenceCounter(), block.counter);
        EXPECT_TRUE(out.GuardsIntact());
    }

    // After ResetTail, silent input runs through Process again and the call reports the tail as
    // active.
    filter.ResetTail();
    CGuardedStreams out(1, 512);
    EXPECT_TRUE(filter.ProcessSilentInput(out.Streams(), 512, nullptr));
}

// The base defaults are empty collections with a zero tail and latency. The address checks show
// two filters get the same static objects, not copies.
TEST(BaseFilter, DefaultsAreEmptySharedObjects)
{
    CRecordingFilter first;
    CRecordingFilter second;
    EXPECT_EQ(first.GetLegacyPresets().GetCount(), 0);
    EXPECT_EQ(first.GetLegacyPresets().GetFixedCount(), 0);
    EXPECT_EQ(&first.GetLegacyPresets(), &second.GetLegacyPresets());
    EXPECT_EQ(first.GetOutputDataSync(), nullptr);
    EXPECT_EQ(first.GetOutputParamsValues().GetCount(), 0);
    EXPECT_EQ(&first.GetOutputParamsValues(), &second.GetOutputParamsValues());
    EXPECT_EQ(first.GetOutputCurves().GetCount(), 0);
    // Even on an empty curve set, GetValue(0) must return a usable function that reads 0.
    EXPECT_EQ(first.GetOutputCurves().GetValue(0).GetValue(100.0f), 0.0f);
    EXPECT_EQ(first.GetOutputCurvesDirty().GetCount(), 0);
    EXPECT_EQ(first.GetOutputCurvesInfo().GetCount(), 0);
    EXPECT_EQ(first.GetOutputParamsInfo().GetCount(), 0);
    EXPECT_EQ(first.GetInitParamsInfo().GetCount(), 0);
    EXPECT_EQ(first.GetTailLength(), 0);
    EXPECT_EQ(first.GetLatency(), 0);
}

// One silent block of 40 below the tail of 100 leaves the counter at 40, which the clone must
// keep. The differing addresses show the clone's parameter table is its own copy.
TEST(BaseFilter, CopyTakesTheSampleRateTablesAndSilenceCounter)
{
    CRecordingFilter filter(100);
    filter.Init(nullptr, false, 96000.0);
    CGuardedStreams out(1, 40);
    filter.ProcessSilentInput(out.Streams(), 40, nullptr);

    const std::unique_ptr<IFilter> clone(filter.Clone());
    const auto& copy = dynamic_cast<const CRecordingFilter&>(*clone);
    EXPECT_EQ(copy.GetSampleRate(), 96000.0);
    EXPECT_EQ(copy.GetTailLength(), 100);
    EXPECT_EQ(copy.GetSilenceCounter(), 40);
    ASSERT_EQ(copy.GetParamsInfo().GetCount(), 2);
    EXPECT_STREQ(copy.GetParamsInfo().GetAt(1).GetName(), "B");
    EXPECT_NE(&copy.GetParamsInfo().GetAt(1), &filter.GetParamsInfo().GetAt(1));
}

// The period is sampleRate / refreshRate: 44100 / 20 = 2205. A fresh sync is ready at once; after
// Reset it needs a full period of frames, so 2204 is not enough and 2205 is.
TEST(OutputDataSync, IsReadyOncePerPeriodOfSampleRateOverRefreshRate)
{
    COutputDataSync sync;
    EXPECT_TRUE(sync.IsReady());
    sync.SetRefreshRate(20.0);
    sync.SetSampleRate(44100.0);
    EXPECT_EQ(sync.GetPeriod(), 2205);
    EXPECT_EQ(sync.GetRefreshRate(), 20.0);
    EXPECT_TRUE(sync.IsReady());
    sync.Reset();
    sync.AddFrames(2204);
    EXPECT_FALSE(sync.IsReady());
    sync.AddFrames(1);
    EXPECT_TRUE(sync.IsReady());

    // A new refresh rate changes the period, not the count.
    sync.Reset();
    sync.AddFrames(1000);
    // 44100 / 40 = 1102.5, truncated to 1102. The 1000 frames counted before stay, so the sync is
    // still not ready.
    sync.SetRefreshRate(40.0);
    EXPECT_EQ(sync.GetPeriod(), 1102);
    EXPECT_FALSE(sync.IsReady());
}

// A zero, negative or NaN rate gives period 0, which counts as always ready. 1e300 / 1e-300 would
// overflow an int, so the period is capped at 2147483647.
TEST(OutputDataSync, UnusableRatesGiveABoundedPeriodAndTheCounterSaturates)
{
    struct
    {
        double sampleRate;
        double refreshRate;
        int period;
    } const kCases[] = {
        {44100.0, 0.0, 0},           {44100.0, -20.0, 0},        {0.0, 20.0, 0},
        {1e300, 1e-300, 2147483647}, {44100.0, std::nan(""), 0}, {std::nan(""), 20.0, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.sampleRate << " / " << c.refreshRate);
        COutputDataSync sync;
        sync.SetRefreshRate(c.refreshRate);
        sync.SetSampleRate(c.sampleRate);
        EXPECT_EQ(sync.GetPeriod(), c.period);
        EXPECT_TRUE(sync.IsReady());
    }

    COutputDataSync sync;
    // 44100 / 1e-9 is far beyond int range, so the period is capped at 2147483647. Five additions
    // of 2^30 total about 5.4e9; the counter must stop at its maximum rather than wrap, or IsReady
    // could turn false.
    sync.SetRefreshRate(1e-9);
    sync.SetSampleRate(44100.0);
    sync.Reset();
    for (int block = 0; block < 5; ++block)
    {
        sync.AddFrames(1 << 30);
    }
    EXPECT_TRUE(sync.IsReady());
}

// A filter whose synchronisation is a member it can hand out or hide.
class CSyncFilter : public CRecordingFilter
{
public:
    // m_hasSync decides whether GetOutputDataSync exposes the member sync or returns null, so one
    // class stands in for filters with and without one.
    explicit CSyncFilter(bool hasSync) : m_hasSync(hasSync) {}
    IOutputDataSync* GetOutputDataSync() override
    {
        if (!m_hasSync)
        {
            return nullptr;
        }
        return &sync;
    }

    COutputDataSync sync;

private:
    bool m_hasSync;
};

// A mux over at least one filter with a sync returns itself as the sync and follows the first
// exposed sync for readiness and refresh rate. Setters reach only the exposed syncs.
TEST(OutputDataSyncMux, FollowsTheFiltersThatHaveASynchronisation)
{
    CSyncFilter without(false);
    CSyncFilter with(true);
    with.sync.SetRefreshRate(25.0);
    with.sync.SetSampleRate(1000.0);
    COutputDataSyncMux mux(&without, &with);
    EXPECT_EQ(mux.GetSync(), &mux);
    EXPECT_TRUE(mux.IsReady());
    EXPECT_EQ(mux.GetRefreshRate(), 25.0);
    // The exposed sync's period is 1000 / 25 = 40 frames, so after Reset the mux is not ready
    // until 40 frames have been added.
    mux.Reset();
    EXPECT_FALSE(mux.IsReady());
    with.sync.AddFrames(40);
    EXPECT_TRUE(mux.IsReady());
    mux.SetRefreshRate(50.0);
    EXPECT_EQ(with.sync.GetRefreshRate(), 50.0);
    // The hidden sync keeps its default rate of 0: SetRefreshRate never reached it.
    EXPECT_EQ(without.sync.GetRefreshRate(), 0.0);

    CSyncFilter other(true);
    other.sync.SetRefreshRate(10.0);
    COutputDataSyncMux both(&with, &other);
    // Both filters expose a sync; the mux reports the first one's rate (50), not the second's
    // (10).
    EXPECT_EQ(both.GetRefreshRate(), 50.0);

    CSyncFilter alsoWithout(false);
    // With no exposed sync there is no target: GetSync is null, the rate reads 0, IsReady is
    // false, and Reset and SetRefreshRate must simply return.
    COutputDataSyncMux neither(&without, &alsoWithout);
    EXPECT_EQ(neither.GetSync(), nullptr);
    EXPECT_EQ(neither.GetRefreshRate(), 0.0);
    EXPECT_FALSE(neither.IsReady());
    neither.Reset();
    neither.SetRefreshRate(5.0);
}

} // namespace
