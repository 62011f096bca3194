// Tests of the colour scale: the row or column of colours it fills, how it stretches it, and when it asks
// for a redraw.
#include "skin/widgets/CColorScaleGraphics.h"

#include "ColorGraphTestSupport.h"
#include "support/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zindel;
using namespace ZindelTesting;
using namespace ZindelTesting::Graphs;
using DataModel::GUIWidgets::CColorScaleGraphics;
using DataModel::GUIWidgets::CGUIColorScaleViewer;
using Graphics::CColor;

namespace
{

// A scale over a real axis 0..1 (or the given axis), drawn onto a recording surface.
class ColorScaleFixture : public ::testing::Test
{
protected:
    // Clearing first leaves only this draw's calls on the surface.
    void Draw(int width, int height)
    {
        surface.Clear();
        scale.SetSize(Core::C2DSize(width, height));
        scale.Draw(surface, nullptr);
    }

    // Declared before widget, which is built from it, because members initialise in declaration
    // order.
    DataModel::Objects::CParamInfo info = Axis(0.0f, 1.0f);
    CGUIColorScaleViewer widget{info};
    // A reference into widget, valid while the fixture lives.
    CColorScaleGraphics& scale = widget.GetGraphics();
    CRecordingSurface surface;
};

} // namespace

// The source rectangle is one pixel thick, with one pixel per position along the scale. A count of
// -1 means one position per pixel of length. Vertical scales put the high end at row 0, and three
// positions give 0, 127 and 255.
TEST_F(ColorScaleFixture, FillsOneColourPerPositionAndStretchesThemOverTheArea)
{
    struct SCase
    {
        const char* name;
        int orientation, width, height, positions;
        TRectangleFields source;
        std::vector<CColor> first; // the first colours along the bitmap's row or column
        CColor last;               // the colour at position count - 1
    } const cases[] = {
        {"3 positions horizontally", 0, 90, 7, 3, {0, 0, 3, 1}, {Grey(0), Grey(127), Grey(255)}, Grey(255)},
        {"3 positions vertically, high end on top",
         1,
         7,
         90,
         3,
         {0, 0, 1, 3},
         {Grey(255), Grey(127), Grey(0)},
         Grey(0)},
        {"continuous horizontally, one per pixel", 0, 100, 7, -1, {0, 0, 100, 1}, {Grey(0)}, Grey(255)},
        {"continuous vertically, one per pixel", 1, 7, 50, -1, {0, 0, 1, 50}, {Grey(255)}, Grey(0)},
        {"more positions than pixels", 0, 10, 3, 41, {0, 0, 41, 1}, {Grey(0)}, Grey(255)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        scale.SetOrientation(c.orientation);
        widget.GetConfig().SetStepsCount(c.positions);
        Draw(c.width, c.height);
        const std::vector<SDrawCall> stretches = surface.Calls("StretchBitmap");
        ASSERT_EQ(stretches.size(), 1u);
        // Rectangle 0 is the filled source and rectangle 1 is the destination, which is always the
        // whole area.
        EXPECT_EQ(Fields(stretches[0].rectangles[0]), c.source);
        EXPECT_EQ(Fields(stretches[0].rectangles[1]), (TRectangleFields{0, 0, c.width, c.height}));
        const Graphics::IBitmap& bitmap = *StretchedBitmap(surface);
        const bool vertical = c.orientation == 1;
        for (size_t i = 0; i < c.first.size(); ++i)
        {
            const int at = static_cast<int>(i);
            EXPECT_EQ(vertical ? PixelOf(bitmap, 0, at) : PixelOf(bitmap, at, 0), c.first[i])
                << "pixel " << i;
        }
        // The last position is the source length minus one. For example, 41 positions give index
        // 40, which must be the high end.
        const int last = vertical ? c.source[3] - 1 : c.source[2] - 1;
        EXPECT_EQ(vertical ? PixelOf(bitmap, 0, last) : PixelOf(bitmap, last, 0), c.last);
    }
}

// The clip to the full area must come before any drawing call.
TEST_F(ColorScaleFixture, ClipsToItsAreaBeforeDrawing)
{
    Draw(30, 4);
    ASSERT_FALSE(surface.calls.empty());
    EXPECT_EQ(surface.calls.front().name, "ClipToRectangle");
    EXPECT_EQ(Fields(surface.calls.front().rectangles[0]), (TRectangleFields{0, 0, 30, 4}));
}

// Red to blue over three positions puts green in the middle. Reversing the axis puts blue at
// position 0.
TEST_F(ColorScaleFixture, ColoursFollowTheGradientAndTheAxisMapping)
{
    scale.SetLowColor(CColor(255, 0, 0));
    scale.SetHighColor(CColor(0, 0, 255));
    widget.GetConfig().SetStepsCount(3);
    Draw(30, 4);
    const Graphics::IBitmap& bitmap = *StretchedBitmap(surface);
    EXPECT_EQ(PixelOf(bitmap, 1, 0), CColor(0, 255, 0));

    // A reversed axis puts the high value at position 0.
    widget.GetConfig().SetReverse(true);
    Draw(30, 4);
    EXPECT_EQ(PixelOf(*StretchedBitmap(surface), 0, 0), CColor(0, 0, 255));
}

// A 200 wide bitmap is kept when the scale narrows to 50. Only a 50 by 1 part of it is stretched.
TEST_F(ColorScaleFixture, TheBitmapGrowsOnDemandAndNeverShrinks)
{
    Draw(200, 4);
    const Graphics::IBitmap* first = StretchedBitmap(surface);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSize().width, 200);
    Draw(50, 4);
    EXPECT_EQ(StretchedBitmap(surface)->GetSize().width, 200);
    EXPECT_EQ(Fields(surface.Calls("StretchBitmap")[0].rectangles[0]), (TRectangleFields{0, 0, 50, 1}));
}

// Each case draws only the clip. The cases are a zero side, a single pixel, 2147483647 positions,
// and a length of 2^20 + 1 = 1048577 pixels.
TEST_F(ColorScaleFixture, DegenerateSizesAndCountsDrawNothingButTheClip)
{
    struct SCase
    {
        const char* name;
        int width, height, positions;
    } const cases[] = {
        {"zero width", 0, 10, -1},
        {"zero height, one pixel wide", 1, 0, -1},
        {"one pixel, never filled", 1, 1, -1},
        {"2^31 positions", 100, 10, 2147483647},
        {"more pixels than a scale may hold", (1 << 20) + 1, 1, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new widget for each case, so no bitmap from an earlier case is reused.
        CGUIColorScaleViewer fresh(info);
        fresh.GetConfig().SetStepsCount(c.positions);
        fresh.GetGraphics().SetSize(Core::C2DSize(c.width, c.height));
        surface.Clear();
        fresh.GetGraphics().Draw(surface, nullptr);
        EXPECT_EQ(surface.Names(), std::vector<std::string>{"ClipToRectangle"});
    }
}

// With min equal to max, every position maps to the default low end, black.
TEST_F(ColorScaleFixture, AnAxisWithoutRangeMapsEveryPositionToTheLowColour)
{
    DataModel::Objects::CParamInfo flat = Axis(5.0f, 5.0f);
    CGUIColorScaleViewer fresh(flat);
    fresh.GetGraphics().SetSize(Core::C2DSize(10, 1));
    fresh.GetGraphics().Draw(surface, nullptr);
    const Graphics::IBitmap& bitmap = *StretchedBitmap(surface);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), Grey(0));
    EXPECT_EQ(PixelOf(bitmap, 9, 0), Grey(0));
}

// Every colour set redraws, even a repeated one, so three sets give 3 redraws. Orientation 0 is
// unchanged and adds none, while 1 adds one. A new step count adds one covering the full 40 by 6
// area.
TEST_F(ColorScaleFixture, RedrawsOnEveryColourButOnlyOnAChangedOrientationOrMapping)
{
    scale.SetSize(Core::C2DSize(40, 6));
    CDrawerEvents events(scale);
    scale.SetLowColor(CColor(1, 2, 3));
    scale.SetLowColor(CColor(1, 2, 3));
    scale.SetHighColor(CColor(255, 255, 255));
    EXPECT_EQ(events.redraws.size(), 3u);
    scale.SetOrientation(0);
    EXPECT_EQ(events.redraws.size(), 3u);
    scale.SetOrientation(1);
    EXPECT_EQ(events.redraws.size(), 4u);
    widget.GetConfig().SetStepsCount(5);
    EXPECT_EQ(events.redraws.size(), 5u);
    EXPECT_EQ(events.redraws.back(), (TRectangleFields{0, 0, 40, 6}));
}

// The widget ignores the mouse, its graphics are opaque, and its size is passed on to the
// graphics.
TEST(ColorScaleViewer, IsNotMouseSensitiveAndShowsItsScale)
{
    DataModel::Objects::CParamInfo info = Axis(0.0f, 1.0f);
    CGUIColorScaleViewer widget(info);
    EXPECT_FALSE(widget.IsMouseSensitive());
    EXPECT_FALSE(widget.GetGraphics().IsTransparent());
    widget.SetSize(Core::C2DSize(12, 3));
    EXPECT_EQ(widget.GetGraphics().GetSize().width, 12);
}
