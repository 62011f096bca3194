// Tests of the conversions between toolkit coordinates (top-left, integers) and Cocoa's (bottom-left,
// doubles) over a reference height, and of the saturating rounding they use.
#include "core/geometry/GeometryMath.h"
#include "gui/osx/OSXGUIUtils.h"
#include "support/CGRectFields.h"
#include "support/GeometryFields.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace OSX = Zindel::GUI::OSXGUIUtils;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using ZindelTesting::Fields;

namespace
{

} // namespace

// Each case expects the Cocoa y to be the reference's last row minus the toolkit y. The last row
// is the height minus 1, but never below 0, so heights 1, 0 and 0.5 all flip over row 0, and
// height 0 turns y 2 into -2.
TEST(CocoaCoordinates, PointsFlipOverTheLastRowOfTheReference)
{
    struct Case
    {
        const char* what;
        C2DPoint toolkit;
        double height;
        CGPoint cocoa;
    };
    const Case cases[] = {
        {"top row of a 50-pixel view", {10, 0}, 50, {10, 49}},
        {"bottom row", {3, 49}, 50, {3, 0}},
        {"below the reference", {0, 60}, 50, {0, -11}},
        {"height 1 has its last row at 0", {5, 0}, 1, {5, 0}},
        {"height 0 too", {5, 2}, 0, {5, -2}},
        {"a fractional height below 1", {0, 0}, 0.5, {0, 0}},
        {"the screen", {100, 0}, 1080, {100, 1079}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CGPoint cocoa = OSX::ToNativePoint(c.toolkit, c.height);
        EXPECT_EQ(cocoa.x, c.cocoa.x);
        EXPECT_EQ(cocoa.y, c.cocoa.y);
        // Reading the Cocoa point back over the same height must give the toolkit point again,
        // negative Cocoa rows included.
        EXPECT_EQ(OSX::FromNativePoint(cocoa, c.height), c.toolkit);
    }
}

// The Cocoa origin is the rectangle's bottom row flipped like a point, the bottom row being top
// plus height minus 1, or the top itself when the height is 0. One pixel high at y 3 gives 49 - 3
// = 46, the empty one at y 5 gives 44, and over height 0 the bottom row 5 gives -5.
TEST(CocoaCoordinates, RectanglesKeepTheirSizeAndMoveTheirOriginToTheBottomLeft)
{
    struct Case
    {
        const char* what;
        C2DRectangle toolkit;
        double height;
        CGRect cocoa;
    };
    const Case cases[] = {
        {"a 10-pixel square at the top", {0, 0, 10, 10}, 50, {{0, 40}, {10, 10}}},
        {"filling the reference", {0, 0, 50, 50}, 50, {{0, 0}, {50, 50}}},
        {"one pixel high", {7, 3, 4, 1}, 50, {{7, 46}, {4, 1}}},
        {"empty", {2, 5, 0, 0}, 50, {{2, 44}, {0, 0}}},
        {"in a reference of height 0", {1, 2, 3, 4}, 0, {{1, -5}, {3, 4}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both directions are compared field by field, so a case fails on any single wrong
        // coordinate or size.
        EXPECT_EQ(Fields(OSX::ToNativeRect(c.toolkit, c.height)), Fields(c.cocoa));
        EXPECT_EQ(Fields(OSX::FromNativeRect(c.cocoa, c.height)), Fields(c.toolkit));
    }
}

TEST(CocoaCoordinates, ReadingCocoaValuesTruncatesCoordinatesAndRoundsSizes)
{
    // 49 - 9.7 = 39.3 truncates to 39; a width of 10.5 rounds up, a height of 4.4 down.
    EXPECT_EQ(OSX::FromNativePoint(CGPoint{2.9, 9.7}, 50), C2DPoint(2, 39));
    // Only x truncates here; the height rounds to 4 first, so the top is 49 - 0 - 3 = 46.
    EXPECT_EQ(Fields(OSX::FromNativeRect(CGRect{{-1.5, 0.0}, {10.5, 4.4}}, 50)),
              Fields(C2DRectangle(-1, 46, 11, 4)));
}

TEST(CocoaCoordinates, ValuesOutsideTheIntRangeSaturateAndNaNGivesZero)
{
    using Zindel::Core::GeometryMath::RoundToInt;
    using Zindel::Core::GeometryMath::TruncateToInt;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        int truncated;
        int rounded;
    };
    // The rounding cases match adding one half and truncating toward zero, which is why -2.7
    // rounds to -2; anything past the int range, infinities included, clamps to INT_MAX or
    // INT_MIN.
    const Case cases[] = {
        {2.7, 2, 3},
        {-2.7, -2, -2},
        {0.49, 0, 0},
        {1e12, INT_MAX, INT_MAX},
        {-1e12, INT_MIN, INT_MIN},
        {inf, INT_MAX, INT_MAX},
        {-inf, INT_MIN, INT_MIN},
        {nan, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TruncateToInt(c.value), c.truncated);
        EXPECT_EQ(RoundToInt(c.value), c.rounded);
    }
    // The same rules hold inside the point conversion: a NaN x reads as 0, and 49 minus -1e300
    // overflows int and clamps to INT_MAX.
    EXPECT_EQ(OSX::FromNativePoint(CGPoint{nan, -1e300}, 50), C2DPoint(0, INT_MAX));
}

// A null native reference leaves y as it is, while reading still truncates the coordinates and
// rounds the sizes: 3.9 to 3, -2.5 to -2 and a width of 3.5 to 4.
TEST(CocoaCoordinates, WithoutAReferenceNothingFlips)
{
    const CGPoint point = OSX::ToNativeViewPoint(nullptr, C2DPoint(10, 0));
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 0);
    // The cast makes the call pick the overload that takes a void* reference.
    EXPECT_EQ(Fields(OSX::ToNativeRect(static_cast<void*>(nullptr), C2DRectangle(1, 2, 3, 4))),
              Fields(CGRect{{1, 2}, {3, 4}}));
    EXPECT_EQ(OSX::FromNativeViewPoint(nullptr, CGPoint{3.9, -2.5}), C2DPoint(3, -2));
    EXPECT_EQ(OSX::FromNativeWindowPoint(nullptr, CGPoint{3.9, 7.1}), C2DPoint(3, 7));
    EXPECT_EQ(Fields(OSX::FromNativeViewRect(nullptr, CGRect{{1.7, 2.2}, {3.5, 4.4}})),
              Fields(C2DRectangle(1, 2, 4, 4)));
}
