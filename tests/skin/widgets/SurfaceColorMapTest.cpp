// Tests of the surface colour map: the samples it takes, where it stores them, the bitmap it keeps and when
// a change shows.
#include "skin/widgets/CGUISurfaceColorMap.h"

#include "ColorGraphTestSupport.h"
#include "support/DrawerTestSupport.h"
#include "support/Listener.h"

#include "datamodel/surfaces/CCaptureSurface.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zindel;
using namespace ZindelTesting;
using namespace ZindelTesting::Graphs;
using DataModel::GUIWidgets::CGUISurfaceColorMap;
using DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using DataModel::Objects::CCaptureSurface;
using Graphics::CColor;

namespace
{

// With z = y, each bitmap row has a single colour and each column is the same.
float YOnly(float, float y)
{
    return y;
}

// A surface z = y over axes 0..1 (black at y = 0, white at y = 1), drawn onto a recording surface.
class SurfaceColorMapFixture : public ::testing::Test
{
protected:
    SurfaceColorMapFixture()
    {
        surface.GetSurfaceInfo().SetXAxisInfo(Graphs::Axis(0.0f, 1.0f));
        surface.GetSurfaceInfo().SetYAxisInfo(Graphs::Axis(0.0f, 1.0f));
        surface.GetSurfaceInfo().SetZAxisInfo(Graphs::Axis(0.0f, 1.0f));
        // The function is set only after all three axes are 0..1, so y 0 maps to black and y 1 to
        // white.
        surface.SetValue(CPlainBinaryFunction(YOnly));
    }
    void Draw(int width, int height)
    {
        // The target is cleared first, so Calls only sees what this draw produced.
        target.Clear();
        drawer.SetSize(Core::C2DSize(width, height));
        drawer.Draw(target, nullptr);
    }
    TRectangleFields StretchedSource() const
    {
        const std::vector<SDrawCall> stretches = target.Calls("StretchBitmap");
        // Exactly one stretch is expected per draw. On failure, empty fields are returned so the
        // test reports the mismatch instead of crashing.
        EXPECT_EQ(stretches.size(), 1u);
        return stretches.empty() ? TRectangleFields{} : Fields(stretches[0].rectangles[0]);
    }

    CCaptureSurface surface;
    CGUISurfaceColorMap widget{&surface};
    // Bound to the widget's own drawer; it is declared after widget, so it is initialised once the
    // widget exists.
    CGUISurfaceColorMapDrawer& drawer = widget.GetGraphics();
    CRecordingSurface target;
};

} // namespace

// Samples are area × rate or the position count. For example, 100 × 50 at rate 0.5 gives 50 × 25,
// and 10 × 5 at rate 2 gives 20 × 10. A 3-position x gives 3 columns, and 200 y positions give 200
// rows even over 50 pixels.
TEST_F(SurfaceColorMapFixture, SamplesFollowTheRateOrThePositionsAndAreStretchedOverTheArea)
{
    struct SCase
    {
        const char* name;
        int width, height;
        float rate;
        int xPositions, yPositions;
        TRectangleFields source;
        int minimumBitmapHeight;
    } const cases[] = {
        {"half rate on continuous axes", 100, 50, 0.5f, -1, -1, {0, 0, 50, 25}, 50},
        {"a 3-position x axis gives 3 columns", 30, 40, 1.0f, 3, -1, {0, 0, 3, 40}, 40},
        {"more y positions than pixels", 100, 50, 1.0f, -1, 200, {0, 0, 100, 200}, 200},
        {"double rate", 10, 5, 2.0f, -1, -1, {0, 0, 20, 10}, 10},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawer.SetSampleRate(c.rate);
        widget.GetViewer().GetXConfig().SetStepsCount(c.xPositions);
        // Both step counts are set in every case, since the cases share one widget.
        widget.GetViewer().GetYConfig().SetStepsCount(c.yPositions);
        Draw(c.width, c.height);
        EXPECT_EQ(StretchedSource(), c.source);
        EXPECT_EQ(Fields(target.Calls("StretchBitmap").at(0).rectangles[1]),
                  (TRectangleFields{0, 0, c.width, c.height}));
        // The fixture's bitmap is kept between draws and never shrinks, so it can be larger than
        // the current picture.
        EXPECT_GE(StretchedBitmap(target)->GetSize().height, c.minimumBitmapHeight);
    }
}

TEST_F(SurfaceColorMapFixture, TheBottomRowIsYPositionZeroAndColumnsRunAlongX)
{
    // In a 4 × 3 draw, bitmap row 2 is the bottom, where y is 0 and the colour is black. Row 1 is
    // the middle at y 0.5, and row 0 is the top at y 1, which is white.
    Draw(4, 3);
    const Graphics::IBitmap& bitmap = *StretchedBitmap(target);
    for (int x = 0; x < 4; ++x)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(PixelOf(bitmap, x, 2), Grey(0));
        EXPECT_EQ(PixelOf(bitmap, x, 1), Grey(127));
        EXPECT_EQ(PixelOf(bitmap, x, 0), Grey(255));
    }
    surface.SetValue(CPlainBinaryFunction([](float x, float) { return x; }));
    Draw(3, 2);
    // With z = x the colour runs along the columns: column 0 is x 0 and black, and column 2 of a
    // 3-wide draw is x 1 and white.
    EXPECT_EQ(PixelOf(*StretchedBitmap(target), 0, 0), Grey(0));
    EXPECT_EQ(PixelOf(*StretchedBitmap(target), 2, 1), Grey(255));
}

// The first draw needs 200 rows at width 100. The second needs 300 × 20, so the same bitmap widens
// to 300 but keeps its 200 rows.
TEST_F(SurfaceColorMapFixture, TheBitmapNeverShrinks)
{
    widget.GetViewer().GetYConfig().SetStepsCount(200);
    Draw(100, 50);
    const Graphics::IBitmap* bitmap = StretchedBitmap(target);
    widget.GetViewer().GetYConfig().SetStepsCount(-1);
    Draw(300, 20);
    EXPECT_EQ(StretchedBitmap(target), bitmap);
    EXPECT_EQ(bitmap->GetSize().height, 200);
    EXPECT_EQ(bitmap->GetSize().width, 300);
    // Only the 300 × 20 top-left part of the larger bitmap is stretched.
    EXPECT_EQ(StretchedSource(), (TRectangleFields{0, 0, 300, 20}));
}

TEST_F(SurfaceColorMapFixture, AColourChangeWaitsForTheNextRedraw)
{
    Draw(4, 3);
    CDrawerEvents events(drawer);
    int settings = 0;
    CListener listener([&] { ++settings; });
    drawer.GetSettingsChangedEvent().Connect(listener);
    drawer.SetLowColor(CColor(255, 0, 0));
    drawer.SetLowColor(CColor(255, 0, 0));
    drawer.SetHighColor(CColor(255, 255, 255));
    drawer.SetSampleRate(1.0f);
    drawer.SetAntiAlias(true);
    // Only two of the five setter calls notify a change, and none of them asks for a redraw.
    EXPECT_EQ(settings, 2);
    EXPECT_TRUE(events.redraws.empty());
    Draw(4, 3);
    // Pixel (0, 2) is on the bottom row, where y is 0 and the low colour applies, so after the
    // redraw it shows red.
    EXPECT_EQ(PixelOf(*StretchedBitmap(target), 0, 2), CColor(255, 0, 0));
    drawer.GetSettingsChangedEvent().Disconnect(listener);
}

TEST_F(SurfaceColorMapFixture, RedrawsWhenTheSurfaceOrAnAxisChanges)
{
    Draw(8, 8);
    CDrawerEvents events(drawer);
    surface.SetValue(CPlainBinaryFunction([](float, float) { return 0.5f; }));
    EXPECT_EQ(events.redraws.size(), 1u);
    // A change to an axis's settings redraws the whole 8 × 8 area, as a change of the surface
    // does.
    widget.GetViewer().GetZConfig().SetReverse(true);
    EXPECT_EQ(events.redraws.size(), 2u);
    EXPECT_EQ(events.redraws.back(), (TRectangleFields{0, 0, 8, 8}));
}

TEST_F(SurfaceColorMapFixture, ExtraPixelsFollowTheZoomOfTheXAndYAxes)
{
    drawer.SetSize(Core::C2DSize(100, 50));
    int notified = 0;
    CListener listener([&] { ++notified; });
    drawer.GetExtraPixelsChangedEvent().Connect(listener);
    // Extra pixels are size × (zoom − 1): 100 × (2 − 1) = 100 for x, and 50 × (3 − 1) = 100 for y.
    // Each zoom change sends one notification.
    widget.GetViewer().GetXConfig().SetZoom(2.0f);
    widget.GetViewer().GetYConfig().SetZoom(3.0f);
    EXPECT_EQ(notified, 2);
    EXPECT_FLOAT_EQ(drawer.GetXExtraPixels(), 100.0f);
    EXPECT_FLOAT_EQ(drawer.GetYExtraPixels(), 100.0f);
    drawer.GetExtraPixelsChangedEvent().Disconnect(listener);
}

TEST_F(SurfaceColorMapFixture, NonFiniteValuesTakeTheColourOfTheNearestEnd)
{
    surface.SetValue(CPlainBinaryFunction(
        [](float x, float y)
        {
            if (x == 0.0f)
            {
                return std::numeric_limits<float>::quiet_NaN();
            }
            return y == 0.0f ? -std::numeric_limits<float>::infinity()
                             : std::numeric_limits<float>::infinity();
        }));
    // In a 2 × 2 draw, column 0 samples x 0 and gets NaN. In column 1, the bottom row 1 samples y
    // 0 and gets −inf, and the top row 0 gets +inf.
    Draw(2, 2);
    const Graphics::IBitmap& bitmap = *StretchedBitmap(target);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), Grey(0)) << "NaN";
    EXPECT_EQ(PixelOf(bitmap, 1, 1), Grey(0)) << "-inf";
    EXPECT_EQ(PixelOf(bitmap, 1, 0), Grey(255)) << "+inf";
}

TEST_F(SurfaceColorMapFixture, BadRatesCountsAndSizesDrawNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase
    {
        const char* name;
        int width, height;
        float rate;
        int xPositions;
    } const cases[] = {
        {"a negative rate", 100, 50, -1.0f, -1},
        {"a NaN rate", 100, 50, nan, -1},
        {"a rate of 10^6", 100, 50, 1e6f, -1},
        {"an infinite rate", 100, 50, std::numeric_limits<float>::infinity(), -1},
        {"2^31 - 1 x positions", 100, 50, 1.0f, 2147483647},
        {"a side beyond the bounded picture", 4097, 2, 1.0f, -1},
        {"zero width", 0, 50, 1.0f, -1},
        {"zero height", 50, 0, 1.0f, -1},
        {"a zero rate", 100, 50, 0.0f, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh widget, so no bitmap filled by an earlier draw can be shown. The
        // expectation is no call at all, not even a background fill.
        CGUISurfaceColorMap fresh(&surface);
        fresh.GetViewer().GetXConfig().SetStepsCount(c.xPositions);
        fresh.GetGraphics().SetSampleRate(c.rate);
        fresh.GetGraphics().SetSize(Core::C2DSize(c.width, c.height));
        target.Clear();
        fresh.GetGraphics().Draw(target, nullptr);
        EXPECT_TRUE(target.calls.empty());
    }
}

TEST_F(SurfaceColorMapFixture, AOnePixelMapShowsTheLastFilledPicture)
{
    // The 3 × 3 draw leaves white, from y 1, in the top-left pixel of the kept bitmap.
    Draw(3, 3);
    drawer.SetSize(Core::C2DSize(1, 1));
    target.Clear();
    drawer.Draw(target, nullptr);
    // At 1 × 1 the source is the single top-left sample, which is stretched over the one pixel.
    EXPECT_EQ(StretchedSource(), (TRectangleFields{0, 0, 1, 1}));
    EXPECT_EQ(PixelOf(*StretchedBitmap(target), 0, 0), Grey(255));
    EXPECT_FALSE(widget.IsMouseSensitive());
    EXPECT_FALSE(drawer.IsTransparent());
}
