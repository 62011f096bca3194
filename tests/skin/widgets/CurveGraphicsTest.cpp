// Tests of the curve graph drawer and widget: sampling, the eight drawing variants, hit tests, redraws,
// extra pixels and curves with values that are not finite.
#include "skin/widgets/CGUICurveViewer.h"

#include "GraphTestSupport.h"
#include "support/DrawerTestSupport.h"
#include "support/FakeLightHost.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Zindel;
using namespace ZindelTesting;
using namespace GraphTestSupport;
using Core::C2DSize;
using DataModel::Controls::CCurveViewer;
using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CGUICurveViewer;

namespace
{

// An infinite float, used both as a curve value and as a sample rate to reach the not-finite
// paths.
constexpr float kInf = std::numeric_limits<float>::infinity();
using ZindelTesting::kNaN;

using TPoints = std::vector<std::pair<float, float>>;

// Turns a recorded call's points into (x, y) pairs, so whole point lists compare with one
// EXPECT_EQ and print readably when they differ.
TPoints PointsOf(const SDrawCall& call)
{
    TPoints points;
    for (const Core::C2DFloatPoint& point : call.points)
    {
        points.emplace_back(point.x, point.y);
    }
    return points;
}

// A drawer over a viewer over a curve whose axes run over 0..1.
struct CCurveGraph
{
    // The members are declared curve, viewer, drawer, so each one exists before the next is built
    // over it, and they are destroyed in the reverse order. The baseline goes to MakeCurve
    // together with the function.
    explicit CCurveGraph(std::function<float(float)> f, float baseline = 0.0f)
        : curve(MakeCurve(std::move(f), baseline)), viewer(curve.get()), drawer(viewer)
    {
    }

    // The size is set again before each draw, so one graph can be drawn at several sizes. Each
    // call records into a new surface, and nullptr is passed as the second argument of Draw.
    CRecordingSurface Draw(int width, int height)
    {
        drawer.SetSize(C2DSize(width, height));
        CRecordingSurface surface;
        drawer.Draw(surface, nullptr);
        return surface;
    }

    std::unique_ptr<DataModel::Objects::CCaptureCurve> curve;
    CCurveViewer viewer;
    CCurveGraphics drawer;
};

float Identity(float p)
{
    return p;
}

// Worked cases. At 200 pixels and rate 2 there are 400 samples 0.5 apart. With 5 positions on 101
// pixels the samples are (101 - 1) / 4 = 25 apart. At rate 0.5 on 100 pixels, 50 samples 2 apart
// end at 98, so a tail line has to reach column 99.
TEST(CurveGraphics, SamplesLieOneStepApartAndATailReachesTheFarEdge)
{
    struct SCase
    {
        const char* name;
        bool vertical;
        int width, height;
        // A value of -1 goes straight to SetStepsCount and stands for a continuous axis. Any other
        // value is the number of discrete positions.
        int positions; // -1 continuous
        float rate;
        // The number of points the single polyline must hold.
        int count;
        // The distance in pixels between neighbouring samples along the sampled axis.
        float step;
        // Whether a separate DrawLine is expected to carry the line from the last sample to the
        // far edge.
        bool tail;
    };
    const SCase cases[] = {
        {"200 pixels at rate 1", false, 200, 50, -1, 1.0f, 200, 1.0f, false},
        {"200 pixels at rate 2", false, 200, 50, -1, 2.0f, 400, 0.5f, false},
        {"5 positions on 101 pixels", false, 101, 50, 5, 1.0f, 5, 25.0f, false},
        {"a discrete axis ignores the rate", false, 101, 50, 5, 0.0f, 5, 25.0f, false},
        {"100 pixels at rate 0.5", false, 100, 50, -1, 0.5f, 50, 2.0f, true},
        {"vertical: 100 rows at rate 0.5", true, 30, 100, -1, 0.5f, 50, 2.0f, true},
        {"vertical: 5 positions on 101 rows", true, 30, 101, 5, 1.0f, 5, 25.0f, false},
    };
    for (const SCase& c : cases)
    {
        for (const bool antiAlias : {false, true})
        {
            // Each case runs twice, once drawing in float coordinates and once in integers. The
            // trace names both the case and the mode.
            SCOPED_TRACE(std::string(c.name) + (antiAlias ? ", float" : ", integer"));
            CCurveGraph graph(Identity);
            graph.viewer.SetVertical(c.vertical);
            graph.viewer.GetXConfig().SetStepsCount(c.positions);
            graph.drawer.SetSampleRate(c.rate);
            graph.drawer.SetAntiAlias(antiAlias);
            const CRecordingSurface surface = graph.Draw(c.width, c.height);

            const std::vector<SDrawCall> lines = surface.Calls("DrawPolyline");
            ASSERT_EQ(1u, lines.size());
            const std::vector<Core::C2DFloatPoint>& points = lines[0].points;
            ASSERT_EQ(static_cast<size_t>(c.count), points.size());
            // The floats flag records whether the surface was driven with float coordinates, and
            // it has to follow the anti-alias setting.
            EXPECT_EQ(antiAlias, lines[0].floats);
            for (int i = 0; i < c.count; ++i)
            {
                const float along = c.vertical ? points[i].y : points[i].x;
                // In integer mode a position is rounded half up: sample 1 at step 0.5 gives
                // trunc(0.5 + 0.5) = 1, and sample 3 gives trunc(2.0) = 2.
                const float expected = antiAlias ? i * c.step : std::trunc(i * c.step + 0.5f);
                ASSERT_EQ(expected, along) << "sample " << i;
            }
            const std::vector<SDrawCall> tails = surface.Calls("DrawLine");
            ASSERT_EQ(c.tail ? 1u : 0u, tails.size());
            if (c.tail)
            {
                // The tail begins exactly where the polyline ends, so there is no gap between
                // them.
                EXPECT_EQ(PointsOf(lines[0]).back(), PointsOf(tails[0]).front()) << "from the last sample";
                const Core::C2DFloatPoint end = tails[0].points.back();
                // The tail ends on the last column, or on the last row when the graph is vertical,
                // which is size - 1.
                EXPECT_EQ((c.vertical ? c.height : c.width) - 1.0f, c.vertical ? end.y : end.x);
            }
        }
    }
}

// Every variant over f(p) = p on 11 x 21 pixels with 3 positions and the baseline at 0.5: the middle
// sample lies on the baseline, so its bar is one pixel.
TEST(CurveGraphics, EachVariantDrawsItsOwnGeometry)
{
    struct SCall
    {
        const char* name;
        TPoints points;
    };
    struct SCase
    {
        const char* name;
        bool antiAlias;
        int graphStyle;
        bool vertical;
        std::vector<SCall> expected;
    };
    // Horizontal cases: the samples sit on columns 0, 5 and 10, and values 0, 0.5 and 1 map to
    // rows 20, 10 and 0. Vertical cases: the samples run down rows 0, 10 and 20, and the value
    // sets the column (0, 5, 10). The bars start at the baseline, which is row 10 or column 5.
    const std::vector<SCase> cases = {
        {"integer curve", false, 0, false, {{"DrawPolyline", {{0, 20}, {5, 10}, {10, 0}}}}},
        {"float curve", true, 0, false, {{"DrawPolyline", {{0, 20}, {5, 10}, {10, 0}}}}},
        {"integer vertical curve", false, 0, true, {{"DrawPolyline", {{0, 0}, {5, 10}, {10, 20}}}}},
        {"float vertical curve", true, 0, true, {{"DrawPolyline", {{0, 0}, {5, 10}, {10, 20}}}}},
        {"integer bars",
         false,
         1,
         false,
         {{"DrawLine", {{0, 10}, {0, 20}}}, {"SetPixel", {{5, 10}}}, {"DrawLine", {{10, 10}, {10, 0}}}}},
        {"float bars",
         true,
         1,
         false,
         {{"DrawLine", {{0, 10}, {0, 20}}}, {"SetPixel", {{5, 10}}}, {"DrawLine", {{10, 10}, {10, 0}}}}},
        {"integer vertical bars",
         false,
         7,
         true,
         {{"DrawLine", {{5, 0}, {0, 0}}}, {"SetPixel", {{5, 10}}}, {"DrawLine", {{5, 20}, {10, 20}}}}},
        {"float vertical bars",
         true,
         1,
         true,
         {{"DrawLine", {{5, 0}, {0, 0}}}, {"SetPixel", {{5, 10}}}, {"DrawLine", {{5, 20}, {10, 20}}}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCurveGraph graph(Identity, 0.5f);
        graph.viewer.GetXConfig().SetStepsCount(3);
        graph.viewer.SetVertical(c.vertical);
        graph.drawer.SetAntiAlias(c.antiAlias);
        graph.drawer.SetGraphStyle(c.graphStyle);
        graph.drawer.SetColor(Graphics::CColor(10, 20, 30));
        graph.drawer.SetPenStyle(2);
        const CRecordingSurface surface = graph.Draw(11, 21);

        // Every variant first emits exactly three setup calls, and its geometry follows them.
        ASSERT_EQ(3 + c.expected.size(), surface.calls.size());
        const std::vector<std::string> names = surface.Names();
        EXPECT_EQ((std::vector<std::string>{"SetTransparentBackground", "SetPenColor", "SetPenStyle"}),
                  std::vector<std::string>(names.begin(), names.begin() + 3));
        // The three setup calls carry a transparent background flag of 1, the colour that was set,
        // and pen style 2.
        EXPECT_EQ(1, surface.calls[0].value);
        EXPECT_EQ(Graphics::CColor(10, 20, 30), surface.calls[1].color);
        EXPECT_EQ(2, surface.calls[2].value);
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            const SDrawCall& call = surface.calls[3 + i];
            EXPECT_EQ(c.expected[i].name, call.name) << "call " << i;
            EXPECT_EQ(c.expected[i].points, PointsOf(call)) << "call " << i;
            // Every geometry call follows the anti-alias flag, bars and single pixels included.
            EXPECT_EQ(c.antiAlias, call.floats) << "call " << i;
        }
    }
}

TEST(CurveGraphics, IntegerHorizontalBarsTruncateTheirBaselineAndRunOnToTheRightEdge)
{
    // 7 positions on 4 pixels: half a pixel apart, so an eighth bar lands on column 4; the other variants
    // draw exactly 7. The baseline at 0.36 of 10 rows is 3.6 rows up: row 7 truncated, 6.4 in floats.
    for (const bool antiAlias : {false, true})
    {
        SCOPED_TRACE(antiAlias ? "float" : "integer");
        // A constant value of 1 puts the top of every bar on row 0, so only the baseline end and
        // the column differ between the two modes.
        CCurveGraph graph([](float) { return 1.0f; }, 0.36f);
        graph.viewer.GetXConfig().SetStepsCount(7);
        graph.drawer.SetGraphStyle(1);
        graph.drawer.SetAntiAlias(antiAlias);
        const CRecordingSurface surface = graph.Draw(4, 11);
        const std::vector<SDrawCall> bars = surface.Calls("DrawLine");
        ASSERT_EQ(antiAlias ? 7u : 8u, bars.size());
        EXPECT_EQ(antiAlias ? 3.0f : 4.0f, bars.back().points[0].x);
        // EXPECT_NEAR is used because 10 * (1 - 0.36) does not come out as exactly 6.4 in float.
        EXPECT_NEAR(antiAlias ? 6.4f : 7.0f, bars.back().points[0].y, 1e-5f);
        EXPECT_EQ(0.0f, bars.back().points[1].y);
    }
}

// Each case must leave the surface with no calls at all, not even the three setup calls. The cases
// cover a zero size, fewer than two samples, a sample rate that is not a positive finite number of
// at most 64 per pixel, and a sample count beyond 2^20.
TEST(CurveGraphics, DrawsNothingWithoutTwoSamplesOrBeyondTheSampleBounds)
{
    struct SCase
    {
        const char* name;
        int width, height;
        int positions;
        float rate;
        bool vertical;
    };
    const SCase cases[] = {
        {"width 0", 0, 50, -1, 1.0f, false},
        {"height 0", 50, 0, -1, 1.0f, false},
        {"one visible position", 50, 50, 1, 1.0f, false},
        {"sample rate 0 on a continuous axis", 50, 50, -1, 0.0f, false},
        {"a negative sample rate", 50, 50, -1, -2.0f, false},
        {"a sample rate of 10^6", 50, 50, -1, 1e6f, false},
        {"a sample rate above 64 per pixel", 50, 50, -1, 64.5f, false},
        {"a NaN sample rate", 50, 50, -1, kNaN, false},
        {"an infinite sample rate", 50, 50, -1, kInf, false},
        {"2^31 - 1 positions", 50, 50, INT_MAX, 1.0f, false},
        {"2^20 samples and one more", (1 << 20) + 1, 50, -1, 1.0f, false},
        {"one pixel wide at rate 2", 1, 50, -1, 2.0f, false},
        {"one pixel high, vertical, at rate 2", 50, 1, -1, 2.0f, true},
        {"a discrete axis one pixel high", 50, 1, 5, 1.0f, false},
    };
    for (const SCase& c : cases)
    {
        for (const int style : {0, 1})
        {
            SCOPED_TRACE(std::string(c.name) + (style == 0 ? ", curve" : ", bars"));
            CCurveGraph graph(Identity);
            graph.viewer.GetXConfig().SetStepsCount(c.positions);
            graph.viewer.SetVertical(c.vertical);
            graph.drawer.SetSampleRate(c.rate);
            graph.drawer.SetGraphStyle(style);
            // Both the curve style and the bar style have to bail out before touching the surface.
            EXPECT_TRUE(graph.Draw(c.width, c.height).calls.empty());
        }
    }
}

// For the curve, the hit band runs from two rows above it to one row below it, so rows 48 to 51
// hit for a value on row 50. For bars, a hit lies between the bar's top and the baseline, on
// whichever side of the baseline the bar lies.
TEST(CurveGraphics, HitsWithinTwoRowsOfTheCurveOrAlongABar)
{
    struct SCase
    {
        const char* name;
        int graphStyle;
        float value;
        float baseline;
        int width;
        int y;
        bool hit;
    };
    // 101 pixels high: a value of 0.5 lies on row 50, 0.1 on row 90; a baseline of 0.25 on row 75.
    const SCase cases[] = {
        {"two rows above the curve", 0, 0.5f, 0.0f, 101, 48, true},
        {"on the curve", 0, 0.5f, 0.0f, 101, 50, true},
        {"one row below", 0, 0.5f, 0.0f, 101, 51, true},
        {"two rows below", 0, 0.5f, 0.0f, 101, 52, false},
        {"three rows above", 0, 0.5f, 0.0f, 101, 47, false},
        {"inside a bar above the baseline", 1, 0.5f, 0.25f, 101, 60, true},
        {"above a bar's top", 1, 0.5f, 0.25f, 101, 40, false},
        {"under the baseline of a bar above it", 1, 0.5f, 0.25f, 101, 80, false},
        {"inside a bar below the baseline", 1, 0.1f, 0.25f, 101, 80, true},
        {"under a bar below the baseline", 1, 0.1f, 0.25f, 101, 95, false},
        {"over the baseline of a bar below it", 1, 0.1f, 0.25f, 101, 60, false},
        {"a curve on a one-pixel-wide drawer", 0, 0.5f, 0.0f, 1, 50, false},
        {"a bar on a one-pixel-wide drawer", 1, 0.5f, 0.25f, 1, 60, false},
        {"a NaN value", 0, kNaN, 0.0f, 101, 50, false},
        {"a NaN bar", 1, kNaN, 0.25f, 101, 60, false},
        {"an infinite value, on the top row", 0, kInf, 0.0f, 101, 0, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The value is the same everywhere, so the sample under x = 0 carries it. The value is
        // captured by copy because the lambda outlives the loop variable.
        CCurveGraph graph([value = c.value](float) { return value; }, c.baseline);
        graph.drawer.SetGraphStyle(c.graphStyle);
        // The size is set without any drawing: HitTest works from the size and the curve alone.
        graph.drawer.SetSize(C2DSize(c.width, 101));
        // The last case expects an infinite value to count as lying on row 0, the top row.
        EXPECT_EQ(c.hit, graph.drawer.HitTest(Core::C2DPoint(0, c.y)));
    }
}

TEST(CurveGraphics, OnlyAChangedSettingAsksForARedrawOfTheWholeArea)
{
    struct SCase
    {
        const char* name;
        std::function<void(CCurveGraphics&)> setInitial;
        std::function<void(CCurveGraphics&)> setOther;
    };
    const SCase cases[] = {
        {"colour", [](CCurveGraphics& d) { d.SetColor(Graphics::CColor(0, 0, 0)); },
         [](CCurveGraphics& d) { d.SetColor(Graphics::CColor(0, 0, 1)); }},
        {"pen style", [](CCurveGraphics& d) { d.SetPenStyle(0); },
         [](CCurveGraphics& d) { d.SetPenStyle(2); }},
        {"graph style", [](CCurveGraphics& d) { d.SetGraphStyle(0); },
         [](CCurveGraphics& d) { d.SetGraphStyle(1); }},
        {"anti-alias", [](CCurveGraphics& d) { d.SetAntiAlias(false); },
         [](CCurveGraphics& d) { d.SetAntiAlias(true); }},
        {"sample rate", [](CCurveGraphics& d) { d.SetSampleRate(1.0f); },
         [](CCurveGraphics& d) { d.SetSampleRate(4.0f); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCurveGraph graph(Identity);
        graph.drawer.SetSize(C2DSize(30, 20));
        // The event recorder is attached after SetSize, so only the setters below are recorded.
        CDrawerEvents events(graph.drawer);
        c.setInitial(graph.drawer);
        // Setting the value the drawer already has from construction must not ask for a redraw.
        EXPECT_TRUE(events.redraws.empty()) << "the value at construction";
        c.setOther(graph.drawer);
        // A real change asks for one redraw of the whole 30 x 20 area, starting at the origin.
        EXPECT_EQ((std::vector<TRectangleFields>{{0, 0, 30, 20}}), events.redraws);
        c.setOther(graph.drawer);
        EXPECT_EQ(1u, events.redraws.size()) << "the same value again";
    }
}

// The extra pixels on an axis are its size times (zoom - 1). At zoom 2 on 200 columns that is 200,
// and at zoom 3 on 100 rows it is also 200. After a resize to 100 x 50 the values are 100 * 1 and
// 50 * 2.
TEST(CurveGraphics, ExtraPixelsFollowTheZoomAndTheSize)
{
    CCurveGraph graph(Identity);
    graph.drawer.SetSize(C2DSize(200, 100));
    int changes = 0;
    // The listener counts firings of the extra-pixels event, so each change can be checked to fire
    // it exactly once.
    CListener listener([&] { ++changes; });
    graph.drawer.GetExtraPixelsChangedEvent().Connect(listener);
    EXPECT_EQ(0.0f, graph.drawer.GetXExtraPixels());

    graph.viewer.GetXConfig().SetZoom(2.0f);
    EXPECT_EQ(1, changes);
    EXPECT_EQ(200.0f, graph.drawer.GetXExtraPixels());
    EXPECT_EQ(0.0f, graph.drawer.GetYExtraPixels());

    graph.viewer.GetYConfig().SetZoom(3.0f);
    EXPECT_EQ(2, changes);
    EXPECT_EQ(200.0f, graph.drawer.GetYExtraPixels());

    graph.drawer.SetSize(C2DSize(100, 50));
    // The resize changes both axes yet fires the event only once.
    EXPECT_EQ(3, changes);
    EXPECT_EQ(100.0f, graph.drawer.GetXExtraPixels());
    EXPECT_EQ(100.0f, graph.drawer.GetYExtraPixels());
    // The listener is declared after the graph, so it is disconnected here, before it is
    // destroyed.
    graph.drawer.GetExtraPixelsChangedEvent().Disconnect(listener);
}

// Infinite values lie one pixel beyond the edge they run to, so the line leaves the graph there; NaN
// samples are left out and break the line.
TEST(CurveGraphics, ValuesThatAreNotFiniteLeaveTheGraphOrAreLeftOut)
{
    struct SCase
    {
        const char* name;
        // Each value is returned at one discrete position. On 11 rows a value of 0.5 lies on row
        // 5.
        std::vector<float> values; // at the 5 positions 0, 0.25, ..., 1 on 5 x 11 pixels
        bool antiAlias;
        std::vector<SDrawCall> expected;
    };
    const auto call = [](const char* name, TPoints points)
    {
        SDrawCall c;
        c.name = name;
        for (const auto& [x, y] : points)
        {
            c.points.emplace_back(x, y);
        }
        return c;
    };
    const std::vector<SCase> cases = {
        {"+inf lies on row -1",
         {0.5f, kInf, 0.5f, 0.5f, 0.5f},
         false,
         {call("DrawPolyline", {{0, 5}, {1, -1}, {2, 5}, {3, 5}, {4, 5}})}},
        {"-inf lies on row H",
         {0.5f, -kInf, 0.5f, 0.5f, 0.5f},
         false,
         {call("DrawPolyline", {{0, 5}, {1, 11}, {2, 5}, {3, 5}, {4, 5}})}},
        {"-inf lies below row H - 1",
         {0.5f, -kInf, 0.5f, 0.5f, 0.5f},
         true,
         {call("DrawPolyline", {{0, 5}, {1, 11.5f}, {2, 5}, {3, 5}, {4, 5}})}},
        {"+inf lies on y -1",
         {0.5f, kInf, 0.5f, 0.5f, 0.5f},
         true,
         {call("DrawPolyline", {{0, 5}, {1, -1}, {2, 5}, {3, 5}, {4, 5}})}},
        {"a NaN breaks the line",
         {0.5f, 0.5f, kNaN, 0.5f, 0.5f},
         false,
         {call("DrawPolyline", {{0, 5}, {1, 5}}), call("DrawPolyline", {{3, 5}, {4, 5}})}},
        {"a lone sample between NaNs is a pixel",
         {kNaN, 0.5f, kNaN, 0.5f, 0.5f},
         true,
         {call("SetPixel", {{1, 5}}), call("DrawPolyline", {{3, 5}, {4, 5}})}},
        {"only NaNs draw nothing", {kNaN, kNaN, kNaN, kNaN, kNaN}, false, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> values = c.values;
        // p * 4 maps the positions 0, 0.25, ..., 1 to indices 0 to 4. lround keeps float error
        // from landing on the wrong index.
        CCurveGraph graph([values](float p) { return values[static_cast<size_t>(std::lround(p * 4))]; });
        graph.viewer.GetXConfig().SetStepsCount(5);
        graph.drawer.SetAntiAlias(c.antiAlias);
        const CRecordingSurface surface = graph.Draw(5, 11);
        // The three setup calls come before the geometry, even when only NaNs leave nothing else
        // to draw.
        ASSERT_EQ(3 + c.expected.size(), surface.calls.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(c.expected[i].name, surface.calls[3 + i].name) << "call " << i;
            EXPECT_EQ(PointsOf(c.expected[i]), PointsOf(surface.calls[3 + i])) << "call " << i;
        }
    }
}

TEST(CurveGraphics, HugeValuesStayWithinReachOfTheRasteriser)
{
    for (const bool antiAlias : {false, true})
    {
        SCOPED_TRACE(antiAlias ? "float" : "integer");
        // Values of ±1e30 must be brought near ±2^20 pixels beyond the edges, not handed on as
        // they are.
        CCurveGraph graph([](float p) { return p < 0.5f ? 1e30f : -1e30f; });
        graph.viewer.GetXConfig().SetStepsCount(2);
        graph.drawer.SetAntiAlias(antiAlias);
        const std::vector<SDrawCall> lines = graph.Draw(5, 11).Calls("DrawPolyline");
        ASSERT_EQ(1u, lines.size());
        const TPoints points = PointsOf(lines[0]);
        ASSERT_EQ(2u, points.size());
        EXPECT_NEAR(-(1 << 20), points[0].second, 2.0f) << "above the top";
        // Row 10 is the bottom row of 11, so the lower point lies about 2^20 rows past it. The
        // tolerance of 2 allows for rounding.
        EXPECT_NEAR(10 + (1 << 20), points[1].second, 2.0f) << "below the bottom";
    }
}

TEST(CurveGraphics, BarsLeaveOutNaNSamplesAndStopInfiniteOnesBeyondTheEdge)
{
    // On 3 columns with the baseline on row 5, position 0 is NaN, position 1 is +inf and position
    // 2 is -inf.
    const std::vector<float> values = {kNaN, kInf, -kInf};
    for (const bool antiAlias : {false, true})
    {
        SCOPED_TRACE(antiAlias ? "float" : "integer");
        CCurveGraph graph([values](float p) { return values[static_cast<size_t>(std::lround(p * 2))]; },
                          0.5f);
        graph.viewer.GetXConfig().SetStepsCount(3);
        graph.drawer.SetGraphStyle(1);
        graph.drawer.SetAntiAlias(antiAlias);
        const CRecordingSurface surface = graph.Draw(3, 11);
        const std::vector<SDrawCall> bars = surface.Calls("DrawLine");
        // The NaN position gives no bar at all, so only two lines are drawn.
        ASSERT_EQ(2u, bars.size());
        EXPECT_EQ((TPoints{{1, 5}, {1, -1}}), PointsOf(bars[0]));
        EXPECT_EQ((TPoints{{2, 5}, {2, antiAlias ? 11.5f : 11.0f}}), PointsOf(bars[1]));
        // The NaN sample must not fall back to a single pixel either.
        EXPECT_EQ(0, surface.Count("SetPixel"));
    }
}

// The widget over a curve whose value is 0.75 everywhere, 41 pixels high: the line lies on row 10.
struct CurveViewerFixture : public ::testing::Test
{
    CurveViewerFixture()
    {
        // The size is set before the host is attached, and the invalidations made during setup are
        // then cleared, so each test counts only its own.
        widget.GetGraphics().SetSize(C2DSize(41, 41));
        widget.SetHost(&host, &manager);
        host.invalidated.clear();
    }
    // The widget is detached in the destructor body, which runs before any member, host and
    // manager included, is destroyed.
    ~CurveViewerFixture() override { widget.SetHost(nullptr, nullptr); }

    // Collects the row of every point in every polyline the widget's drawer emits, in drawing
    // order.
    std::vector<float> Rows()
    {
        CRecordingSurface surface;
        widget.GetGraphics().Draw(surface, nullptr);
        std::vector<float> rows;
        for (const SDrawCall& line : surface.Calls("DrawPolyline"))
        {
            for (const Core::C2DFloatPoint& point : line.points)
            {
                rows.push_back(point.y);
            }
        }
        return rows;
    }

    // The curve is declared before the widget because the widget is built over *curve.
    std::unique_ptr<DataModel::Objects::CCaptureCurve> curve = MakeCurve([](float) { return 0.75f; });
    // What the skin model hands out where an object is missing; it outlives the widget.
    std::unique_ptr<DataModel::Objects::CCaptureCurve> fallback = MakeCurve([](float) { return 0.25f; });
    CFakeLightHost host;
    CFakeInputManager manager;
    CGUICurveViewer widget{*curve};
};

TEST_F(CurveViewerFixture, TakesNoMouseAndDrawsItsCurve)
{
    EXPECT_FALSE(widget.IsMouseSensitive());
    EXPECT_EQ(&widget.GetGraphics(), &static_cast<GUI::ILightWidget&>(widget).GetGraphics());
    // At the default rate each of the 41 columns gives one sample, and all of them lie on row (41
    // - 1) * (1 - 0.75) = 10.
    EXPECT_EQ(std::vector<float>(41, 10.0f), Rows());
}

TEST_F(CurveViewerFixture, RepaintsOncePerChangeOfItsCurveEitherAxisOrItsOrientation)
{
    struct SCase
    {
        const char* name;
        std::function<void()> change;
    };
    CCurveViewer& viewer = widget.GetCurveViewer();
    const SCase cases[] = {
        {"curve", [&] { curve->SetValue(CLambdaFunction([](float) { return 0.5f; })); }},
        {"x axis", [&] { viewer.GetXConfig().SetLogScale(true); }},
        {"y axis", [&] { viewer.GetYConfig().SetReverse(true); }},
        {"zoom", [&] { viewer.GetXConfig().SetZoom(2.0f); }},
        {"orientation", [&] { viewer.SetVertical(true); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.invalidated.clear();
        c.change();
        // Each kind of change has to reach the host as exactly one invalidation, never zero and
        // never a duplicate.
        EXPECT_EQ(1u, host.invalidated.size());
    }
}

TEST_F(CurveViewerFixture, AViewerMovedBackToTheFallbackCurveDrawsTheFallback)
{
    // Connecting the fallback invalidates the widget, and only then is the original curve
    // destroyed.
    widget.GetCurveViewer().Connect(fallback.get());
    curve.reset();
    EXPECT_FALSE(host.invalidated.empty());
    // The fallback's value of 0.25 lies on row 40 * 0.75 = 30.
    EXPECT_EQ(std::vector<float>(41, 30.0f), Rows());
    widget.GetCurveViewer().Connect(nullptr);
    EXPECT_EQ(std::vector<float>(41, 30.0f), Rows()) << "a null curve keeps the last one";
}

} // namespace
