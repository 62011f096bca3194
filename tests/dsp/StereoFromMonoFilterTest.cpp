// The stereo wrapper over a fake mono filter that records its calls, and the per-channel description table.
#include "DspTestSupport.h"

#include "core/containers/TPointersValueVector.h"
#include "core/flags/CDirty.h"
#include "core/runtime/CProductInfo.h"
#include "core/utilities/TCollection.h"
#include "core/utilities/TDynamicCollection.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamValueToText.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/COutputDataSync.h"
#include "dsp/CParamsValues.h"
#include "dsp/CProcessInfo.h"
#include "dsp/IParamsVariations.h"
#include "dsp/stereo/TMonoToStereoInfo.h"
#include "dsp/stereo/TStereoFromMonoFilter.h"
#include "math/constants/CConstantFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Zindel::Audio::DSP;
using DspTests::CGuardedStreams;
using DspTests::MakeVariations;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::DataModel::Objects::IConstParamInfo;
using Zindel::DataModel::Objects::ParamKind::kReal;

// A mono filter whose outputs and curves tell which instance they belong to (serial × 10 + index), and
// which records what it was asked to do. Live instances are listed in construction order.
class CFakeMono : public CBaseCoreDSPFilter
{
public:
    // Both public constructors delegate to the private one, so every instance gets a fresh serial
    // and is registered in Live.
    CFakeMono() : CFakeMono(nullptr) {}
    // A copy takes only latency and hasSync from the original; its serial, values, curves and
    // flags are its own.
    CFakeMono(const CFakeMono& other) : CFakeMono(&other) {}
    // find cannot miss, because each constructor pushed this pointer.
    ~CFakeMono() override { Live().erase(std::find(Live().begin(), Live().end(), this)); }

    // A function-local static, so the list exists before any fake is built and is shared by every
    // test in the process.
    static std::vector<CFakeMono*>& Live()
    {
        static std::vector<CFakeMono*> live;
        return live;
    }

    // Through the copy constructor, so a clone draws the next serial and shows values of its own.
    IFilter* Clone() const override { return new CFakeMono(*this); }
    const Zindel::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        // A single static object, so every fake returns the same address.
        static const Zindel::DataModel::Objects::CProductInfo info("Fake", "1", "", "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CInputInfo inputs[] = {CInputInfo("Voice", "mono in")};
        static const COutputInfo outputs[] = {COutputInfo("Mix", "mono out")};
        // One input and one output; the wrapper is expected to show each of them twice.
        static const CProcessInfo info(1, 1, inputs, outputs);
        return info;
    }
    void Init(const IConstParamsValues* initValues, bool applyDefaults, double sampleRate) override
    {
        // Counted before passing on, so the base still stores the sample rate that tests read back
        // through GetSampleRate.
        ++inits;
        CBaseCoreDSPFilter::Init(initValues, applyDefaults, sampleRate);
    }
    void SetParams(const IConstParamsValues& values) noexcept override
    {
        // Keeps the first value, or -1 when the set is empty.
        lastParam = values.GetCount() > 0 ? values.GetValue(0) : -1.0f;
    }
    // Adds serial × 1000 to each input sample.
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations* variations) noexcept override
    {
        // Recorded before the early return, so a call with empty sets still leaves its counts, the
        // count and the ramp pointer behind.
        processedInputs = inputs.GetCount();
        processedOutputs = outputs.GetCount();
        lastCount = count;
        lastVariations = variations;
        lastInput = inputs.GetCount() > 0 ? inputs.GetAt(0).GetConstBuffer() : nullptr;
        // Nothing is written when either set is empty or the output has no buffer.
        if (inputs.GetCount() == 0 || outputs.GetCount() == 0 || outputs.GetAt(0).GetBuffer() == nullptr)
        {
            return;
        }
        const IAudioStream& in = inputs.GetAt(0);
        IAudioStream& out = outputs.GetAt(0);
        for (int i = 0; i < count; ++i)
        {
            // Indexed by stride. With serial 2 and input 0.25, each output sample becomes 2000.25.
            out.GetBuffer()[i * out.GetStride()] =
                in.GetConstBuffer()[i * in.GetStride()] + 1000.0f * static_cast<float>(serial);
        }
    }
    // Adds up rather than replaces, so several Skip calls show as their sum.
    void Skip(int count) noexcept override { skipped += count; }
    void ResetTail() noexcept override
    {
        // Counts the call and still runs the base reset.
        ++tailResets;
        CBaseCoreDSPFilter::ResetTail();
    }
    int GetLatency() const override { return latency; }
    IOutputDataSync* GetOutputDataSync() override
    {
        IOutputDataSync* sync = nullptr;
        // Hands out its COutputDataSync only while hasSync is set, otherwise null.
        if (hasSync)
        {
            sync = &m_sync;
        }
        return sync;
    }
    const IConstParamsInfo& GetOutputParamsInfo() const override { return m_outputInfo; }
    IParamsInfo& GetOutputParamsInfo() override { return m_outputInfo; }
    const IConstParamsValues& GetOutputParamsValues() const override { return *m_values; }
    const IConstCurves& GetOutputCurves() const override { return m_curves; }
    IDirtyFlags& GetOutputCurvesDirty() override { return m_flags; }
    // Hands out the other of its two value vectors from now on.
    void UpdateOutputParams() noexcept override { m_values = m_values == &m_first ? &m_second : &m_first; }

    // Exposes the protected SetTailLength to the tests.
    void SetTail(int samples) { SetTailLength(samples); }
    // The fake's own flag object, so tests can compare its address with the wrapper's joined
    // flags.
    Zindel::Core::CDirty& Flag(int index) { return m_flags.GetVector()[index]; }

    // Unique per instance, counting from 1 in construction order; for serial 3 the values are 30
    // and 31 and the curves 30, 31 and 32.
    int serial;
    int inits = 0;
    float lastParam = -1.0f;
    int processedInputs = -1;
    int processedOutputs = -1;
    int lastCount = -1;
    const IParamsVariations* lastVariations = nullptr;
    const float* lastInput = nullptr;
    int skipped = 0;
    int tailResets = 0;
    int latency = 0;
    bool hasSync = false;

private:
    // m_first holds serial × 10 and serial × 10 + 1, and m_second holds the same plus 0.5; three
    // constant curves give serial × 10 + 0, 1 and 2; two output descriptions, Level with max 0 and
    // Peak with max 6.
    explicit CFakeMono(const CFakeMono* other)
        : serial(NextSerial()), m_first(2, std::array<float, 2>{Value(serial, 0), Value(serial, 1)}.data()),
          m_second(2, std::array<float, 2>{Value(serial, 0) + 0.5f, Value(serial, 1) + 0.5f}.data()),
          m_constants{Zindel::Math::CConstantFunction(Value(serial, 0)),
                      Zindel::Math::CConstantFunction(Value(serial, 1)),
                      Zindel::Math::CConstantFunction(Value(serial, 2))},
          m_curves({&m_constants[0], &m_constants[1], &m_constants[2]}, GetZeroCurve()),
          m_outputInfo(
              2, std::array<CParamInfo, 2>{CParamInfo(kReal, "Level", "dB", "", nullptr, -60, 0, -6, true),
                                           CParamInfo(kReal, "Peak", "dB", "", nullptr, -60, 6, 0, true)}
                     .data())
    {
        // Only these two settings follow the original.
        if (other != nullptr)
        {
            latency = other->latency;
            hasSync = other->hasSync;
        }
        // One dirty flag per curve.
        m_flags.SetCount(3);
        // Registered last, so right after the wrapper is built, its two fakes are the last two
        // entries.
        Live().push_back(this);
    }

    // Never reset between tests, so tests read serials instead of assuming their values.
    static int NextSerial()
    {
        static int serial = 0;
        return ++serial;
    }
    static float Value(int serial, int index) { return static_cast<float>(serial * 10 + index); }

    CParamsValues m_first;
    CParamsValues m_second;
    // Starts on m_first; UpdateOutputParams switches it.
    const CParamsValues* m_values = &m_first;
    Zindel::Math::CConstantFunction m_constants[3];
    Zindel::Containers::TPointersValueVector<Zindel::Math::IFunction> m_curves;
    Zindel::CoreUtilities::TDynamicCollection<Zindel::Core::CDirty, Zindel::Core::IDirty> m_flags;
    Zindel::CoreUtilities::TCollection<CParamInfo, IConstParamInfo> m_outputInfo;
    COutputDataSync m_sync;
};

using CStereoFake = TStereoFromMonoFilter<CFakeMono>;

// The wrapper with its two fakes, left and right as the wrapper constructed them.
struct CWrapped
{
    // Relies on the wrapper building its two fakes, left first, and on no other fake being
    // constructed after them.
    CWrapped() : wrapper(std::make_unique<CStereoFake>())
    {
        const auto& live = CFakeMono::Live();
        left = live[live.size() - 2];
        right = live[live.size() - 1];
    }

    std::unique_ptr<CStereoFake> wrapper;
    CFakeMono* left;
    CFakeMono* right;
};

TEST(StereoFromMonoFilter, ShowsTwiceTheMonoInputsAndOutputsAndEveryOutputDescriptionPerChannel)
{
    CWrapped w;
    const IProcessInfo& process = w.wrapper->GetProcessInfo();
    ASSERT_EQ(process.GetInputsInfo().GetCount(), 2);
    ASSERT_EQ(process.GetOutputsInfo().GetCount(), 2);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_STREQ(process.GetInputsInfo().GetAt(channel).GetName(), "Voice");
        EXPECT_STREQ(process.GetInputsInfo().GetAt(channel).GetComment(), "mono in");
        EXPECT_STREQ(process.GetOutputsInfo().GetAt(channel).GetName(), "Mix");
        EXPECT_STREQ(process.GetOutputsInfo().GetAt(channel).GetComment(), "mono out");
    }
    // std::as_const selects the const overload, which returns IConstParamsInfo.
    const IConstParamsInfo& outputs = std::as_const(*w.wrapper).GetOutputParamsInfo();
    const char* const kNames[] = {"Level (L)", "Peak (L)", "Level (R)", "Peak (R)"};
    ASSERT_EQ(outputs.GetCount(), 4);
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_STREQ(outputs.GetAt(index).GetName(), kNames[index]);
        EXPECT_STREQ(outputs.GetAt(index).GetUnit(), "dB");
        // Level and Peak alternate in the table, so even indices carry Level's max of 0 and odd
        // ones Peak's max of 6.
        EXPECT_EQ(outputs.GetAt(index).GetMax(), index % 2 == 0 ? 0.0f : 6.0f);
    }
    // What is not per channel is the left filter's own.
    EXPECT_EQ(&w.wrapper->GetInfo(), &w.left->GetInfo());
    EXPECT_EQ(&std::as_const(*w.wrapper).GetParamsInfo(), &std::as_const(*w.left).GetParamsInfo());
    EXPECT_EQ(&w.wrapper->GetParamsInfo(), &w.left->GetParamsInfo());
    EXPECT_EQ(&std::as_const(*w.wrapper).GetInitParamsInfo(), &std::as_const(*w.left).GetInitParamsInfo());
    EXPECT_EQ(&w.wrapper->GetLegacyPresets(), &w.left->GetLegacyPresets());
}

TEST(StereoFromMonoFilter, JoinedValuesCurvesAndFlagsAreTheLeftFiltersThenTheRightOnes)
{
    CWrapped w;
    const IConstParamsValues& values = w.wrapper->GetOutputParamsValues();
    ASSERT_EQ(values.GetCount(), 4);
    const IConstCurves& curves = w.wrapper->GetOutputCurves();
    // Three curves per fake and two values per fake. Joined index 4, for example, is the right
    // fake's curve 1, worth right->serial × 10 + 1.
    ASSERT_EQ(curves.GetCount(), 6);
    IDirtyFlags& flags = w.wrapper->GetOutputCurvesDirty();
    ASSERT_EQ(flags.GetCount(), 6);
    for (int index = 0; index < 6; ++index)
    {
        SCOPED_TRACE(index);
        CFakeMono* owner = index < 3 ? w.left : w.right;
        EXPECT_EQ(curves.GetValue(index).GetValue(100.0f),
                  static_cast<float>(owner->serial * 10 + index % 3));
        // Compared by address: the joined flags must be the fakes' own objects, not copies.
        EXPECT_EQ(&flags.GetAt(index), static_cast<Zindel::Core::IDirty*>(&owner->Flag(index % 3)));
        if (index < 4)
        {
            EXPECT_EQ(values.GetValue(index),
                      static_cast<float>((index < 2 ? w.left : w.right)->serial * 10 + index % 2));
        }
    }
    // Setting the right fake's flag 1 shows through joined index 4, and clearing index 4 clears
    // the right fake's flag, because they are one object.
    w.right->Flag(1).SetDirty();
    EXPECT_TRUE(flags.GetAt(4).IsDirty());
    flags.GetAt(4).ClearDirty();
    EXPECT_FALSE(w.right->Flag(1).IsDirty());
}

TEST(StereoFromMonoFilter, UpdateOutputsUpdatesBothFiltersAndFollowsTheVectorsTheyHandOutThen)
{
    CWrapped w;
    // Each fake switches to m_second, so the wrapper's joined values must read the vectors handed
    // out after the update: s × 10 + 0.5 for left value 0, and s × 10 + 1.5 for right value 1.
    w.wrapper->UpdateOutputs();
    const IConstParamsValues& values = w.wrapper->GetOutputParamsValues();
    EXPECT_EQ(values.GetValue(0), static_cast<float>(w.left->serial * 10) + 0.5f);
    EXPECT_EQ(values.GetValue(3), static_cast<float>(w.right->serial * 10 + 1) + 0.5f);
}

TEST(StereoFromMonoFilter, EachChannelGoesToItsOwnFilterWithTheSameCountAndRamps)
{
    CWrapped w;
    w.wrapper->Init(nullptr, true, 44100.0);
    // Two channels of 16 samples, each filled with 0.25.
    CGuardedStreams inputs(2, 16, 0.25f);
    CGuardedStreams outputs(2, 16);
    const CDynamicParamsVariations ramp = MakeVariations({{1.0f}, {0.5f}});
    w.wrapper->Process(inputs.Streams(), outputs.Streams(), 16, &ramp);
    for (const CFakeMono* filter : {w.left, w.right})
    {
        EXPECT_EQ(filter->processedInputs, 1);
        EXPECT_EQ(filter->processedOutputs, 1);
        EXPECT_EQ(filter->lastCount, 16);
        // The same ramp object reaches both filters unchanged.
        EXPECT_EQ(filter->lastVariations, &ramp);
    }
    // Each filter reads the caller's buffer for its channel directly, as the pointer comparison
    // shows.
    EXPECT_EQ(w.left->lastInput, &inputs.At(0, 0));
    EXPECT_EQ(w.right->lastInput, &inputs.At(1, 0));
    for (int i = 0; i < 16; ++i)
    {
        // Each channel carries its own filter's serial × 1000 added to the 0.25 input.
        EXPECT_EQ(outputs.At(0, i), 0.25f + 1000.0f * static_cast<float>(w.left->serial));
        EXPECT_EQ(outputs.At(1, i), 0.25f + 1000.0f * static_cast<float>(w.right->serial));
    }
    // Nothing was written outside the 16 samples of each channel.
    EXPECT_TRUE(outputs.GuardsIntact());
}

TEST(StereoFromMonoFilter, AChannelTheCallerDidNotPassReachesItsFilterAsAnEmptySet)
{
    CWrapped w;
    CGuardedStreams inputs(1, 8, 0.25f);
    CGuardedStreams outputs(1, 8);
    w.wrapper->Process(inputs.Streams(), outputs.Streams(), 8, nullptr);
    EXPECT_EQ(w.left->processedInputs, 1);
    // The right filter still runs, but with sets of zero streams, so the fake returns early and
    // writes nothing.
    EXPECT_EQ(w.right->processedInputs, 0);
    EXPECT_EQ(w.right->processedOutputs, 0);
    // With no tail length set on either fake, the wrapper reports no tail.
    EXPECT_FALSE(w.wrapper->ProcessSilentInput(outputs.Streams(), 8, nullptr));
    EXPECT_TRUE(outputs.GuardsIntact());
}

TEST(StereoFromMonoFilter, SilentInputRunsBothFiltersAndReportsATailWhileEitherHasOne)
{
    struct CCase
    {
        int leftTail;
        int rightTail;
        bool tail;
    };
    // A tail on the left only, on the right only, and on neither.
    for (const CCase& c : {CCase{512, 0, true}, CCase{0, 512, true}, CCase{0, 0, false}})
    {
        SCOPED_TRACE(std::to_string(c.leftTail) + " " + std::to_string(c.rightTail));
        CWrapped w;
        w.left->SetTail(c.leftTail);
        w.right->SetTail(c.rightTail);
        // 512 × true is 512 and 512 × false is 0, so the wrapper's tail is 512 whenever either
        // fake has one.
        EXPECT_EQ(w.wrapper->GetTailLength(), 512 * c.tail);
        // Filled with 0.5, so any output left untouched would show as 0.5.
        CGuardedStreams outputs(2, 32, 0.5f);
        EXPECT_EQ(w.wrapper->ProcessSilentInput(outputs.Streams(), 32, nullptr), c.tail);
        // A filter in its tail processes silence, one past it writes zeros: either way both ran.
        for (const auto& [filter, channel] : {std::pair{w.left, 0}, std::pair{w.right, 1}})
        {
            // In its tail, a fake adds serial × 1000 to silence; past it, zeros are expected.
            // Neither case can equal the 0.5 fill.
            const float expected =
                filter->GetTailLength() > 0 ? 1000.0f * static_cast<float>(filter->serial) : 0.0f;
            EXPECT_EQ(outputs.At(channel, 31), expected) << channel;
        }
        EXPECT_TRUE(outputs.GuardsIntact());
    }
}

TEST(StereoFromMonoFilter, SettingsReachBothFiltersAndTheLargerTailAndLatencyCount)
{
    CWrapped w;
    w.wrapper->Init(nullptr, false, 48000.0);
    const float value = 3.5f;
    w.wrapper->SetParams(CParamsValues(1, &value));
    w.wrapper->Skip(64);
    w.wrapper->ResetTail();
    for (const CFakeMono* filter : {w.left, w.right})
    {
        EXPECT_EQ(filter->inits, 1);
        EXPECT_EQ(filter->GetSampleRate(), 48000.0);
        EXPECT_EQ(filter->lastParam, 3.5f);
        EXPECT_EQ(filter->skipped, 64);
        // The test expects two tail resets per filter from the Init and ResetTail calls above.
        EXPECT_EQ(filter->tailResets, 2);
    }
    w.right->latency = 7;
    // The left fake's latency is 0 and the right one's is 7, so the larger one counts.
    EXPECT_EQ(w.wrapper->GetLatency(), 7);
    EXPECT_EQ(w.wrapper->GetOutputDataSync(), nullptr);
    w.right->hasSync = true;
    // Non-null as soon as either fake has a sync; here only the right one does.
    EXPECT_NE(w.wrapper->GetOutputDataSync(), nullptr);
}

TEST(StereoFromMonoFilter, CloneWorksOnFiltersOfItsOwn)
{
    CWrapped w;
    w.left->Flag(0).SetDirty();
    const std::unique_ptr<IFilter> clone(w.wrapper->Clone());
    const auto& live = CFakeMono::Live();
    // The clone's two fakes are the two most recently constructed.
    CFakeMono* cloneLeft = live[live.size() - 2];
    CFakeMono* cloneRight = live[live.size() - 1];
    ASSERT_NE(cloneLeft, w.left);
    // Curve 0 is the clone's left fake at serial × 10, and curve 5 is its right fake's curve 2.
    EXPECT_EQ(clone->GetOutputCurves().GetValue(0).GetValue(1.0f),
              static_cast<float>(cloneLeft->serial * 10));
    EXPECT_EQ(clone->GetOutputCurves().GetValue(5).GetValue(1.0f),
              static_cast<float>(cloneRight->serial * 10 + 2));
    // Joined value 2 is the clone's right fake's first value.
    EXPECT_EQ(clone->GetOutputParamsValues().GetValue(2), static_cast<float>(cloneRight->serial * 10));
    EXPECT_EQ(&clone->GetOutputCurvesDirty().GetAt(0),
              static_cast<Zindel::Core::IDirty*>(&cloneLeft->Flag(0)));
    EXPECT_EQ(std::as_const(*clone).GetOutputParamsInfo().GetCount(), 4);
    EXPECT_STREQ(clone->GetProcessInfo().GetInputsInfo().GetAt(1).GetName(), "Voice");

    CGuardedStreams streams(2, 4, 0.0f);
    clone->Process(streams.Streams(), streams.Streams(), 4, nullptr);
    // The original's left fake was never processed, so the clone does not share filters with it.
    EXPECT_EQ(w.left->lastCount, -1);
    EXPECT_EQ(cloneLeft->lastCount, 4);
}

using CParamsTable = TMonoToStereoInfo<CParamInfo, IConstParamInfo, IParamsInfo>;

// A null name is shown as "(null)", so a missing name fails the comparison with a readable message
// instead of building a std::string from nullptr.
std::vector<std::string> NamesOf(const IConstParamsInfo& table)
{
    std::vector<std::string> names;
    for (int index = 0; index < table.GetCount(); ++index)
    {
        const char* name = table.GetAt(index).GetName();
        names.emplace_back(name != nullptr ? name : "(null)");
    }
    return names;
}

TEST(MonoToStereoInfo, DuplicatesTheGivenRangeOnceWithLAndOnceWithRBetweenTheSharedDescriptions)
{
    struct CCase
    {
        const char* name;
        int sourceCount;
        int first;
        int last;
        std::vector<std::string> names;
    };
    // The inclusive range first..last is duplicated. The cases show that a last of -1 reaches the
    // end of the source, that a first past the last duplicates nothing, and that indices beyond
    // the source are clamped to it: -3..9 over two entries covers both.
    const CCase kCases[] = {
        {"B and C", 4, 1, 2, {"A", "B (L)", "C (L)", "B (R)", "C (R)", "D"}},
        {"all", 4, 0, -1, {"A (L)", "B (L)", "C (L)", "D (L)", "A (R)", "B (R)", "C (R)", "D (R)"}},
        {"an empty source", 0, 0, -1, {}},
        {"the last one", 4, 3, 3, {"A", "B", "C", "D (L)", "D (R)"}},
        {"a first index past the last", 4, 3, 1, {"A", "B", "C", "D"}},
        {"indices beyond the source", 2, -3, 9, {"A (L)", "B (L)", "A (R)", "B (R)"}},
    };
    const CParamInfo sources[] = {
        CParamInfo(kReal, "A", "Hz", "a", nullptr, 1, 2, 1.5f, true),
        CParamInfo(kReal, "B", "Hz", "b", nullptr, 1, 2, 1.5f, true),
        CParamInfo(kReal, "C", "Hz", "c", nullptr, 1, 2, 1.5f, true),
        CParamInfo(kReal, "D", "Hz", "d", nullptr, 1, 2, 1.5f, true),
    };
    for (const CCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Only the first sourceCount entries of sources are used.
        const Zindel::CoreUtilities::TCollection<CParamInfo, IConstParamInfo> source(c.sourceCount, sources);
        const CParamsTable table(source, c.first, c.last);
        EXPECT_EQ(NamesOf(table), c.names);
    }
}

TEST(MonoToStereoInfo, CopiesEverythingButTheNameAndTreatsANullNameAsEmpty)
{
    const CParamInfo sources[] = {
        CParamInfo(kReal, nullptr, "dB", "level",
                   new Zindel::DataModel::Objects::CParamValueToText("%+.1f", false, "{value}"), -60, 6, -6,
                   true),
    };
    const Zindel::CoreUtilities::TCollection<CParamInfo, IConstParamInfo> source(1, sources);
    const CParamsTable table(source, 0, -1);
    // The null name is taken as empty, leaving only the suffixes.
    EXPECT_EQ(NamesOf(table), (std::vector<std::string>{" (L)", " (R)"}));
    for (int index = 0; index < 2; ++index)
    {
        const IConstParamInfo& copy = table.GetAt(index);
        EXPECT_STREQ(copy.GetUnit(), "dB");
        EXPECT_STREQ(copy.GetComment(), "level");
        EXPECT_EQ(copy.GetMin(), -60.0f);
        EXPECT_EQ(copy.GetMax(), 6.0f);
        EXPECT_EQ(copy.GetDefault(), -6.0f);
        // The copy has a converter of its own, at a different address, that still formats 2.0 with
        // "%+.1f" as "+2.0".
        EXPECT_NE(copy.GetValueToText(), sources[0].GetValueToText());
        char* text = nullptr;
        copy.GetValueToText()->ToText(&text, 2.0f);
        EXPECT_STREQ(text, "+2.0");
        // The returned text is freed with delete[] by the caller.
        delete[] text;
    }
}

} // namespace
