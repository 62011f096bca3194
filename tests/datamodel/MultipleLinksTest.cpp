// Tests of the multiple links: reduce functions, and parameters, curves and strings following many sources.
#include "CurveTestSupport.h"
#include "LinkTestSupport.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/links/CMultipleCaptureCurveLink.h"
#include "datamodel/links/CMultipleCaptureParamLink.h"
#include "datamodel/links/CMultipleCaptureStringLink.h"
#include "datamodel/objects/CCaptureString.h"
#include "math/functions/TFunctionsOperation.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CLinearFunction;
using LinkTestSupport::CEventLog;
using LinkTestSupport::CListener;
using LinkTestSupport::CRangedParam;
using LinkTestSupport::CRawParam;

using ZindelTesting::kNaN;

// The values of a vector, walked as a reduce function walks a link's sources.
class CVectorValues : public Zindel::Containers::TIConstValueIterator<float>
{
public:
    // The index starts at -1, before First, where IsEnd already reports the end, as it does once
    // past the last value; GetValue is read only between First and the end.
    explicit CVectorValues(std::vector<float> values) : m_values(std::move(values)) {}
    bool IsEnd() const override { return m_index < 0 || m_index >= static_cast<int>(m_values.size()); }
    void Reset() override { m_index = -1; }
    void First() override { m_index = 0; }
    void Next() override { ++m_index; }
    float GetValue() const override { return m_values[static_cast<size_t>(m_index)]; }

private:
    std::vector<float> m_values;
    int m_index = -1;
};

// One reduce case: the function's name, the values it walks and the result it must give.
struct SMuxCase
{
    const char* name;
    std::vector<float> values;
    float expected;
};

TEST(MuxFunctions, ReduceTheValuesAsTheirNamesSay)
{
    // Traces: the mean of 0.2 and 0.7 is 0.45, and the negated names flip the sign; "<" gives 1
    // only for a strictly rising run, so {1, 1} gives 0 while a single value or none gives 1; "<="
    // and ">=" accept equal neighbours; "=" needs all values equal; with no values, max, min and
    // mean give 0.
    const SMuxCase cases[] = {
        {"max", {0.2f, 0.7f}, 0.7f},
        {"min", {0.2f, 0.7f}, 0.2f},
        {"mean", {0.2f, 0.7f}, 0.45f},
        {"-max", {0.2f, 0.7f}, -0.7f},
        {"-min", {0.2f, 0.7f}, -0.2f},
        {"-mean", {0.2f, 0.7f}, -0.45f},
        {"max", {}, 0.0f},
        {"min", {}, 0.0f},
        {"mean", {}, 0.0f},
        {"<", {1, 2, 3}, 1},
        {"<", {1, 3, 2}, 0},
        {"<", {1, 1}, 0},
        {"<", {5}, 1},
        {"<", {}, 1},
        {"<=", {1, 1, 2}, 1},
        {"<=", {2, 1}, 0},
        {">", {3, 2, 1}, 1},
        {">", {3, 3}, 0},
        {">=", {3, 3, 1}, 1},
        {">=", {1, 2}, 0},
        {"=", {2, 2}, 1},
        {"=", {2, 2, 3}, 0},
        // A NaN is passed over by max and min, passes "<", "<=" and "=", fails ">" and ">=".
        {"max", {1, kNaN, 0.5f}, 1},
        {"min", {1, kNaN, 0.5f}, 0.5f},
        {"<", {1, kNaN, 0}, 1},
        {"<=", {kNaN, 0}, 1},
        {"=", {1, kNaN}, 1},
        {">", {2, kNaN}, 0},
        {">=", {kNaN, 2}, 0},
    };
    for (const SMuxCase& c : cases)
    {
        // Labels any failure in the loop with the function's name.
        SCOPED_TRACE(c.name);
        const TMuxFunction mux = FindMuxFunction(c.name);
        // Stops this test on an unknown name rather than calling through null.
        ASSERT_NE(mux, nullptr);
        CVectorValues values(c.values);
        EXPECT_FLOAT_EQ(mux(values), c.expected);
    }
}

TEST(MuxFunctions, ANaNFirstValueStaysTheExtremeAndSpoilsTheMean)
{
    for (const char* name : {"max", "min", "mean", "-mean"})
    {
        SCOPED_TRACE(name);
        CVectorValues values({kNaN, 1.0f});
        // For max and min, a NaN in first place becomes the result, unlike a NaN further on; for
        // the means, any NaN makes the sum NaN.
        EXPECT_TRUE(std::isnan(FindMuxFunction(name)(values)));
    }
}

TEST(MuxFunctions, OnlyTheElevenNamesAreKnown)
{
    // Names match exactly: other case, a trailing space and other spellings find nothing, and a
    // null name gives null; the eleven known are max, min, mean, their negations, <, <=, >, >= and
    // =.
    EXPECT_EQ(FindMuxFunction("max"), &MuxMax);
    EXPECT_EQ(FindMuxFunction("-mean"), &MuxNegMean);
    EXPECT_EQ(FindMuxFunction(">="), &MuxGreaterEqual);
    for (const char* name : {"MAX", "average", "", "==", "max "})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(FindMuxFunction(name), nullptr);
    }
    EXPECT_EQ(FindMuxFunction(nullptr), nullptr);
}

// Sources a (0..1 at 0.2) and b (0..1 at 0.7), target t (-10..10 at 0), in an enabled link with the
// default "max"; the log holds t's events ("B", "V", "E") and the link's enabled changes ("L").
class MultipleParamLink : public ::testing::Test
{
protected:
    MultipleParamLink()
    {
        // Sources and target are added before enabling, so enabling writes the maximum 0.7 to t at
        // once; the log watches only afterwards.
        link.AddSource(&a);
        link.AddSource(&b);
        link.AddTarget(&t);
        link.SetEnabled(true);
        log.WatchObject(t);
        log.Watch(link.GetEnabledChangedEvent(), "L");
    }

    // The parameters are declared before the link, so the link, which holds pointers to them, is
    // destroyed first; t's -10..10 range leaves room for the negated results.
    CRangedParam a{0.0f, 1.0f, 0.2f};
    CRangedParam b{0.0f, 1.0f, 0.7f};
    CRangedParam t{-10.0f, 10.0f, 0.0f};
    CMultipleCaptureParamLink link;
    CEventLog log;
};

TEST_F(MultipleParamLink, TargetsReceiveTheReducedValue)
{
    // Trace: max 0.7, -max -0.7, mean (0.2 + 0.7) / 2 = 0.45, then with a at 0.4 the mean is 0.55;
    // ">" on 0.4, 0.7 fails and gives 0, and once b drops to 0.1 the run 0.4, 0.1 falls and gives
    // 1.
    EXPECT_FLOAT_EQ(t.GetValue(), 0.7f);
    link.SetMuxFunction(&MuxNegMax);
    EXPECT_FLOAT_EQ(t.GetValue(), -0.7f);
    link.SetMuxFunction(&MuxMean);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.45f);
    a.SetValue(0.4f);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.55f);
    link.SetMuxFunction(&MuxGreater);
    EXPECT_EQ(t.GetValue(), 0.0f);
    b.SetValue(0.1f);
    EXPECT_EQ(t.GetValue(), 1.0f);
}

TEST_F(MultipleParamLink, ReversedWithoutNormalizationIsOneMinusTheValue)
{
    // Without normalization, the reversed maximum is 1 − 0.7 = 0.3, whatever t's -10..10 range.
    link.SetReverse(true);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.3f);
    EXPECT_TRUE(link.IsReversed());
}

TEST_F(MultipleParamLink, ReverseChangedIsNotifiedAfterTheTargetTookTheNewValue)
{
    float seen = -1.0f;
    int notified = 0;
    CListener listener(
        [&]
        {
            seen = t.GetValue();
            ++notified;
        });
    // The listener reads t when notified, so seeing 0.3 shows the write came first; the repeated
    // SetReverse(true) changes nothing and notifies nothing.
    link.GetReverseChangedEvent().Connect(listener);
    link.SetReverse(true);
    link.SetReverse(true);
    EXPECT_EQ(notified, 1);
    EXPECT_FLOAT_EQ(seen, 0.3f);
    // The listener is local and the link outlives it, so it is taken off the event first.
    link.GetReverseChangedEvent().Disconnect(listener);
}

TEST_F(MultipleParamLink, AChangedSourceThatIsAlsoATargetIsNotWritten)
{
    // As a new target, a takes the maximum 0.7; its own change to 0.9 then reaches t as max(0.9,
    // 0.7) = 0.9 while a keeps 0.9.
    link.AddTarget(&a);
    EXPECT_FLOAT_EQ(a.GetValue(), 0.7f);
    a.SetValue(0.9f);
    EXPECT_FLOAT_EQ(a.GetValue(), 0.9f);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.9f);
    // b's change writes a, whose own change comes back while the link writes and is ignored.
    link.SetMuxFunction(&MuxMin);
    b.SetValue(0.3f);
    EXPECT_FLOAT_EQ(a.GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.3f);
}

TEST_F(MultipleParamLink, AddingASourceWhileEnabledAppliesAtOnceUnlessTriggeredOnModify)
{
    CRangedParam c(0.0f, 1.0f, 0.8f);
    link.AddSource(&c);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.8f);

    CRangedParam d(0.0f, 1.0f, 0.95f);
    // Adding c while enabled applies max(0.2, 0.7, 0.8) = 0.8 at once; with trigger on modify, d
    // is only recorded until its own change to 0.9 makes 0.9 the maximum.
    link.SetTriggerOnModify(true);
    link.AddSource(&d);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.8f);
    d.SetValue(0.9f);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.9f);
    EXPECT_EQ(link.GetSourceCount(), 4);
    // c and d are locals that go before the fixture's link, so the link lets go of them here.
    link.Disconnect();
}

TEST_F(MultipleParamLink, TriggerOnModifyWritesOnlyOnSourceChanges)
{
    link.SetEnabled(false);
    t.SetValue(0.0f);
    // Trigger on modify is set while disabled, so the re-enable, the new mux, the reversal and the
    // new target u write nothing; a's change to 0.1 then writes 1 − min(0.1, 0.7) = 0.9 to both
    // targets.
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    link.SetMuxFunction(&MuxMin);
    link.SetReverse(true);
    CRangedParam u(0.0f, 1.0f, 0.0f);
    link.AddTarget(&u);
    EXPECT_EQ(t.GetValue(), 0.0f);
    EXPECT_EQ(u.GetValue(), 0.0f);
    a.SetValue(0.1f);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.9f);
    EXPECT_FLOAT_EQ(u.GetValue(), 0.9f);
}

TEST_F(MultipleParamLink, ResumingNotifiesEnabledChangedTwiceAndReapplies)
{
    link.SetPaused(true);
    b.SetValue(0.9f);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.7f);
    EXPECT_EQ(log.Take(), "");
    link.SetPaused(false);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.9f);
    // While paused, b's change to 0.9 is held back; resuming logs L, then the write of max(0.2,
    // 0.9) = 0.9 as V, then L again.
    EXPECT_EQ(log.Take(), "LVL");
}

TEST_F(MultipleParamLink, SettersApplyWhilePausedButNotWhileDisabled)
{
    link.SetPaused(true);
    // Paused, a new mux still writes: min(0.2, 0.7) = 0.2; disabled, neither the max nor the
    // reversal, which would give 0.7 or 0.3, reaches t.
    link.SetMuxFunction(&MuxMin);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.2f);
    link.SetEnabled(false);
    link.SetMuxFunction(&MuxMax);
    link.SetReverse(true);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.2f);
}

TEST_F(MultipleParamLink, WithoutAMuxFunctionNothingIsWritten)
{
    // With no reduce function, a's change to 1 leaves t at the maximum written when the fixture
    // enabled the link.
    link.SetMuxFunction(nullptr);
    a.SetValue(1.0f);
    EXPECT_FLOAT_EQ(t.GetValue(), 0.7f);
}

TEST_F(MultipleParamLink, TwoSourceGesturesEndOnTheTargetsWithTheFirstEnd)
{
    CRangedParam u(0.0f, 1.0f, 0.0f);
    link.AddTarget(&u);
    // Clears the log before the gestures.
    log.Take();
    // The first source gesture opens one on every target and the second adds nothing; the first
    // end, b's, closes the targets' gesture while a is still captured, and a's later end logs
    // nothing.
    a.BeginCapture();
    b.BeginCapture();
    EXPECT_EQ(log.Take(), "B");
    EXPECT_TRUE(u.IsCaptured());
    b.EndCapture();
    EXPECT_EQ(log.Take(), "E");
    EXPECT_FALSE(u.IsCaptured());
    EXPECT_TRUE(a.IsCaptured());
    a.EndCapture();
    EXPECT_EQ(log.Take(), "");
}

TEST_F(MultipleParamLink, ASourceGestureIsNotRepeatedOnTheSourceItself)
{
    // a is both source and target: its gesture opens one on t but not a second one on a itself,
    // and leaves b untouched.
    link.AddTarget(&a);
    a.BeginCapture();
    EXPECT_TRUE(t.IsCaptured());
    EXPECT_FALSE(b.IsCaptured());
    a.EndCapture();
    EXPECT_FALSE(t.IsCaptured());

    // b's gesture opens one on a, which as a source does not echo it back.
    b.BeginCapture();
    EXPECT_TRUE(a.IsCaptured());
    EXPECT_TRUE(t.IsCaptured());
    b.EndCapture();
    EXPECT_FALSE(a.IsCaptured());
    EXPECT_FALSE(t.IsCaptured());
}

TEST_F(MultipleParamLink, EnablingDuringAGestureOpensOneOnEveryTargetAndDisablingEndsIt)
{
    // While disabled, a's gesture reaches no target; enabling opens one on t before announcing L,
    // and disabling ends it with E before L.
    link.SetEnabled(false);
    link.AddTarget(&a);
    log.Take();
    a.BeginCapture();
    EXPECT_EQ(log.Take(), "");
    link.SetEnabled(true);
    EXPECT_TRUE(t.IsCaptured());
    EXPECT_EQ(log.Take(), "BL");

    link.SetEnabled(false);
    EXPECT_FALSE(t.IsCaptured());
    // a's gesture was its own: the link did not open it.
    EXPECT_TRUE(a.IsCaptured());
    EXPECT_EQ(log.Take(), "EL");
}

TEST_F(MultipleParamLink, AGestureSomeoneElseHoldsOnATargetIsLeftAlone)
{
    // t's gesture was opened outside the link, so neither the end of a's gesture nor the
    // disconnect closes it.
    t.BeginCapture();
    a.BeginCapture();
    a.EndCapture();
    EXPECT_TRUE(t.IsCaptured());
    link.Disconnect();
    EXPECT_TRUE(t.IsCaptured());
}

TEST_F(MultipleParamLink, DisconnectEndsTheGesturesItOpenedAndLeavesEveryObject)
{
    a.BeginCapture();
    log.Take();
    // Disconnecting ends the gesture the link opened on t, keeps the link enabled and empties both
    // lists; after it, neither a's end nor b's change reaches t.
    link.Disconnect();
    EXPECT_FALSE(t.IsCaptured());
    EXPECT_EQ(log.Take(), "E");
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_EQ(link.GetSourceCount(), 0);
    EXPECT_EQ(link.GetTargetCount(), 0);
    a.EndCapture();
    b.SetValue(1.0f);
    EXPECT_EQ(log.Take(), "");
}

TEST(MultipleParamLinkLifetime, DestroyingALinkEndsItsGesturesAndAnnouncesItSwitchedOff)
{
    CRangedParam source(0.0f, 1.0f, 0.5f);
    CRangedParam target(0.0f, 1.0f, 0.0f);
    int enabledChanges = 0;
    CListener counter([&] { ++enabledChanges; });
    {
        CMultipleCaptureParamLink link;
        link.AddSource(&source);
        link.AddTarget(&target);
        link.SetEnabled(true);
        // The counter is connected after enabling, so the one change it counts comes from the
        // link's destruction.
        link.GetEnabledChangedEvent().Connect(counter);
        source.BeginCapture();
        ASSERT_TRUE(target.IsCaptured());
    }
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(enabledChanges, 1);
    // The link is gone, so target keeps the 0.5 written at enabling.
    source.SetValue(1.0f);
    EXPECT_EQ(target.GetValue(), 0.5f);
}

struct SNormalizedCase
{
    const char* name;
    TMuxFunction mux;
    bool reversed;
    float expected;
};

TEST(MultipleParamLinkNormalized, TargetsReceiveTheReducedPositionSpreadOverTheirRange)
{
    // Normalized, first's 5 on 0..10 is 0.5 and second's 0.25 on 0..1 is 0.25; max 0.5 spreads to
    // 50 on 0..100, and reversed, 1 − 0.5 = 0.5, is still 50; min gives 25, or 75 reversed.
    const SNormalizedCase cases[] = {
        {"max", &MuxMax, false, 50.0f},
        {"max reversed", &MuxMax, true, 50.0f},
        {"min", &MuxMin, false, 25.0f},
        {"min reversed", &MuxMin, true, 75.0f},
        // -0.5 is clamped to 0 before the reversal.
        {"-max", &MuxNegMax, false, 0.0f},
        {"-max reversed", &MuxNegMax, true, 100.0f},
    };
    for (const SNormalizedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh objects for each case keep one case's link from touching another's.
        CRangedParam first(0.0f, 10.0f, 5.0f);
        CRangedParam second(0.0f, 1.0f, 0.25f);
        CRangedParam target(0.0f, 100.0f, 33.0f);
        CMultipleCaptureParamLink link;
        link.AddSource(&first);
        link.AddSource(&second);
        link.AddTarget(&target);
        link.SetNormalized(true);
        link.SetReverse(c.reversed);
        link.SetMuxFunction(c.mux);
        // The link is still disabled, so target keeps 33.
        EXPECT_EQ(target.GetValue(), 33.0f);
        link.SetEnabled(true);
        EXPECT_FLOAT_EQ(target.GetValue(), c.expected);
    }
}

// Sources a and b (0..1), targets low (at 0.2) and high (at 0.8), trigger minimum 0.5.
class MultipleParamLinkTrigger : public ::testing::Test
{
protected:
    MultipleParamLinkTrigger()
    {
        link.AddSource(&a);
        link.AddSource(&b);
        link.AddTarget(&low);
        link.AddTarget(&high);
        // The link is left disabled; each test enables it after choosing its bounds.
        link.SetTriggerMin(0.5f);
        link.EnableTriggerMin(true);
    }

    CRangedParam a{0.0f, 1.0f, 0.1f};
    CRangedParam b{0.0f, 1.0f, 0.7f};
    CRangedParam low{0.0f, 1.0f, 0.2f};
    CRangedParam high{0.0f, 1.0f, 0.8f};
    CMultipleCaptureParamLink link;
};

TEST_F(MultipleParamLinkTrigger, EnablingWritesOnlyTheTargetsOutsideTheBounds)
{
    // Enabling checks each target's own value: low's 0.2 is below the minimum 0.5 and takes
    // max(0.1, 0.7) = 0.7, while high's 0.8 passes and is kept.
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(low.GetValue(), 0.7f);
    EXPECT_FLOAT_EQ(high.GetValue(), 0.8f);
}

TEST_F(MultipleParamLinkTrigger, ASourceChangeOutsideTheBoundsWritesNothing)
{
    link.SetEnabled(true);
    low.SetValue(0.2f);
    // b's change makes the new value 0.3, below 0.5, so nothing is written; a's change to 0.6
    // passes and writes max(0.6, 0.3) = 0.6 to both targets, high included.
    b.SetValue(0.3f);
    EXPECT_FLOAT_EQ(low.GetValue(), 0.2f);
    EXPECT_FLOAT_EQ(high.GetValue(), 0.8f);
    a.SetValue(0.6f);
    EXPECT_FLOAT_EQ(low.GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(high.GetValue(), 0.6f);
}

TEST_F(MultipleParamLinkTrigger, TheMaximumBoundLimitsFromAbove)
{
    link.EnableTriggerMin(false);
    link.SetTriggerMax(0.5f);
    link.EnableTriggerMax(true);
    link.SetEnabled(true);
    // With only a maximum of 0.5, low's 0.2 lies within it and is kept, while high's 0.8 lies
    // above it and takes 0.7; b's 0.9 then exceeds the bound and writes nothing.
    EXPECT_FLOAT_EQ(low.GetValue(), 0.2f);
    EXPECT_FLOAT_EQ(high.GetValue(), 0.7f);
    b.SetValue(0.9f);
    EXPECT_FLOAT_EQ(high.GetValue(), 0.7f);
}

TEST(MultipleParamLinkBadInput, NaNSourceValuesNeverReachTheTargets)
{
    CRawParam first(0.5f, 0.0f, 1.0f);
    CRawParam second(0.25f, 0.0f, 1.0f);
    CRawParam target(0.0f, 0.0f, 100.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&first);
    link.AddSource(&second);
    link.AddTarget(&target);
    link.SetMuxFunction(&MuxMean);
    link.SetEnabled(true);
    // Not normalized, the mean (0.5 + 0.25) / 2 = 0.375 is written as is, though the target's
    // range is 0..100.
    EXPECT_FLOAT_EQ(target.GetValue(), 0.375f);
    // CRawParam counts every write, so an unchanged count shows that no write happened.
    const int writes = target.writes;

    // A NaN mean is not written.
    first.SetValue(kNaN);
    EXPECT_EQ(target.writes, writes);
    EXPECT_FLOAT_EQ(target.GetValue(), 0.375f);

    // "max" passes over the NaN of a later source.
    first.SetValue(0.5f);
    link.SetMuxFunction(&MuxMax);
    second.SetValue(kNaN);
    EXPECT_FLOAT_EQ(target.GetValue(), 0.5f);

    // Normalized, a NaN result is taken as 1, the top of the target's range.
    link.SetMuxFunction(&MuxMean);
    link.SetNormalized(true);
    // Here first is 0.5 and second is NaN, so the mean is NaN and the target takes 100.
    EXPECT_FLOAT_EQ(target.GetValue(), 100.0f);
}

TEST(MultipleParamLinkBadInput, ANaNChangeFailsAnEnabledTriggerBound)
{
    CRawParam source(0.5f, 0.0f, 1.0f);
    CRawParam target(0.0f, 0.0f, 1.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&source);
    link.AddTarget(&target);
    link.EnableTriggerMax(true);
    link.SetTriggerMax(1.0f);
    link.SetEnabled(true);
    const int writes = target.writes;
    // Every comparison with NaN is false, so the NaN change fails the enabled maximum of 1 and the
    // target is not written.
    source.SetValue(kNaN);
    EXPECT_EQ(target.writes, writes);
}

TEST(MultipleParamLinkBadInput, NullSourcesAndTargetsChangeNothing)
{
    CRangedParam source(0.0f, 1.0f, 0.5f);
    CRangedParam target(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.SetEnabled(true);
    // Null entries are dropped, not counted.
    link.AddSource(nullptr);
    link.AddTarget(nullptr);
    EXPECT_EQ(link.GetSourceCount(), 0);
    EXPECT_EQ(link.GetTargetCount(), 0);
    // Without sources a target is not written.
    link.AddTarget(&target);
    EXPECT_EQ(target.GetValue(), 0.0f);
    // The single source makes the maximum 0.5, which is written at once to the waiting target.
    link.AddSource(&source);
    EXPECT_EQ(target.GetValue(), 0.5f);
}

TEST(MultipleParamLinkAdding, OnAPausedLinkTargetsAndSourcesAreOnlyRecorded)
{
    CRangedParam source(0.0f, 1.0f, 0.5f);
    CRangedParam target(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.SetEnabled(true);
    link.SetPaused(true);
    link.AddSource(&source);
    link.AddTarget(&target);
    // Paused, the link records both but writes only on resuming.
    EXPECT_EQ(target.GetValue(), 0.0f);
    EXPECT_EQ(link.GetTargetCount(), 1);
    link.SetPaused(false);
    EXPECT_EQ(target.GetValue(), 0.5f);
}

TEST(MultipleParamLinkAdding, OnADisabledLinkNothingIsWrittenUntilEnabled)
{
    CRangedParam source(0.0f, 1.0f, 0.5f);
    CRangedParam target(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&source);
    link.AddTarget(&target);
    // Disabled, the link does not pass on the change to 0.6; enabling writes the maximum, now 0.6.
    source.SetValue(0.6f);
    EXPECT_EQ(target.GetValue(), 0.0f);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(target.GetValue(), 0.6f);
}

TEST(MultipleParamLinkReentrance, AListenerThatDisconnectsTheLinkWhileItWritesIsSafe)
{
    CRangedParam source(0.0f, 1.0f, 0.5f);
    CRangedParam first(0.0f, 1.0f, 0.0f);
    CRangedParam second(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&source);
    link.AddTarget(&first);
    link.AddTarget(&second);
    // The listener disconnects the link from inside first's change, in the middle of the write.
    CListener disconnecter([&] { link.Disconnect(); });
    first.GetValueChangedEvent().Connect(disconnecter);
    link.SetEnabled(true);
    EXPECT_EQ(first.GetValue(), 0.5f);
    // The write stops at first: second keeps 0 and the link holds no targets.
    EXPECT_EQ(second.GetValue(), 0.0f);
    EXPECT_EQ(link.GetTargetCount(), 0);
    // The listener, declared after first, goes before it, so it is taken off first's event here.
    first.GetValueChangedEvent().Disconnect(disconnecter);
}

// Curves f(x) = 2x and g(x) = 3x as sources, curve t as the target, in an enabled link.
class MultipleCurveLink : public ::testing::Test
{
protected:
    MultipleCurveLink()
    {
        f.SetValue(CLinearFunction(2.0f));
        g.SetValue(CLinearFunction(3.0f));
        link.AddSource(&f);
        link.AddSource(&g);
        link.AddTarget(&t);
        link.SetEnabled(true);
    }

    float T(float x) const { return t.GetValue().GetValue(x); }

    CCaptureCurve f;
    CCaptureCurve g;
    CCaptureCurve t;
    CMultipleCaptureCurveLink link;
};

TEST_F(MultipleCurveLink, TargetsReceiveTheSumOfTheSourcesByDefault)
{
    // By default the target is the sum 2x + 3x = 5x; with g = -x it becomes x.
    EXPECT_EQ(T(1.0f), 5.0f);
    EXPECT_EQ(T(2.0f), 10.0f);
    g.SetValue(CLinearFunction(-1.0f));
    EXPECT_EQ(T(1.0f), 1.0f);
}

TEST_F(MultipleCurveLink, TheNamedOperationsReplaceTheSum)
{
    struct SCase
    {
        const char* name;
        float expected;
    };
    // At x = 2, f gives 4 and g gives 6: 4 − 6 = -2, 4 × 6 = 24, 4 / 6 = 2/3, 4 + 6 = 10.
    const SCase cases[] = {{"-", -2.0f}, {"*", 24.0f}, {"/", 2.0f / 3.0f}, {"+", 10.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto* operation = CMultipleCaptureCurveLink::FindOperation(c.name);
        ASSERT_NE(operation, nullptr);
        link.SetOperation(*operation);
        EXPECT_FLOAT_EQ(T(2.0f), c.expected);
        // The operation the link keeps holds no functions after an application.
        EXPECT_EQ(link.GetOperation().GetCount(), 0);
    }
    // Only the exact four symbols are found; a null name gives null.
    for (const char* name : {"", "x", "sum", "++"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(CMultipleCaptureCurveLink::FindOperation(name), nullptr);
    }
    EXPECT_EQ(CMultipleCaptureCurveLink::FindOperation(nullptr), nullptr);
}

TEST_F(MultipleCurveLink, TheLinkKeepsItsOwnCopyOfAGivenOperation)
{
    {
        Zindel::Math::TFunctionsOperation<&Zindel::Math::FunctionsLibrary::Product> product(1, 1);
        product.SetFunction(0, new CLinearFunction(10.0f));
        link.SetOperation(product);
    }
    // The copy outlives product's scope and reduces the sources as a product, 2 × 3 = 6, then 1 ×
    // 3 = 3 once f is x; the 10x placed in product does not show in the result.
    EXPECT_EQ(T(1.0f), 6.0f);
    f.SetValue(CLinearFunction(1.0f));
    EXPECT_EQ(T(1.0f), 3.0f);
}

TEST_F(MultipleCurveLink, TheClonesOfTheSourcesGoAfterEachApplication)
{
    const int alive = CLinearFunction::s_alive;
    f.SetValue(CLinearFunction(4.0f));
    f.SetValue(CLinearFunction(5.0f));
    // The sources and the target hold as many functions as before.
    EXPECT_EQ(CLinearFunction::s_alive, alive);
    // f = 5x and g = 3x sum to 8 at 1.
    EXPECT_EQ(T(1.0f), 8.0f);
}

TEST_F(MultipleCurveLink, AChangedSourceThatIsAlsoATargetIsNotWritten)
{
    // As a target, f takes the sum 5x; its own change to x is then kept, and t becomes x + 3x =
    // 4x.
    link.AddTarget(&f);
    EXPECT_EQ(f.GetValue().GetValue(1.0f), 5.0f);
    f.SetValue(CLinearFunction(1.0f));
    EXPECT_EQ(f.GetValue().GetValue(1.0f), 1.0f);
    EXPECT_EQ(T(1.0f), 4.0f);
}

TEST(MultipleCurveLinkEmpty, WithoutSourcesTargetsReceiveTheEmptyOperation)
{
    CCaptureCurve target;
    target.SetValue(CLinearFunction(7.0f));
    CMultipleCaptureCurveLink link;
    link.AddTarget(&target);
    link.SetEnabled(true);
    // With no sources the empty operation gives 0 at 3, where the old 7x gave 21.
    EXPECT_EQ(target.GetValue().GetValue(3.0f), 0.0f);
}

// Strings "a", "b", "c" as sources and one target, in an enabled link with separator ", ".
class MultipleStringLink : public ::testing::Test
{
protected:
    MultipleStringLink()
    {
        a.SetValue("a");
        b.SetValue("b");
        c.SetValue("c");
        link.SetSeparator(", ");
        for (CCaptureString* source : {&a, &b, &c})
        {
            link.AddSource(source);
        }
        link.AddTarget(&t);
        link.SetEnabled(true);
        // Only the target's events are logged, and only from after the first join.
        log.WatchObject(t);
    }

    CCaptureString a;
    CCaptureString b;
    CCaptureString c;
    CCaptureString t;
    CMultipleCaptureStringLink link;
    CEventLog log;
};

TEST_F(MultipleStringLink, TargetsReceiveTheTextsJoinedWithTheSeparator)
{
    EXPECT_STREQ(t.GetValue(), "a, b, c");
    b.SetValue("B");
    EXPECT_STREQ(t.GetValue(), "a, B, c");
    EXPECT_EQ(log.Take(), "V");
    // Setting the same separator again writes nothing; a null one acts as the empty separator.
    link.SetSeparator(", ");
    EXPECT_EQ(log.Take(), "");
    link.SetSeparator(nullptr);
    EXPECT_STREQ(t.GetValue(), "aBc");
    EXPECT_STREQ(link.GetSeparator(), "");
}

TEST_F(MultipleStringLink, ASourceThatIsAlsoATargetIsWrittenToo)
{
    link.AddTarget(&a);
    EXPECT_STREQ(a.GetValue(), "a, b, c");
    EXPECT_STREQ(t.GetValue(), "a, b, c");
    // a's change comes back while the link writes and is ignored: the join is taken once.
    c.SetValue("z");
    // The join reads a as the "a, b, c" it was just given, then b, then the new z.
    EXPECT_STREQ(a.GetValue(), "a, b, c, b, z");
    EXPECT_STREQ(t.GetValue(), "a, b, c, b, z");
}

TEST(MultipleStringLinkEmpty, WithoutSourcesTargetsReceiveTheEmptyText)
{
    CCaptureString target;
    target.SetValue("old");
    CMultipleCaptureStringLink link;
    link.AddTarget(&target);
    link.SetEnabled(true);
    EXPECT_STREQ(target.GetValue(), "");
}

} // namespace
