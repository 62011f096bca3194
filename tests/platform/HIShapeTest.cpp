// Tests of the HIShape stand-in: regions of rectangles combined, moved and measured.
#include "platform/HIShape/HIShape.h"
#include "support/CFHolder.h"

#include <gtest/gtest.h>

#include <limits>

using ZindelTesting::TCFHolder;

namespace
{

using CShape = TCFHolder<HIMutableShapeRef>;

// Builds a mutable shape from one rectangle; the caller owns the result, and each test hands it to
// a CShape holder so it is released at the end of its scope.
HIMutableShapeRef MakeShape(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    const CGRect rect = CGRectMake(x, y, width, height);
    return HIShapeCreateMutableWithRect(&rect);
}

CGRect Bounds(HIShapeRef shape)
{
    // Starts at -1 in every field, so a call that leaves the rectangle unwritten shows up as a
    // mismatch rather than passing by chance.
    CGRect bounds = CGRectMake(-1, -1, -1, -1);
    HIShapeGetBounds(shape, &bounds);
    return bounds;
}

// Compares with exact equality; the tests use only values such as 0.5, 0.25 and 3.75 that are
// exact in binary, so no tolerance is needed.
void ExpectRect(const CGRect& actual, CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    EXPECT_EQ(actual.origin.x, x);
    EXPECT_EQ(actual.origin.y, y);
    EXPECT_EQ(actual.size.width, width);
    EXPECT_EQ(actual.size.height, height);
}

} // namespace

TEST(HIShape, UnionKeepsTheGapBetweenItsRectangles)
{
    CShape shape(MakeShape(0, 0, 10, 10));
    CShape added(MakeShape(20, 0, 5, 5));
    // The result argument is the first operand, so the union is done in place; bounds of 0..25 by
    // 0..10 cover both rectangles and the gap between them.
    ASSERT_EQ(HIShapeUnion(shape, added, shape), noErr);
    ExpectRect(Bounds(shape), 0, 0, 25, 10);
    EXPECT_FALSE(HIShapeIsEmpty(shape));

    // Inside the bounds but outside both rectangles: nothing.
    CShape gap(MakeShape(12, 0, 5, 5));
    // The gap square lies at x 12..17, between the first rectangle's right edge at 10 and the
    // second's left edge at 20, so the intersection is empty although it lies inside the union's
    // bounds.
    ASSERT_EQ(HIShapeIntersect(gap, shape, gap), noErr);
    EXPECT_TRUE(HIShapeIsEmpty(gap));
    // An empty shape reports zero bounds at the origin, not the position of the rectangle it came
    // from.
    ExpectRect(Bounds(gap), 0, 0, 0, 0);
}

TEST(HIShape, IntersectionAndUnionOfOverlappingRectangles)
{
    // Each case gives two rectangles, whether to unite or intersect them, and the bounds and
    // emptiness the result must have. For example, "fractional" meets at x 0.5..3.75 and y
    // 0.25..2.5, giving 3.25 by 2.25. "negative size standardized" turns (10,10,-5,-5) into 5..10
    // on each axis, which meets 0..7 in 5..7, a 2 by 2 square. "touching edges" share only the
    // line x = 10, which holds no area.
    struct
    {
        const char* name;
        CGRect a, b;
        bool unite;
        CGRect bounds;
        bool empty;
    } cases[] = {
        {"overlapping union", CGRectMake(0, 0, 10, 10), CGRectMake(5, 5, 10, 10), true,
         CGRectMake(0, 0, 15, 15), false},
        {"union with itself", CGRectMake(1, 2, 3, 4), CGRectMake(1, 2, 3, 4), true, CGRectMake(1, 2, 3, 4),
         false},
        {"union with an empty shape", CGRectMake(1, 2, 3, 4), CGRectMake(9, 9, 0, 0), true,
         CGRectMake(1, 2, 3, 4), false},
        {"overlapping intersection", CGRectMake(0, 0, 10, 10), CGRectMake(5, 5, 10, 10), false,
         CGRectMake(5, 5, 5, 5), false},
        {"touching edges", CGRectMake(0, 0, 10, 10), CGRectMake(10, 0, 5, 5), false, CGRectMake(0, 0, 0, 0),
         true},
        {"fractional", CGRectMake(0.5, 0.25, 10, 10), CGRectMake(0, 0, 3.75, 2.5), false,
         CGRectMake(0.5, 0.25, 3.25, 2.25), false},
        {"negative size standardized", CGRectMake(10, 10, -5, -5), CGRectMake(0, 0, 7, 7), false,
         CGRectMake(5, 5, 2, 2), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CShape a(HIShapeCreateMutableWithRect(&c.a));
        CShape b(HIShapeCreateMutableWithRect(&c.b));
        // Starts empty with zero size and is overwritten by the operation, so its own contents
        // never reach the expected bounds.
        CShape result(MakeShape(0, 0, 0, 0));
        ASSERT_EQ(c.unite ? HIShapeUnion(a, b, result) : HIShapeIntersect(a, b, result), noErr);
        const CGRect bounds = Bounds(result);
        ExpectRect(bounds, c.bounds.origin.x, c.bounds.origin.y, c.bounds.size.width, c.bounds.size.height);
        EXPECT_EQ(HIShapeIsEmpty(result), c.empty);
    }
}

TEST(HIShape, UnionOfManyOverlapsCoversExactlyTheirArea)
{
    // A staircase of overlapping squares: every unit cell is in the shape exactly when a square holds it.
    CShape shape(MakeShape(0, 0, 4, 4));
    // Squares at (i,i) for i from 1 to 7, each 4 wide, extend the first one along the diagonal to
    // a far corner at 7 + 4 = 11.
    for (int i = 1; i < 8; ++i)
    {
        CShape added(MakeShape(i, i, 4, 4));
        ASSERT_EQ(HIShapeUnion(shape, added, shape), noErr);
    }
    ExpectRect(Bounds(shape), 0, 0, 11, 11);
    // Runs from -1 to 11 so that cells just outside the bounds on every side are checked too.
    for (int y = -1; y < 12; ++y)
    {
        for (int x = -1; x < 12; ++x)
        {
            bool held = false;
            for (int i = 0; i < 8; ++i)
            {
                // Recomputes membership from the same eight squares. For example, cell (4,0) is
                // inside the bounds but held by none, since square 0 ends at x 4 and every later
                // square starts at y 1 or more.
                held = held || (x >= i && x < i + 4 && y >= i && y < i + 4);
            }
            // A half-unit square centred in the cell, so merely touching a neighbouring cell's
            // edge cannot make the intersection non-empty.
            CShape cell(MakeShape(x + 0.25, y + 0.25, 0.5, 0.5));
            HIShapeIntersect(cell, shape, cell);
            EXPECT_EQ(!HIShapeIsEmpty(cell), held) << x << ", " << y;
        }
    }
}

TEST(HIShape, CopyAndOffsetLeaveTheOriginal)
{
    CShape shape(MakeShape(1, 2, 3, 4));
    CShape copy(HIShapeCreateMutableCopy(shape));
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_NE(copy.Get(), shape.Get());
    // Moves the copy by -1.5 and 10, so its origin goes from (1,2) to (-0.5,12) while its size
    // stays 3 by 4.
    ASSERT_EQ(HIShapeOffset(copy, -1.5, 10), noErr);
    ExpectRect(Bounds(copy), -0.5, 12, 3, 4);
    ExpectRect(Bounds(shape), 1, 2, 3, 4);
}

TEST(HIShape, ShapesAreCountedObjectsOfTheirOwnType)
{
    const long before = ZindelCFLiveObjectCount();
    HIMutableShapeRef shape = MakeShape(0, 0, 1, 1);
    EXPECT_EQ(CFGetTypeID(shape), HIShapeGetTypeID());
    // Creating a shape adds one to the live-object count and releasing it takes that one away, so
    // shapes are tracked with the other counted objects.
    EXPECT_EQ(ZindelCFLiveObjectCount(), before + 1);
    CFRelease(shape);
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(HIShape, BadArgumentsChangeNothing)
{
    CShape shape(MakeShape(1, 1, 2, 2));
    const CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();
    const CGRect notFinite = CGRectMake(0, nan, 1, 1);
    EXPECT_EQ(HIShapeCreateMutableWithRect(nullptr), nullptr);
    // CGRectNull and a rectangle with a NaN coordinate are refused outright, unlike the zero-size
    // rectangles used above, which give empty shapes.
    EXPECT_EQ(HIShapeCreateMutableWithRect(&CGRectNull), nullptr);
    EXPECT_EQ(HIShapeCreateMutableWithRect(&notFinite), nullptr);
    EXPECT_EQ(HIShapeCreateMutableCopy(nullptr), nullptr);
    EXPECT_EQ(HIShapeUnion(shape, nullptr, shape), paramErr);
    EXPECT_EQ(HIShapeIntersect(nullptr, shape, shape), paramErr);
    EXPECT_EQ(HIShapeIntersect(shape, shape, nullptr), paramErr);
    EXPECT_EQ(HIShapeOffset(nullptr, 1, 1), paramErr);
    EXPECT_EQ(HIShapeOffset(shape, nan, 1), paramErr);
    ExpectRect(Bounds(shape), 1, 1, 2, 2);
    CGRect untouched = CGRectMake(7, 7, 7, 7);
    // A null shape returns null and leaves the output rectangle as it was; a null output pointer
    // below also gives null.
    EXPECT_EQ(HIShapeGetBounds(nullptr, &untouched), nullptr);
    ExpectRect(untouched, 7, 7, 7, 7);
    EXPECT_EQ(HIShapeGetBounds(shape, nullptr), nullptr);
    // A null shape counts as empty rather than failing.
    EXPECT_TRUE(HIShapeIsEmpty(nullptr));
}
