// Tests of the grid drawer and its two widgets: where main, subdivision and origin lines fall and in which
// order, disabled axes, redraws, extra pixels, the curve grid's zoom and unbounded counts.
#include "skin/widgets/CGUIGrid.h"

#include "GraphTestSupport.h"
#include "support/DrawerTestSupport.h"
#include "support/FakeLightHost.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Zindel;
using namespace ZindelTesting;
using namespace GraphTestSupport;
using Core::C2DSize;
using DataModel::GUIWidgets::CGridGraphics;
using DataModel::GUIWidgets::CGUICurveGridViewer;
using DataModel::GUIWidgets::CGUIGrid;

namespace
{

// The three pen colours only need to differ from one another, so that Lines can tell each
// segment's pen by its colour alone.
const Graphics::CColor kMain(1, 1, 1);
const Graphics::CColor kSubdivision(2, 2, 2);
const Graphics::CColor kOrigin(3, 3, 3);

// One drawn line: 'V' vertical at a column or 'H' horizontal at a row, and its pen: 'M' main,
// 'S' subdivision, 'O' origin. Written "V75M".
std::vector<std::string> Lines(const CRecordingSurface& surface, int width, int height)
{
    std::vector<std::string> lines;
    for (const SDrawnSegment& s : surface.Segments())
    {
        // A segment counts as a line only if it spans the whole area: a vertical one from row 0 to
        // row height, a horizontal one from column 0 to column width; anything else fails the
        // expectation but is still recorded, labelled as horizontal.
        const bool vertical = s.x0 == s.x1 && s.y0 == 0 && s.y1 == height;
        const bool horizontal = s.y0 == s.y1 && s.x0 == 0 && s.x1 == width;
        EXPECT_TRUE(vertical || horizontal) << "a line across the whole area";
        // Any colour that is neither main nor subdivision is labelled 'O', so a wrong colour is
        // caught only through the style check below.
        const char pen = s.penColor == kMain ? 'M' : s.penColor == kSubdivision ? 'S' : 'O';
        // Each colour must come with the style SetPens paired with it (main 11, subdivision 12,
        // origin 13), so a drawer that reused one pen for every kind of line would fail here.
        const int styles[] = {11, 12, 13};
        EXPECT_EQ(styles[pen == 'M' ? 0 : pen == 'S' ? 1 : 2], s.penStyle) << "the pen style of its colour";
        // The coordinate is truncated to a whole pixel, so the expected strings hold the drawer's
        // own rounding; "V75M" is a main vertical line at column 75.
        lines.push_back((vertical ? "V" : "H") + std::to_string(static_cast<int>(vertical ? s.x0 : s.y0)) +
                        pen);
    }
    return lines;
}

// Distinct colours and styles for the three pens are all Lines needs; their actual look plays no
// part in any test.
void SetPens(CGridGraphics& grid)
{
    grid.SetColor(kMain);
    grid.SetSubdivColor(kSubdivision);
    grid.SetOriginColor(kOrigin);
    grid.SetPenStyle(11);
    grid.SetSubdivPenStyle(12);
    grid.SetOriginPenStyle(13);
}

TEST(GridGraphics, LinesLieOnePositionApartOnBothSidesOfTheOrigin)
{
    struct SAxisSetup
    {
        int positions; // -1 continuous
        float origin;
        int subdivisions;
        bool enabled;
    };
    struct SCase
    {
        const char* name;
        SAxisSetup x, y;
        int width, height;
        std::vector<std::string> expected;
    };
    // The disabled axis, used by the cases that test only the other axis; none of its lines
    // appears in their expectations.
    const SAxisSetup off{5, 0.5f, 0, false};
    // The expected order is the drawing order. With 5 positions over 101 pixels, the positions
    // fall at columns 0, 25, 50, 75 and 100, and origin 0.5 falls at 50. Lines are walked
    // rightwards from the origin (75, 100), then leftwards (25, 0), and the origin line comes
    // last. A y origin at 0 sits on the bottom row, 100, and its line comes first.
    const std::vector<SCase> cases = {
        {"5 positions, origin in the middle",
         {5, 0.5f, 0, true},
         off,
         101,
         10,
         {"V75M", "V100M", "V25M", "V0M", "V50O"}},
        {"one subdivision; those past either edge are left out",
         {5, 0.5f, 1, true},
         off,
         101,
         10,
         {"V62S", "V75M", "V87S", "V100M", "V38S", "V25M", "V13S", "V0M", "V50O"}},
        {"a y origin at 0: its line on the bottom row, the others upwards only",
         off,
         {5, 0.0f, 0, true},
         10,
         101,
         {"H100O", "H75M", "H50M", "H25M", "H0M"}},
        {"y subdivisions lie below their main lines",
         off,
         {5, 0.0f, 1, true},
         10,
         101,
         {"H100O", "H88S", "H75M", "H63S", "H50M", "H38S", "H25M", "H13S", "H0M"}},
        {"both axes: vertical lines, the horizontal origin and lines, then the vertical origin",
         {3, 0.5f, 0, true},
         {3, 0.5f, 0, true},
         11,
         21,
         {"V10M", "V0M", "H10O", "H0M", "H20M", "V5O"}},
        {"x lines off leave the horizontal lines alone",
         {3, 0.5f, 0, false},
         {3, 0.5f, 0, true},
         11,
         21,
         {"H10O", "H0M", "H20M"}},
        {"a single position draws only the vertical origin, there at 0",
         {1, 0.5f, 0, true},
         off,
         11,
         21,
         {"V0O"}},
    };
    // Each case builds a fresh grid and surface, so no setting carries over from one case to the
    // next.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both axes run over 0..1 and only their default, the origin, varies, so the position
        // count set below alone fixes the spacing.
        const auto xInfo = Axis(0.0f, 1.0f, c.x.origin);
        const auto yInfo = Axis(0.0f, 1.0f, c.y.origin);
        CGUIGrid grid(xInfo, yInfo);
        grid.GetXConfig().SetStepsCount(c.x.positions);
        grid.GetYConfig().SetStepsCount(c.y.positions);
        CGridGraphics& drawer = grid.GetGraphics();
        SetPens(drawer);
        drawer.SetXSubdivCount(c.x.subdivisions);
        drawer.SetYSubdivCount(c.y.subdivisions);
        drawer.SetXLinesEnabled(c.x.enabled);
        drawer.SetYLinesEnabled(c.y.enabled);
        drawer.SetSize(C2DSize(c.width, c.height));
        CRecordingSurface surface;
        // The second argument is null; everything checked comes from what the surface recorded.
        drawer.Draw(surface, nullptr);

        EXPECT_EQ(c.expected, Lines(surface, c.width, c.height));
        const std::vector<std::string> names = surface.Names();
        // Whatever lines are drawn, the drawing must open with SaveState, close with RestoreState
        // and set a transparent background exactly once.
        ASSERT_LE(2u, names.size());
        EXPECT_EQ("SaveState", names.front());
        EXPECT_EQ("RestoreState", names.back());
        EXPECT_EQ(1, surface.Count("SetTransparentBackground"));
    }
}

TEST(GridGraphics, AContinuousAxisDrawsALineAtEveryPixel)
{
    // No position count is set on x, so x keeps its construction default, which this test expects
    // to give a line at each of the 9 columns 0..8. Y gets one position, so its segments start at
    // column 0, which is already in the expected set.
    const auto info = Axis(0.0f, 1.0f, 0.5f);
    CGUIGrid grid(info, info);
    grid.GetYConfig().SetStepsCount(1);
    grid.GetGraphics().SetSize(C2DSize(9, 4));
    CRecordingSurface surface;
    grid.GetGraphics().Draw(surface, nullptr);
    // A set ignores repeats and order, so only which columns appear is checked.
    std::set<float> columns;
    for (const SDrawnSegment& s : surface.Segments())
    {
        columns.insert(s.x0);
    }
    EXPECT_EQ((std::set<float>{0, 1, 2, 3, 4, 5, 6, 7, 8}), columns);
}

TEST(GridGraphics, AnEmptyAreaDrawsNothing)
{
    const auto info = Axis(0.0f, 1.0f, 0.5f);
    // Either dimension at zero must produce no recorded call at all, not even SaveState.
    for (const C2DSize& size : {C2DSize(0, 10), C2DSize(10, 0)})
    {
        CGUIGrid grid(info, info);
        grid.GetGraphics().SetSize(size);
        CRecordingSurface surface;
        grid.GetGraphics().Draw(surface, nullptr);
        EXPECT_TRUE(surface.calls.empty()) << size.width << " x " << size.height;
    }
}

// Counts and zooms from skins can be anything: an axis that would need more than 2^20 lines draws none
// (its origin line is still drawn), and the walk always ends.
TEST(GridGraphics, UnboundedCountsDrawNoLinesForTheirAxis)
{
    struct SCase
    {
        const char* name;
        std::function<void(CGUIGrid&)> setup;
    };
    const SCase cases[] = {
        {"2^31 - 1 positions", [](CGUIGrid& g) { g.GetXConfig().SetStepsCount(INT_MAX); }},
        {"2^31 - 1 subdivisions",
         [](CGUIGrid& g)
         {
             g.GetXConfig().SetStepsCount(5);
             g.GetGraphics().SetXSubdivCount(INT_MAX);
         }},
        {"an origin 10^9 positions away",
         [](CGUIGrid& g)
         {
             // A zoom of 10^9 viewed at position 1 shows only the far end of the axis, leaving the
             // origin at 0 a vast number of positions off the visible part.
             g.GetXConfig().SetZoom(1e9f);
             g.GetXConfig().SetZoomPosition(1.0f);
         }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto info = Axis(0.0f, 1.0f, 0.0f);
        CGUIGrid grid(info, info);
        // With y lines off, the single expected segment can only come from the x axis.
        grid.GetGraphics().SetYLinesEnabled(false);
        SetPens(grid.GetGraphics());
        c.setup(grid);
        grid.GetGraphics().SetSize(C2DSize(101, 10));
        CRecordingSurface surface;
        grid.GetGraphics().Draw(surface, nullptr);
        const std::vector<SDrawnSegment> lines = surface.Segments();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(kOrigin, lines[0].penColor);
    }
}

TEST(GridGraphics, OnlyAChangedSettingAsksForARedrawOfTheWholeArea)
{
    struct SCase
    {
        const char* name;
        std::function<void(CGridGraphics&)> setInitial;
        std::function<void(CGridGraphics&)> setOther;
    };
    const Graphics::CColor black(0, 0, 0);
    const Graphics::CColor blue(0, 0, 255);
    const SCase cases[] = {
        {"x lines", [](CGridGraphics& g) { g.SetXLinesEnabled(true); },
         [](CGridGraphics& g) { g.SetXLinesEnabled(false); }},
        {"y lines", [](CGridGraphics& g) { g.SetYLinesEnabled(true); },
         [](CGridGraphics& g) { g.SetYLinesEnabled(false); }},
        {"colour", [&](CGridGraphics& g) { g.SetColor(black); }, [&](CGridGraphics& g) { g.SetColor(blue); }},
        {"origin colour", [&](CGridGraphics& g) { g.SetOriginColor(black); },
         [&](CGridGraphics& g) { g.SetOriginColor(blue); }},
        {"subdivision colour", [&](CGridGraphics& g) { g.SetSubdivColor(black); },
         [&](CGridGraphics& g) { g.SetSubdivColor(blue); }},
        {"pen style", [](CGridGraphics& g) { g.SetPenStyle(0); }, [](CGridGraphics& g) { g.SetPenStyle(1); }},
        {"origin pen style", [](CGridGraphics& g) { g.SetOriginPenStyle(0); },
         [](CGridGraphics& g) { g.SetOriginPenStyle(1); }},
        {"subdivision pen style", [](CGridGraphics& g) { g.SetSubdivPenStyle(0); },
         [](CGridGraphics& g) { g.SetSubdivPenStyle(1); }},
        {"x subdivisions", [](CGridGraphics& g) { g.SetXSubdivCount(0); },
         [](CGridGraphics& g) { g.SetXSubdivCount(3); }},
        {"y subdivisions", [](CGridGraphics& g) { g.SetYSubdivCount(0); },
         [](CGridGraphics& g) { g.SetYSubdivCount(3); }},
    };
    const auto info = Axis();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGUIGrid grid(info, info);
        CGridGraphics& drawer = grid.GetGraphics();
        drawer.SetSize(C2DSize(30, 20));
        // The recorder is attached after SetSize, so only requests caused by the settings below
        // are counted.
        CDrawerEvents events(drawer);
        // Each initial value must equal the drawer's construction default, since no redraw is
        // expected: x and y lines on, black colours, style 0 and no subdivisions.
        c.setInitial(drawer);
        EXPECT_TRUE(events.redraws.empty()) << "the value at construction";
        c.setOther(drawer);
        // One request covering the whole 30 x 20 area, given as left, top, width and height.
        EXPECT_EQ((std::vector<TRectangleFields>{{0, 0, 30, 20}}), events.redraws);
        // Setting the value it already holds must not ask for another redraw, so the count stays
        // at 1.
        c.setOther(drawer);
        EXPECT_EQ(1u, events.redraws.size()) << "the same value again";
    }
}

TEST(GridGraphics, EitherAxisChangeRedrawsAndEitherZoomMovesTheExtraPixels)
{
    const auto info = Axis();
    CGUIGrid grid(info, info);
    CGridGraphics& drawer = grid.GetGraphics();
    drawer.SetSize(C2DSize(200, 100));
    CDrawerEvents events(drawer);
    int extraChanges = 0;
    CListener listener([&] { ++extraChanges; });
    drawer.GetExtraPixelsChangedEvent().Connect(listener);

    // Reverse and log scale each ask for one redraw but leave the extra pixels unchanged.
    grid.GetXConfig().SetReverse(true);
    grid.GetYConfig().SetLogScale(true);
    EXPECT_EQ(2u, events.redraws.size());
    EXPECT_EQ(0, extraChanges);

    // The numbers below fit size × (zoom − 1): width 200 at zoom 2 gives 200, height 100 at zoom 4
    // gives 300.
    grid.GetXConfig().SetZoom(2.0f);
    EXPECT_EQ(1, extraChanges);
    EXPECT_EQ(200.0f, drawer.GetXExtraPixels());
    grid.GetYConfig().SetZoom(4.0f);
    EXPECT_EQ(2, extraChanges);
    EXPECT_EQ(300.0f, drawer.GetYExtraPixels());
    // Width 100 at zoom 2 gives 100 and height 10 at zoom 4 gives 30; both change, yet only one
    // notification is sent.
    drawer.SetSize(C2DSize(100, 10));
    EXPECT_EQ(3, extraChanges);
    EXPECT_EQ(100.0f, drawer.GetXExtraPixels());
    // The listener is declared after the drawer and so is destroyed first; it is disconnected here
    // while both still exist.
    drawer.GetExtraPixelsChangedEvent().Disconnect(listener);
}

TEST(GridGraphics, TheCurveGridFollowsItsCurveViewersZoom)
{
    // An identity curve over 0..1 axes, whose x default is 0, so the grid's origin line sits at
    // column 0.
    auto curve = MakeCurve([](float p) { return p; });
    CFakeLightHost host;
    CFakeInputManager manager;
    CGUICurveGridViewer grid(*curve);
    EXPECT_FALSE(grid.IsMouseSensitive());
    CGridGraphics& drawer = grid.GetGraphics();
    SetPens(drawer);
    drawer.SetYLinesEnabled(false);
    drawer.SetSize(C2DSize(101, 10));
    // The host is attached only after the pens and size are set; its invalidations are then
    // cleared so that only those caused by later changes count.
    grid.SetHost(&host, &manager);
    host.invalidated.clear();
    const auto draw = [&]
    {
        CRecordingSurface surface;
        drawer.Draw(surface, nullptr);
        return Lines(surface, 101, 10);
    };
    // The grid takes its positions from the curve viewer's x config: 5 positions over 101 pixels
    // give columns 0, 25, 50, 75 and 100, and the origin at 0 is drawn last.
    grid.GetCurveViewer().GetXConfig().SetStepsCount(5);
    EXPECT_EQ((std::vector<std::string>{"V25M", "V50M", "V75M", "V100M", "V0O"}), draw());

    host.invalidated.clear();
    grid.GetCurveViewer().GetXConfig().SetZoom(2.0f);
    EXPECT_FALSE(host.invalidated.empty());
    // 101 × (2 − 1) = 101; at zoom 2 only half the axis is visible, so the main lines are 50
    // pixels apart.
    EXPECT_EQ(101.0f, drawer.GetXExtraPixels());
    EXPECT_EQ((std::vector<std::string>{"V50M", "V100M", "V0O"}), draw()) << "half as many positions visible";
    // The grid is detached while the fake host and manager still exist.
    grid.SetHost(nullptr, nullptr);
}

} // namespace
