// Tests of the surface viewer: mapping a surface to positions and relaying changes of surface and axes.
#include "CurveTestSupport.h"
#include "datamodel/controls/CSurfaceViewer.h"
#include "datamodel/surfaces/CCaptureSurface.h"
#include "math/functions/TBinaryFunction.h"

#include <gtest/gtest.h>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using Zindel::DataModel::Controls::CSurfaceViewer;
using CProduct = Zindel::Math::TBinaryFunction<&Zindel::Math::FunctionsLibrary::Product>;

// Builds a real-valued axis running from min to max whose default value is min; the three text
// fields are left empty.
CParamInfo MakeSurfaceAxis(float min, float max)
{
    return CParamInfo(ParamKind::kReal, "", "", "", nullptr, min, max, min, true);
}

// A viewer over f(x, y) = x y with x in 2..4, y in 10..20 and z in 0..100; its events log C changed,
// G configuration changed, Z zoom, B and E capture.
class SurfaceViewerFixture : public ::testing::Test
{
protected:
    SurfaceViewerFixture()
    {
        surface.SetValue(CProduct());
        surface.GetSurfaceInfo().SetXAxisInfo(MakeSurfaceAxis(2.0f, 4.0f));
        surface.GetSurfaceInfo().SetYAxisInfo(MakeSurfaceAxis(10.0f, 20.0f));
        surface.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceAxis(0.0f, 100.0f));
        log.Watch(viewer.GetChangedEvent(), 'C');
        log.Watch(viewer.GetConfigChangedEvent(), 'G');
        log.Watch(viewer.GetZoomChangedEvent(), 'Z');
        log.Watch(viewer.GetBeginCaptureEvent(), 'B');
        log.Watch(viewer.GetEndCaptureEvent(), 'E');
    }

    // Declared before the viewer, so the surface is built before the viewer takes its address and
    // is destroyed after it.
    CCaptureSurface surface;
    CSurfaceViewer viewer{&surface};
    CEventLog log;
};

TEST_F(SurfaceViewerFixture, CornerPositionsEvaluateTheSurfaceAtTheCornersOfTheRanges)
{
    // The surface is f(x, y) = x y. At (0, 0) we get x = 2 and y = 10, so 20 on the 0..100 z axis
    // gives 0.2. At (1, 1) we get 4 · 20 = 80, giving 0.8. At (1, 0) we get 4 · 10 = 40, giving
    // 0.4.
    EXPECT_FLOAT_EQ(viewer.GetZPosition(true, 0.0f, 0.0f), 0.2f);
    EXPECT_FLOAT_EQ(viewer.GetZPosition(true, 1.0f, 1.0f), 0.8f);
    EXPECT_FLOAT_EQ(viewer.GetZPosition(true, 1.0f, 0.0f), 0.4f);
    // The middle of both ranges is x = 3 and y = 15, so 45 out of 100 gives 0.45.
    EXPECT_FLOAT_EQ(viewer.GetZPosition(true, 0.5f, 0.5f), 0.45f);
}

TEST_F(SurfaceViewerFixture, ClampingKeepsThePositionWithinTheZAxis)
{
    // Narrowing z to 0..50 pushes the product at (1, 1), which is 80, past the top of the axis.
    surface.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceAxis(0.0f, 50.0f));
    // With clamping on, the result is exactly 1, so an exact comparison is used.
    EXPECT_EQ(viewer.GetZPosition(true, 1.0f, 1.0f), 1.0f);
    // With clamping off, 80 / 50 gives 1.6.
    EXPECT_FLOAT_EQ(viewer.GetZPosition(false, 1.0f, 1.0f), 1.6f);
}

TEST_F(SurfaceViewerFixture, ANewFunctionNotifiesChangedOnly)
{
    // Replacing the function leaves the axes alone, so only the changed event fires and the
    // configuration event does not.
    surface.SetValue(CProduct());
    EXPECT_EQ(log.Take(), "C");
}

TEST_F(SurfaceViewerFixture, AConfigurationChangeNotifiesConfigurationChangedThenChanged)
{
    // Each configuration change is relayed as configuration changed first, then changed.
    viewer.GetYConfig().SetReverse(true);
    EXPECT_EQ(log.Take(), "GC");
    // A zoom change adds its own event, which comes before the other two.
    viewer.GetZConfig().SetZoom(2.0f);
    EXPECT_EQ(log.Take(), "ZGC");
    // An axis description of the surface reaches its configuration.
    surface.GetSurfaceInfo().SetXAxisInfo(MakeSurfaceAxis(0.0f, 1.0f));
    EXPECT_EQ(log.Take(), "GC");
}

TEST_F(SurfaceViewerFixture, RelaysTheSurfacesGestures)
{
    // The viewer reports capture while the surface is between its begin and end gestures.
    surface.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    surface.EndCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ(log.Take(), "BE");
}

TEST_F(SurfaceViewerFixture, ANewSurfaceTakesAllListenersAndAxesAlong)
{
    CCaptureSurface other;
    other.GetSurfaceInfo().SetXAxisInfo(MakeSurfaceAxis(0.0f, 1.0f));
    other.GetSurfaceInfo().SetYAxisInfo(MakeSurfaceAxis(0.0f, 1.0f));
    other.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceAxis(0.0f, 1.0f));
    // Connecting moves the viewer's listeners and its three axis configurations over to the other
    // surface.
    viewer.Connect(&other);
    EXPECT_EQ(viewer.GetSurface(), &other);
    // The configuration refers to the new surface's own z axis description, not to a copy of it,
    // so the addresses match.
    EXPECT_EQ(&viewer.GetZConfig().GetParamInfo(), &other.GetInfo().GetZAxisInfo());
    // Discards whatever connecting logged, so that the next check sees only later events.
    log.Take();

    // Changes, gestures and axis edits on the old surface must no longer reach the viewer or its
    // log.
    surface.SetValue(CProduct());
    surface.BeginCapture();
    surface.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceAxis(0.0f, 5.0f));
    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(viewer.IsCaptured());

    // The average of the new surface at (1, 0.5).
    EXPECT_FLOAT_EQ(viewer.GetZPosition(true, 1.0f, 0.5f), 0.75f);
    // A new function on the connected surface notifies changed only, as it did on the fixture's
    // surface.
    other.SetValue(CProduct());
    EXPECT_EQ(log.Take(), "C");
    // Back to the fixture's surface before this one goes.
    viewer.Connect(&surface);
}

TEST(SurfaceViewerWithoutSurface, MapsEverythingToZeroUntilItGetsOne)
{
    CCaptureSurface surface;
    // A viewer may start without a surface. It then reports no surface, a position of 0 and no
    // capture.
    CSurfaceViewer viewer(nullptr);
    EXPECT_EQ(viewer.GetSurface(), nullptr);
    EXPECT_EQ(viewer.GetZPosition(true, 0.5f, 0.5f), 0.0f);
    EXPECT_FALSE(viewer.IsCaptured());
    // Connecting null while already without a surface must be accepted.
    viewer.Connect(nullptr);

    // The z axis set before connecting is picked up when the viewer connects.
    surface.GetSurfaceInfo().SetZAxisInfo(MakeSurfaceAxis(0.0f, 1.0f));
    viewer.Connect(&surface);
    // Axes x and y are 0..0: the average of (0, 0).
    EXPECT_EQ(viewer.GetZPosition(true, 0.5f, 0.5f), 0.0f);
    surface.GetSurfaceInfo().SetXAxisInfo(MakeSurfaceAxis(0.0f, 2.0f));
    // After x becomes 0..2, position 1 maps to x = 2 and position 0 maps to y = 0. Their average
    // is 1, which is the top of the 0..1 z axis.
    EXPECT_FLOAT_EQ(viewer.GetZPosition(true, 1.0f, 0.0f), 1.0f);
}

} // namespace
