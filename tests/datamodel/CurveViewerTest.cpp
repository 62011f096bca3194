// Tests of the curve viewer: mapping a curve to positions and relaying changes of curve and axes.
#include "CurveTestSupport.h"
#include "datamodel/controls/CCurveViewer.h"
#include "datamodel/curves/CCaptureCurve.h"

#include <gtest/gtest.h>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using CurveTestSupport::CLinearFunction;
using Zindel::DataModel::Controls::CCurveViewer;

// A real axis with no name or unit over min..max, whose eighth argument is min.
CParamInfo MakeAxis(float min, float max)
{
    return CParamInfo(ParamKind::kReal, "", "", "", nullptr, min, max, min, true);
}

// A viewer over an identity curve with both axes 0..1; its events log C changed, G configuration
// changed, Z zoom, B and E capture.
class CurveViewerFixture : public ::testing::Test
{
protected:
    CurveViewerFixture()
    {
        curve.GetCurveInfo().SetXInfo(MakeAxis(0.0f, 1.0f));
        curve.GetCurveInfo().SetYInfo(MakeAxis(0.0f, 1.0f));
        // The axes were set before these watches, so their configuration changes are not logged.
        log.Watch(viewer.GetChangedEvent(), 'C');
        log.Watch(viewer.GetConfigChangedEvent(), 'G');
        log.Watch(viewer.GetZoomChangedEvent(), 'Z');
        log.Watch(viewer.GetBeginCaptureEvent(), 'B');
        log.Watch(viewer.GetEndCaptureEvent(), 'E');
    }

    CCaptureCurve curve;
    // Initialized after curve, which it points at, and destroyed before it.
    CCurveViewer viewer{&curve};
    CEventLog log;
};

TEST_F(CurveViewerFixture, MapsTheCurveThroughBothAxes)
{
    EXPECT_FLOAT_EQ(viewer.GetValuePosition(true, 0.25f), 0.25f);

    // With the Y axis at 0..0.5, the value 0.25 lies at 0.25 / 0.5 = 0.5; at x 0.75 the value
    // gives 1.5, which is clamped to 1 when the first argument is true and left at 1.5 when it is
    // false.
    curve.GetCurveInfo().SetYInfo(MakeAxis(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(viewer.GetValuePosition(false, 0.25f), 0.5f);
    EXPECT_EQ(viewer.GetValuePosition(true, 0.75f), 1.0f);
    EXPECT_FLOAT_EQ(viewer.GetValuePosition(false, 0.75f), 1.5f);
}

TEST_F(CurveViewerFixture, EvaluatesTheCurveInAxisUnits)
{
    curve.GetCurveInfo().SetXInfo(MakeAxis(20.0f, 20000.0f));
    curve.GetCurveInfo().SetYInfo(MakeAxis(-24.0f, 24.0f));
    viewer.GetXConfig().SetLogScale(true);
    // The X axis is logarithmic, so position 0.5 is the geometric middle √(20 × 20000) ≈ 632.456
    // Hz, where 0.001x gives 0.632456; each value v then sits at (v + 24) / 48 on the -24..24 Y
    // axis.
    curve.SetValue(CLinearFunction(0.001f)); // 20 Hz gives 0.02, 20 kHz gives 20
    EXPECT_NEAR(viewer.GetValuePosition(true, 0.0f), (0.02f + 24.0f) / 48.0f, 1e-5f);
    EXPECT_NEAR(viewer.GetValuePosition(true, 0.5f), (0.632456f + 24.0f) / 48.0f, 1e-5f);
    EXPECT_NEAR(viewer.GetValuePosition(true, 1.0f), 44.0f / 48.0f, 1e-5f);
}

TEST_F(CurveViewerFixture, ANewFunctionNotifiesChangedOnly)
{
    curve.SetValue(CLinearFunction(2.0f));
    EXPECT_EQ(log.Take(), "C");
}

TEST_F(CurveViewerFixture, ConfigurationChangesNotifyConfigurationThenChanged)
{
    viewer.SetVertical(true);
    // The second call changes nothing and logs nothing.
    viewer.SetVertical(true);
    EXPECT_TRUE(viewer.IsVertical());
    EXPECT_EQ(log.Take(), "GC");

    viewer.GetYConfig().SetReverse(true);
    EXPECT_EQ(log.Take(), "GC");
    // Zoom logs Z before the G and C that any configuration change brings; replacing the curve's X
    // info counts as a configuration change too.
    viewer.GetXConfig().SetZoom(2.0f);
    EXPECT_EQ(log.Take(), "ZGC");
    curve.GetCurveInfo().SetXInfo(MakeAxis(0.0f, 2.0f));
    EXPECT_EQ(log.Take(), "GC");
}

TEST_F(CurveViewerFixture, RelaysTheCurvesGesture)
{
    curve.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    curve.EndCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ(log.Take(), "BE");
}

TEST_F(CurveViewerFixture, ConnectMovesToAnotherCurveAndItsAxes)
{
    CCaptureCurve other;
    other.GetCurveInfo().SetXInfo(MakeAxis(0.0f, 10.0f));
    other.GetCurveInfo().SetYInfo(MakeAxis(0.0f, 20.0f));
    other.SetValue(CLinearFunction(2.0f));

    // After connecting, the X configuration uses other's X info itself; position 0.5 is x = 5 on
    // 0..10, where 2x gives 10, half of the 0..20 Y axis.
    viewer.Connect(&other);
    EXPECT_EQ(viewer.GetCurve(), &other);
    EXPECT_EQ(&viewer.GetXConfig().GetParamInfo(), &other.GetConstInfo().GetConstXInfo());
    EXPECT_FLOAT_EQ(viewer.GetValuePosition(true, 0.5f), 0.5f);
    // Drops the events the connection logged.
    log.Take();

    curve.SetValue(CLinearFunction(3.0f));
    curve.BeginCapture();
    EXPECT_EQ(log.Take(), "");
    other.SetValue(CLinearFunction(1.0f));
    EXPECT_EQ(log.Take(), "C");

    // A null curve leaves the viewer on other; reconnecting to the fixture's curve keeps the
    // viewer, which outlives other, off an object about to go.
    viewer.Connect(nullptr);
    EXPECT_EQ(viewer.GetCurve(), &other);
    viewer.Connect(&curve);
}

TEST(CurveViewer, WithoutACurveMapsEverythingToZero)
{
    CCaptureCurve curve;
    CCurveViewer viewer(nullptr);
    EXPECT_EQ(viewer.GetCurve(), nullptr);
    EXPECT_FALSE(viewer.IsCaptured());
    // With no curve, every position is 0.
    EXPECT_EQ(viewer.GetValuePosition(true, 0.5f), 0.0f);

    viewer.Connect(&curve);
    EXPECT_EQ(viewer.GetCurve(), &curve);
}

TEST(CurveViewer, ResetStepsCountsTakesEachAxisKind)
{
    CCaptureCurve curve;
    curve.GetCurveInfo().SetXInfo(CParamInfo(ParamKind::kInteger, "", "", "", nullptr, 0, 7, 0, true));
    CCurveViewer viewer(&curve);
    viewer.GetXConfig().SetStepsCount(3);
    viewer.GetYConfig().SetStepsCount(3);
    // The integer X axis 0..7 holds eight values, hence 8 steps; the real Y axis gets -1, and both
    // replace the 3 set above.
    viewer.ResetStepsCounts();
    EXPECT_EQ(viewer.GetXConfig().GetStepsCount(), 8);
    EXPECT_EQ(viewer.GetYConfig().GetStepsCount(), -1);
}

} // namespace
