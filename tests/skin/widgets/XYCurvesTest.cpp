// Tests of the XY curves graph: where the samples of x(t) and y(t) land, how they are drawn, and when the
// drawer asks for a redraw.
#include "skin/widgets/CXYCurvesGraphics.h"

#include "ColorGraphTestSupport.h"
#include "support/DrawerTestSupport.h"
#include "support/Listener.h"

#include "datamodel/curves/CCaptureCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Zindel;
using namespace ZindelTesting;
using namespace ZindelTesting::Graphs;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using DataModel::GUIWidgets::CXYCurvesViewer;
using DataModel::Objects::CCaptureCurve;
using Graphics::CColor;

namespace
{

using TXYPoints = std::vector<std::array<float, 2>>;

// Copies the recorded points in their order into plain pairs, so a whole call can be compared with
// an expected list by EXPECT_EQ.
TXYPoints XYPointsOf(const SDrawCall& call)
{
    TXYPoints points;
    for (const Core::C2DFloatPoint& p : call.points)
    {
        points.push_back({p.x, p.y});
    }
    return points;
}

// x(t) = t and y(t) = t, every axis linear over [0, 1], on an 11 x 6 area.
class XYCurvesFixture : public ::testing::Test
{
protected:
    // The 11 x 6 area gives columns 0 to 10 and rows 0 to 5; a value of 0 lands on row 5 and a
    // value of 1 on row 0, so rows count downwards while values count upwards.
    XYCurvesFixture()
    {
        for (CCaptureCurve* curve : {&xCurve, &yCurve})
        {
            curve->GetCurveInfo().SetXInfo(Graphs::Axis(0.0f, 1.0f));
            curve->GetCurveInfo().SetYInfo(Graphs::Axis(0.0f, 1.0f));
        }
        graphics.SetSize(Core::C2DSize(11, 6));
    }
    // The surface is cleared first, so each draw is checked against its own calls only, even when
    // one test draws several times.
    void Draw()
    {
        surface.Clear();
        graphics.Draw(surface, nullptr);
    }

    CCaptureCurve xCurve;
    CCaptureCurve yCurve;
    // A curve a viewer may be moved to; it outlives the widget.
    CCaptureCurve fallback;
    CXYCurvesViewer widget{&xCurve, &yCurve};
    // A reference into the widget; it is declared after the widget, so it is bound only once the
    // widget exists.
    CXYCurvesGraphics& graphics = widget.GetGraphics();
    CRecordingSurface surface;
};

} // namespace

// Style 0 and any unknown style such as 7 draw dots with SetPixels, and style 1 draws one
// DrawPolyline; antialiasing makes the call carry floats. With three positions the middle sample
// is t = 0.5: column 0.5 x 10 = 5 and row 5 - 0.5 x 5 = 2.5, written as 2 without floats.
TEST_F(XYCurvesFixture, TheDiagonalRunsFromBottomLeftToTopRightAsDotsOrACurve)
{
    struct SCase
    {
        const char* name;
        int count, style;
        bool antiAlias;
        const char* call;
        bool floats;
        TXYPoints points;
    } const cases[] = {
        {"two positions give the two ends", 2, 0, false, "SetPixels", false, {{0, 5}, {10, 0}}},
        {"three dots", 3, 0, false, "SetPixels", false, {{0, 5}, {5, 2}, {10, 0}}},
        {"a curve joins them", 3, 1, false, "DrawPolyline", false, {{0, 5}, {5, 2}, {10, 0}}},
        {"floats are not rounded", 3, 1, true, "DrawPolyline", true, {{0, 5}, {5, 2.5f}, {10, 0}}},
        {"float dots", 2, 0, true, "SetPixels", true, {{0, 5}, {10, 0}}},
        {"any other style gives dots", 2, 7, false, "SetPixels", false, {{0, 5}, {10, 0}}},
    };
    // The same graphics serves every case, so each case sets all three of count, style and
    // antialiasing rather than relying on the previous case.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        graphics.SetPositionsCount(c.count);
        graphics.SetGraphStyle(c.style);
        graphics.SetAntiAlias(c.antiAlias);
        Draw();
        const std::vector<SDrawCall> drawn = surface.Calls(c.call);
        // Exactly one call of the expected kind is drawn.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].floats, c.floats);
        EXPECT_EQ(XYPointsOf(drawn[0]), c.points);
    }
}

// The drawing is wrapped in SaveState and RestoreState, with the background made transparent and
// the pen colour and style set before the single polyline; no other call is made.
TEST_F(XYCurvesFixture, DrawsWithItsPenInsideASavedState)
{
    graphics.SetColor(CColor(10, 20, 30));
    graphics.SetPenStyle(2);
    graphics.SetPositionsCount(4);
    graphics.SetGraphStyle(1);
    Draw();
    EXPECT_EQ(surface.Names(),
              (std::vector<std::string>{"SaveState", "SetTransparentBackground", "SetPenColor", "SetPenStyle",
                                        "DrawPolyline", "RestoreState"}));
    const SDrawCall polyline = surface.Calls("DrawPolyline")[0];
    EXPECT_EQ(polyline.penColor, CColor(10, 20, 30));
    EXPECT_EQ(polyline.penStyle, 2);
    EXPECT_EQ(polyline.points.size(), 4u);
    // The transparent background is switched on, recorded as the value 1.
    EXPECT_EQ(surface.Calls("SetTransparentBackground")[0].value, 1);
}

// Fewer than two positions, a count too large to bound, or an empty width or height leave the
// surface without a single call, not even SaveState.
TEST_F(XYCurvesFixture, DegenerateCountsAndSizesDrawNothing)
{
    struct SCase
    {
        const char* name;
        int count, width, height;
    } const cases[] = {
        {"one position", 1, 11, 6},
        {"no position", 0, 11, 6},
        {"a negative count", -5, 11, 6},
        {"2^31 - 1 positions, beyond the bounded point count", 2147483647, 11, 6},
        {"zero width", 10, 0, 6},
        {"zero height", 10, 11, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        graphics.SetPositionsCount(c.count);
        // Every case sets its own size, so the zero sizes of the last two cases do not leak into
        // the earlier ones.
        graphics.SetSize(Core::C2DSize(c.width, c.height));
        Draw();
        EXPECT_TRUE(surface.calls.empty());
    }
}

// On a 1 x 1 area, column 0 and row 0 are the only places, so the samples at t = 0, 0.5 and 1 all
// land on (0, 0) and are still drawn as dots.
TEST_F(XYCurvesFixture, AOnePixelAreaPutsEverySampleOnThatPixel)
{
    graphics.SetSize(Core::C2DSize(1, 1));
    graphics.SetPositionsCount(3);
    Draw();
    EXPECT_EQ(XYPointsOf(surface.Calls("SetPixels").at(0)), (TXYPoints{{0, 0}, {0, 0}, {0, 0}}));
}

// The NaN at t = 0.5 splits the polyline into two runs of two points, t = 0 and 0.25, then t =
// 0.75 and 1. The +inf sample lands one row above the top, on row -1. The -inf sample lands below
// row 5: row 6 as an integer and 6.5 as a float.
TEST_F(XYCurvesFixture, NaNSamplesAreLeftOutAndInfiniteOnesLieJustBeyondTheEdge)
{
    // y(t): +inf at t = 0, NaN at t = 0.5, -inf at t = 1, t elsewhere.
    yCurve.SetValue(CPlainFunction(
        [](float t)
        {
            if (t == 0.0f)
            {
                return std::numeric_limits<float>::infinity();
            }
            if (t == 0.5f)
            {
                return std::numeric_limits<float>::quiet_NaN();
            }
            return t == 1.0f ? -std::numeric_limits<float>::infinity() : t;
        }));
    graphics.SetPositionsCount(5); // t = 0, 0.25, 0.5, 0.75, 1
    graphics.SetGraphStyle(1);
    for (const bool antiAlias : {false, true})
    {
        SCOPED_TRACE(antiAlias ? "floats" : "integers");
        graphics.SetAntiAlias(antiAlias);
        Draw();
        const std::vector<SDrawCall> runs = surface.Calls("DrawPolyline");
        ASSERT_EQ(runs.size(), 2u);
        const float quarterRow = antiAlias ? 3.75f : 4.0f; // 5 - 0.25 x 5, rounded without floats
        const float threeQuarterRow = antiAlias ? 1.25f : 1.0f;
        // Column 0.25 x 10 = 2.5 is kept as a float and written as 3 without floats; likewise
        // column 7.5 becomes 8.
        EXPECT_EQ(XYPointsOf(runs[0]), (TXYPoints{{0, -1}, {antiAlias ? 2.5f : 3.0f, quarterRow}}));
        EXPECT_EQ(XYPointsOf(runs[1]),
                  (TXYPoints{{antiAlias ? 7.5f : 8.0f, threeQuarterRow}, {10, antiAlias ? 6.5f : 6.0f}}));
    }
}

// Only t = 0.5 is a number, which leaves a run of one point; it is drawn as a single SetPixel at
// column 5 and row 2 instead of a polyline.
TEST_F(XYCurvesFixture, AnIsolatedSampleBetweenNaNsIsStillDrawn)
{
    yCurve.SetValue(
        CPlainFunction([](float t) { return t == 0.5f ? 0.5f : std::numeric_limits<float>::quiet_NaN(); }));
    graphics.SetPositionsCount(3);
    graphics.SetGraphStyle(1);
    Draw();
    EXPECT_EQ(surface.Count("DrawPolyline"), 0);
    EXPECT_EQ(XYPointsOf(surface.Calls("SetPixel").at(0)), (TXYPoints{{5, 2}}));
}

TEST_F(XYCurvesFixture, RedrawsOnlyOnChangedValuesAndOnChangesOfEitherCurve)
{
    // Attached before the setters, so it records every redraw request they cause.
    CDrawerEvents events(graphics);
    // Each of these five setters is given the value it already holds, and none of them asks for a
    // redraw.
    graphics.SetColor(CColor());
    graphics.SetPenStyle(0);
    graphics.SetGraphStyle(0);
    graphics.SetAntiAlias(false);
    graphics.SetPositionsCount(1024);
    EXPECT_TRUE(events.redraws.empty());

    // Five changed values give five redraw requests, one per setter.
    graphics.SetColor(CColor(0, 0, 1));
    graphics.SetPenStyle(1);
    graphics.SetGraphStyle(1);
    graphics.SetAntiAlias(true);
    graphics.SetPositionsCount(3);
    EXPECT_EQ(events.redraws.size(), 5u);

    // A new function on the x curve asks for one more redraw, as does a change to the y viewer's
    // step count.
    xCurve.SetValue(CPlainFunction([](float t) { return 1.0f - t; }));
    EXPECT_EQ(events.redraws.size(), 6u);
    widget.GetYViewer().GetXConfig().SetStepsCount(4);
    EXPECT_EQ(events.redraws.size(), 7u);
    // The request covers the whole 11 x 6 area.
    EXPECT_EQ(events.redraws.back(), (TRectangleFields{0, 0, 11, 6}));
}

// One notification comes for each zoom change and one for the size change. The values match (zoom
// - 1) x size: (3 - 1) x 11 = 22 and (2 - 1) x 6 = 6, then (2 - 1) x 10 = 10 once the area is 20 x
// 10.
TEST_F(XYCurvesFixture, ExtraPixelsFollowTheValueAxesZoomAndTheSize)
{
    int notified = 0;
    CListener listener([&] { ++notified; });
    graphics.GetExtraPixelsChangedEvent().Connect(listener);
    widget.GetXViewer().GetYConfig().SetZoom(3.0f);
    widget.GetYViewer().GetYConfig().SetZoom(2.0f);
    EXPECT_EQ(notified, 2);
    EXPECT_FLOAT_EQ(graphics.GetXExtraPixels(), 22.0f);
    EXPECT_FLOAT_EQ(graphics.GetYExtraPixels(), 6.0f);
    graphics.SetSize(Core::C2DSize(20, 10));
    EXPECT_EQ(notified, 3);
    EXPECT_FLOAT_EQ(graphics.GetYExtraPixels(), 10.0f);
    // The listener is a local, so it leaves the event before it is destroyed.
    graphics.GetExtraPixelsChangedEvent().Disconnect(listener);
}

// The fallback gets the fixture's [0, 1] axes and y(t) = 0, so after the move both samples land on
// row 5, at columns 0 and 10.
TEST_F(XYCurvesFixture, AViewerMovedToAnotherCurveDrawsThatCurve)
{
    fallback.GetCurveInfo().SetXInfo(Graphs::Axis(0.0f, 1.0f));
    fallback.GetCurveInfo().SetYInfo(Graphs::Axis(0.0f, 1.0f));
    fallback.SetValue(CPlainFunction([](float) { return 0.0f; }));
    CDrawerEvents events(graphics);
    // Moving the y viewer to another curve asks for a redraw by itself, before any value is set.
    widget.GetYViewer().Connect(&fallback);
    EXPECT_FALSE(events.redraws.empty());
    graphics.SetPositionsCount(2);
    Draw();
    EXPECT_EQ(XYPointsOf(surface.Calls("SetPixels").at(0)), (TXYPoints{{0, 5}, {10, 5}}));
    // The curves graph is not sensitive to the mouse.
    EXPECT_FALSE(widget.IsMouseSensitive());
}
