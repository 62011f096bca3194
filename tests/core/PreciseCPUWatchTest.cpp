// Tests of the stopwatch over the host clock, driven by a clock that moves by hand.
#include "core/timers/CHostClock.h"
#include "core/timers/CManualClock.h"
#include "core/timers/CPreciseCPUWatch.h"
#include "platform/mach/mach_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Zindel::System::CHostClock;
using Zindel::System::CManualClock;
using Zindel::System::CPreciseCPUWatch;

TEST(PreciseCPUWatch, ElapsedRunsWithTheClockWhileRunningAndHoldsWhenStopped)
{
    CManualClock clock;
    clock.SetTicks(1000);
    CPreciseCPUWatch watch(clock);
    EXPECT_FALSE(watch.IsRunning());
    // Before Start, the elapsed count is 0 even though the clock already reads 1000.
    EXPECT_EQ(watch.GetElapsedTicks(), 0u);

    watch.Start();
    clock.AdvanceTicks(250);
    EXPECT_TRUE(watch.IsRunning());
    // Elapsed is counted from the tick at Start: 1000 to 1250 gives 250.
    EXPECT_EQ(watch.GetElapsedTicks(), 250u);
    clock.AdvanceTicks(50);
    EXPECT_EQ(watch.GetElapsedTicks(), 300u);

    watch.Stop();
    clock.AdvanceTicks(1000);
    EXPECT_FALSE(watch.IsRunning());
    // Stop freezes elapsed at 300 while the clock goes on.
    EXPECT_EQ(watch.GetElapsedTicks(), 300u);

    // Reset clears the count and leaves the watch stopped, so later clock moves add nothing.
    watch.Reset();
    clock.AdvanceTicks(1000);
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.GetElapsedTicks(), 0u);
}

TEST(PreciseCPUWatch, ConvertsTicksThroughTheClockRatio)
{
    // A ratio of 125 / 3: 24 ticks are a microsecond.
    CManualClock clock(125, 3);
    // The watch takes the clock's ratio as nanoseconds per tick times numerator over denominator.
    CPreciseCPUWatch watch(clock);
    EXPECT_EQ(watch.GetNumerator(), 125u);
    EXPECT_EQ(watch.GetDenominator(), 3u);
    // Traced: 24000 × 125 / 3 = 1,000,000 ns, which is 1 ms; and 10 ms = 10,000,000 ns × 3 / 125 =
    // 240000 ticks.
    EXPECT_DOUBLE_EQ(watch.TicksToMilliseconds(24000), 1.0);
    EXPECT_EQ(watch.MillisecondsToTicks(10.0), 240000u);

    watch.Start();
    clock.AdvanceMilliseconds(25.0);
    // The comparison uses a tolerance because the milliseconds go through the ratio and back.
    EXPECT_NEAR(watch.GetElapsedMilliseconds(), 25.0, 1e-9);
}

TEST(PreciseCPUWatch, MillisecondsThatAreNoDurationGiveZeroTicksAndHugeOnesSaturate)
{
    CManualClock clock;
    const CPreciseCPUWatch watch(clock);
    // A negative or NaN duration gives 0 ticks, and 1e300 ms clamps to the largest uint64_t
    // instead of overflowing.
    EXPECT_EQ(watch.MillisecondsToTicks(-5.0), 0u);
    EXPECT_EQ(watch.MillisecondsToTicks(std::nan("")), 0u);
    EXPECT_EQ(watch.MillisecondsToTicks(1e300), std::numeric_limits<uint64_t>::max());
}

TEST(PreciseCPUWatch, DegenerateClockRatioCountsAsOneToOne)
{
    // A zero ratio becomes 1/1, so later conversions never divide by zero.
    CManualClock clock(0, 0);
    const CPreciseCPUWatch watch(clock);
    EXPECT_EQ(watch.GetNumerator(), 1u);
    EXPECT_EQ(watch.GetDenominator(), 1u);
}

TEST(HostClock, IsMonotonicInNanoseconds)
{
    // The timebase from the platform header here is expected to be 1/1, so host ticks are
    // nanoseconds; a null out-pointer is rejected.
    mach_timebase_info_data_t timebase{0, 0};
    ASSERT_EQ(mach_timebase_info(&timebase), KERN_SUCCESS);
    EXPECT_EQ(timebase.numer, 1u);
    EXPECT_EQ(timebase.denom, 1u);
    EXPECT_EQ(mach_timebase_info(nullptr), KERN_INVALID_ARGUMENT);

    const CHostClock& clock = CHostClock::GetInstance();
    uint64_t previous = clock.GetAbsoluteTime();
    // Consecutive readings must never go backwards.
    for (int i = 0; i < 1000; ++i)
    {
        const uint64_t now = clock.GetAbsoluteTime();
        EXPECT_GE(now, previous);
        previous = now;
    }
}
