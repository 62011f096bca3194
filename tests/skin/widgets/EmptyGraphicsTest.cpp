// Tests of the empty drawer of invisible widgets: where it takes the mouse, and that it never paints or
// asks for a redraw.
#include "skin/widgets/C2DEmptyGraphics.h"

#include "support/DrawerTestSupport.h"

#include <gtest/gtest.h>

using namespace Zindel;
using Graphics::C2DEmptyGraphics;

TEST(EmptyGraphics, HitsExactlyInsideItsSize)
{
    // Built with both flags true.
    C2DEmptyGraphics drawer(true, true);
    drawer.SetSize(Core::C2DSize(40, 20));
    struct Case
    {
        int x, y;
        bool hit;
    } const cases[] = {{0, 0, true},   {39, 19, true}, {20, 10, true}, {40, 5, false},
                       {5, 20, false}, {-1, 5, false}, {5, -1, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.hit, drawer.HitTest(Core::C2DPoint(c.x, c.y))) << c.x << ", " << c.y;
    }
}

TEST(EmptyGraphics, HitsNothingBeforeItHasASizeOrWhenNotAskedTo)
{
    C2DEmptyGraphics unsized(true, true);
    EXPECT_FALSE(unsized.HitTest(Core::C2DPoint(0, 0)));

    C2DEmptyGraphics noHits(false, false);
    noHits.SetSize(Core::C2DSize(40, 20));
    EXPECT_FALSE(noHits.HitTest(Core::C2DPoint(5, 5)));
    // With both flags false, no hit lands even inside the size, and the drawer reports that it is
    // not transparent. With both flags true it is transparent even before it has a size.
    EXPECT_FALSE(noHits.IsTransparent());
    EXPECT_TRUE(unsized.IsTransparent());
}

TEST(EmptyGraphics, NeverPaintsNorAsksForARedraw)
{
    C2DEmptyGraphics drawer(true, true);
    ZindelTesting::CDrawerEvents events(drawer);
    drawer.SetSize(Core::C2DSize(40, 20));
    drawer.SetSize(Core::C2DSize(30, 10));
    ZindelTesting::CDrawingTarget target(Core::C2DSize(40, 20));
    drawer.Draw(target.Surface(), nullptr);

    // Both resizes are reported as size changes, yet neither they nor the draw ask for a redraw.
    // The painted bounds stay an empty rectangle.
    EXPECT_EQ(2, events.sizeChanges);
    EXPECT_TRUE(events.redraws.empty());
    EXPECT_EQ((ZindelTesting::TRectangleFields{0, 0, 0, 0}), target.PaintedBounds());
}
