// Tests of the timed parameter link: glides stepped by a manual timer over a manual clock, gestures
// that end with the glide, and bad input.
#include "LinkTestSupport.h"
#include "core/timers/CManualClock.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/links/CCaptureParamTimeLink.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <cmath>
#include <limits>

namespace
{

using LinkTestSupport::CEventLog;
using LinkTestSupport::CListener;
using LinkTestSupport::CRangedParam;
using LinkTestSupport::CRawParam;
using Zindel::DataModel::Objects::CCaptureParamTimeLink;
using Zindel::System::CManualClock;
using Zindel::System::CManualTimerProvider;

using ZindelTesting::kNaN;

// An enabled timed link from a source [-100, 100] to a target [0, 100], both at 0, with the default
// duration (250 ms); the log holds the target's events.
class ParamTimeLink : public ::testing::Test
{
protected:
    ParamTimeLink()
    {
        link.SetEnabled(true);
        log.WatchObject(target);
    }

    // Moves the clock, then fires the timer once.
    void TickAfter(double ms)
    {
        clock.AdvanceMilliseconds(ms);
        timers.Fire();
    }

    CManualTimerProvider timers;
    CManualClock clock;
    CRangedParam source{-100.0f, 100.0f, 0.0f};
    CRangedParam target{0.0f, 100.0f, 0.0f};
    CCaptureParamTimeLink link{timers, &source, &target, clock};
    CEventLog log;
};

TEST_F(ParamTimeLink, GlidesLinearlyInTimeAndStopsAtTheSourceValue)
{
    source.SetValue(100.0f);
    EXPECT_EQ(target.GetValue(), 0.0f);

    const float expected[] = {20.0f, 40.0f, 60.0f, 80.0f, 100.0f};
    for (const float value : expected)
    {
        TickAfter(50.0);
        EXPECT_FLOAT_EQ(target.GetValue(), value);
    }
    EXPECT_EQ(log.Take(), "VVVVV");
    TickAfter(50.0);
    TickAfter(50.0);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ParamTimeLink, FollowsTheClockNotTheNumberOfTicks)
{
    link.SetDuration(1000);
    source.SetValue(100.0f);
    TickAfter(10.0);
    EXPECT_FLOAT_EQ(target.GetValue(), 1.0f);
    // A late tick catches up with the time.
    TickAfter(740.0);
    EXPECT_FLOAT_EQ(target.GetValue(), 75.0f);
    TickAfter(5000.0);
    EXPECT_EQ(target.GetValue(), 100.0f);
}

TEST_F(ParamTimeLink, GlidesToTheNearestBoundOfTheTarget)
{
    target.GetParamInfo().SetMax(10.0f);
    source.SetValue(100.0f);
    TickAfter(125.0);
    EXPECT_FLOAT_EQ(target.GetValue(), 5.0f);
    TickAfter(125.0);
    EXPECT_EQ(target.GetValue(), 10.0f);

    source.SetValue(-50.0f);
    TickAfter(250.0);
    EXPECT_EQ(target.GetValue(), 0.0f);
}

TEST_F(ParamTimeLink, ANewChangeDuringAGlideRestartsFromTheTargetsValue)
{
    source.SetValue(100.0f);
    TickAfter(50.0);
    TickAfter(50.0);
    ASSERT_FLOAT_EQ(target.GetValue(), 40.0f);

    source.SetValue(0.0f);
    TickAfter(125.0);
    EXPECT_FLOAT_EQ(target.GetValue(), 20.0f);
    TickAfter(125.0);
    EXPECT_EQ(target.GetValue(), 0.0f);
}

TEST_F(ParamTimeLink, ZeroDurationMovesAtOnceAndEndsTheGestureAtOnce)
{
    link.SetDuration(0);
    source.BeginCapture();
    source.SetValue(50.0f);
    EXPECT_EQ(target.GetValue(), 50.0f);
    source.EndCapture();
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(log.Take(), "BVE");
}

TEST_F(ParamTimeLink, AGestureThatEndsDuringAGlideEndsOnTheTargetWhenTheGlideFinishes)
{
    source.BeginCapture();
    source.SetValue(100.0f);
    TickAfter(50.0);
    source.EndCapture();
    EXPECT_TRUE(target.IsCaptured());
    for (int tick = 0; tick < 4; ++tick)
    {
        TickAfter(50.0);
    }
    EXPECT_EQ(target.GetValue(), 100.0f);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(log.Take(), "BVVVVVE");
}

TEST_F(ParamTimeLink, AGestureThatEndsWithoutAGlideEndsAtOnce)
{
    source.BeginCapture();
    source.EndCapture();
    EXPECT_EQ(log.Take(), "BE");
}

TEST_F(ParamTimeLink, AGestureBegunAgainDuringTheGlideStaysOpen)
{
    source.BeginCapture();
    source.SetValue(100.0f);
    source.EndCapture();
    source.BeginCapture();
    TickAfter(250.0);
    EXPECT_TRUE(target.IsCaptured());
    source.EndCapture();
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(ParamTimeLink, DisablingDuringAGlideLetsItFinishAndThenEndsTheGesture)
{
    source.BeginCapture();
    source.SetValue(100.0f);
    TickAfter(50.0);
    link.SetEnabled(false);
    EXPECT_TRUE(target.IsCaptured());
    TickAfter(200.0);
    EXPECT_EQ(target.GetValue(), 100.0f);
    EXPECT_FALSE(target.IsCaptured());

    source.SetValue(-10.0f);
    TickAfter(250.0);
    EXPECT_EQ(target.GetValue(), 100.0f);
}

TEST_F(ParamTimeLink, DroppingTheTargetDuringAGlideEndsItsGestureAtOnceAndWritesNoMore)
{
    source.BeginCapture();
    source.SetValue(100.0f);
    TickAfter(50.0);
    link.Disconnect();
    EXPECT_FALSE(target.IsCaptured());
    TickAfter(200.0);
    EXPECT_FLOAT_EQ(target.GetValue(), 20.0f);
    EXPECT_EQ(log.Take(), "BVE");
}

TEST_F(ParamTimeLink, AStepEchoedBackThroughTheSourceDoesNotCutTheGlideShort)
{
    // Whoever writes the target's value back into the source (a second link, a widget) makes the
    // source notify from inside a step; taken as a new change, it would end the glide where it is.
    CListener echo([this] { source.SetValue(target.GetValue()); });
    target.GetValueChangedEvent().Connect(echo);
    source.SetValue(100.0f);
    TickAfter(125.0);
    EXPECT_FLOAT_EQ(target.GetValue(), 50.0f);
    TickAfter(125.0);
    EXPECT_EQ(target.GetValue(), 100.0f);
    EXPECT_EQ(source.GetValue(), 100.0f);
    target.GetValueChangedEvent().Disconnect(echo);
}

TEST(ParamTimeLinkTimer, IsRegisteredFromConstructionToDestructionAndReRegisteredOnANewPeriod)
{
    CManualTimerProvider timers;
    CRangedParam param(0.0f, 1.0f, 0.0f);
    {
        CCaptureParamTimeLink link(timers, nullptr, &param);
        EXPECT_EQ(timers.GetTimerCount(), 1);
        EXPECT_EQ(link.GetRefreshTime(), 50);
        link.SetRefreshTime(20);
        link.SetRefreshTime(-5);
        EXPECT_EQ(link.GetRefreshTime(), 20);
        EXPECT_EQ(timers.GetTimerCount(), 1);
        // Idle ticks of a link without a source do nothing.
        EXPECT_EQ(timers.Fire(), 1);
    }
    EXPECT_EQ(timers.GetTimerCount(), 0);
}

TEST(ParamTimeLinkBadInput, NanSourceStartsNoGlideAndANanTargetTakesTheEndValue)
{
    CManualTimerProvider timers;
    CManualClock clock;
    CRawParam source(40.0f);
    CRawParam target(kNaN);
    CCaptureParamTimeLink link(timers, &source, &target, clock);
    link.SetEnabled(true);
    clock.AdvanceMilliseconds(50.0);
    timers.Fire();
    // No line leads from NaN: the first step writes the end value.
    EXPECT_EQ(target.GetValue(), 40.0f);

    const int writes = target.writes;
    source.SetValue(kNaN);
    clock.AdvanceMilliseconds(250.0);
    timers.Fire();
    EXPECT_EQ(target.writes, writes);
    EXPECT_EQ(target.GetValue(), 40.0f);
}

TEST(ParamTimeLinkBadInput, AnInvertedTargetRangeEndsTheGlideWhenTheTimeIsUp)
{
    CManualTimerProvider timers;
    CManualClock clock;
    CRangedParam source(0.0f, 100.0f, 0.0f);
    // Minimum 10 above maximum 0: the parameter can only hold 0 or 10.
    CRangedParam target(10.0f, 0.0f, 0.0f);
    CCaptureParamTimeLink link(timers, &source, &target, clock);
    link.SetEnabled(true);
    source.SetValue(50.0f);
    int notified = 0;
    CListener counter([&] { ++notified; });
    target.GetValueChangedEvent().Connect(counter);
    for (int tick = 0; tick < 10; ++tick)
    {
        clock.AdvanceMilliseconds(50.0);
        timers.Fire();
    }
    // Five steps, then the glide is over although the target never held its end value.
    EXPECT_EQ(notified, 5);
    EXPECT_FALSE(std::isnan(target.GetValue()));
    target.GetValueChangedEvent().Disconnect(counter);
}

} // namespace
