// Tests of the recorders over time: a parameter recorded as a curve and a curve recorded as a surface.
#include "CurveTestSupport.h"
#include "core/timers/CManualClock.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/recorders/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/recorders/CCurveFromParamOverTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using CurveTestSupport::CLinearFunction;
using Zindel::System::CManualClock;
using Zindel::System::CManualTimerProvider;

// Only name, range and default differ between recorded axes.
CParamInfo MakeRecordedAxis(const char* name, float min, float max, float defaultValue)
{
    return CParamInfo(ParamKind::kReal, name, "", "", nullptr, min, max, defaultValue, true);
}

// Moves the clock by the milliseconds and fires every timer once.
void Tick(CManualClock& clock, CManualTimerProvider& timers, double ms)
{
    clock.AdvanceMilliseconds(ms);
    timers.Fire();
}

// A curve recorder over a "gain" parameter of range -24..24 (default 0.5) at 3, driven by a manual
// clock and timer; the recorder's value-changed event logs V.
class CurveRecorderFixture : public ::testing::Test
{
protected:
    // The description is filled in before the recorder exists because the recorder copies it when
    // it attaches. The value 3 is what the first tick records.
    CurveRecorderFixture()
    {
        param.GetParamInfo().SetName("gain");
        param.GetParamInfo().SetMin(-24.0f);
        param.GetParamInfo().SetMax(24.0f);
        param.GetParamInfo().SetDefault(0.5f);
        param.SetValue(3.0f);
        recorder = std::make_unique<CCurveFromParamOverTime>(&param, timers, clock);
        log.Watch(recorder->GetValueChangedEvent(), 'V');
    }

    // t is in seconds: 0 is the latest moment and negative values lie in the past.
    float At(float t) const { return recorder->GetValue().GetValue(t); }

    CManualClock clock;
    CManualTimerProvider timers;
    CCaptureParam param;
    std::unique_ptr<CCurveFromParamOverTime> recorder;
    CEventLog log;
};

TEST_F(CurveRecorderFixture, ANewRecorderShowsTenSecondsOfTheParameterEvery50Ms)
{
    // 10 s at one sample per 50 ms gives 10000 / 50 = 200 points on a time axis of -10..0 s. The y
    // axis is the parameter's copied description, and one timer is registered.
    const IConstParamInfo& time = recorder->GetInfo().GetXInfo();
    EXPECT_STREQ(time.GetName(), "time");
    EXPECT_STREQ(time.GetUnit(), "s");
    EXPECT_FLOAT_EQ(time.GetMin(), -10.0f);
    EXPECT_EQ(time.GetMax(), 0.0f);
    EXPECT_EQ(time.GetDefault(), 0.0f);
    EXPECT_STREQ(recorder->GetInfo().GetYInfo().GetName(), "gain");
    EXPECT_EQ(recorder->GetInfo().GetYInfo().GetMax(), 24.0f);
    EXPECT_EQ(recorder->GetRefreshTime(), 50);
    EXPECT_EQ(timers.GetTimerCount(), 1);
    EXPECT_EQ(recorder->GetPointsCount(), 200u);
    EXPECT_FALSE(recorder->IsCaptured());
    EXPECT_FALSE(recorder->IsPaused());
    // Nothing recorded yet: the parameter's default everywhere.
    EXPECT_EQ(At(0.0f), 0.5f);
}

TEST_F(CurveRecorderFixture, EachTickRecordsTheParameterAtTheElapsedTime)
{
    // The first tick records 3 at 50 ms and the second 5 at 100 ms, each raising V. 25 ms back
    // lies halfway: (3 + 5) / 2 = 4.
    Tick(clock, timers, 50.0);
    param.SetValue(5.0f);
    Tick(clock, timers, 50.0);
    EXPECT_EQ(log.Take(), "VV");
    EXPECT_EQ(At(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(At(-0.025f), 4.0f);
    // At or before the oldest sample: the default.
    EXPECT_EQ(At(-0.05f), 0.5f);
}

TEST_F(CurveRecorderFixture, TwoTicksAtTheSameElapsedTimeAddOneSample)
{
    // A fire without clock movement adds no sample, so 7 never appears and the latest value stays
    // 3.
    Tick(clock, timers, 50.0);
    param.SetValue(7.0f);
    timers.Fire();
    EXPECT_EQ(At(0.0f), 3.0f);
    param.SetValue(9.0f);
    Tick(clock, timers, 100.0);
    // Interpolating between the first sample (3) and the last (9): the second tick added nothing.
    EXPECT_FLOAT_EQ(At(-0.05f), 6.0f);
}

TEST_F(CurveRecorderFixture, APauseRecordsNothingAndResumingCarriesTheRealTime)
{
    Tick(clock, timers, 50.0);
    log.Take();
    // While paused, ticks add no samples and raise no events, though the clock keeps running.
    recorder->SetPaused(true);
    EXPECT_TRUE(recorder->IsPaused());
    param.SetValue(10.0f);
    Tick(clock, timers, 50.0);
    Tick(clock, timers, 50.0);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(At(0.0f), 3.0f);

    recorder->SetPaused(false);
    Tick(clock, timers, 50.0);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(At(0.0f), 10.0f);
    // The new sample lies 150 ms after the first: halfway lies 75 ms back.
    EXPECT_FLOAT_EQ(At(-0.075f), 6.5f);
}

TEST_F(CurveRecorderFixture, SetDurationResizesEmptiesAndNotifiesNothing)
{
    Tick(clock, timers, 50.0);
    log.Take();
    CEventLog infoLog;
    infoLog.Watch(recorder->GetInfo().GetChangedEvent(), 'I');

    // 5000 / 50 = 100 points on an axis from -5 s. The ring is emptied, so t = 0 shows the default
    // again, and only the description raises its Changed event.
    recorder->SetDuration(5000.0f);
    EXPECT_EQ(recorder->GetPointsCount(), 100u);
    EXPECT_FLOAT_EQ(recorder->GetInfo().GetXInfo().GetMin(), -5.0f);
    EXPECT_EQ(At(0.0f), 0.5f);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(infoLog.Take(), "I");
}

TEST_F(CurveRecorderFixture, RefreshPeriodsBelowOneMillisecondAreOne)
{
    Tick(clock, timers, 50.0);
    // A period of 0 is raised to 1 ms, which gives 10000 points and empties the ring; -20 is
    // raised too. The period change keeps a single timer, and 250 ms gives 40 points.
    recorder->SetRefreshTime(0);
    EXPECT_EQ(recorder->GetRefreshTime(), 1);
    EXPECT_EQ(recorder->GetPointsCount(), 10000u);
    EXPECT_EQ(At(0.0f), 0.5f);
    recorder->SetRefreshTime(-20);
    EXPECT_EQ(recorder->GetRefreshTime(), 1);
    EXPECT_EQ(timers.GetTimerCount(), 1);

    recorder->SetRefreshTime(250);
    EXPECT_EQ(recorder->GetPointsCount(), 40u);
}

TEST_F(CurveRecorderFixture, DetachedItShowsZeroAndAttachedTheParametersDefault)
{
    // Detached, ticks record nothing and raise nothing, and the empty record reads 0, not the
    // default 0.5.
    recorder->Disconnect();
    Tick(clock, timers, 50.0);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(At(0.0f), 0.0f);

    // Null detaches, as Disconnect does.
    recorder->SetParam(&param);
    // Attached, the tick records 3 and logs V. After detaching, that sample still reads 3 at t =
    // 0, while the time before it reads 0 instead of the default.
    Tick(clock, timers, 50.0);
    EXPECT_EQ(At(-5.0f), 0.5f);
    recorder->SetParam(nullptr);
    Tick(clock, timers, 50.0);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(At(-5.0f), 0.0f);
    EXPECT_EQ(At(0.0f), 3.0f);
}

TEST_F(CurveRecorderFixture, TheParametersDescriptionIsCopiedOnceWhenAttached)
{
    CCaptureParam other;
    other.GetParamInfo().SetName("level");
    // The name is read once, on attaching, so renaming the parameter later must not reach the y
    // axis.
    recorder->SetParam(&other);
    EXPECT_STREQ(recorder->GetInfo().GetYInfo().GetName(), "level");
    other.GetParamInfo().SetName("renamed");
    EXPECT_STREQ(recorder->GetInfo().GetYInfo().GetName(), "level");
    recorder->Disconnect();
}

TEST_F(CurveRecorderFixture, AFullRingKeepsTheLatestSamples)
{
    // Five samples, 1..5, 50 ms apart, go into four points, which keep 2..5. 2 lies 150 ms back
    // and 3 lies 100 ms back, so 125 ms back reads 2.5. 175 ms back is before the oldest kept
    // sample and reads the default.
    recorder->SetDuration(200.0f); // 4 points
    for (int i = 1; i <= 5; ++i)
    {
        param.SetValue(static_cast<float>(i));
        Tick(clock, timers, 50.0);
    }
    EXPECT_EQ(At(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(At(-0.125f), 2.5f);
    EXPECT_EQ(At(-0.175f), 0.5f);
}

TEST(CurveRecorderBadInput, DurationsAreBoundedAndNeverNegative)
{
    struct SCase
    {
        const char* name;
        float durationMs;
        unsigned int points;
        float axisMin;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Negative, zero and NaN durations hold one point over an empty axis. 20 ms, shorter than a
    // period, holds one point but keeps its axis of -0.02 s. Huge and infinite durations are
    // capped at 65536 points; the axis takes duration × 0.001, and the infinite one gets -FLT_MAX
    // × 0.001.
    const SCase cases[] = {
        {"negative", -5000.0f, 1u, 0.0f},
        {"zero", 0.0f, 1u, 0.0f},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 1u, 0.0f},
        {"shorter than a period", 20.0f, 1u, -0.02f},
        {"huge", 1e30f, 65536u, -1e27f},
        {"infinite", kInfinity, 65536u, -std::numeric_limits<float>::max() * 0.001f},
    };
    CManualClock clock;
    CManualTimerProvider timers;
    CCaptureParam param;
    // The default stays 0, so an emptied ring reads 0 at t = 0. The 7 recorded after each resize
    // shows the ring still records.
    param.GetParamInfo().SetMax(10.0f);
    param.SetValue(7.0f);
    CCurveFromParamOverTime recorder(&param, timers, clock);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        recorder.SetDuration(c.durationMs);
        EXPECT_EQ(recorder.GetPointsCount(), c.points);
        EXPECT_FLOAT_EQ(recorder.GetInfo().GetXInfo().GetMin(), c.axisMin);
        EXPECT_EQ(recorder.GetInfo().GetXInfo().GetMax(), 0.0f);
        // It still records.
        EXPECT_EQ(recorder.GetValue().GetValue(0.0f), 0.0f);
        Tick(clock, timers, 50.0);
        EXPECT_EQ(recorder.GetValue().GetValue(0.0f), 7.0f);
    }
}

TEST(CurveRecorderBadInput, AHugePeriodStillHoldsOnePoint)
{
    CManualClock clock;
    CManualTimerProvider timers;
    CCaptureParam param;
    CCurveFromParamOverTime recorder(&param, timers, clock);
    // 10000 ms covers less than one period of INT_MAX ms, yet one point remains, and the period is
    // stored unchanged.
    recorder.SetRefreshTime(std::numeric_limits<int>::max());
    EXPECT_EQ(recorder.GetPointsCount(), 1u);
    EXPECT_EQ(recorder.GetRefreshTime(), std::numeric_limits<int>::max());
}

TEST(CurveRecorderBadInput, ANullParameterMakesADetachedRecorder)
{
    CManualClock clock;
    CManualTimerProvider timers;
    // A null parameter starts detached: no samples, no events, and 0 everywhere.
    CCurveFromParamOverTime recorder(nullptr, timers, clock);
    CEventLog log;
    log.Watch(recorder.GetValueChangedEvent(), 'V');
    Tick(clock, timers, 50.0);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(recorder.GetValue().GetValue(0.0f), 0.0f);
}

TEST(CurveRecorderLifetime, DestroyingTheRecorderRemovesItsTimer)
{
    CManualClock clock;
    CManualTimerProvider timers;
    CCaptureParam param;
    {
        CCurveFromParamOverTime recorder(&param, timers, clock);
        // Changing the period must not leave a second timer, and leaving the scope must remove the
        // one there is.
        recorder.SetRefreshTime(20);
        EXPECT_EQ(timers.GetTimerCount(), 1);
    }
    EXPECT_EQ(timers.GetTimerCount(), 0);
}

// A surface recorder over a curve f(x) = 2x whose axes are "frequency" (x) and "level" (y, default
// -3); the recorder's value-changed event logs V.
class SurfaceRecorderFixture : public ::testing::Test
{
protected:
    SurfaceRecorderFixture()
    {
        // f(x) = 2x, so x = 1 gives 2. The curve's x and y axes become the surface's y and z.
        curve.SetValue(CLinearFunction(2.0f));
        curve.GetCurveInfo().SetXInfo(MakeRecordedAxis("frequency", 20.0f, 20000.0f, 1000.0f));
        curve.GetCurveInfo().SetYInfo(MakeRecordedAxis("level", -24.0f, 24.0f, -3.0f));
        recorder = std::make_unique<CCaptureSurfaceFromCurveOverTime>(&curve, timers, clock);
        log.Watch(recorder->GetValueChangedEvent(), 'V');
    }

    float At(float t, float x) const { return recorder->GetValue().GetValue(t, x); }

    CManualClock clock;
    CManualTimerProvider timers;
    CCaptureCurve curve;
    std::unique_ptr<CCaptureSurfaceFromCurveOverTime> recorder;
    CEventLog log;
};

// Time runs along x over 10 s, and 100 ms periods give 10000 / 100 = 100 points.
TEST_F(SurfaceRecorderFixture, ANewRecorderShowsTenSecondsOfTheCurveEvery100Ms)
{
    const IConstSurfaceInfo& info = recorder->GetInfo();
    EXPECT_STREQ(info.GetXAxisInfo().GetName(), "time");
    EXPECT_FLOAT_EQ(info.GetXAxisInfo().GetMin(), -10.0f);
    EXPECT_STREQ(info.GetYAxisInfo().GetName(), "frequency");
    EXPECT_STREQ(info.GetZAxisInfo().GetName(), "level");
    EXPECT_EQ(recorder->GetRefreshTime(), 100);
    EXPECT_EQ(recorder->GetPointsCount(), 100u);
    EXPECT_FALSE(recorder->IsCaptured());
    // Nothing recorded yet: the curve's y default everywhere.
    EXPECT_EQ(At(0.0f, 5.0f), -3.0f);
}

TEST_F(SurfaceRecorderFixture, EachTickRecordsItsOwnCopyOfTheCurve)
{
    // Each tick keeps its own copy of the function, so two ticks leave two more live copies. At x
    // = 1 the samples are 2, then 4. 50 ms back reads 3, and 100 ms back, at the oldest sample,
    // reads the y default -3.
    const int aliveBefore = CLinearFunction::s_alive;
    Tick(clock, timers, 100.0);
    curve.SetValue(CLinearFunction(4.0f));
    Tick(clock, timers, 100.0);
    EXPECT_EQ(log.Take(), "VV");
    EXPECT_EQ(CLinearFunction::s_alive, aliveBefore + 2);
    EXPECT_EQ(At(0.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(At(-0.05f, 1.0f), 3.0f);
    EXPECT_EQ(At(-0.1f, 1.0f), -3.0f);
}

TEST_F(SurfaceRecorderFixture, AttachingAndSizingNotifyOnceEach)
{
    CCaptureCurve other;
    // Attaching, resizing and detaching each raise V once. The new curve's empty axis name becomes
    // the z name, and 2000 / 100 gives 20 points.
    recorder->SetCurve(&other);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_STREQ(recorder->GetInfo().GetZAxisInfo().GetName(), "");
    recorder->SetDuration(2000.0f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(recorder->GetPointsCount(), 20u);
    recorder->Disconnect();
    EXPECT_EQ(log.Take(), "V");
    Tick(clock, timers, 100.0);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(At(0.0f, 1.0f), 0.0f);
}

TEST_F(SurfaceRecorderFixture, ANullCurveDetachesWithOneNotification)
{
    // Null detaches with one V; after that, ticks record nothing and the surface reads 0.
    recorder->SetCurve(nullptr);
    EXPECT_EQ(log.Take(), "V");
    Tick(clock, timers, 100.0);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(At(0.0f, 1.0f), 0.0f);
}

TEST_F(SurfaceRecorderFixture, SizingDestroysTheRecordedCurves)
{
    const int aliveBefore = CLinearFunction::s_alive;
    for (int i = 0; i < 3; ++i)
    {
        Tick(clock, timers, 100.0);
    }
    EXPECT_EQ(CLinearFunction::s_alive, aliveBefore + 3);
    // The new period of 50 ms resizes the ring and destroys every recorded copy, so the live count
    // drops back.
    recorder->SetRefreshTime(50);
    EXPECT_EQ(CLinearFunction::s_alive, aliveBefore);
}

} // namespace
