// Tests of rendering through the probe effect: what the filter is given for each slice (values, ramps,
// bypass, streams, silence), the output update with its gestures and curves, and the idle push.
#include "EffectHostSupport.h"
#include "tests/support/AllocationCounter.h"

#include "support/FloatSpecials.h"
#include <atomic>
#include <cfloat>
#include <cmath>
#include <limits>
#include <mutex>

using namespace EffectTests;
using ProbeEffect::CFilterCall;

namespace
{

constexpr AudioUnitParameterID kProbeLevel = ProbeEffect::kLevel;
constexpr AudioUnitParameterID kMeter = ProbeEffect::kFirstOutput;
constexpr UInt32 kRenderSlice = 512;
using ZindelTesting::kInfinity;
using ZindelTesting::kNaN;

// The value the filter holds at the end of a call: the block-start value plus the block's increments.
float EndValue(const CFilterCall& call, int parameter)
{
    return call.values[0][parameter] + call.values[1][parameter] * static_cast<float>(call.frames);
}

// Waits, with a time-out, for the condition to hold.
template <class TCondition>
bool WaitFor(TCondition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class RenderingProbe : public ProbeHost
{
protected:
    void SetUp() override
    {
        ProbeHost::SetUp();
        m_renderer = std::make_unique<CSliceRenderer>(*m_unit);
        ASSERT_EQ(m_renderer->Start(), noErr);
        // An idle push before Initialize published the curve of a filter without a sample rate, NaN; its
        // renewal follows at the next tick. The tests count the curve's notifications from here on.
        ASSERT_TRUE(WaitFor([this] { return Curve().value == 0.0f; }));
    }

    // The slices the filter processed (plain or silent) since the log was cleared, in order; the idle
    // push's SetParams calls left out.
    std::vector<CFilterCall> Slices() const
    {
        const ProbeEffect::CFilterLog log = Log();
        std::vector<CFilterCall> slices;
        for (UInt32 i = 0; i < std::min(log.count, ProbeEffect::CFilterLog::kMaxCalls); ++i)
        {
            if (log.calls[i].kind != ProbeEffect::kSetParamsCall)
            {
                slices.push_back(log.calls[i]);
            }
        }
        return slices;
    }

    // Renders slices of these sizes, each after the changes scheduled for it.
    void RenderSlices(std::initializer_list<UInt32> sizes)
    {
        for (UInt32 frames : sizes)
        {
            ASSERT_EQ(Renderer().Render(frames), noErr);
        }
    }

    CSliceRenderer& Renderer() { return *m_renderer; }

    std::unique_ptr<CSliceRenderer> m_renderer;
};

// The parameter events the unit sends, by type, for one parameter.
class CEventRecorder
{
public:
    explicit CEventRecorder(AudioUnitParameterID parameter) : m_parameter(parameter) {}

    void operator()(const AudioUnitEvent& event, AudioUnitParameterValue)
    {
        if (event.parameter.parameterID != m_parameter)
        {
            return;
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_types.push_back(event.eventType);
    }

    std::vector<AudioUnitEventType> Types() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_types;
    }

private:
    AudioUnitParameterID m_parameter;
    mutable std::mutex m_mutex;
    std::vector<AudioUnitEventType> m_types;
};

} // namespace

TEST_F(RenderingProbe, AHostJumpBecomesARampOverOneSliceThenTheFinalValueOnceThenNothing)
{
    RenderSlices({kRenderSlice});
    ClearLog();
    ASSERT_EQ(m_unit->ScheduleParameterChange(kProbeLevel, 2.0f), noErr);
    RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice});

    const std::vector<CFilterCall> slices = Slices();
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].orders, 2u);
    EXPECT_EQ(slices[0].values[0][0], 0.0f);
    EXPECT_EQ(slices[0].values[1][0], static_cast<float>(2.0 / kRenderSlice));
    // The other parameters keep their values and do not move.
    EXPECT_EQ(slices[0].values[0][3], 50.0f);
    EXPECT_EQ(slices[0].values[1][3], 0.0f);
    EXPECT_EQ(slices[1].orders, 1u);
    EXPECT_EQ(slices[1].values[0][0], 2.0f);
    EXPECT_EQ(slices[2].orders, 0u);
}

TEST_F(RenderingProbe, ASliceWithoutFramesLeavesTheRampToTheNextSlice)
{
    const struct
    {
        const char* name;
        bool rampBefore;
        // What the empty slice hands the filter.
        UInt32 emptyOrders;
    } cases[] = {
        {"after a slice without change", false, 0},
        // The final values once more, and with them the new value.
        {"after a ramped slice", true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_unit->ScheduleParameterChange(kProbeLevel, 0.0f), noErr);
        RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice});
        if (c.rampBefore)
        {
            ASSERT_EQ(m_unit->ScheduleParameterChange(kProbeLevel, 2.0f), noErr);
            RenderSlices({kRenderSlice});
        }
        const float from = c.rampBefore ? 2.0f : 0.0f;
        ClearLog();
        ASSERT_EQ(m_unit->ScheduleParameterChange(kProbeLevel, 4.0f), noErr);
        RenderSlices({0, kRenderSlice});

        const std::vector<CFilterCall> slices = Slices();
        ASSERT_EQ(slices.size(), 2u);
        EXPECT_EQ(slices[0].frames, 0);
        EXPECT_EQ(slices[0].orders, c.emptyOrders);
        if (c.emptyOrders > 0)
        {
            EXPECT_EQ(slices[0].values[0][0], 4.0f);
        }
        EXPECT_EQ(slices[1].orders, 2u);
        EXPECT_EQ(slices[1].values[0][0], from);
        EXPECT_EQ(slices[1].values[1][0], static_cast<float>((4.0 - from) / kRenderSlice));
    }
}

TEST_F(RenderingProbe, AfterAHostRampTheNextSliceStartsAtTheRampsEnd)
{
    RenderSlices({kRenderSlice});
    ClearLog();
    // One ramp from 0 to 5 over two slices, scheduled again for the second as a host does.
    ASSERT_EQ(m_unit->ScheduleParameterRamp(kProbeLevel, 0.0f, 5.0f, 0, 2 * kRenderSlice), noErr);
    RenderSlices({kRenderSlice});
    ASSERT_EQ(m_unit->ScheduleParameterRamp(kProbeLevel, 0.0f, 5.0f, -static_cast<SInt32>(kRenderSlice),
                                            2 * kRenderSlice),
              noErr);
    RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice});

    const std::vector<CFilterCall> slices = Slices();
    ASSERT_EQ(slices.size(), 4u);
    EXPECT_EQ(slices[0].orders, 2u);
    EXPECT_EQ(slices[0].values[0][0], 0.0f);
    EXPECT_FLOAT_EQ(slices[0].values[1][0], 2.5f / kRenderSlice);
    EXPECT_EQ(slices[1].orders, 2u);
    EXPECT_EQ(slices[1].values[0][0], 2.5f);
    EXPECT_FLOAT_EQ(slices[1].values[1][0], 2.5f / kRenderSlice);
    // No ramp back from the value before the host's ramp: the end value once, then nothing.
    EXPECT_EQ(slices[2].orders, 1u);
    EXPECT_EQ(slices[2].values[0][0], 5.0f);
    EXPECT_EQ(slices[3].orders, 0u);
}

TEST_F(RenderingProbe, WildValuesReachTheFilterOnlyWithinTheRangeAndWithFiniteIncrements)
{
    const struct
    {
        const char* name;
        std::function<OSStatus(CAudioUnitInstance&)> schedule;
    } cases[] = {
        {"a ramp to infinity", [](CAudioUnitInstance& unit)
         { return unit.ScheduleParameterRamp(kProbeLevel, 0.0f, kInfinity, 0, 4 * kRenderSlice); }},
        {"a ramp to NaN", [](CAudioUnitInstance& unit)
         { return unit.ScheduleParameterRamp(kProbeLevel, 1.0f, kNaN, 0, 4 * kRenderSlice); }},
        {"a ramp from NaN", [](CAudioUnitInstance& unit)
         { return unit.ScheduleParameterRamp(kProbeLevel, kNaN, 1.0f, 0, 4 * kRenderSlice); }},
        {"a ramp across the whole float range", [](CAudioUnitInstance& unit)
         { return unit.ScheduleParameterRamp(kProbeLevel, -FLT_MAX, FLT_MAX, 0, 2); }},
        {"a ramp from far below the range", [](CAudioUnitInstance& unit)
         { return unit.ScheduleParameterRamp(kProbeLevel, -1010.0f, 0.0f, 0, kRenderSlice); }},
        {"a jump to NaN",
         [](CAudioUnitInstance& unit) { return unit.ScheduleParameterChange(kProbeLevel, kNaN); }},
        {"a jump to minus infinity",
         [](CAudioUnitInstance& unit) { return unit.ScheduleParameterChange(kProbeLevel, -kInfinity); }},
        {"a jump to far above the range",
         [](CAudioUnitInstance& unit) { return unit.ScheduleParameterChange(kProbeLevel, 1010.0f); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // From Level 0, settled, so that the change back to 3 is one.
        ASSERT_EQ(m_unit->SetParameter(kProbeLevel, 0.0f), noErr);
        RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice});
        ClearLog();
        ASSERT_EQ(c.schedule(*m_unit), noErr);
        RenderSlices({kRenderSlice, kRenderSlice});
        // And back to a number, which the filter must reach.
        ASSERT_EQ(m_unit->ScheduleParameterChange(kProbeLevel, 3.0f), noErr);
        RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice});

        const std::vector<CFilterCall> slices = Slices();
        ASSERT_EQ(slices.size(), 5u);
        // Level ranges from -10 to 10; every value the filter holds during a slice lies in between.
        for (const CFilterCall& slice : slices)
        {
            for (int i = 0; i < ProbeEffect::kParameterCount; ++i)
            {
                EXPECT_TRUE(std::isfinite(slice.values[1][i]))
                    << "parameter " << i << " " << slice.values[1][i];
            }
            if (slice.orders > 0)
            {
                EXPECT_GE(slice.values[0][0], -10.0f);
                EXPECT_LE(slice.values[0][0], 10.0f);
                EXPECT_GE(EndValue(slice, 0), -10.001f);
                EXPECT_LE(EndValue(slice, 0), 10.001f);
            }
        }
        const CFilterCall& last = slices[3].orders > 0 ? slices[3] : slices[2];
        ASSERT_GT(last.orders, 0u);
        EXPECT_FLOAT_EQ(EndValue(last, 0), 3.0f);
        EXPECT_EQ(slices[4].orders, slices[3].orders == 2 ? 1u : 0u);
    }
}

TEST_F(RenderingProbe, BypassIsOnAboveOneHalfAndSilencesTheFilterAfterTheFade)
{
    // The fade lasts 10 ms, 480 frames at 48000 Hz: the third slice runs after it.
    const struct
    {
        float bypass;
        UInt32 kindAfterFade;
    } cases[] = {{0.5f, ProbeEffect::kProcessCall},
                 {0.51f, ProbeEffect::kSilentInputCall},
                 {1.0f, ProbeEffect::kSilentInputCall},
                 {0.0f, ProbeEffect::kProcessCall}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bypass);
        ASSERT_EQ(m_unit->ScheduleParameterChange(ProbeEffect::kBypass, c.bypass), noErr);
        ClearLog();
        RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice});
        const std::vector<CFilterCall> slices = Slices();
        ASSERT_EQ(slices.size(), 3u);
        EXPECT_EQ(slices[2].kind, c.kindAfterFade);
        // Bypassed or not, the pass-through filter's input is what comes out.
        EXPECT_EQ(Renderer().Output(1)[100], CSliceRenderer::Sine(1, Renderer().SliceStart() + 100));
    }
}

TEST_F(RenderingProbe, ChannelsOfBuffersWithoutMemoryForTheSliceReadZeros)
{
    const struct
    {
        const char* name;
        std::function<void(AudioBuffer&)> damage;
    } cases[] = {
        {"no data", [](AudioBuffer& buffer) { buffer.data = nullptr; }},
        {"one sample short", [](AudioBuffer& buffer) { buffer.dataByteSize -= sizeof(float); }},
        {"no size", [](AudioBuffer& buffer) { buffer.dataByteSize = 0; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first channel's buffer is damaged; the second keeps its place.
        Renderer().shapeInput = [&](AudioBufferList& buffers) { c.damage(buffers.buffers[0]); };
        ASSERT_EQ(Renderer().Render(kRenderSlice), noErr);
        for (UInt32 i = 0; i < kRenderSlice; i += 97)
        {
            EXPECT_EQ(Renderer().Output(0)[i], 0.0f) << i;
            EXPECT_NE(Renderer().Output(1)[i], 0.0f) << i;
        }
    }
}

TEST_F(RenderingProbe, ASliceIsSilentWhenEverySampleIsWithinATenthOfANanoOfZero)
{
    const struct
    {
        const char* name;
        CSliceRenderer::TSignal signal;
        bool silent;
    } cases[] = {
        {"zeros", [](UInt32, double) { return 0.0f; }, true},
        {"0.99e-10", [](UInt32, double) { return 0.99e-10f; }, true},
        {"-0.99e-10", [](UInt32, double) { return -0.99e-10f; }, true},
        {"NaN", [](UInt32, double) { return kNaN; }, true},
        // As a float 1e-10 lies just above 1e-10.
        {"one sample of 1e-10 in the second channel",
         [](UInt32 channel, double frame)
         { return channel == 1 && std::fmod(frame, kRenderSlice) == 300 ? 1e-10f : 0.0f; },
         false},
        {"the last sample loud",
         [](UInt32 channel, double frame)
         { return channel == 1 && std::fmod(frame, kRenderSlice) == kRenderSlice - 1 ? -0.5f : 0.0f; },
         false},
        {"a sine", &CSliceRenderer::Sine, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Renderer().signal = c.signal;
        ClearLog();
        RenderSlices({kRenderSlice});
        const std::vector<CFilterCall> slices = Slices();
        ASSERT_EQ(slices.size(), 1u);
        EXPECT_EQ(slices[0].kind, c.silent ? ProbeEffect::kSilentInputCall : ProbeEffect::kProcessCall);
    }

    // A loud channel whose buffer cannot be read does not make the slice loud.
    Renderer().signal = [](UInt32 channel, double) { return channel == 0 ? 0.5f : 0.0f; };
    Renderer().shapeInput = [](AudioBufferList& buffers) { buffers.buffers[0].data = nullptr; };
    ClearLog();
    RenderSlices({kRenderSlice});
    ASSERT_EQ(Slices().size(), 1u);
    EXPECT_EQ(Slices()[0].kind, ProbeEffect::kSilentInputCall);
}

TEST_F(RenderingProbe, OutputsArePublishedEveryTwentiethOfASecondWithGesturesWhereAutomationIsOn)
{
    CEventRecorder meter(kMeter);
    CEventRecorder second(kMeter + 1);
    ASSERT_EQ(m_unit->SetParameterListener(
                  [&](const AudioUnitEvent& event, AudioUnitParameterValue value)
                  {
                      meter(event, value);
                      second(event, value);
                  }),
              noErr);
    ASSERT_EQ(SetMIDISetting({ProbeEffect::kAutomationSettings, 0, 1, 0, 0, 0, 0, 0}), noErr);
    SetOutputValue(0, 0.75f);
    SetOutputValue(1, -2.0f);

    // The first slice publishes at once; then every 2400 frames: after slices 6 and 11 of 512.
    RenderSlices({kRenderSlice});
    EXPECT_EQ(Stored(kMeter), 0.75f);
    EXPECT_EQ(Stored(kMeter + 1), -2.0f);
    SetOutputValue(0, 0.5f);
    RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice, kRenderSlice});
    EXPECT_EQ(Stored(kMeter), 0.75f);
    RenderSlices({kRenderSlice});
    EXPECT_EQ(Stored(kMeter), 0.5f);
    RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice, kRenderSlice, kRenderSlice});

    const std::vector<AudioUnitEventType> gesture = {kAudioUnitEvent_BeginParameterChangeGesture,
                                                     kAudioUnitEvent_ParameterValueChange,
                                                     kAudioUnitEvent_EndParameterChangeGesture};
    std::vector<AudioUnitEventType> three;
    for (int i = 0; i < 3; ++i)
    {
        three.insert(three.end(), gesture.begin(), gesture.end());
    }
    EXPECT_EQ(meter.Types(), three);
    EXPECT_EQ(second.Types(), std::vector<AudioUnitEventType>{});
    ASSERT_EQ(m_unit->SetParameterListener(nullptr), noErr);
}

TEST_F(RenderingProbe, ChangedCurvesReachTheirFactoryBetweenRendersAndUnchangedOnesDoNot)
{
    const UInt32 before = Curve().notifications;
    ASSERT_EQ(m_unit->ScheduleParameterChange(kProbeLevel, 6.0f), noErr);
    // A publishing slice: the copy follows at the next idle tick.
    RenderSlices({kRenderSlice, kRenderSlice});
    ASSERT_TRUE(WaitFor([&] { return Curve().notifications == before + 1; }));
    EXPECT_EQ(Curve().value, 6.0f);

    // Publishing slices without a change, then an idle push of another parameter: the ticks in between
    // had every chance to copy, and the curve was never dirty.
    RenderSlices({kRenderSlice, kRenderSlice, kRenderSlice, kRenderSlice, kRenderSlice, kRenderSlice});
    ClearLog();
    ASSERT_EQ(m_unit->SetParameter(kProbeLevel + 1, 0.25f), noErr);
    ASSERT_TRUE(WaitFor([&] { return Log().count > 0; }));
    EXPECT_EQ(Curve().notifications, before + 1);
    EXPECT_EQ(Curve().value, 6.0f);
}

TEST_F(RenderingProbe, WhileARenderRunsAChangedCurveReachesItsFactoryAndTheRenderAllocatesNothing)
{
    // At 48000 Hz every slice of 2400 frames publishes. From slice `holdFrom` on, a slice pulls its input
    // only once the test let it go: the render is running all that while, as in a long offline bounce.
    constexpr UInt32 kPublishingSlice = 2400;
    constexpr long kNever = std::numeric_limits<long>::max();
    std::atomic<long> started{0};
    std::atomic<long> holdFrom{kNever};
    // Held slices with an index below this go on.
    std::atomic<long> releasedBelow{0};
    std::atomic<bool> stop{false};
    Renderer().shapeInput = [&](AudioBufferList&)
    {
        const long index = started.fetch_add(1);
        if (index < holdFrom.load())
        {
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (releasedBelow.load() <= index && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    std::atomic<long> renderAllocations{-1};
    std::thread render(
        [&]
        {
            // The first slice may size what the render keeps.
            Renderer().Render(kPublishingSlice);
            const long before = ZindelTesting::ThreadAllocations();
            while (!stop.load())
            {
                Renderer().Render(kPublishingSlice);
            }
            renderAllocations = ZindelTesting::ThreadAllocations() - before;
        });
    for (const float level : {6.0f, -3.0f, 9.5f})
    {
        SCOPED_TRACE(level);
        ASSERT_EQ(m_unit->SetParameter(kProbeLevel, level), noErr);
        // The next slice to start takes the change and publishes it; the one after it is held, so the
        // curve can only come while that render is running.
        holdFrom = started.load() + 1;
        EXPECT_TRUE(WaitFor([&] { return Curve().value == level; }));
        holdFrom = kNever;
        releasedBelow = started.load();
    }
    stop = true;
    releasedBelow = kNever;
    render.join();
    EXPECT_EQ(renderAllocations.load(), 0);
}

// A write reaches the published curve after the next slice and an idle tick, without waiting for a
// publishing slice: here the slice after the write does not publish and the one after it stays running.
TEST_F(RenderingProbe, AWriteReachesTheCurveAfterTheNextSliceEvenWhenThatSliceDoesNotPublish)
{
    constexpr UInt32 kPublishingSlice = 2400;
    constexpr UInt32 kShortSlice = 256;
    std::atomic<long> started{0};
    std::atomic<bool> released{false};
    Renderer().shapeInput = [&](AudioBufferList&)
    {
        // The third slice from here on is held until the test lets it go.
        if (started.fetch_add(1) == 2)
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!released.load() && std::chrono::steady_clock::now() < deadline)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    };
    // A publishing slice starts the output period afresh, so the short slices that follow do not publish.
    Renderer().Render(kPublishingSlice);
    ASSERT_EQ(m_unit->SetParameter(kProbeLevel, 7.25f), noErr);
    std::thread render(
        [&]
        {
            Renderer().Render(kShortSlice);
            Renderer().Render(kShortSlice);
        });
    EXPECT_TRUE(WaitFor([&] { return Curve().value == 7.25f; }));
    released = true;
    render.join();
}

TEST_F(RenderingProbe, WithoutRendersAHostWriteReachesTheFilterAtAnIdleTickWithoutSending)
{
    std::atomic<bool> midiSent{false};
    ASSERT_EQ(
        m_unit->SetMIDIOutputListener([&](const AudioTimeStamp&, const MIDIPacketList&) { midiSent = true; }),
        noErr);
    ASSERT_EQ(SetMIDISetting({ProbeEffect::kOutputSettings, 0, 1, 1, 7, 6, 0.0f, 1.0f}), noErr);
    ASSERT_EQ(SetMIDISetting({ProbeEffect::kAutomationSettings, 0, 1, 0, 0, 0, 0, 0}), noErr);
    CEventRecorder meter(kMeter);
    ASSERT_EQ(m_unit->SetParameterListener([&](const AudioUnitEvent& event, AudioUnitParameterValue value)
                                           { meter(event, value); }),
              noErr);

    const auto pushed = [this](float level)
    {
        const ProbeEffect::CFilterLog log = Log();
        for (UInt32 i = 0; i < std::min(log.count, ProbeEffect::CFilterLog::kMaxCalls); ++i)
        {
            if (log.calls[i].kind == ProbeEffect::kSetParamsCall && log.calls[i].values[0][0] == level)
            {
                return true;
            }
        }
        return false;
    };
    // Nothing rendered yet: the next tick pushes.
    SetOutputValue(0, 0.4f);
    ASSERT_EQ(m_unit->SetParameter(kProbeLevel, 3.0f), noErr);
    // The push gives the filter its values before it reads the outputs back: wait for both.
    EXPECT_TRUE(WaitFor([&] { return pushed(3.0f) && Stored(kMeter) == 0.4f; }));

    // After a render the push waits until the render is no longer recent, 25 to 225 ms.
    RenderSlices({kRenderSlice});
    SetOutputValue(0, 0.6f);
    ASSERT_EQ(m_unit->SetParameter(kProbeLevel, 4.0f), noErr);
    EXPECT_TRUE(WaitFor([&] { return pushed(4.0f) && Stored(kMeter) == 0.6f; }));

    // The render above published with sending; the pushes sent nothing.
    const std::vector<AudioUnitEventType> oneGesture = {kAudioUnitEvent_BeginParameterChangeGesture,
                                                        kAudioUnitEvent_ParameterValueChange,
                                                        kAudioUnitEvent_EndParameterChangeGesture};
    EXPECT_EQ(meter.Types(), oneGesture);
    EXPECT_TRUE(midiSent);
    midiSent = false;
    ASSERT_EQ(m_unit->SetParameter(kProbeLevel, 5.0f), noErr);
    EXPECT_TRUE(WaitFor([&] { return pushed(5.0f); }));
    EXPECT_FALSE(midiSent);
    EXPECT_EQ(meter.Types(), oneGesture);
    ASSERT_EQ(m_unit->SetParameterListener(nullptr), noErr);
    ASSERT_EQ(m_unit->SetMIDIOutputListener(nullptr), noErr);
}

// Before Initialize the filter has no sample rate and its curve is NaN: an idle push that comes first
// publishes that. Initialize must bring the initialized filter's curve to the factory, also when nothing
// renders, or an editor that opens on the unit never gets a curve it can draw.
TEST_F(ProbeHost, InitializeRenewsTheCurveThatAnIdlePushPublishedBeforeItWithoutARender)
{
    ASSERT_EQ(m_unit->SetParameter(kProbeLevel, 3.0f), noErr);
    ASSERT_TRUE(WaitFor([this] { return Curve().notifications > 0 && std::isnan(Curve().value); }));

    CSliceRenderer renderer(*m_unit);
    ASSERT_EQ(renderer.Start(), noErr);
    EXPECT_TRUE(WaitFor([this] { return Curve().value == 3.0f; }));
}

TEST_F(RenderingProbe, ARenderOfMoreFramesThanTheMaximumIsRefusedAndWritesNothing)
{
    ClearLog();
    EXPECT_EQ(Renderer().Render(4097), kAudioUnitErr_TooManyFramesToProcess);
    EXPECT_EQ(Slices().size(), 0u);
    EXPECT_EQ(Renderer().Output(0)[0], CSliceRenderer::kGuard);
    // The largest slice is rendered whole.
    EXPECT_EQ(Renderer().Render(4096), noErr);
    EXPECT_EQ(Slices().size(), 1u);
}

TEST_F(ProbeHost, WithFewerHostChannelsThanFilterChannelsTheRestReadZerosAndWriteNowhere)
{
    CSliceRenderer renderer(*m_unit);
    ASSERT_EQ(renderer.Start(48000.0, 1), noErr);
    ASSERT_EQ(renderer.Render(kRenderSlice), noErr);
    // The filter's second input reads the zero source and its second output goes to the discard sink;
    // the host's one channel passes through whole.
    for (UInt32 i = 0; i < kRenderSlice; ++i)
    {
        ASSERT_EQ(renderer.Output(0)[i], CSliceRenderer::Sine(0, i)) << i;
    }
}
