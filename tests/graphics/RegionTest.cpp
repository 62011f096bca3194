// Tests of the simple region: bounds in whole pixels, combining with rectangles, moving and copying.
#include "graphics/CSimple2DRegion.h"
#include "support/GeometryFields.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using ZindelTesting::Fields;
using ZindelTesting::TRectangleFields;

namespace
{

// One region case: a named change applied to a fresh 0, 0, 10 x 10 region, then the bounds and
// emptiness expected after it.
struct SRegionCase
{
    const char* name;
    std::function<void(CSimple2DRegion&)> change;
    TRectangleFields bounds;
    bool empty;
};

TEST(SimpleRegion, ChangesWithRectanglesAndOffsets)
{
    // A union with a disjoint rectangle widens the bounds to cover both, from 0 to 25.
    // Intersecting with 5, 5, 10, 10 keeps 5 to 10 on each axis. An outside or zero-width
    // rectangle empties the region, and its bounds become all zeros.
    const SRegionCase cases[] = {
        {"as made", [](CSimple2DRegion&) {}, {0, 0, 10, 10}, false},
        {"united with a rectangle apart",
         [](CSimple2DRegion& r) { r.Union(C2DRectangle(20, 0, 5, 5)); },
         {0, 0, 25, 10},
         false},
        {"intersected",
         [](CSimple2DRegion& r) { r.Intersect(C2DRectangle(5, 5, 10, 10)); },
         {5, 5, 5, 5},
         false},
        {"intersected with a rectangle outside",
         [](CSimple2DRegion& r) { r.Intersect(C2DRectangle(50, 0, 5, 5)); },
         {0, 0, 0, 0},
         true},
        {"intersected with an empty rectangle",
         [](CSimple2DRegion& r) { r.Intersect(C2DRectangle(2, 2, 0, 4)); },
         {0, 0, 0, 0},
         true},
        {"moved", [](CSimple2DRegion& r) { r.Offset(C2DPoint(3, -2)); }, {3, -2, 10, 10}, false},
        {"moved beyond the int range",
         [](CSimple2DRegion& r)
         {
             // The first offset moves x to INT_MAX and y to INT_MIN. The second would go past the
             // int range, and the expected bounds show the position held at those limits instead
             // of wrapping.
             r.Offset(C2DPoint(INT_MAX, INT_MIN));
             r.Offset(C2DPoint(INT_MAX, INT_MIN));
         },
         {INT_MAX, INT_MIN, 10, 10},
         false},
    };
    for (const SRegionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
        c.change(region);
        EXPECT_EQ(Fields(region.GetBounds()), c.bounds);
        EXPECT_EQ(region.IsEmpty(), c.empty);
    }
}

TEST(SimpleRegion, IntersectionBoundsLeaveTheRegionAlone)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    region.Union(C2DRectangle(20, 0, 5, 5));
    // The region is two pieces clipped to 5, 2, 20 x 20. Across both pieces x spans 5 to 25, and y
    // spans 2 to 10, giving 20 x 8. The region's own bounds stay unchanged afterwards.
    EXPECT_EQ(Fields(region.GetIntersectionBounds(C2DRectangle(5, 2, 20, 20))),
              (TRectangleFields{5, 2, 20, 8}));
    const C2DRectangle outside = region.GetIntersectionBounds(C2DRectangle(40, 40, 5, 5));
    EXPECT_EQ(outside.width, 0);
    EXPECT_EQ(outside.height, 0);
    EXPECT_EQ(Fields(region.GetBounds()), (TRectangleFields{0, 0, 25, 10}));
}

TEST(SimpleRegion, FractionalBoundsTruncateThePositionAndRoundTheSize)
{
    const CGRect rect = CGRectMake(1.7, 2.2, 3.4, 3.6);
    // Passing true hands the shape to the region. The bounds truncate the position, so 1.7 and 2.2
    // become 1 and 2, but round the sizes, so 3.4 and 3.6 become 3 and 4.
    CSimple2DRegion region(HIShapeCreateMutableWithRect(&rect), true);
    EXPECT_EQ(Fields(region.GetBounds()), (TRectangleFields{1, 2, 3, 4}));
}

TEST(SimpleRegion, CloneIsIndependentAndOwnsItsShape)
{
    // The live object count returns to its starting value, showing that both the region and its
    // clone released their shapes.
    const long before = ZindelCFLiveObjectCount();
    {
        CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
        std::unique_ptr<ISimple2DRegion> clone(region.Clone());
        region.Offset(C2DPoint(5, 5));
        clone->Intersect(C2DRectangle(0, 0, 4, 4));
        EXPECT_EQ(Fields(region.GetBounds()), (TRectangleFields{5, 5, 10, 10}));
        EXPECT_EQ(Fields(clone->GetBounds()), (TRectangleFields{0, 0, 4, 4}));
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), before);
}

TEST(SimpleRegion, WithoutAShapeIsEmptyAndIgnoresChanges)
{
    // With a null shape, every change does nothing and every bounds query gives all zeros. Its
    // clone is empty too.
    CSimple2DRegion region(nullptr, false);
    region.Union(C2DRectangle(0, 0, 5, 5));
    region.Intersect(C2DRectangle(0, 0, 5, 5));
    region.Offset(C2DPoint(1, 1));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(Fields(region.GetBounds()), (TRectangleFields{0, 0, 0, 0}));
    EXPECT_EQ(Fields(region.GetIntersectionBounds(C2DRectangle(0, 0, 5, 5))), (TRectangleFields{0, 0, 0, 0}));
    std::unique_ptr<ISimple2DRegion> clone(region.Clone());
    EXPECT_TRUE(clone->IsEmpty());
    EXPECT_EQ(Fields(clone->GetBounds()), (TRectangleFields{0, 0, 0, 0}));
}

TEST(SimpleRegion, UnownedShapeOutlivesTheRegion)
{
    const CGRect rect = CGRectMake(0, 0, 4, 4);
    HIMutableShapeRef shape = HIShapeCreateMutableWithRect(&rect);
    const long alive = ZindelCFLiveObjectCount();
    {
        // With false the region does not release the shape, so the count is unchanged after the
        // region goes and the test releases the shape itself.
        CSimple2DRegion region(shape, false);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), alive);
    CFRelease(shape);
}

} // namespace
