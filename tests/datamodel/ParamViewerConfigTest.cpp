// Tests of the viewer configuration: mapping values to positions and back, steps, zoom and events.
#include "ParamTestSupport.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "datamodel/objects/CParamInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace Zindel::DataModel::Objects;
using ParamTestSupport::CListener;
using Zindel::DataModel::Controls::CParamViewerConfig;

// Only kind and range vary between viewer tests. Name "p", empty unit and comment, no converter
// and the final true are shared by all.
CParamInfo MakeInfo(int kind, float min, float max, float defaultValue = 0.0f)
{
    return CParamInfo(kind, "p", "", "", nullptr, min, max, defaultValue, true);
}

// A configuration whose events append a letter to a log: R reverse, Z zoom, P zoom position, C changed,
// D description replaced.
class ViewerConfigFixture : public ::testing::Test
{
protected:
    // info is declared before config, so it is built first and config binds to the member, not to
    // the moved-from parameter. The listeners are initialised before this body runs, so the
    // Connect calls reach live objects. Being declared after config, they are destroyed before it.
    explicit ViewerConfigFixture(CParamInfo info = MakeInfo(ParamKind::kReal, 0.0f, 100.0f))
        : info(std::move(info)), config(this->info)
    {
        config.GetReverseChangedEvent().Connect(m_reverse);
        config.GetZoomChangedEvent().Connect(m_zoom);
        config.GetZoomPositionChangedEvent().Connect(m_zoomPosition);
        config.GetChangedEvent().Connect(m_changed);
        config.GetParamInfoReplacedEvent().Connect(m_replaced);
    }

    // config observes this description, so a change made through its setters shows up as C in the
    // log.
    CParamInfo info;
    CParamViewerConfig config;
    std::string log;

private:
    CListener m_reverse{[this] { log += 'R'; }};
    CListener m_zoom{[this] { log += 'Z'; }};
    CListener m_zoomPosition{[this] { log += 'P'; }};
    CListener m_changed{[this] { log += 'C'; }};
    CListener m_replaced{[this] { log += 'D'; }};
};

TEST(ParamViewerConfig, LogScaleMapsTheMiddlePositionToTheGeometricMeanAndBack)
{
    // The middle of a log scale is the geometric mean of its ends: sqrt(20 × 16000) = sqrt(320000)
    // ≈ 565.685, and that value maps back to 0.5.
    const CParamInfo info = MakeInfo(ParamKind::kReal, 20.0f, 16000.0f);
    CParamViewerConfig config(info);
    config.SetLogScale(true);

    EXPECT_NEAR(config.PositionToValue(0.5f), 565.685f, 0.01f);
    EXPECT_NEAR(config.ValueToPosition(true, 565.7f), 0.5f, 1e-5f);
    EXPECT_NEAR(config.PositionToValue(0.0f), 20.0f, 1e-3f);
    EXPECT_NEAR(config.PositionToValue(1.0f), 16000.0f, 0.1f);
}

TEST(ParamViewerConfig, ValuesBelowALogRangeClampToTheStart)
{
    // Zero and negatives have no logarithm, so with clamping they land on the start; a value far
    // above the range clamps to the end.
    const CParamInfo info = MakeInfo(ParamKind::kReal, 20.0f, 16000.0f);
    CParamViewerConfig config(info);
    config.SetLogScale(true);
    for (const float value : {0.0f, -5.0f})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(config.ValueToPosition(true, value), 0.0f);
    }
    EXPECT_EQ(config.ValueToPosition(true, 1e9f), 1.0f);
}

TEST(ParamViewerConfig, PositionsSurviveARoundTripThroughValues)
{
    struct SCase
    {
        const char* name;
        int kind;
        float min, max;
        bool log, reverse;
        EParamValueCurve curve;
    };
    // Each kind of mapping, reversed or not and with a curve on top, must invert itself to within
    // 2e-4.
    const SCase cases[] = {
        {"linear", ParamKind::kReal, -24.0f, 24.0f, false, false, kCurveLinear},
        {"reversed", ParamKind::kReal, -24.0f, 24.0f, false, true, kCurveLinear},
        {"log", ParamKind::kReal, 20.0f, 16000.0f, true, false, kCurveLinear},
        {"log reversed", ParamKind::kReal, 20.0f, 16000.0f, true, true, kCurveLinear},
        {"square root", ParamKind::kReal, 0.0f, 10.0f, false, false, kCurveSquareRoot},
        {"exp2 reversed", ParamKind::kReal, 0.0f, 1.0f, false, true, kCurveExp2},
        {"log3 on a log scale", ParamKind::kReal, 0.1f, 10.0f, true, false, kCurveLog3},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CParamInfo info = MakeInfo(c.kind, c.min, c.max);
        CParamViewerConfig config(info);
        config.SetLogScale(c.log);
        config.SetReverse(c.reverse);
        config.SetResponseCurve(c.curve);
        // Steps of 0.125 are exact in float, so the loop reaches 1.0 itself and checks nine
        // positions. The way back is taken without clamping.
        for (float position = 0.0f; position <= 1.0f; position += 0.125f)
        {
            SCOPED_TRACE(position);
            EXPECT_NEAR(config.ValueToPosition(false, config.PositionToValue(position)), position, 2e-4f);
        }
    }
}

TEST(ParamViewerConfig, ResponseCurveBendsTheMapping)
{
    const CParamInfo info = MakeInfo(ParamKind::kReal, 0.0f, 1.0f);
    CParamViewerConfig config(info);
    // Position 0.25 gives sqrt(0.25) = 0.5, and 0.5 maps back to 0.25. Clearing both response
    // functions brings back a straight line.
    config.SetResponseCurve(kCurveSquareRoot);
    EXPECT_NEAR(config.PositionToValue(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(config.ValueToPosition(true, 0.5f), 0.25f, 1e-6f);

    config.SetResponseFunctions(nullptr, nullptr);
    EXPECT_NEAR(config.PositionToValue(0.25f), 0.25f, 1e-6f);
}

TEST(ParamViewerConfig, StepsCountsAreLimitedByTheKind)
{
    struct SCase
    {
        const char* name;
        int kind;
        float min, max;
        int requested;
        int expected;
    };
    // An integer range 0..10 holds 11 values, so a request of 100 or a negative one gives 11.
    // Boolean and two-state always have 2. A real range takes any positive count, turns 0 into 1
    // and any negative into -1, meaning continuous. An unknown kind stays continuous, and an
    // integer range of 1e30 saturates at INT_MAX.
    const SCase cases[] = {
        {"integer above its range", ParamKind::kInteger, 0.0f, 10.0f, 100, 11},
        {"integer negative", ParamKind::kInteger, 0.0f, 10.0f, -5, 11},
        {"integer within", ParamKind::kInteger, 0.0f, 10.0f, 4, 4},
        {"boolean", ParamKind::kBoolean, 0.0f, 1.0f, 7, 2},
        {"two-state", ParamKind::kTwoState, 0.0f, 1.0f, -1, 2},
        {"real zero", ParamKind::kReal, 0.0f, 10.0f, 0, 1},
        {"real any", ParamKind::kReal, 0.0f, 10.0f, 1000, 1000},
        {"real negative", ParamKind::kReal, 0.0f, 10.0f, -7, -1},
        {"unknown kind stays continuous", 7, 0.0f, 10.0f, 5, -1},
        {"integer huge range saturates", ParamKind::kInteger, 0.0f, 1e30f, -1, 2147483647},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CParamInfo info = MakeInfo(c.kind, c.min, c.max);
        CParamViewerConfig config(info);
        config.SetStepsCount(c.requested);
        EXPECT_EQ(config.GetStepsCount(), c.expected);
    }
}

TEST(ParamViewerConfig, NewConfigurationTakesTheKindsNaturalSteps)
{
    // The natural count is the number of values, max - min + 1 = 4 for 1..4. Reals start
    // continuous at -1.
    const CParamInfo integer = MakeInfo(ParamKind::kInteger, 1.0f, 4.0f);
    const CParamInfo boolean = MakeInfo(ParamKind::kBoolean, 0.0f, 1.0f);
    const CParamInfo real = MakeInfo(ParamKind::kReal, 0.0f, 1.0f);
    EXPECT_EQ(CParamViewerConfig(integer).GetStepsCount(), 4);
    EXPECT_EQ(CParamViewerConfig(boolean).GetStepsCount(), 2);
    EXPECT_EQ(CParamViewerConfig(real).GetStepsCount(), -1);
}

TEST(ParamViewerConfig, OneStepMapsEveryPositionToTheMinimum)
{
    const CParamInfo info = MakeInfo(ParamKind::kReal, 3.0f, 10.0f);
    CParamViewerConfig config(info);
    // A single step leaves one value, the minimum, for every position.
    config.SetStepsCount(0);
    for (const float position : {0.0f, 0.5f, 1.0f})
    {
        EXPECT_EQ(config.PositionToValue(position), 3.0f);
    }
}

TEST(ParamViewerConfig, StepsQuantiseBothDirections)
{
    const CParamInfo info = MakeInfo(ParamKind::kReal, 0.0f, 10.0f);
    CParamViewerConfig config(info);
    // Five steps over 0..10 give 0, 2.5, 5, 7.5 and 10. Position 0.3 is value 3 and snaps to 2.5;
    // 0.4 is 4 and snaps to 5. Value 6 snaps to 5, which is position 0.5.
    config.SetStepsCount(5);
    EXPECT_FLOAT_EQ(config.PositionToValue(0.3f), 2.5f);
    EXPECT_FLOAT_EQ(config.PositionToValue(0.4f), 5.0f);
    EXPECT_FLOAT_EQ(config.ValueToPosition(true, 6.0f), 0.5f);
}

TEST(ParamViewerConfig, ValuesSnapByKind)
{
    struct SCase
    {
        const char* name;
        int kind;
        float min, max;
        bool reverse;
        float position;
        float expected;
    };
    // Booleans and two-state split at the middle, and reversing turns 0.3 into 0.7 and so into 1.
    // Integers go to the nearest value: 3.4 to 3 and -6.6 to -7. Reals keep 3.4.
    const SCase cases[] = {
        {"boolean low", ParamKind::kBoolean, 0.0f, 1.0f, false, 0.3f, 0.0f},
        {"boolean high", ParamKind::kBoolean, 0.0f, 1.0f, false, 0.7f, 1.0f},
        {"boolean reversed", ParamKind::kBoolean, 0.0f, 1.0f, true, 0.3f, 1.0f},
        {"two-state high", ParamKind::kTwoState, 0.0f, 1.0f, false, 0.9f, 1.0f},
        {"integer rounds", ParamKind::kInteger, 0.0f, 10.0f, false, 0.34f, 3.0f},
        {"integer below zero rounds away", ParamKind::kInteger, -10.0f, 0.0f, false, 0.34f, -7.0f},
        {"real stays", ParamKind::kReal, 0.0f, 10.0f, false, 0.34f, 3.4f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CParamInfo info = MakeInfo(c.kind, c.min, c.max);
        CParamViewerConfig config(info);
        config.SetReverse(c.reverse);
        EXPECT_FLOAT_EQ(config.PositionToValue(c.position), c.expected);
    }
}

TEST(ParamViewerConfig, ZoomShowsAWindowOfTheRange)
{
    const CParamInfo info = MakeInfo(ParamKind::kReal, 0.0f, 100.0f);
    CParamViewerConfig config(info);
    // Zoom 2 shows a window 50 wide, and zoom position 0.5 sets it to 25..75. Unclamped, value 0
    // maps to (0 - 25) / 50 = -0.5 and 50 maps to 0.5.
    config.SetZoom(2.0f);
    config.SetZoomPosition(0.5f);

    EXPECT_FLOAT_EQ(config.PositionToValue(0.0f), 25.0f);
    EXPECT_FLOAT_EQ(config.PositionToValue(1.0f), 75.0f);
    EXPECT_EQ(config.ValueToPosition(true, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(config.ValueToPosition(false, 0.0f), -0.5f);
    EXPECT_FLOAT_EQ(config.ValueToPosition(false, 50.0f), 0.5f);
}

TEST(ParamViewerConfig, StepsGrowWithTheZoomUnlessFixed)
{
    const CParamInfo info = MakeInfo(ParamKind::kInteger, 0.0f, 10.0f);
    CParamViewerConfig config(info);
    // With fixed steps, zoom keeps 11 steps and shows (11 - 1) / 2 + 1 = 6. Unfixed, the count
    // grows to (11 - 1) × 2 + 1 = 21, with 11 visible.
    config.SetZoom(2.0f);
    EXPECT_EQ(config.GetStepsCount(), 11);
    EXPECT_FLOAT_EQ(config.GetVisibleStepsCount(), 6.0f);

    config.SetFixedSteps(false);
    EXPECT_EQ(config.GetStepsCount(), 21);
    EXPECT_FLOAT_EQ(config.GetVisibleStepsCount(), 11.0f);

    const CParamInfo real = MakeInfo(ParamKind::kReal, 0.0f, 1.0f);
    CParamViewerConfig continuous(real);
    continuous.SetFixedSteps(false);
    continuous.SetZoom(2.0f);
    // A continuous count stays below zero once zoomed, and its visible count stays -1.
    EXPECT_EQ(continuous.GetStepsCount(), -3);
    EXPECT_EQ(continuous.GetVisibleStepsCount(), -1.0f);
}

TEST(ParamViewerConfig, SpanOfZeroMapsEverythingToTheStart)
{
    // A zero span maps every value to 0 and every position to the minimum. A log scale that starts
    // at 0 maps values and positions to 0 as well.
    const CParamInfo info = MakeInfo(ParamKind::kReal, 4.0f, 4.0f);
    CParamViewerConfig config(info);
    EXPECT_EQ(config.ValueToPosition(false, 9.0f), 0.0f);
    EXPECT_EQ(config.PositionToValue(0.8f), 4.0f);

    const CParamInfo fromZero = MakeInfo(ParamKind::kReal, 0.0f, 10.0f);
    CParamViewerConfig log(fromZero);
    log.SetLogScale(true);
    EXPECT_EQ(log.ValueToPosition(false, 5.0f), 0.0f);
    EXPECT_EQ(log.PositionToValue(0.5f), 0.0f);
}

TEST(ParamViewerConfig, StartEndAndDefaultPositionsFollowTheDirection)
{
    // Default 2.5 in 0..10 sits at 0.25. Reversing keeps start 0 and end 1, but moves the default
    // to 0.75 and the minimum to 1.
    const CParamInfo info = MakeInfo(ParamKind::kReal, 0.0f, 10.0f, 2.5f);
    CParamViewerConfig config(info);
    EXPECT_EQ(config.GetStartPosition(true), 0.0f);
    EXPECT_EQ(config.GetEndPosition(true), 1.0f);
    EXPECT_FLOAT_EQ(config.GetDefaultPosition(true), 0.25f);

    config.SetReverse(true);
    EXPECT_EQ(config.GetStartPosition(true), 0.0f);
    EXPECT_EQ(config.GetEndPosition(true), 1.0f);
    EXPECT_FLOAT_EQ(config.GetDefaultPosition(true), 0.75f);
    EXPECT_FLOAT_EQ(config.ValueToPosition(true, 0.0f), 1.0f);
}

TEST_F(ViewerConfigFixture, SettersNotifyTheirOwnEventThenChangedOnlyOnAChange)
{
    // Only the first call changes anything, so the log shows its own event R and then C once.
    config.SetReverse(true);
    config.SetReverse(true);
    EXPECT_EQ(log, "RC");

    log.clear();
    config.SetZoom(0.5f); // below 1 while at 1: stores 1 and still notifies
    EXPECT_EQ(config.GetZoom(), 1.0f);
    // 1 is already stored and NaN is ignored, so neither call adds to the log.
    config.SetZoom(1.0f);
    config.SetZoom(std::nanf(""));
    EXPECT_EQ(log, "ZC");

    log.clear();
    // The zoom position is not clamped to 0..1: 2 is stored as given, and repeating it adds
    // nothing.
    config.SetZoomPosition(2.0f);
    config.SetZoomPosition(2.0f);
    EXPECT_EQ(config.GetZoomPosition(), 2.0f);
    EXPECT_EQ(log, "PC");

    log.clear();
    config.SetLogScale(false);
    config.SetFixedSteps(true);
    config.SetStepsCount(-4); // stays continuous
    EXPECT_EQ(log, "");
    // The curve and step-count setters have no events of their own; each change adds only C.
    config.SetResponseCurve(kCurveLinear);
    config.SetStepsCount(3);
    EXPECT_EQ(log, "CC");
}

TEST_F(ViewerConfigFixture, FollowsItsDescriptionAndMovesToANewOne)
{
    // A new maximum on the observed description raises only C, and 0.5 now maps to 100.
    info.SetMax(200.0f);
    EXPECT_EQ(log, "C");
    EXPECT_FLOAT_EQ(config.PositionToValue(0.5f), 100.0f);

    log.clear();
    CParamInfo other = MakeInfo(ParamKind::kInteger, 0.0f, 4.0f);
    // C for the change, then D for the replacement. config keeps a reference, not a copy, and
    // takes the natural count of the new kind: 5 for 0..4.
    config.SetParamInfo(other);
    EXPECT_EQ(log, "CD");
    EXPECT_EQ(&config.GetParamInfo(), &other);
    EXPECT_EQ(config.GetStepsCount(), 5);

    log.clear();
    // The old description is no longer observed. The new one is, and its smaller range brings the
    // count to 3.
    info.SetMax(300.0f);
    EXPECT_EQ(log, "");
    other.SetMax(2.0f);
    EXPECT_EQ(log, "C");
    EXPECT_EQ(config.GetStepsCount(), 3);

    // Binds config back to the fixture's info before other is destroyed at the end of this body,
    // so config never refers to a destroyed description.
    config.SetParamInfo(info);
}

TEST_F(ViewerConfigFixture, ResetStepsTakesBackTheNaturalCount)
{
    // Through the observed description, the natural count becomes 10 for 0..9. The explicit 4
    // overrides it until ResetStepsCount, which raises C.
    info.SetKind(ParamKind::kInteger);
    info.SetMax(9.0f);
    config.SetStepsCount(4);
    log.clear();
    config.ResetStepsCount();
    EXPECT_EQ(config.GetStepsCount(), 10);
    EXPECT_EQ(log, "C");
}

} // namespace
