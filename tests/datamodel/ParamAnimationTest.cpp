// Tests of the parameter animation: glides stepped by a manual timer over a manual clock, the switches
// that change them, and a target that changes by itself.
#include "LinkTestSupport.h"
#include "core/timers/CManualClock.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/animation/CCaptureParamAnimation.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

using LinkTestSupport::CEventLog;
using LinkTestSupport::CRangedParam;
using Zindel::DataModel::Objects::CCaptureParamAnimation;
using Zindel::System::CManualClock;
using Zindel::System::CManualTimerProvider;

// "Frequency", 20 to 22000 Hz, at 650.
class CFrequencyParam : public CRangedParam
{
public:
    // The range 20 to 22000 starts at 650, so a move to 1000 stays inside the range and a move to
    // 30000 is clamped at the upper bound.
    CFrequencyParam() : CRangedParam(20.0f, 22000.0f, 650.0f) { GetParamInfo().SetName("Frequency"); }
};

// An animation connected to a frequency at 650; the log holds the target's events and, prefixed "a",
// the animation's.
class ParamAnimation : public ::testing::Test
{
protected:
    // The target is watched without a prefix, so its events appear bare ("V", "B", "E") while the
    // animation's carry "a". Tests read the order of both sides from one string.
    ParamAnimation()
    {
        log.WatchObject(target);
        log.WatchObject(animation, "a");
    }

    // Moves the clock, fires the timer, and tells where the target is.
    float TickAfter(double ms)
    {
        // The clock moves before the timer fires, so each tick sees the new elapsed time.
        clock.AdvanceMilliseconds(ms);
        timers.Fire();
        return target.GetValue();
    }

    CManualTimerProvider timers;
    CManualClock clock;
    CFrequencyParam target;
    // Declared after timers, clock and target because members are built in declaration order, so
    // all three exist when the animation is built from them.
    CCaptureParamAnimation animation{timers, &target, clock};
    CEventLog log;
};

TEST(ParamAnimationAlone, StartsEnabledAtZeroWithAnEmptyDescription)
{
    CManualTimerProvider timers;
    // With a null target there is nothing to copy, so the value stays 0 and the description stays
    // empty with 0 as both bounds. One timer is still registered with the provider.
    CCaptureParamAnimation animation(timers, nullptr);
    EXPECT_EQ(animation.GetValue(), 0.0f);
    EXPECT_TRUE(animation.IsEnabled());
    EXPECT_FALSE(animation.IsCaptured());
    EXPECT_EQ(animation.GetRefreshTime(), 50);
    EXPECT_STREQ(animation.GetInfo().GetName(), "");
    EXPECT_EQ(animation.GetInfo().GetMin(), 0.0f);
    EXPECT_EQ(animation.GetInfo().GetMax(), 0.0f);
    // Both accessors return the same description object.
    EXPECT_EQ(&animation.GetInfo(), &animation.GetConstInfo());
    EXPECT_EQ(timers.GetTimerCount(), 1);
}

TEST_F(ParamAnimation, StartsWhereTheTargetIsWithItsDescription)
{
    EXPECT_EQ(animation.GetValue(), 650.0f);
    EXPECT_STREQ(animation.GetInfo().GetName(), "Frequency");
    EXPECT_EQ(animation.GetInfo().GetMin(), 20.0f);
    EXPECT_EQ(animation.GetInfo().GetMax(), 22000.0f);
    // A tick with no new value leaves the target at 650 and logs nothing.
    EXPECT_EQ(TickAfter(50.0), 650.0f);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ParamAnimation, TheTargetGlidesToANewValueAndArrivesExactly)
{
    // The animation holds and announces the new value at once ("aV"), while the target only moves
    // on the following ticks.
    animation.SetValue(1000.0f);
    EXPECT_EQ(animation.GetValue(), 1000.0f);
    EXPECT_EQ(target.GetValue(), 650.0f);
    EXPECT_EQ(log.Take(), "aV");

    // The expectations rise by 70 per 50 ms tick, covering 350 in five ticks, so the glide lasts
    // 250 ms. For example, 650 + 350 × 50/250 = 720.
    const std::vector<float> steps = {720.0f, 790.0f, 860.0f, 930.0f};
    for (const float expected : steps)
    {
        EXPECT_FLOAT_EQ(TickAfter(50.0), expected);
    }
    // The fifth tick lands on 1000 exactly rather than on a sum of float steps. The sixth tick
    // changes nothing, so the log holds only five "V".
    EXPECT_EQ(TickAfter(50.0), 1000.0f);
    EXPECT_EQ(TickAfter(50.0), 1000.0f);
    // The glide's own steps are not taken back into the animation.
    EXPECT_EQ(log.Take(), "VVVVV");
    EXPECT_EQ(animation.GetValue(), 1000.0f);
}

TEST_F(ParamAnimation, ValuesOutsideTheRangeStopAtItsBoundsAndRepeatsChangeNothing)
{
    // 30000 is clamped to 22000 before it is stored, and 250 ms is enough for the whole glide.
    animation.SetValue(30000.0f);
    EXPECT_EQ(animation.GetValue(), 22000.0f);
    TickAfter(250.0);
    EXPECT_EQ(target.GetValue(), 22000.0f);
    log.Take();

    // Clamped back to the value it holds: still announced, and nothing moves.
    animation.SetValue(40000.0f);
    EXPECT_EQ(log.Take(), "aV");
    EXPECT_EQ(TickAfter(50.0), 22000.0f);

    // Setting the value already held, or NaN, produces no event.
    animation.SetValue(22000.0f);
    animation.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ParamAnimation, DisabledTheTargetMovesAtOnceAndEnablingBringsTheDurationBack)
{
    CEventLog enabledLog;
    // Only the enabled event is logged here, so two SetEnabled(false) calls give a single "X".
    enabledLog.Watch(animation.GetEnabledChangedEvent(), "X");
    animation.SetEnabled(false);
    animation.SetEnabled(false);
    EXPECT_FALSE(animation.IsEnabled());
    EXPECT_EQ(enabledLog.Take(), "X");

    // While the animation is disabled, each SetValue reaches the target without a tick.
    animation.SetValue(1000.0f);
    EXPECT_EQ(target.GetValue(), 1000.0f);

    // A new duration waits for the animation to be enabled again.
    animation.SetDuration(1000);
    animation.SetValue(2000.0f);
    EXPECT_EQ(target.GetValue(), 2000.0f);

    animation.SetEnabled(true);
    EXPECT_EQ(enabledLog.Take(), "X");
    animation.SetValue(3000.0f);
    // Enabled again, the glide uses the 1000 ms duration. Halfway through it is at 2000 + 1000 ×
    // 500/1000 = 2500, and the second 500 ms arrives on 3000.
    EXPECT_FLOAT_EQ(TickAfter(500.0), 2500.0f);
    EXPECT_EQ(TickAfter(500.0), 3000.0f);
}

TEST_F(ParamAnimation, PausedTheTargetStaysAndResumingGlidesToTheLatestValue)
{
    animation.SetPaused(true);
    animation.SetValue(1000.0f);
    animation.SetValue(2000.0f);
    // While paused, 500 ms of ticks leave the target at 650 even though two values were set.
    EXPECT_EQ(TickAfter(500.0), 650.0f);

    animation.SetPaused(false);
    // The glide toward the latest value, 2000, is timed from the resume and not from when the
    // values were set. After 125 of 250 ms it is at 650 + 1350 × 0.5 = 1325.
    EXPECT_FLOAT_EQ(TickAfter(125.0), 1325.0f);
    EXPECT_EQ(TickAfter(125.0), 2000.0f);
}

TEST_F(ParamAnimation, AnOutsideChangeOfTheTargetStopsTheGlideThere)
{
    animation.SetValue(1000.0f);
    EXPECT_FLOAT_EQ(TickAfter(50.0), 720.0f);
    log.Take();

    // Writing the target directly copies 5000 into the animation, with a value event on each side.
    // The later ticks stay at 5000 and log nothing, so the glide toward 1000 is dropped.
    target.SetValue(5000.0f);
    EXPECT_EQ(animation.GetValue(), 5000.0f);
    EXPECT_EQ(log.Take(), "aVV");
    for (int tick = 0; tick < 5; ++tick)
    {
        EXPECT_EQ(TickAfter(50.0), 5000.0f);
    }
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ParamAnimation, ChangesOfTheTargetsDescriptionAreCopied)
{
    // Lowering the target's maximum updates the animation's description, and the next SetValue is
    // clamped to the new bound of 10000.
    target.GetParamInfo().SetMax(10000.0f);
    EXPECT_EQ(animation.GetInfo().GetMax(), 10000.0f);
    animation.SetValue(20000.0f);
    EXPECT_EQ(animation.GetValue(), 10000.0f);
}

TEST_F(ParamAnimation, AGestureOnTheAnimationHoldsTheTargetUntilTheGlideEnds)
{
    // The first BeginCapture begins the target's gesture ("B") and then the animation's ("aB").
    // The second BeginCapture adds no event.
    animation.BeginCapture();
    animation.BeginCapture();
    animation.SetValue(1000.0f);
    TickAfter(50.0);
    // Ending the animation's gesture after one tick leaves the target captured for the four
    // remaining ticks. The target's "E" follows only the tick that lands on 1000.
    animation.EndCapture();
    EXPECT_FALSE(animation.IsCaptured());
    EXPECT_TRUE(target.IsCaptured());
    for (int tick = 0; tick < 4; ++tick)
    {
        TickAfter(50.0);
    }
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(log.Take(), "BaBaVVaEVVVVE");
}

TEST_F(ParamAnimation, TheGestureItHoldsOnTheTargetEndsWhenItLetsGo)
{
    animation.BeginCapture();
    ASSERT_TRUE(target.IsCaptured());
    animation.Disconnect();
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(ParamAnimation, ReconnectedItFollowsTheNewTargetOnly)
{
    CRangedParam other(0.0f, 10.0f, 4.0f);
    animation.Disconnect();
    // Without a target the new value is held, but a full glide time of ticks leaves the old target
    // at 650.
    animation.SetValue(1000.0f);
    TickAfter(250.0);
    EXPECT_EQ(target.GetValue(), 650.0f);

    // Connecting copies the new target's value 4 and its bound 10 into the animation.
    animation.Connect(&other);
    EXPECT_EQ(animation.GetValue(), 4.0f);
    EXPECT_EQ(animation.GetInfo().GetMax(), 10.0f);
    animation.SetValue(8.0f);
    TickAfter(250.0);
    EXPECT_EQ(other.GetValue(), 8.0f);
    EXPECT_EQ(target.GetValue(), 650.0f);

    // A null target only lets go.
    animation.Connect(nullptr);
    animation.SetValue(2.0f);
    TickAfter(250.0);
    // The 2.0 set after connecting to null never reaches the former target.
    EXPECT_EQ(other.GetValue(), 8.0f);
}

TEST_F(ParamAnimation, ANewRefreshTimeStepsTheGlideAtThatPeriod)
{
    // The period -1 is refused, so 25 is kept. The change also does not add a timer.
    animation.SetRefreshTime(25);
    animation.SetRefreshTime(-1);
    EXPECT_EQ(animation.GetRefreshTime(), 25);
    EXPECT_EQ(timers.GetTimerCount(), 1);
    animation.SetValue(900.0f);
    // The 250 over the implied 250 ms moves 250 × 25/250 = 25 per 25 ms tick, giving 675.
    EXPECT_FLOAT_EQ(TickAfter(25.0), 675.0f);
}

} // namespace
