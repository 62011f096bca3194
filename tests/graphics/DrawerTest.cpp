// Tests of the drawer base's size and redraw events, and of the rectangle and colour drawers.
#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CSimple2DRegion.h"
#include "support/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using ZindelTesting::CDrawerEvents;
using ZindelTesting::CDrawingTarget;
using ZindelTesting::TRectangleFields;

namespace
{

// Pixel values that the drawing target reads back for white and blue.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlue = 0xFF0000FFu;

struct SSizeStep
{
    C2DSize asked;
    C2DSize stored;
    int notifications;
};

TEST(DrawerBase, SizeIsClampedAfterComparingAndNotifiesOnlyOnAChange)
{
    // Each step's notifications count from the start.
    const SSizeStep steps[] = {
        {{-5, 10}, {0, 10}, 1}, {{0, 10}, {0, 10}, 1}, {{-5, 10}, {0, 10}, 2},
        {{3, -1}, {3, 0}, 3},   {{3, 0}, {3, 0}, 3},   {{7, 8}, {7, 8}, 4},
    };
    CColorDrawer drawer(CColor(0, 0, 0), false);
    CDrawerEvents events(drawer);
    for (const SSizeStep& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.asked.width << " x " << step.asked.height);
        drawer.SetSize(step.asked);
        EXPECT_EQ(drawer.GetSize(), step.stored);
        EXPECT_EQ(events.sizeChanges, step.notifications);
    }
    // Size changes never ask for a redraw.
    EXPECT_TRUE(events.redraws.empty());
}

struct SColorSetterCase
{
    const char* name;
    std::function<std::unique_ptr<I2DGraphics>()> make;
    std::function<void(I2DGraphics&, const CColor&)> setColor;
    CColor initial;
};

TEST(DrawerBase, ColourSettersAskForAWholeRedrawOnlyOnAChange)
{
    const SColorSetterCase cases[] = {
        {"rectangle", [] { return std::make_unique<C2DRectangleGraphics>(); },
         [](I2DGraphics& d, const CColor& c) { dynamic_cast<C2DRectangleGraphics&>(d).SetColor(c); },
         CColor(255, 255, 255)},
        {"colour", [] { return std::make_unique<CColorDrawer>(CColor(1, 2, 3), true); },
         [](I2DGraphics& d, const CColor& c) { dynamic_cast<CColorDrawer&>(d).SetColor(c); },
         CColor(1, 2, 3)},
    };
    for (const SColorSetterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<I2DGraphics> drawer = c.make();
        drawer->SetSize(C2DSize(30, 20));
        // Events are watched only after SetSize, so the size change isn't counted.
        CDrawerEvents events(*drawer);
        // Setting the colour the drawer already has asks for nothing.
        c.setColor(*drawer, c.initial);
        EXPECT_TRUE(events.redraws.empty());
        // One byte differs.
        c.setColor(*drawer, CColor(c.initial.r, c.initial.g, static_cast<unsigned char>(c.initial.b ^ 1)));
        // The redraw covers the drawer's whole 30 x 20 area.
        EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{0, 0, 30, 20}}));
        EXPECT_EQ(events.sizeChanges, 0);
    }
}

TEST(RectangleDrawer, DrawsItsWholeOutlineWhateverTheRegion)
{
    // Its colour starts as white, matching the "rectangle" case above.
    C2DRectangleGraphics drawer;
    drawer.SetSize(C2DSize(5, 4));
    CDrawingTarget target(C2DSize(10, 10));
    const CSimple2DRegion region(C2DRectangle(2, 2, 1, 1));
    // The 1 x 1 region is ignored, and the whole 5 x 4 outline is drawn.
    drawer.Draw(target.Surface(), &region);
    EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 5, 4}));
    EXPECT_EQ(target.Pixel(0, 0), kWhite);
    EXPECT_EQ(target.Pixel(4, 3), kWhite);
    // Inside the outline stays clear.
    EXPECT_EQ(target.Pixel(2, 2), 0u);
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(RectangleDrawer, UsesTheSurfaceUnlessBothSidesAreZero)
{
    // Whether the drawer touched the surface shows in the pen that the next line is drawn with.
    const struct
    {
        C2DSize size;
        uint32_t pen;
    } cases[] = {{{0, 0}, kBlue}, {{10, 0}, kWhite}, {{0, 3}, kWhite}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        C2DRectangleGraphics drawer;
        drawer.SetSize(c.size);
        CDrawingTarget target(C2DSize(10, 10));
        target.Surface().SetPenColor(CColor(0, 0, 255));
        // Any nonzero side makes the drawer set its white pen, which stays on the surface. A 0 x 0
        // drawer leaves the blue pen set just before.
        drawer.Draw(target.Surface(), nullptr);
        target.Surface().SetPixel(C2DPoint(9, 9));
        EXPECT_EQ(target.Pixel(9, 9), c.pen);
    }
}

struct SColorDrawCase
{
    const char* name;
    std::unique_ptr<CSimple2DRegion> region;
    TRectangleFields painted;
};

TEST(ColorDrawer, FillsTheRegionsBoundsOrElseItsArea)
{
    CColorDrawer drawer(CColor(10, 20, 30), true);
    drawer.SetSize(C2DSize(4, 3));
    auto twoPieces = std::make_unique<CSimple2DRegion>(C2DRectangle(1, 1, 2, 2));
    twoPieces->Union(C2DRectangle(6, 5, 2, 2));
    // With no region it fills its own 4 x 3 size. With a region it fills that region's bounding
    // box, even beyond the size. For example, the pieces (1, 1, 2, 2) and (6, 5, 2, 2) are bounded
    // by (1, 1) to (8, 7), so the fill is 7 x 6. An empty region paints nothing.
    SColorDrawCase cases[] = {
        {"no region", nullptr, {0, 0, 4, 3}},
        {"region beyond the size", std::make_unique<CSimple2DRegion>(C2DRectangle(2, 3, 8, 5)), {2, 3, 8, 5}},
        {"region of two pieces", std::move(twoPieces), {1, 1, 7, 6}},
        {"empty region", std::make_unique<CSimple2DRegion>(C2DRectangle(2, 2, 0, 0)), {0, 0, 0, 0}},
    };
    for (const SColorDrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDrawingTarget target(C2DSize(12, 12));
        drawer.Draw(target.Surface(), c.region.get());
        EXPECT_EQ(target.PaintedBounds(), c.painted);
        // Only cases that painted something have a pixel to check; 0xFF0A141E is the drawer's
        // colour (10, 20, 30).
        if (c.painted[2] > 0)
        {
            EXPECT_EQ(target.Pixel(c.painted[0], c.painted[1]), 0xFF0A141Eu);
        }
    }
}

TEST(ColorDrawer, AnswersHitTestsAsMadeAndCoversItsArea)
{
    for (bool hit : {false, true})
    {
        CColorDrawer drawer(CColor(0, 0, 0), hit);
        // The hit test returns the flag given when the drawer was made, even at points far outside
        // its area.
        EXPECT_EQ(drawer.HitTest(C2DPoint(0, 0)), hit);
        EXPECT_EQ(drawer.HitTest(C2DPoint(-50, 1000)), hit);
        EXPECT_FALSE(drawer.IsTransparent());
    }
}

} // namespace
