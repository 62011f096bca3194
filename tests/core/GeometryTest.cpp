// Tests of the plane geometry types: coverage, intersection, corners, normalising and subtraction.
#include "core/geometry/C2DFloatPoint.h"
#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DRectangle.h"
#include "core/geometry/C2DSize.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Zindel::Core;

namespace
{

// Cases are written as plain brace lists of x, y, width and height; Make turns one into a
// C2DRectangle, and ExpectRect checks field by field so a failure names the field that differs.
struct SRect
{
    int x, y, width, height;
};

void ExpectRect(const C2DRectangle& actual, const SRect& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

C2DRectangle Make(const SRect& r)
{
    return C2DRectangle(r.x, r.y, r.width, r.height);
}

} // namespace

TEST(Point, IsInsideExcludesTheRightAndBottomEdges)
{
    struct SCase
    {
        C2DPoint point;
        SRect rectangle;
        bool inside;
    };
    // (10, 10) is outside (0, 0, 10, 10) because the rectangle covers x and y 0 to 9 only. A zero
    // width or negative height contains nothing, not even its own origin. In the last case x +
    // width would pass INT_MAX, so it holds only if containment is judged without that sum
    // overflowing.
    const SCase cases[] = {
        {{10, 10}, {0, 0, 10, 10}, false},
        {{9, 9}, {0, 0, 10, 10}, true},
        {{0, 0}, {0, 0, 10, 10}, true},
        {{-1, 5}, {0, 0, 10, 10}, false},
        {{0, 0}, {0, 0, 0, 10}, false},
        {{0, 0}, {0, 0, 10, -3}, false},
        {{INT_MAX - 1, 0}, {INT_MAX - 5, 0, 10, 1}, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(c.point.IsInside(Make(c.rectangle)), c.inside);
    }
    // A size is tested for containment as a point would be: (3, 4) lies within (0, 0, 5, 5).
    C2DSize size(3, 4);
    EXPECT_TRUE(size.IsInside(C2DRectangle(0, 0, 5, 5)));
}

TEST(Point, PointAndSizeShareTheirArithmetic)
{
    C2DPoint point(1, 2);
    point += C2DPoint(10, 20);
    EXPECT_EQ(point, C2DPoint(11, 22));
    point.Negate();
    EXPECT_EQ(point, C2DPoint(-11, -22));
    EXPECT_NE(point, C2DPoint(-11, 22));

    // C2DSize offers the same Set, +=, Negate and equality as C2DPoint: (3, 4) plus (1, 1) is (4,
    // 5), negated (-4, -5).
    C2DSize size;
    size.Set(3, 4);
    size += C2DSize(1, 1);
    size.Negate();
    EXPECT_EQ(size, C2DSize(-4, -5));

    C2DFloatPoint floating;
    floating.Set(0.5f, 1.5f);
    EXPECT_EQ(floating.x, 0.5f);
    EXPECT_EQ(floating.y, 1.5f);
}

TEST(Rectangle, IntersectionIsEmptyAtTheLargerOriginWhenApart)
{
    struct SCase
    {
        SRect a, b, expected;
    };
    // Rectangles that do not overlap give zero width and height at the larger of the two origins,
    // e.g. (20, 20, 0, 0). Touching at x 10 gives zero width but keeps the shared height 5. In the
    // last case a ends at -1, so it misses b entirely.
    const SCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, INT_MAX, INT_MAX}, {0, 0, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y << "," << c.b.width << "," << c.b.height);
        ExpectRect(Make(c.a).GetIntersection(Make(c.b)), c.expected);
        // Each case is also run with the operands swapped, so the result must not depend on which
        // rectangle calls GetIntersection.
        ExpectRect(Make(c.b).GetIntersection(Make(c.a)), c.expected);
    }
}

TEST(Rectangle, CornersAreInclusiveAndNormalizeKeepsTheArea)
{
    C2DRectangle r;
    // Corners are inclusive: equal corners give a 1 by 1 rectangle, and (1, 1) to (4, 9) gives
    // width 4 - 1 + 1 = 4 and height 9 - 1 + 1 = 9.
    r.SetCorners(C2DPoint(2, 3), C2DPoint(2, 3));
    ExpectRect(r, {2, 3, 1, 1});
    r.SetCorners(C2DPoint(1, 1), C2DPoint(4, 9));
    ExpectRect(r, {1, 1, 4, 9});

    // Normalize on (10, 10, -4, -6) moves the origin by the negative extents, to 10 - 4 = 6 and 10
    // - 6 = 4, and makes both extents positive. The second call checks that an already normal
    // rectangle is left as it is.
    r.Set(10, 10, -4, -6);
    r.Normalize();
    ExpectRect(r, {6, 4, 4, 6});
    r.Normalize();
    ExpectRect(r, {6, 4, 4, 6});

    r.Set(C2DPoint(1, 2), C2DSize(3, 4));
    ExpectRect(r, {1, 2, 3, 4});
}

TEST(Rectangle, SubtractCutsOnlyWhenOneRectangleRemains)
{
    struct SCase
    {
        const char* what;
        SRect other, expected;
    };
    // Each case subtracts `other` from (0, 0, 10, 10).
    const SCase cases[] = {
        {"right part", {5, 0, 10, 10}, {0, 0, 5, 10}},
        {"left part", {0, 0, 4, 10}, {4, 0, 6, 10}},
        {"left part from further left", {-5, -1, 8, 12}, {3, 0, 7, 10}},
        {"horizontal band inside", {0, 2, 10, 3}, {0, 0, 10, 10}},
        {"vertical band inside", {3, 0, 2, 10}, {0, 0, 10, 10}},
        {"bottom part", {0, 5, 10, 10}, {0, 0, 10, 5}},
        {"top part", {-1, -3, 12, 5}, {0, 2, 10, 8}},
        {"corner only", {5, 5, 10, 10}, {0, 0, 10, 10}},
        {"apart", {20, 0, 5, 10}, {0, 0, 10, 10}},
        {"touching the right edge", {10, 0, 5, 10}, {0, 0, 10, 10}},
        {"exactly covering", {0, 0, 10, 10}, {0, 10, 10, 0}},
        {"covering with room", {-5, -5, 20, 30}, {0, 25, 10, 0}},
    };
    // Subtract trims only when the remainder is one rectangle. A band inside or a corner would
    // leave several pieces, so those cases leave the rectangle unchanged. Other spanning x -5 to 2
    // leaves x 3 with width 7. A full cover leaves zero height at the bottom of other: -5 + 30 =
    // 25.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        C2DRectangle r(0, 0, 10, 10);
        r.Subtract(Make(c.other));
        ExpectRect(r, c.expected);
    }
}
